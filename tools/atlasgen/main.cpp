// atlasgen FILE: paints the sprite factory's atlas into FILE, so that launches load it instead
// of painting it.
#include <cstdio>
#include <string>

#include "engine/render/sprite_factory.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: atlasgen FILE.rgba\n");
        return 2;
    }
    std::string error;
    if (engine::SpriteFactory::WriteAtlas(argv[1], error)) return 0;
    std::fprintf(stderr, "atlasgen: %s\n", error.c_str());
    return 1;
}

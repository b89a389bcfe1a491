// atlasgen FILE: paints the sprite factory's atlas into FILE, so that launches load it instead
// of painting it.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/render/sprite_factory.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: atlasgen FILE.rgba\n");
        return 2;
    }
    // Make does not create the folders of a rule's output, as Ninja does.
    const std::filesystem::path out(argv[1]);
    std::error_code ignored;  // a folder that cannot be made is named by the write below
    if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path(), ignored);
    std::string error;
    if (engine::SpriteFactory::WriteAtlas(argv[1], error)) return 0;
    std::fprintf(stderr, "atlasgen: %s\n", error.c_str());
    return 1;
}

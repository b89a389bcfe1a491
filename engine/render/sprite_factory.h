#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite.h"

namespace engine {

/// The game's shapes, drawn once with antialiasing into one shared texture so that they batch
/// together: "Square", "SquareFrame", "RoundedSquare", "Circle", "Ring", "Triangle", "Arrow", "Dot", "Capsule",
/// "Squid", "Diamond", "Star", "WaveColumn", "Spike", "CheckpointDot", "EndPoint", "White", and the
/// cosmetic pictures "Head1" to "Head12" and "Wing1" to "Wing12". Shapes are white (tinted by the
/// renderer's colour); the cosmetic pictures carry their own colours.
class SpriteFactory {
public:
    static constexpr float kPixelsPerUnit = 128;
    /// Resource path of the atlas as the build paints it (raw pixels in the generated assets).
    static constexpr const char* kAtlasPath = "Sprite Atlas";

    /// The sprites, made on first use (call it once at start-up): their pixels come from the
    /// build's atlas, or are painted when it is missing.
    static const SpriteFactory& Shared();
    /// Paints the atlas afresh, as the build does.
    static std::shared_ptr<Texture> PaintAtlas();
    /// The atlas the build painted, read from kAtlasPath + ".rgba"; painted afresh when the file
    /// is missing, or (with a warning) when it is not a whole atlas. Painting takes most of a
    /// launch, hence the file.
    static std::shared_ptr<Texture> LoadAtlas();
    /// Paints the atlas into `file` (kAtlasPath + ".rgba" below a resource root), which launches
    /// then load instead of painting; false with the reason in `error` when it cannot be written.
    static bool WriteAtlas(const std::string& file, std::string& error);

    /// The sprite of that name; an empty sprite (and a warning) for an unknown name.
    std::shared_ptr<const Sprite> Get(std::string_view name) const;
    /// Every sprite in drawing order of the atlas.
    const std::vector<std::shared_ptr<const Sprite>>& All() const { return sprites_; }
    const std::shared_ptr<Texture>& Atlas() const { return atlas_; }

    static std::string HeadName(int id) { return "Head" + std::to_string(id); }
    static std::string WingName(int id) { return "Wing" + std::to_string(id); }

private:
    SpriteFactory();
    std::shared_ptr<Texture> atlas_;
    std::vector<std::shared_ptr<const Sprite>> sprites_;
};

}  // namespace engine

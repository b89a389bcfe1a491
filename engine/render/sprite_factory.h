#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite.h"

namespace engine {

/// The game's shapes, drawn once with antialiasing into one shared texture so that they batch
/// together: "Square", "RoundedSquare", "Circle", "Ring", "Triangle", "Arrow", "Dot", "Capsule",
/// "Squid", "Diamond", "Star", "WaveColumn", "Spike", "CheckpointDot", "EndPoint", "White", and the
/// cosmetic pictures "Head1" to "Head12" and "Wing1" to "Wing12". Shapes are white (tinted by the
/// renderer's colour); the cosmetic pictures carry their own colours.
class SpriteFactory {
public:
    static constexpr float kPixelsPerUnit = 128;

    /// The sprites, drawn on first use (call it once at start-up).
    static const SpriteFactory& Shared();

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

#pragma once

namespace engine {
class GameObject;
}

namespace content {

/// Resource path of the avatar template.
inline constexpr const char* kPlayerTemplatePath = "Player/Player";

/// Builds the avatar (registered as a template under kPlayerTemplatePath): the body on a dynamic body with its hit and wall colliders, the input
/// handler, the visual root with the body look, eyes, heads and wings, the ring and one trail
/// per season.
engine::GameObject* BuildPlayerTemplate();

}  // namespace content

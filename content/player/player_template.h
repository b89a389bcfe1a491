#pragma once

namespace engine {
class GameObject;
}

namespace ZorvatContent {

/// Resource path of the avatar template.
inline constexpr const char* kPlayerTemplatePath = "Player/Player";

/// Registers the avatar template under kPlayerTemplatePath.
void RegisterPlayerTemplate();
/// Builds the avatar: the body on a dynamic body with its hit and wall colliders, the input
/// handler, the visual root with the body look, eyes, heads and wings, the ring and one trail
/// per season.
engine::GameObject* BuildPlayerTemplate();

}  // namespace ZorvatContent

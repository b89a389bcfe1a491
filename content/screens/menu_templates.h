#pragma once

namespace engine {
class GameObject;
}

namespace content::screens {

/// Builds the home screen's template, registered as "UI/Home".
engine::GameObject* BuildHomeTemplate();
/// Builds the level selection's template, registered as "UI/Mode".
engine::GameObject* BuildModeTemplate();

}  // namespace content::screens

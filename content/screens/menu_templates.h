#pragma once

namespace engine {
class GameObject;
}

namespace content {

/// The shop's template, registered as "UI/Shop".
engine::GameObject* BuildShopTemplate();
/// The settings pop-up's template, registered as "UI/Setting".
engine::GameObject* BuildSettingTemplate();
/// The tutorial overlay's template, registered as "UI/Tutorial".
engine::GameObject* BuildTutorialTemplate();

}  // namespace content

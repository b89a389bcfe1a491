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

namespace content {

/// The shop's template, registered as "UI/Shop".
engine::GameObject* BuildShopTemplate();
/// The settings pop-up's template, registered as "UI/Setting".
engine::GameObject* BuildSettingTemplate();
/// The tutorial overlay's template, registered as "UI/Tutorial".
engine::GameObject* BuildTutorialTemplate();
/// The accessibility panel's template, registered as "UI/Accessibility".
engine::GameObject* BuildAccessibilityTemplate();
/// The offset calibration's template, registered as "UI/Calibration".
engine::GameObject* BuildCalibrationTemplate();

}  // namespace content

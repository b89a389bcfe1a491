#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "game/core/singleton_behaviour.h"
#include "game/ui/game_ui.h"
#include "game/ui/ui_base.h"

namespace UISystem {

/// Owns every screen for as long as the game runs: the four layer containers, each screen made
/// once from its template, the screens by name, and the stack of open screens (the top is the
/// current one). Screens open and close one another only through it. It also turns the back key
/// into a back request for the top screen, and quits after the back key is pressed twice in
/// quick succession on the last screen.
class UIController : public ZorvatGameplay::SingletonBehaviour<UIController> {
public:
    /// Every screen by name; a screen is added once and never removed.
    static inline std::map<std::string, engine::Ref<UIBase>, std::less<>> LoadedUI;
    /// The layer containers, indexed by UILayer.
    static inline std::vector<engine::Ref<engine::RectTransform>> UILayerParents;
    /// The open screens, bottom first; a screen may stand in it more than once.
    static inline std::vector<engine::Ref<UIBase>> StackUI;

    GameUI StartScreen = GameUI::Home;
    std::string UIPath = "UI/";
    bool QuitInMenu = true;
    int QuitCountBack = 2;
    float DelayQuitBack = 1.5f;
    bool Initialized = false;

    /// Makes the layer containers, then every screen, initialised and switched off.
    void LoadInAwake() override;
    /// Shows the start screen.
    void LoadInStart() override;
    /// The back key.
    void Update() override;
    void OnDestroy() override;

    /// Makes the screen if it does not exist yet, last in its layer, and switches it off: at once,
    /// or half a second later with `delayDeactive`.
    static void LoadUI(GameUI ui, bool delayDeactive);
    static void LoadUI(std::string_view nameUI, bool delayDeactive);
    /// Opens the screen on top of the stack, after hiding the current one when asked.
    /// `overrideChildIndex` 99 draws it above everything else in its layer; another value is its
    /// drawing position among the layer's screens.
    static void ShowUI(GameUI ui, bool hideCurrentUI, int overrideChildIndex = 99);
    static void ShowUI(std::string_view nameUI, bool hideCurrentUI, int overrideChildIndex = 99);
    /// Closes the top screen (never the bottom one), then shows the new top when asked.
    static void HideUI(bool showPeekScreen);
    /// Closes every screen but the bottom one and shows it again.
    static void HideAllUI();
    /// The open screen of that name nearest the top of the stack, or none.
    static UIBase* GetUI(GameUI ui);
    /// Whether the screen right below the top of the stack has that name.
    static bool IsLastUI(GameUI ui);

private:
    /// Copies the template into its layer, names and initialises it; none (logged) without one.
    static UIBase* CreateUI(std::string_view nameUI);
    static UIBase* Loaded(std::string_view nameUI);

    int cacheCountBack = 0;
    float cacheDelayTime = 0;
    bool owner_ = false;  // the live instance, which owns the shared state
};

}  // namespace UISystem

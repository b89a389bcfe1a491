/*
 * Keeps the game's screens in a map by name and tracks the open ones on a stack, both static and
 * so shared by the static methods. Start-up builds the layer containers first, then copies the
 * screen templates into them, and a later start step opens the first screen. Opening looks the
 * screen up, or makes it if missing, hides the old top when asked, then shows and pushes the new
 * one; closing pops it and can show the one beneath. The references may come back null, so they
 * are tested at the point of use.
 */
#include "game/ui/ui_controller.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/services/device.h"
#include "engine/store/resource_store.h"
#include "game/core/coroutine_helper.h"
#include "game/core/go_helper.h"

namespace UISystem {

// A marker for "draw last", not a position. It must stay equal to the default of
// overrideChildIndex in the header, which repeats the number; otherwise a plain ShowUI would ask
// for sibling position 99.
constexpr int kLastChildIndex = 99;
constexpr float kDelayDeactive = 0.5f;

// The containers are static and can still hold entries from an earlier instance, so they are
// emptied before anything is added. Setting owner_ marks this instance as the one whose OnDestroy
// may empty them again.
void UIController::LoadInAwake() {
    owner_ = true;
    LoadedUI.clear();
    StackUI.clear();
    StackUI.reserve(32);  // opening a screen never allocates
    UILayerParents.clear();
    for (int i = 0; i < kUILayerCount; ++i) {
        engine::GameObject* layer = engine::GameObject::Create<engine::RectTransform>(
            std::string(UILayerName(static_cast<UISystem::UILayer>(i))), GetTransform());
        auto* rect = static_cast<engine::RectTransform*>(layer->GetTransform());
        ZorvatGameplay::GOHelper::SetStretch(rect);
        // Pushed in loop order, so the index in the vector equals the layer's enum value, which
        // CreateUI relies on.
        UILayerParents.emplace_back(rect);
    }
    // Screen values run from 1 to kGameUICount inclusive; 0 is not loaded. This has to follow the
    // layer loop, because CreateUI gives up while a container is missing.
    for (int ui = 1; ui <= kGameUICount; ++ui) LoadUI(static_cast<GameUI>(ui), false);
}

void UIController::LoadInStart() {
    ShowUI(StartScreen, true, kLastChildIndex);
    Initialized = true;
}

void UIController::Update() {
    if (QuitInMenu && cacheDelayTime > 0) {
        cacheDelayTime -= engine::Time::deltaTime();
        if (cacheDelayTime <= 0) cacheCountBack = 0;
    }
    const engine::InputSystem* input = engine::InputSystem::Current();
    if (!input || !input->BackPressed() || StackUI.empty()) return;
    // With QuitInMenu off, even the last screen gets the back request and the quit count is never
    // touched.
    if (StackUI.size() > 1 || !QuitInMenu) {
        if (UIBase* top = StackUI.back().Get()) top->OnBackPressed();
        return;
    }
    if (++cacheCountBack == QuitCountBack) {
        engine::Log::Info("Quit");
        engine::Device::Quit();
    } else {
        cacheDelayTime = DelayQuitBack;
    }
}

// An instance that never ran LoadInAwake must leave the shared containers alone, since they belong
// to the live one.
void UIController::OnDestroy() {
    if (!owner_) return;
    LoadedUI.clear();
    StackUI.clear();
    UILayerParents.clear();
}

void UIController::LoadUI(GameUI ui, bool delayDeactive) {
    LoadUI(GameUIName(ui), delayDeactive);
}

void UIController::LoadUI(std::string_view nameUI, bool delayDeactive) {
    // A known name returns here before the switch-off below, so loading a screen that is already
    // open does not close it.
    if (LoadedUI.contains(nameUI)) return;
    UIBase* screen = CreateUI(nameUI);
    if (!screen) return;
    engine::GameObject* object = screen->GetGameObject();
    object->SetAsLastSibling();
    if (!delayDeactive) {
        object->SetActive(false);
        return;
    }
    // The delayed call holds a Ref instead of the raw pointer, because the object may be gone when
    // the half second is over. The routine runs on the instance, as this method is static.
    const engine::Ref<engine::GameObject> later(object);
    Instance()->StartRoutine(ZorvatGameplay::CoroutineHelper::DelayCoroutine(
        [later] {
            if (engine::GameObject* o = later.Get()) o->SetActive(false);
        },
        kDelayDeactive));
}

void UIController::ShowUI(GameUI ui, bool hideCurrentUI, int overrideChildIndex) {
    ShowUI(GameUIName(ui), hideCurrentUI, overrideChildIndex);
}

void UIController::ShowUI(std::string_view nameUI, bool hideCurrentUI, int overrideChildIndex) {
    // A screen that cannot be made leaves the current one in view.
    UIBase* screen = Loaded(nameUI);
    if (!screen) screen = CreateUI(nameUI);
    if (!screen) return;
    // The old top is hidden before the new screen is shown. If both are the same screen, it
    // therefore ends up shown, and stands on the stack twice.
    if (!StackUI.empty() && hideCurrentUI)
        if (UIBase* top = StackUI.back().Get()) top->Hide();
    engine::GameObject* object = screen->GetGameObject();
    if (overrideChildIndex == kLastChildIndex)
        object->SetAsLastSibling();
    else
        object->SetSiblingIndex(overrideChildIndex);
    screen->Show();
    StackUI.emplace_back(screen);
}

void UIController::HideUI(bool showPeekScreen) {
    if (StackUI.size() < 2) return;
    // Copied, not bound by reference: pop_back destroys the element. Hide then runs with the stack
    // already shortened.
    const engine::Ref<UIBase> top = StackUI.back();
    StackUI.pop_back();
    if (UIBase* closed = top.Get()) closed->Hide();
    if (showPeekScreen)
        if (UIBase* peek = StackUI.back().Get()) peek->Show();
}

// With four open screens the loop runs for n = 4 and 3, closing two without showing what lies
// beneath; the last call closes the third and shows the bottom one. With one screen or none,
// HideUI returns at once and nothing is shown again.
void UIController::HideAllUI() {
    for (std::size_t n = StackUI.size(); n > 2; --n) HideUI(false);
    HideUI(true);
}

UIBase* UIController::GetUI(GameUI ui) {
    const std::string_view name = GameUIName(ui);
    for (auto it = StackUI.rbegin(); it != StackUI.rend(); ++it)
        if (UIBase* screen = it->Get(); screen && screen->UIID == name) return screen;
    return nullptr;
}

// For a stack of A, B, C this compares B, the screen that HideUI would bring back.
bool UIController::IsLastUI(GameUI ui) {
    if (StackUI.size() < 2) return false;
    const UIBase* below = StackUI[StackUI.size() - 2].Get();
    return below && below->UIID == GameUIName(ui);
}

UIBase* UIController::Loaded(std::string_view nameUI) {
    const auto it = LoadedUI.find(nameUI);
    return it == LoadedUI.end() ? nullptr : it->second.Get();
}

// The template, the containers and the parent are checked before the copy is made, so a failed
// call leaves no half-built object behind. It reads UIPath through Instance(), which must exist by
// then.
UIBase* UIController::CreateUI(std::string_view nameUI) {
    UIController* controller = Instance();
    const std::string path = controller->UIPath + std::string(nameUI);
    const engine::GameObject* original = engine::ResourceStore::LoadTemplate(path);
    const UIBase* base = original ? original->GetComponent<UIBase>() : nullptr;
    if (!base) {
        engine::Log::Error("No screen template at " + path);
        return nullptr;
    }
    if (UILayerParents.size() < kUILayerCount) return nullptr;
    // A layer value outside the range goes to the nearest container: -1 becomes 0, and one past
    // the end becomes the last.
    const int layer = std::clamp(static_cast<int>(base->UILayer), 0, kUILayerCount - 1);
    engine::RectTransform* parent = UILayerParents[static_cast<std::size_t>(layer)].Get();
    if (!parent) return nullptr;
    engine::GameObject* copy = engine::Instantiate(*original, parent);
    UIBase* screen = copy->GetComponent<UIBase>();
    // Set before Initialize, so the screen can already read its name there. GetUI and IsLastUI
    // match on this field.
    screen->UIID = std::string(nameUI);
    if (!screen->IsInitialize) screen->Initialize();
    LoadedUI.emplace(std::string(nameUI), screen);
    return screen;
}

}  // namespace UISystem

/*
 * Binds the shared carousel to its concrete lists. The reusable lists can start themselves and
 * pass each focus index on to their listeners. The mode and song lists build an array of typed
 * components in the order of GOElements, so the carousel's focus index addresses it directly. They
 * then move highlights in response to the focus, start and end callbacks.
 */
#include "game/ui/scroll_infinite_lists.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/screens/ui_mode_mode.h"
#include "game/screens/ui_mode_song.h"

namespace UISystem {

void ScrollInfiniteHorizontal::Awake() {
    if (AutoInitialize) Initialize();
}

void ScrollInfiniteHorizontal::ReportFocus(int index, int) {
    if (AutoLogging) engine::Log::Info("Focused element " + std::to_string(index));
    OnFocusedChanged.Invoke(index);
}

void ScrollInfiniteVertical::Awake() {
    if (AutoInitialize) Initialize();
}

void ScrollInfiniteVertical::Start() {
    // With AutoInitialize off and no earlier call to Initialize, listeners get no starting index.
    if (Initialized) ReportFocus(0, 0);
}

void ScrollInfiniteVertical::ReportFocus(int index, int) {
    if (AutoLogging) engine::Log::Info("Focused element " + std::to_string(index));
    OnFocusedChanged.Invoke(index);
}

}  // namespace UISystem

namespace UISystem {

namespace {

template <class T>
T* At(const std::vector<engine::Ref<T>>& elements, int index) {
    // A bad index and an empty reference both give nullptr: with five elements, -1 and 5 are
    // rejected, so callers need a single null test.
    return index >= 0 && index < static_cast<int>(elements.size())
               ? elements[static_cast<std::size_t>(index)].Get()
               : nullptr;
}

template <class T>
void Collect(const std::vector<engine::Ref<engine::GameObject>>& objects, std::vector<engine::Ref<T>>& out) {
    out.clear();
    // An empty object still takes a slot; skipping it would shift every later index away from
    // GOElements.
    for (const auto& object : objects) out.emplace_back(object ? object->GetComponent<T>() : nullptr);
}

}  // namespace

void UIModeScrollMode::Initialize() {
    ScrollInfiniteBound::Initialize();
    // A filled array means the callbacks are already registered; adding them again would run each
    // handler twice.
    if (!Initialized || !ModeElements.empty()) return;
    Collect(GOElements, ModeElements);
    for (std::size_t i = 0; i < ModeElements.size(); ++i)
        if (UIModeMode* mode = ModeElements[i].Get()) {
            mode->Initialize();
            // The starting state is set directly, since OnFocused is not registered yet.
            mode->SetBackground(i == 0);
            mode->SetCanvasGroup(i == 0);
        }
    OnFocusedChanged.Add([this](int index, int previous) { OnFocused(index, previous); });
    OnStartScroll.Add([this] { OnStarted(); });
    OnEndScroll.Add([this] { OnEnded(); });
}

UIModeMode* UIModeScrollMode::FocusedMode() const {
    return At(ModeElements, FocusedElementIndex);
}

// Clearing comes before setting, so a report with equal indexes, such as (2, 2), leaves that mode
// selected.
void UIModeScrollMode::OnFocused(int index, int previous) {
    if (UIModeMode* old = At(ModeElements, previous)) {
        old->SelectedItem(false);
        old->SetBackground(false);
    }
    if (UIModeMode* now = At(ModeElements, index)) {
        now->SelectedItem(true);
        now->SetBackground(true);
    }
}

// Backgrounds are left alone here, so they keep following the focus during the scroll, while
// canvas groups stay off until OnEnded.
void UIModeScrollMode::OnStarted() {
    for (const auto& element : ModeElements)
        if (UIModeMode* mode = element.Get()) {
            mode->SelectedItem(false);
            mode->SetCanvasGroup(false);
        }
}

void UIModeScrollMode::OnEnded() {
    if (UIModeMode* mode = FocusedMode()) {
        mode->SelectedItem(true);
        mode->SetCanvasGroup(true);
    }
}

void UIModeScrollSong::Initialize() {
    ScrollInfiniteBound::Initialize();
    if (!Initialized || !SongElements.empty()) return;
    Collect(GOElements, SongElements);
    for (std::size_t i = 0; i < SongElements.size(); ++i)
        if (UIModeSong* song = SongElements[i].Get()) song->SetUnderline(i == 0);
    OnFocusedChanged.Add([this](int index, int previous) { OnFocused(index, previous); });
    OnStartScroll.Add([this] { OnStarted(); });
    OnEndScroll.Add([this] { OnEnded(); });
}

UIModeSong* UIModeScrollSong::FocusedSong() const {
    return At(SongElements, FocusedElementIndex);
}

void UIModeScrollSong::OnFocused(int index, int previous) {
    if (UIModeSong* old = At(SongElements, previous)) old->SetUnderline(false);
    if (UIModeSong* now = At(SongElements, index)) now->SelectedItem(true);
}

void UIModeScrollSong::OnStarted() {
    for (const auto& element : SongElements)
        if (UIModeSong* song = element.Get()) song->SetUnderline(false);
}

void UIModeScrollSong::OnEnded() {
    // Runs whether or not the focus moved, so a scroll that settles on its starting song still
    // selects it again.
    if (UIModeSong* song = FocusedSong()) song->SelectedItem(true);
}

}  // namespace UISystem

#include "game/ui/scroll_infinite_lists.h"

#include <string>

#include "engine/core/log.h"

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
    if (Initialized) ReportFocus(0, 0);
}

void ScrollInfiniteVertical::ReportFocus(int index, int) {
    if (AutoLogging) engine::Log::Info("Focused element " + std::to_string(index));
    OnFocusedChanged.Invoke(index);
}

}  // namespace UISystem

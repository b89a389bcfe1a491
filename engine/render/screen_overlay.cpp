/*
 * Keeps live overlays in an unordered vector where each knows its slot, so removal moves the last
 * one into the gap.
 */
#include "engine/render/screen_overlay.h"

namespace engine {

void ScreenOverlay::RegisterOverlay() {
    if (slot_ >= 0) return;
    slot_ = static_cast<int>(live_.size());
    live_.push_back(this);
}

void ScreenOverlay::UnregisterOverlay() {
    if (slot_ < 0) return;
    ScreenOverlay* last = live_.back();
    live_[static_cast<std::size_t>(slot_)] = last;
    last->slot_ = slot_;
    live_.pop_back();
    slot_ = -1;
}

}  // namespace engine

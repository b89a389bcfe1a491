/*
 * Fills a payload's fixed inline array and logs the typed reads that it could not satisfy.
 */
#include "game/core/event_payload.h"

#include <cassert>
#include <string>

#include "engine/core/log.h"

namespace ZorvatGameplay {

EventPayload::EventPayload(std::initializer_list<EventValue> items) {
    assert(items.size() <= kMaxItems && "an event payload holds at most kMaxItems items");
    for (const EventValue& item : items) {
        // With asserts compiled out, a list of five stores the first four and stops here, so the
        // array is not overrun.
        if (count_ == kMaxItems) break;
        items_[count_++] = item;
    }
}

void EventPayload::ReportMismatch(std::size_t index) const {
    if (index >= count_) {
        engine::Log::Error("Event payload has no item " + std::to_string(index) + " (it holds " +
                           std::to_string(count_) + ").");
    } else {
        engine::Log::Error("Event payload item " + std::to_string(index) + " is of another type.");
    }
}

}  // namespace ZorvatGameplay

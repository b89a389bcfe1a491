/*
 * Keeps the listeners of each event name in one map of vectors and calls them synchronously on
 * emit. The header's templates turn a method or function into a Listener, Add and Remove file it
 * under its key, and EmitEvent hands the payload to the observer first and then to each listener
 * in turn.
 */
#include "game/core/event_system_helper.h"

#include <algorithm>

namespace ZorvatGameplay {

namespace {
const EventPayload kNoPayload;
}  // namespace

std::map<std::string, std::vector<EventSystemHelper::Listener>, std::less<>>&
EventSystemHelper::EventDictionary() {
    // Built on first use, so a listener added during static initialisation elsewhere still finds a
    // constructed map.
    static std::map<std::string, std::vector<Listener>, std::less<>> dictionary;
    return dictionary;
}

void EventSystemHelper::Add(std::string_view eventName, const Listener& listener) {
    auto& dictionary = EventDictionary();
    auto it = dictionary.find(eventName);
    if (it == dictionary.end())
        it = dictionary.emplace(std::string(eventName), std::vector<Listener>{}).first;
    it->second.push_back(listener);
}

void EventSystemHelper::Remove(std::string_view eventName, const Listener& listener) {
    auto& dictionary = EventDictionary();
    const auto it = dictionary.find(eventName);
    if (it == dictionary.end()) return;
    std::erase_if(it->second, [&](const Listener& entry) { return entry.SameAs(listener); });
}

void EventSystemHelper::EmitEvent(std::string_view eventName) {
    EmitEvent(eventName, kNoPayload);
}

void EventSystemHelper::EmitEvent(std::string_view eventName, const EventPayload& sender) {
    if (_observer) _observer(eventName, sender);
    auto& dictionary = EventDictionary();
    const auto it = dictionary.find(eventName);
    if (it == dictionary.end()) return;
    const std::vector<Listener>& list = it->second;
    // Indexed, and each entry copied before the call, so that a listener which registers under
    // this key cannot leave the loop on a moved buffer.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Listener listener = list[i];
        // The flag is needed because free functions and owners outside the engine have an empty
        // ownerObject too, yet must still be called.
        if (listener.ownerIsObject && !listener.ownerObject) continue;
        listener.invoke(listener, sender);
    }
}

void EventSystemHelper::Clear() {
    EventDictionary().clear();
}

}  // namespace ZorvatGameplay

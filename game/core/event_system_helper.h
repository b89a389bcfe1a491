#pragma once

#include <array>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"
#include "game/core/event_payload.h"

namespace ZorvatGameplay {

/// The process-wide bus of named events. Listeners are called at once, on the emitter's stack,
/// in the order they were added; a listener whose owner engine object is destroyed is passed over.
class EventSystemHelper {
public:
    // The event keys of the game.
    static constexpr std::string_view VolumeChange = "VolumeChange";
    static constexpr std::string_view VibrationChange = "VibrationChange";
    static constexpr std::string_view EffectChange = "EffectChange";
    static constexpr std::string_view LeftControlChange = "LeftControlChange";
    static constexpr std::string_view JoystickControlChange = "JoystickControlChange";
    static constexpr std::string_view TimeAudioChange = "OnTimeAudioChange";
    static constexpr std::string_view PauseGameplay = "PauseGameplay";
    static constexpr std::string_view ContinueGameplay = "ContinueGameplay";
    static constexpr std::string_view StartCountPause = "StartCountPause";
    static constexpr std::string_view PlayerFirstMove = "PlayerFirstMove";
    static constexpr std::string_view PlayerCanRevive = "PlayerCanRevive";
    static constexpr std::string_view PlayerCanReviveADS = "PlayerCanReviveADS";
    static constexpr std::string_view PlayerEndGame = "PlayerEndGame";
    static constexpr std::string_view PlayerRevive = "PlayerRevive";
    static constexpr std::string_view PlayerReviveADS = "PlayerReviveADS";
    static constexpr std::string_view SuccessReviveADS = "SuccessReviveADS";
    static constexpr std::string_view PlayerCountRevive = "PlayerCountRevive";
    static constexpr std::string_view SetSaveTime = "SetSaveTime";
    static constexpr std::string_view SetSaveIconUI = "SetSaveIconUI";
    static constexpr std::string_view StartUnloadGameplay = "StartUnloadGameplay";
    static constexpr std::string_view ShowEndPointTutorial = "ShowEndPointTutorial";
    static constexpr std::string_view CountHitCheck = "CountHitCheck";
    static constexpr std::string_view CountReviveCheck = "CountReviveCheck";
    static constexpr std::string_view CountCheckPointCheck = "CountCheckPointCheck";
    static constexpr std::string_view TimeSurvivorCheck = "TimeSurvivorCheck";
    static constexpr std::string_view TimeSurvivorCheckUI = "TimeSurvivorCheckUI";
    static constexpr std::string_view HeadChanged = "HatChanged";
    static constexpr std::string_view WingChanged = "WingChanged";

    /// Adds `owner`'s operation under `eventName`; adding the same pair twice calls it twice.
    template <class Owner, class Class>
    requires std::is_base_of_v<Class, Owner>
    static void StartListening(std::string_view eventName, Owner* owner,
                               void (Class::*method)(const EventPayload&)) {
        Add(eventName, MakeMember<Class, false>(owner, method));
    }
    /// As above, for an operation that reads no payload.
    template <class Owner, class Class>
    requires std::is_base_of_v<Class, Owner>
    static void StartListening(std::string_view eventName, Owner* owner, void (Class::*method)()) {
        Add(eventName, MakeMember<Class, true>(owner, method));
    }
    /// A static or free function as listener; it has no owner and is never passed over.
    static void StartListening(std::string_view eventName, void (*function)(const EventPayload&)) {
        Add(eventName, MakeFunction(function));
    }

    /// Starts or stops listening, for components that switch all their listeners at once.
    template <class Owner, class Method>
    static void SetListening(bool on, std::string_view eventName, Owner* owner, Method method) {
        if (on)
            StartListening(eventName, owner, method);
        else
            StopListening(eventName, owner, method);
    }

    /// Removes every entry of that owner and operation under `eventName`.
    template <class Owner, class Class>
    requires std::is_base_of_v<Class, Owner>
    static void StopListening(std::string_view eventName, Owner* owner,
                              void (Class::*method)(const EventPayload&)) {
        Remove(eventName, MakeMember<Class, false>(owner, method));
    }
    template <class Owner, class Class>
    requires std::is_base_of_v<Class, Owner>
    static void StopListening(std::string_view eventName, Owner* owner, void (Class::*method)()) {
        Remove(eventName, MakeMember<Class, true>(owner, method));
    }
    static void StopListening(std::string_view eventName, void (*function)(const EventPayload&)) {
        Remove(eventName, MakeFunction(function));
    }

    /// Calls every listener of `eventName` with no payload; nothing happens when it has none.
    static void EmitEvent(std::string_view eventName);
    /// Calls every listener of `eventName` with `sender`.
    static void EmitEvent(std::string_view eventName, const EventPayload& sender);

    /// Forgets every key and listener: a fresh bus for a new game or a test.
    static void Clear();

    /// Sees every emitted event before its listeners, whether it has listeners or not; for tools
    /// that record a run. One at a time; nullptr removes it.
    using EmitObserver = void (*)(std::string_view eventName, const EventPayload& payload);
    static void SetEmitObserver(EmitObserver observer) { _observer = observer; }

private:
    // Room for a member-function pointer of any class.
    using OperationBytes = std::array<unsigned char, 2 * sizeof(void*)>;

    struct Listener {
        const void* owner = nullptr;  // identity of the owner; nullptr for a free function
        const void* ownerClass = nullptr;
        OperationBytes operation{};
        engine::Ref<engine::Object> ownerObject;  // set when the owner is an engine object
        bool ownerIsObject = false;
        void (*invoke)(const Listener&, const EventPayload&) = nullptr;

        bool SameAs(const Listener& other) const {
            return owner == other.owner && ownerClass == other.ownerClass && operation == other.operation;
        }
    };

    template <class T>
    static constexpr char kClassTag = 0;

    template <class Method>
    static OperationBytes Bytes(Method method) {
        static_assert(sizeof(Method) <= sizeof(OperationBytes) && std::is_trivially_copyable_v<Method>);
        OperationBytes bytes{};
        std::memcpy(bytes.data(), &method, sizeof(Method));
        return bytes;
    }
    template <class Method>
    static Method FromBytes(const OperationBytes& bytes) {
        Method method;
        std::memcpy(&method, bytes.data(), sizeof(Method));
        return method;
    }

    template <class Class, bool NoPayload, class Owner, class Method>
    static Listener MakeMember(Owner* owner, Method method) {
        Listener listener;
        Class* self = owner;
        listener.owner = self;
        listener.ownerClass = &kClassTag<Class>;
        listener.operation = Bytes(method);
        if constexpr (std::is_base_of_v<engine::Object, Owner>) {
            listener.ownerObject = engine::Ref<engine::Object>(owner);
            listener.ownerIsObject = true;
        }
        listener.invoke = [](const Listener& l, const EventPayload& payload) {
            Class* target = static_cast<Class*>(const_cast<void*>(l.owner));
            const auto call = FromBytes<Method>(l.operation);
            if constexpr (NoPayload) {
                (target->*call)();
            } else {
                (target->*call)(payload);
            }
        };
        return listener;
    }
    static Listener MakeFunction(void (*function)(const EventPayload&)) {
        Listener listener;
        listener.operation = Bytes(function);
        listener.invoke = [](const Listener& l, const EventPayload& payload) {
            FromBytes<void (*)(const EventPayload&)>(l.operation)(payload);
        };
        return listener;
    }

    static void Add(std::string_view eventName, const Listener& listener);
    static void Remove(std::string_view eventName, const Listener& listener);

    static std::map<std::string, std::vector<Listener>, std::less<>>& EventDictionary();
    static inline EmitObserver _observer = nullptr;
};

}  // namespace ZorvatGameplay

// The event bus: order, payloads, identity of listeners, nesting and destroyed owners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/core/event_system_helper.h"

namespace {

using engine::Engine;
using engine::EngineOptions;
using engine::GameObject;
using ZorvatGameplay::EventPayload;
using ZorvatGameplay::EventSystemHelper;

// Listeners write what they receive into this one list, and the tests compare it with the order of
// calls they expect. A test registers an owner and a method, or a free function, under a string
// key, then emits that key, and the listeners run inside the emit call. Both the list and the bus
// outlast a single test, so the fixture empties them around each one. Engine-object owners are
// watched for destruction, and payload items are read back by index and type.
std::vector<std::string> journal;

enum class Hat { None = 0, Head1 = 1, Head7 = 7 };
// Shares the value 7 with Hat::Head7, so a payload that compared only numbers would mix the two
// types up.
enum class Other { Head7 = 7 };

class Listener : public engine::Behaviour {
public:
    std::string name = "l";
    EventPayload last;
    // Only the number of items goes into the journal: {42, 0.5f} gives "a:2" and an empty payload
    // "a:none". The payload itself is kept in `last` for tests that look at the values.
    void OnEvent(const EventPayload& payload) {
        last = payload;
        journal.push_back(name + (payload.IsNone() ? ":none" : ":" + std::to_string(payload.Count())));
    }
    // Takes no payload, so the bus has to accept listeners of both shapes, and the same owner can
    // be registered with two different methods.
    void OnPlain() { journal.push_back(name + ":plain"); }
};

// Not an engine object: a plain owner is never passed over.
struct PlainOwner {
    void OnEvent(const EventPayload&) { journal.push_back("plain-owner"); }
};

// Has no owner, so the function's address is all that tells its entry apart when it is stopped.
void FreeListener(const EventPayload&) {
    journal.push_back("free");
}

class EventBus : public ::testing::Test {
protected:
    void SetUp() override {
        EventSystemHelper::Clear();
        journal.clear();
    }
    // Runs while the engine member still exists, so the entries are gone before the objects they
    // refer to are destroyed.
    void TearDown() override { EventSystemHelper::Clear(); }
    Listener* Make(std::string name) {
        auto* l = GameObject::Create(name)->AddComponent<Listener>();
        // The name is moved only here, after Create has used it.
        l->name = std::move(name);
        return l;
    }
    Engine engine{EngineOptions{.simulatedClock = true}};
};

TEST_F(EventBus, CallsListenersInTheOrderAddedWithTheSamePayload) {
    Listener* a = Make("a");
    Listener* b = Make("b");
    // Lives on the stack, and the bus has no way to notice its end. Its entry stays until TearDown
    // clears the bus, so nothing may emit this key in between.
    PlainOwner plain;
    // `b` is registered before `a` although it was created later, so the expected order can only
    // come from the order of registration.
    EventSystemHelper::StartListening(EventSystemHelper::TimeSurvivorCheck, b, &Listener::OnEvent);
    EventSystemHelper::StartListening(EventSystemHelper::TimeSurvivorCheck, &FreeListener);
    EventSystemHelper::StartListening(EventSystemHelper::TimeSurvivorCheck, &plain, &PlainOwner::OnEvent);
    EventSystemHelper::StartListening(EventSystemHelper::TimeSurvivorCheck, a, &Listener::OnEvent);

    EventSystemHelper::EmitEvent("TimeSurvivorCheck", {42, 0.5f});
    EXPECT_EQ(journal, (std::vector<std::string>{"b:2", "free", "plain-owner", "a:2"}));
    EXPECT_EQ(a->last.Get<int>(0), 42);
    EXPECT_FLOAT_EQ(a->last.Get<float>(1), 0.5f);
    EXPECT_EQ(b->last.Get<int>(0), 42);

    journal.clear();
    EventSystemHelper::EmitEvent(EventSystemHelper::TimeSurvivorCheck);
    EXPECT_EQ(journal, (std::vector<std::string>{"b:none", "free", "plain-owner", "a:none"}));
    // The emission without arguments still reached `a` and replaced the earlier payload of two
    // items.
    EXPECT_TRUE(a->last.IsNone());
}

TEST_F(EventBus, KeysAreExactAndCaseSensitive) {
    Listener* a = Make("a");
    EventSystemHelper::StartListening(EventSystemHelper::HeadChanged, a, &Listener::OnPlain);
    EventSystemHelper::StartListening(EventSystemHelper::TimeAudioChange, a, &Listener::OnEvent);
    // The text of these two constants differs from their names: HeadChanged holds "HatChanged" and
    // TimeAudioChange holds "OnTimeAudioChange". Emitting the constant's name, or the right text
    // in another case, reaches nobody.
    EventSystemHelper::EmitEvent("HeadChanged");
    EventSystemHelper::EmitEvent("hatchanged");
    EventSystemHelper::EmitEvent("TimeAudioChange", {0.1f});
    EXPECT_TRUE(journal.empty());
    EventSystemHelper::EmitEvent("HatChanged", {Hat::Head1});
    EventSystemHelper::EmitEvent("OnTimeAudioChange", {0.1f});
    EXPECT_EQ(journal, (std::vector<std::string>{"a:plain", "a:1"}));
}

TEST_F(EventBus, EmittingWithoutListenersDoesNothingAndIsNotReplayed) {
    engine::LogCapture log;
    EventSystemHelper::EmitEvent(EventSystemHelper::PlayerEndGame);
    EventSystemHelper::StopListening("NeverUsed", &FreeListener);
    Listener* a = Make("a");
    // Registered after the emission. The frame that follows would deliver the event if the bus had
    // queued it.
    EventSystemHelper::StartListening(EventSystemHelper::PlayerEndGame, a, &Listener::OnEvent);
    engine.RunFrame();
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(EventBus, ATwiceAddedListenerIsCalledTwiceAndOneStopRemovesBoth) {
    Listener* a = Make("a");
    Listener* b = Make("b");
    const auto key = EventSystemHelper::CountHitCheck;
    EventSystemHelper::StartListening(key, a, &Listener::OnEvent);
    EventSystemHelper::StartListening(key, b, &Listener::OnEvent);
    EventSystemHelper::StartListening(key, a, &Listener::OnEvent);
    EventSystemHelper::StartListening(key, a, &Listener::OnPlain);
    EventSystemHelper::StartListening(key, &FreeListener);
    EventSystemHelper::StartListening(key, &FreeListener);
    EventSystemHelper::EmitEvent(key);
    // Each registration makes an entry of its own, even for the same owner and method, and entries
    // run in the order added: a, b, a again, then a's other method and the free function twice.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:none", "b:none", "a:none", "a:plain", "free", "free"}));

    journal.clear();
    EventSystemHelper::StopListening(key, a, &Listener::OnEvent);
    EventSystemHelper::StopListening(key, &FreeListener);
    // The key is a different one, so `b` keeps its entry under the key being tested and is heard
    // below.
    EventSystemHelper::StopListening(EventSystemHelper::CountReviveCheck, b, &Listener::OnEvent);
    EventSystemHelper::EmitEvent(key);
    EXPECT_EQ(journal, (std::vector<std::string>{"b:none", "a:plain"}))
        << "same owner, other operation, stays";
}

// A run screen that turns one event into another, as the revive offer does.
class Relay : public engine::Behaviour {
public:
    void OnCanReviveAds() {
        journal.push_back("relay");
        EventSystemHelper::EmitEvent(EventSystemHelper::PauseGameplay);
        journal.push_back("relay-done");
    }
};

TEST_F(EventBus, NestedEmissionsRunToCompletionBeforeTheNextListener) {
    auto* relay = GameObject::Create("UI")->AddComponent<Relay>();
    Listener* player = Make("player");
    Listener* sequencer = Make("sequencer");
    Listener* later = Make("later");
    EventSystemHelper::StartListening(EventSystemHelper::PlayerCanReviveADS, relay, &Relay::OnCanReviveAds);
    EventSystemHelper::StartListening(EventSystemHelper::PlayerCanReviveADS, later, &Listener::OnPlain);
    EventSystemHelper::StartListening(EventSystemHelper::PauseGameplay, player, &Listener::OnPlain);
    EventSystemHelper::StartListening(EventSystemHelper::PauseGameplay, sequencer, &Listener::OnPlain);
    EventSystemHelper::EmitEvent(EventSystemHelper::PlayerCanReviveADS);
    // "relay" and "relay-done" enclose both pause listeners, which shows that the inner emission
    // finished inside the relay's own call. Only then does the outer emission go on to "later".
    EXPECT_EQ(journal, (std::vector<std::string>{"relay", "player:plain", "sequencer:plain", "relay-done",
                                                 "later:plain"}));
}

TEST_F(EventBus, AListenerOfADestroyedOwnerIsPassedOver) {
    Listener* a = Make("a");
    Listener* b = Make("b");
    EventSystemHelper::StartListening(EventSystemHelper::PlayerRevive, a, &Listener::OnPlain);
    EventSystemHelper::StartListening(EventSystemHelper::PlayerRevive, b, &Listener::OnPlain);
    Destroy(a->GetGameObject());
    EventSystemHelper::EmitEvent(EventSystemHelper::PlayerRevive);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:plain", "b:plain"}))
        << "destruction waits for the frame's end";

    journal.clear();
    // The destruction asked for above is carried out in this frame; until then `a` still received
    // events.
    engine.RunFrame();
    // A new listener may take the freed memory; the old entry must not reach it, so the new one
    // hears the event once, through its own entry.
    Listener* c = Make("c");
    EventSystemHelper::StartListening(EventSystemHelper::PlayerRevive, c, &Listener::OnPlain);
    EventSystemHelper::EmitEvent(EventSystemHelper::PlayerRevive);
    // If the old entry for `a` were matched by address alone and `c` had taken that memory,
    // "c:plain" would also appear before "b:plain".
    EXPECT_EQ(journal, (std::vector<std::string>{"b:plain", "c:plain"}));
}

class Greedy : public engine::Behaviour {
public:
    // Adds entries under the very key being emitted, so the bus must not hold a reference or
    // iterator into its list across a listener call.
    void OnEvent() {
        journal.push_back("greedy");
        // Enough new entries to move the list's storage while it is being walked.
        for (int i = 0; i < 64; ++i) EventSystemHelper::StartListening("Grow", &FreeListener);
    }
};

TEST_F(EventBus, ListenersAddedDuringTheirKeysEmissionDoNotBreakIt) {
    auto* greedy = GameObject::Create("G")->AddComponent<Greedy>();
    Listener* a = Make("a");
    EventSystemHelper::StartListening("Grow", greedy, &Greedy::OnEvent);
    EventSystemHelper::StartListening("Grow", a, &Listener::OnPlain);
    EventSystemHelper::EmitEvent("Grow");
    // Only the first two entries are pinned down. Whether the 64 new listeners are already called
    // during this emission is left open, so a change there does not break the test.
    ASSERT_GE(journal.size(), 2u);
    EXPECT_EQ(journal[0], "greedy");
    EXPECT_EQ(journal[1], "a:plain");
}

TEST_F(EventBus, PayloadItemsKeepTheirTypes) {
    Listener* target = Make("target");
    engine::Ref<Listener> keep = target;
    const EventPayload payload{1.25f, true, Hat::Head7, target};
    EXPECT_EQ(payload.Count(), 4u);

    EXPECT_FLOAT_EQ(payload.Get<float>(0), 1.25f);
    EXPECT_TRUE(payload.Get<bool>(1));
    EXPECT_EQ(payload.Get<Hat>(2), Hat::Head7);
    EXPECT_EQ(payload.Get<Listener*>(3), target);
    // An object can also be read as one of its base classes.
    EXPECT_EQ(payload.Get<engine::Behaviour*>(3), target);

    EXPECT_TRUE(payload.Is<Hat>(2));
    EXPECT_FALSE(payload.Is<Other>(2)) << "another enumeration with the same value";
    EXPECT_FALSE(payload.Is<int>(0)) << "a float is not read as an int";
    // The conversion goes one way: an int can be read as a float, but the float above is refused
    // as an int.
    EXPECT_TRUE(EventPayload{7}.Is<float>(0)) << "an int reads as a float";
    EXPECT_FLOAT_EQ(EventPayload{7}.Get<float>(0), 7.0f);

    engine::LogCapture log;
    // Three reads that cannot succeed: a bool as an int, a Hat as another enumeration, and an
    // index in an empty payload. Each returns the type's zero value and logs one error, which
    // gives the count of 3.
    EXPECT_EQ(payload.Get<int>(1), 0);
    EXPECT_EQ(payload.Get<Other>(2), Other{});
    EXPECT_EQ(EventPayload{}.Get<float>(0), 0.0f);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 3);

    Destroy(target->GetGameObject());
    engine.RunFrame();
    EXPECT_FALSE(keep);
    // The payload still has its fourth item, but reading it after the object's destruction gives
    // null and not a dangling pointer.
    EXPECT_EQ(payload.Get<Listener*>(3), nullptr) << "an object reference is weak";
}

}  // namespace

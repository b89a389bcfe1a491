// The order of lifecycle calls: waking, enabling, starting, per-frame work, disabling, destruction.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "tests/core/core_fixture.h"

namespace {

using engine::GameObject;
using engine::Ref;
using zorvat::testing::CoreTest;
using zorvat::testing::Journal;
using zorvat::testing::Recorder;

using Lifecycle = CoreTest;

// Each simulated frame lasts 0.01 s and a physics step 0.02 s, so the first frame ends with half a
// step saved up and the second completes it. Awake and OnEnable are in the journal before any
// frame has run, while Start waits for the first frame.
TEST_F(Lifecycle, AComponentOnAnActiveObjectWakesAtOnceAndStartsBeforeItsFirstUpdate) {
    Make("a");
    // Taking the journal also empties it, so each comparison sees just the calls made since the
    // previous one.
    EXPECT_EQ(Take(), (Journal{"a:Awake", "a:OnEnable"}));
    Frames(1);  // half a physics step: no FixedUpdate yet
    EXPECT_EQ(Take(), (Journal{"a:Start", "a:Update", "a:LateUpdate"}));
    Frames(1);
    EXPECT_EQ(Take(), (Journal{"a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

TEST_F(Lifecycle, FixedUpdateRunsOncePerPhysicsStep) {
    Recorder* a = Make("a");
    Frames(100);  // one second of 0.01 s frames, 0.02 s steps
    const Journal all = Take();
    // 100 frames of 0.01 s make 1 s, and 1 s divided by 0.02 s gives 50 steps.
    EXPECT_EQ(std::count(all.begin(), all.end(), "a:FixedUpdate"), 50);
    EXPECT_EQ(std::count(all.begin(), all.end(), "a:Update"), 100);
    EXPECT_EQ(std::count(all.begin(), all.end(), "a:Start"), 1);
    EXPECT_TRUE(a->HasStarted());
}

// Everything is built below a root that is already off, so activation has to wake the whole
// subtree in one pass. The expected order is depth first: G, which lies below C1, comes before
// C1's sibling C2. Each component gets its Awake and OnEnable as a pair before the next one is
// touched.
TEST_F(Lifecycle, AnInactiveObjectWakesItsSubtreeInHierarchyOrderWhenActivated) {
    GameObject* p = GameObject::Create("P");
    p->SetActive(false);
    p->AddComponent<Recorder>("P");
    Recorder* c1 = Make("C1", p);
    Make("G", c1->GetGameObject());
    Recorder* c2 = Make("C2", p);
    GameObject* off = Make("Off", p)->GetGameObject();
    // Off now has its own flag cleared as well, so activating P passes over it and it wakes when
    // its own flag is set.
    off->SetActive(false);
    EXPECT_TRUE(Take().empty()) << "nothing wakes below an inactive object";
    EXPECT_FALSE(c2->IsAwake());

    p->SetActive(true);
    EXPECT_EQ(Take(), (Journal{"P:Awake", "P:OnEnable", "C1:Awake", "C1:OnEnable", "G:Awake", "G:OnEnable",
                               "C2:Awake", "C2:OnEnable"}));
    off->SetActive(true);
    EXPECT_EQ(Take(), (Journal{"Off:Awake", "Off:OnEnable"}));
}

TEST_F(Lifecycle, DeactivatingAParentDisablesEverythingBelowAndReactivationEnablesInOrder) {
    Recorder* p = Make("P");
    Recorder* c1 = Make("C1", p->GetGameObject());
    Make("G", c1->GetGameObject());
    Recorder* c2 = Make("C2", p->GetGameObject());
    Recorder* off = Make("Off", p->GetGameObject());
    off->GetGameObject()->SetActive(false);
    // One frame lets every active recorder have its Start here, which gives the count of zero
    // after reactivation its meaning.
    Frames(1);
    Take();

    p->GetGameObject()->SetActive(false);
    EXPECT_EQ(Take(), (Journal{"P:OnDisable", "C1:OnDisable", "G:OnDisable", "C2:OnDisable"}));
    // Activity is the object's own flag combined with its ancestors' flags. C2 keeps its own flag
    // while P is off, which is how it can come back without being switched on itself.
    EXPECT_FALSE(c2->IsActiveAndEnabled());
    EXPECT_TRUE(c2->GetGameObject()->ActiveSelf());
    Frames(3);
    EXPECT_TRUE(Take().empty()) << "no per-frame calls while inactive";

    p->GetGameObject()->SetActive(true);
    EXPECT_EQ(Take(), (Journal{"P:OnEnable", "C1:OnEnable", "G:OnEnable", "C2:OnEnable"}))
        << "no second Awake; a child inactive itself stays off";
    Frames(1);
    // Several recorders write into this frame, so C2's calls are counted by name instead of
    // comparing the whole journal.
    const Journal frame = Take();
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "C2:Start"), 0) << "Start runs only once";
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "C2:Update"), 1);
}

TEST_F(Lifecycle, DisablingAComponentStopsItsCallsAndStartWaitsUntilItIsEnabled) {
    GameObject* o = GameObject::Create("O");
    // The object is off before the component is added. On an active object AddComponent would call
    // Awake and OnEnable at once, before SetEnabled(false) could take effect.
    o->SetActive(false);
    Recorder* r = o->AddComponent<Recorder>("r");
    r->SetEnabled(false);
    o->SetActive(true);
    EXPECT_EQ(Take(), (Journal{"r:Awake"})) << "a disabled component wakes but is not enabled";
    Frames(2);
    EXPECT_TRUE(Take().empty());

    r->SetEnabled(true);
    EXPECT_EQ(Take(), (Journal{"r:OnEnable"}));
    // This is the third frame, at 0.03 s. The step at 0.02 s passed while the component was
    // disabled and the next is due at 0.04 s, so no FixedUpdate appears here.
    Frames(1);
    EXPECT_EQ(Take(), (Journal{"r:Start", "r:Update", "r:LateUpdate"}));
}

TEST_F(Lifecycle, OnDestroyRunsOnceAndOnlyForAwokenComponents) {
    Recorder* a = Make("a");
    GameObject* sleeping = GameObject::Create("S");
    sleeping->SetActive(false);
    sleeping->AddComponent<Recorder>("s");
    Take();
    Destroy(a->GetGameObject());
    // A second request for the same object in the same frame must not lead to a second OnDisable
    // or OnDestroy.
    Destroy(a->GetGameObject());
    Destroy(sleeping);
    EXPECT_TRUE(Take().empty()) << "destruction waits for the end of the frame";
    Frames(1);
    const Journal frame = Take();
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "a:OnDisable"), 1);
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "a:OnDestroy"), 1);
    // The object still gets its last per-frame calls, and its destruction comes after them.
    EXPECT_EQ(frame.back(), "a:OnDestroy");
    // The sleeping recorder's tag is "s", so an entry starting with that letter would be a call to
    // a component that never woke.
    EXPECT_EQ(std::count_if(frame.begin(), frame.end(), [](const std::string& s) { return s[0] == 's'; }), 0);
}

}  // namespace

namespace {

// Switches an object off from inside its own wake-up.
class SwitchesOff : public zorvat::testing::Recorder {
public:
    using Recorder::Recorder;
    // The override acts while this handle is set. Resetting it turns the class back into a plain
    // recorder.
    engine::Ref<engine::GameObject> target;
    // Chooses the call that switches the target off: Awake when true, OnEnable when false.
    bool inAwake = true;
    void Awake() override {
        // The base call records first, so the journal shows this call ahead of whatever the
        // switch-off causes.
        Recorder::Awake();
        if (inAwake && target) target->SetActive(false);
    }
    void OnEnable() override {
        Recorder::OnEnable();
        if (!inAwake && target) target->SetActive(false);
    }
};

// Activation must look at the active state again after each call into a component, since that call
// may undo it. If Awake switches the object off, OnEnable is skipped. If OnEnable does, a matching
// OnDisable follows. In both cases the children stay asleep.
TEST_F(Lifecycle, SwitchingOffDuringWakeUpStopsTheRestOfTheSubtree) {
    GameObject* p = GameObject::Create("P");
    p->SetActive(false);
    auto* s = p->AddComponent<SwitchesOff>("p");
    s->target = p;
    Make("child", p);
    p->SetActive(true);
    EXPECT_EQ(Take(), (Journal{"p:Awake"})) << "no OnEnable, and the child does not wake";
    EXPECT_FALSE(p->ActiveSelf());

    // With no target the second activation runs to its end. p has had its Awake and gets just
    // OnEnable, while the child wakes for the first time.
    s->target.Reset();
    p->SetActive(true);
    EXPECT_EQ(Take(), (Journal{"p:OnEnable", "child:Awake", "child:OnEnable"}));

    GameObject* q = GameObject::Create("Q");
    q->SetActive(false);
    auto* t = q->AddComponent<SwitchesOff>("q");
    t->inAwake = false;
    t->target = q;
    Recorder* qc = Make("qc", q);
    q->SetActive(true);
    EXPECT_EQ(Take(), (Journal{"q:Awake", "q:OnEnable", "q:OnDisable"}));
    EXPECT_FALSE(qc->IsAwake());
    EXPECT_FALSE(qc->GetGameObject()->ActiveInHierarchy());
}

// Makes a new object during its first Update.
class Spawner : public engine::Behaviour {
public:
    // Doubles as the "already done" flag: while it refers to a living object, Update makes no
    // other.
    engine::Ref<Recorder> made;
    void Update() override {
        if (!made) {
            GameObject* o = GameObject::Create("spawned");
            made = o->AddComponent<Recorder>("spawned");
        }
    }
};

// The object appears in the middle of the first frame's Update, so three frames give it two
// Updates, in frames 2 and 3. Where exactly Start falls is left open, as long as it precedes the
// first Update and the first LateUpdate.
TEST_F(Lifecycle, AnObjectMadeDuringUpdateStartsOnceBeforeItsFirstUpdate) {
    auto* spawner = GameObject::Create("S")->AddComponent<Spawner>();
    Frames(3);
    ASSERT_TRUE(spawner->made);
    const Journal all = Take();
    const auto first = [&](const char* e) { return std::find(all.begin(), all.end(), std::string(e)); };
    EXPECT_EQ(std::count(all.begin(), all.end(), "spawned:Start"), 1);
    EXPECT_EQ(std::count(all.begin(), all.end(), "spawned:Update"), 2);
    EXPECT_LT(first("spawned:Awake"), first("spawned:Start"));
    EXPECT_LT(first("spawned:Start"), first("spawned:Update"));
    EXPECT_LT(first("spawned:Start"), first("spawned:LateUpdate"));
}

}  // namespace

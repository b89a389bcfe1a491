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

TEST_F(Lifecycle, AComponentOnAnActiveObjectWakesAtOnceAndStartsBeforeItsFirstUpdate) {
    Make("a");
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
    EXPECT_EQ(std::count(all.begin(), all.end(), "a:FixedUpdate"), 50);
    EXPECT_EQ(std::count(all.begin(), all.end(), "a:Update"), 100);
    EXPECT_EQ(std::count(all.begin(), all.end(), "a:Start"), 1);
    EXPECT_TRUE(a->HasStarted());
}

TEST_F(Lifecycle, AnInactiveObjectWakesItsSubtreeInHierarchyOrderWhenActivated) {
    GameObject* p = GameObject::Create("P");
    p->SetActive(false);
    p->AddComponent<Recorder>("P");
    Recorder* c1 = Make("C1", p);
    Make("G", c1->GetGameObject());
    Recorder* c2 = Make("C2", p);
    GameObject* off = Make("Off", p)->GetGameObject();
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
    Frames(1);
    Take();

    p->GetGameObject()->SetActive(false);
    EXPECT_EQ(Take(), (Journal{"P:OnDisable", "C1:OnDisable", "G:OnDisable", "C2:OnDisable"}));
    EXPECT_FALSE(c2->IsActiveAndEnabled());
    EXPECT_TRUE(c2->GetGameObject()->ActiveSelf());
    Frames(3);
    EXPECT_TRUE(Take().empty()) << "no per-frame calls while inactive";

    p->GetGameObject()->SetActive(true);
    EXPECT_EQ(Take(), (Journal{"P:OnEnable", "C1:OnEnable", "G:OnEnable", "C2:OnEnable"}))
        << "no second Awake; a child inactive itself stays off";
    Frames(1);
    const Journal frame = Take();
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "C2:Start"), 0) << "Start runs only once";
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "C2:Update"), 1);
}

TEST_F(Lifecycle, DisablingAComponentStopsItsCallsAndStartWaitsUntilItIsEnabled) {
    GameObject* o = GameObject::Create("O");
    o->SetActive(false);
    Recorder* r = o->AddComponent<Recorder>("r");
    r->SetEnabled(false);
    o->SetActive(true);
    EXPECT_EQ(Take(), (Journal{"r:Awake"})) << "a disabled component wakes but is not enabled";
    Frames(2);
    EXPECT_TRUE(Take().empty());

    r->SetEnabled(true);
    EXPECT_EQ(Take(), (Journal{"r:OnEnable"}));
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
    Destroy(a->GetGameObject());
    Destroy(sleeping);
    EXPECT_TRUE(Take().empty()) << "destruction waits for the end of the frame";
    Frames(1);
    const Journal frame = Take();
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "a:OnDisable"), 1);
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "a:OnDestroy"), 1);
    EXPECT_EQ(frame.back(), "a:OnDestroy");
    EXPECT_EQ(std::count_if(frame.begin(), frame.end(), [](const std::string& s) { return s[0] == 's'; }), 0);
}

}  // namespace

// Deferred destruction of whole subtrees, and handles that read as none afterwards.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "tests/core/core_fixture.h"

namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::Ref;
using engine::Transform;
using zorvat::testing::CoreTest;
using zorvat::testing::Journal;
using zorvat::testing::Recorder;

using Destruction = CoreTest;

// Destroys its target during Update, as game code does.
class Destroyer : public engine::Behaviour {
public:
    // Held as a handle so that Update can tell whether the object still exists; it is reset after
    // use, so Destroy is requested only once.
    Ref<GameObject> target;
    Ref<Recorder> probe;
    // Written in LateUpdate, after Update has asked for the destruction in the same frame. Every
    // further frame overwrites it, so read it after a single frame.
    bool probeSeenAfter = false;
    void Update() override {
        if (GameObject* t = target.Get()) Destroy(t);
        target.Reset();
    }
    void LateUpdate() override { probeSeenAfter = static_cast<bool>(probe); }
};

TEST_F(Destruction, DestroyTakesTheWholeSubtreeAtTheEndOfTheFrame) {
    Recorder* root = Make("root");
    Recorder* child = Make("child", root->GetGameObject());
    Recorder* grandchild = Make("grand", child->GetGameObject());
    Recorder* other = Make("other");
    // The destroyer sits outside the doomed subtree, so it survives the frame and its flag can
    // still be read.
    auto* destroyer = GameObject::Create("D")->AddComponent<Destroyer>();
    destroyer->target = root->GetGameObject();
    destroyer->probe = grandchild;

    // After the frame the raw pointers can no longer be used to ask whether their objects exist;
    // the handles can.
    Ref<GameObject> rootRef = root->GetGameObject();
    Ref<Recorder> childRef = child;
    Ref<Transform> grandTransform = grandchild->GetTransform();
    Frames(1);
    EXPECT_TRUE(destroyer->probeSeenAfter) << "the subtree lives until the frame ends";
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(grandTransform);
    EXPECT_TRUE(Ref<Recorder>(other)) << "objects outside the subtree stay";

    const Journal frame = Take();
    const auto at = [&](const std::string& entry) { return std::find(frame.begin(), frame.end(), entry); };
    for (const char* tag : {"root", "child", "grand"}) {
        // Presence is checked first because a missing OnDestroy makes at() return end(), and the
        // order check below would then pass by mistake.
        EXPECT_NE(at(std::string(tag) + ":OnDestroy"), frame.end()) << tag;
        EXPECT_LT(at(std::string(tag) + ":OnDisable"), at(std::string(tag) + ":OnDestroy")) << tag;
    }
    EXPECT_LT(at("other:LateUpdate"), at("root:OnDisable")) << "after the frame's other work";
}

TEST_F(Destruction, DestroyingAChildDetachesItFromItsParent) {
    Recorder* parent = Make("p");
    GameObject* a = Make("a", parent->GetGameObject())->GetGameObject();
    GameObject* b = Make("b", parent->GetGameObject())->GetGameObject();
    Destroy(a);
    // Destroy only files a request, so the parent still counts both children until the frame has
    // run.
    EXPECT_EQ(parent->GetGameObject()->ChildCount(), 2);
    Frames(1);
    ASSERT_EQ(parent->GetGameObject()->ChildCount(), 1);
    // The remaining child moves up from index 1 to index 0.
    EXPECT_EQ(parent->GetGameObject()->GetChild(0), b);
}

TEST_F(Destruction, AHandleNeverReadsAsTheObjectThatReusesTheSlot) {
    GameObject* first = GameObject::Create("first");
    Ref<GameObject> stale = first;
    Destroy(first);
    Frames(1);
    std::vector<Ref<GameObject>> fresh;
    // Several new objects make it likely that one takes the freed slot. Its id must still differ
    // from the stale one, or the old handle would read as the new object.
    for (int i = 0; i < 8; ++i) fresh.emplace_back(GameObject::Create("new"));
    EXPECT_FALSE(stale);
    EXPECT_EQ(stale.Get(), nullptr);
    for (const auto& f : fresh) EXPECT_NE(f.Id(), stale.Id());
}

TEST_F(Destruction, DestroyingAComponentRemovesOnlyIt) {
    Recorder* a = Make("a");
    GameObject* o = a->GetGameObject();
    Recorder* b = o->AddComponent<Recorder>("b");
    Ref<Recorder> aRef = a;
    // Throws away the entries from creation, so the later counts cover the destruction alone.
    Take();
    Destroy(a);
    Frames(1);
    EXPECT_FALSE(aRef);
    EXPECT_EQ(o->GetComponent<Recorder>(), b);
    const Journal frame = Take();
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "a:OnDestroy"), 1);
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "b:OnDestroy"), 0);

    // Hides the fixture's journal of the same name from here on. It has to exist before the
    // Destroy below so that it catches the error.
    LogCapture log;
    Destroy(o->GetTransform());
    Frames(1);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1) << "the transform goes only with its object";
    EXPECT_NE(o->GetTransform(), nullptr);
}

// Destroys more objects while being destroyed.
class Chain : public engine::Behaviour {
public:
    Ref<GameObject> next;
    void OnDestroy() override {
        // Runs while the end-of-frame destruction is already under way, so this request arrives in
        // the middle of the flush.
        if (GameObject* n = next.Get()) Destroy(n);
    }
};

TEST_F(Destruction, ObjectsDestroyedDuringTheFlushGoInTheSameFrame) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    a->AddComponent<Chain>()->next = b;
    Ref<GameObject> bRef = b;
    // Only the first object is destroyed directly. The second is requested from OnDestroy, so a
    // single frame is enough only if the flush also handles requests made while it runs.
    Destroy(a);
    Frames(1);
    EXPECT_FALSE(bRef);
}

TEST_F(Destruction, DestroyImmediateRunsTheCallbacksAtOnce) {
    Recorder* a = Make("a");
    Make("b", a->GetGameObject());
    Take();
    DestroyImmediate(a->GetGameObject());
    // The whole subtree is disabled before any of it is destroyed, parent before child in both
    // passes, and no frame is needed.
    EXPECT_EQ(Take(), (Journal{"a:OnDisable", "b:OnDisable", "a:OnDestroy", "b:OnDestroy"}));
}

}  // namespace

// Copies of subtrees: names, remapped handles, activation of the copy.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "tests/core/core_fixture.h"

namespace {

using engine::GameObject;
using engine::Instantiate;
using engine::Ref;
using engine::SceneManager;
using engine::Transform;
using engine::Vector3;
using zorvat::testing::CoreTest;
using zorvat::testing::Journal;
using zorvat::testing::Recorder;

using Instantiation = CoreTest;

// Handles of every kind the game keeps across objects.
class Links : public engine::Behaviour {
public:
    // The first two handles will point into the copied subtree and have to be redirected; the
    // third points elsewhere and has to be kept.
    Ref<GameObject> self, child, outside;
    Ref<Recorder> childRecorder, outsideRecorder;
    Ref<Transform> childTransform;
    int value = 0;
};

TEST_F(Instantiation, HandlesInsideTheCopyPointToTheCopiesAndOutsideOnesStay) {
    Recorder* outsider = Make("outside");
    GameObject* root = GameObject::CreateTemplate("Hazard");
    root->SetTag("Trap");
    GameObject* child = GameObject::Create("Part", root->GetTransform());
    child->GetTransform()->SetLocalPosition({1, 2, 0});
    // Gives the child a component of its own, so that handles to components are tested as well as
    // handles to objects.
    auto* childRecorder = child->AddComponent<Recorder>("part");
    auto* links = root->AddComponent<Links>();
    links->self = root;
    links->child = child;
    links->outside = outsider->GetGameObject();
    links->childRecorder = childRecorder;
    links->outsideRecorder = outsider;
    links->childTransform = child->GetTransform();
    links->value = 7;

    // The outsider is not below the root, so it is not copied along with it.
    GameObject* copy = Instantiate(*root);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Hazard(Clone)");
    EXPECT_EQ(copy->Tag(), "Trap");
    ASSERT_EQ(copy->ChildCount(), 1);
    GameObject* copiedChild = copy->GetChild(0);
    EXPECT_EQ(copiedChild->Name(), "Part") << "only the root's name changes";
    EXPECT_EQ(copiedChild->GetTransform()->LocalPosition(), (Vector3{1, 2, 0}));

    auto* copied = copy->GetComponent<Links>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->value, 7);
    // A handle copied bit by bit would still name the original. Each one must lead to the matching
    // object, component or transform below the new root.
    EXPECT_EQ(copied->self.Get(), copy);
    EXPECT_EQ(copied->child.Get(), copiedChild);
    EXPECT_EQ(copied->childRecorder.Get(), copiedChild->GetComponent<Recorder>());
    EXPECT_EQ(copied->childTransform.Get(), copiedChild->GetTransform());
    // The outsider has no copy to redirect to, so these two keep their target.
    EXPECT_EQ(copied->outside.Get(), outsider->GetGameObject());
    EXPECT_EQ(copied->outsideRecorder.Get(), outsider);

    EXPECT_EQ(links->child.Get(), child) << "the original is untouched";
    EXPECT_EQ(links->self.Get(), root);
}

TEST_F(Instantiation, ACopyOfALiveObjectWakesAtOnceInHierarchyOrder) {
    Recorder* a = Make("a");
    Make("b", a->GetGameObject());
    // Drops the entries the originals wrote on waking, so only the copy's calls remain to be
    // compared.
    Take();
    // Instantiating a component copies its whole object with the children and returns the matching
    // component on the copy.
    Recorder* copy = Instantiate(*a);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, a);
    EXPECT_EQ(copy->GetGameObject()->Name(), "a(Clone)");
    // The copies keep the tags of their originals. The parent finishes Awake and OnEnable before
    // the child starts, and no frame has run.
    EXPECT_EQ(Take(), (Journal{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));
    // Two originals and two copies.
    EXPECT_EQ(SceneManager::FindObjectsOfType<Recorder>().size(), 4u);
}

TEST_F(Instantiation, AnInactiveTemplateGivesAnInactiveCopyThatHasNotAwoken) {
    GameObject* original = GameObject::Create("Off");
    // Switched off before the recorder is added; on an active object the original itself would
    // wake and fill the journal.
    original->SetActive(false);
    original->AddComponent<Recorder>("off");
    GameObject* copy = Instantiate(*original);
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_FALSE(copy->GetComponent<Recorder>()->IsAwake());
    EXPECT_TRUE(Take().empty());
    // The postponed Awake runs now, followed by OnEnable, without waiting for a frame.
    copy->SetActive(true);
    EXPECT_EQ(Take(), (Journal{"off:Awake", "off:OnEnable"}));
}

TEST_F(Instantiation, ATemplateNeverWakesAndIsNeverFound) {
    GameObject* templ = GameObject::CreateTemplate("T");
    templ->AddComponent<Recorder>("t");
    // Running frames shows that the template is not merely waiting for its first frame to wake.
    Frames(2);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(SceneManager::FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(SceneManager::Find("T"), nullptr);
}

TEST_F(Instantiation, ACopyUnderAParentFollowsTheParentsActivation) {
    GameObject* templ = GameObject::CreateTemplate("T");
    templ->AddComponent<Recorder>("t");
    GameObject* holder = GameObject::Create("Holder");
    // The parent must be inactive before the copy is made, or the copy would wake at once.
    holder->SetActive(false);
    GameObject* copy = Instantiate(*templ, holder->GetTransform());
    EXPECT_EQ(copy->Parent(), holder);
    // The copy is held back by its parent, not by a setting of its own, so activating the parent
    // alone wakes it below.
    EXPECT_FALSE(copy->ActiveInHierarchy());
    EXPECT_TRUE(Take().empty());
    holder->SetActive(true);
    EXPECT_EQ(Take(), (Journal{"t:Awake", "t:OnEnable"}));
}

TEST_F(Instantiation, ADisabledComponentIsCopiedDisabled) {
    GameObject* templ = GameObject::CreateTemplate("T");
    templ->AddComponent<Recorder>("t")->SetEnabled(false);
    GameObject* copy = Instantiate(*templ);
    EXPECT_FALSE(copy->GetComponent<Recorder>()->Enabled());
    // Awake depends on the object being active and OnEnable on the component being enabled too, so
    // a disabled copy gets only the first.
    EXPECT_EQ(Take(), (Journal{"t:Awake"}));
}

}  // namespace

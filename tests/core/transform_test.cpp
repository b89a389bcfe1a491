// World placement through parents, and reparenting.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "tests/core/core_fixture.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using zorvat::testing::CoreTest;
using zorvat::testing::Journal;

using Transforms = CoreTest;

// Rotations go through sines and cosines, so results are compared within 1e-4 on each axis instead
// of exactly.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// One row of input and expected result. The rotation is in degrees and turns counter-clockwise: 90
// takes (1, 0) to (0, 1).
struct Placement {
    Vector3 parentPosition;
    float parentRotation;
    Vector3 parentScale;
    Vector3 local;
    Vector3 world;
};

class ParentPlacement : public Transforms, public ::testing::WithParamInterface<Placement> {};

// The child's local point is scaled, then rotated, then moved by the parent. In the last case (1,
// 1) scaled by (2, 3) gives (2, 3), a turn of 180 gives (-2, -3), and adding (1, 1) gives (-1,
// -2). Setting the world position must undo the same steps.
TEST_P(ParentPlacement, ChildWorldPositionComposesThroughTheParent) {
    const Placement p = GetParam();
    GameObject* parent = GameObject::Create("P");
    parent->GetTransform()->SetLocalPosition(p.parentPosition);
    parent->GetTransform()->SetLocalRotation(p.parentRotation);
    parent->GetTransform()->SetLocalScale(p.parentScale);
    Transform* child = GameObject::Create("C", parent->GetTransform())->GetTransform();
    child->SetLocalPosition(p.local);
    ExpectNear(child->Position(), p.world);

    // Moves the child away first, so that setting the world position below has to work out the
    // local one anew.
    child->SetPosition({0, 0, 0});
    ExpectNear(child->Position(), {0, 0, 0});
    child->SetPosition(p.world);
    ExpectNear(child->LocalPosition(), p.local);
}

INSTANTIATE_TEST_SUITE_P(Cases, ParentPlacement,
                         ::testing::Values(Placement{{0, 0, 0}, 0, {1, 1, 1}, {1, 2, 0}, {1, 2, 0}},
                                           Placement{{5, -1, 0}, 0, {1, 1, 1}, {1, 2, 0}, {6, 1, 0}},
                                           Placement{{0, 0, 0}, 90, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}},
                                           Placement{{1, 1, 0}, 180, {2, 3, 1}, {1, 1, 0}, {-1, -2, 0}}));

TEST_F(Transforms, ReparentingKeepsTheLocalOrTheWorldPlacement) {
    GameObject* a = GameObject::Create("A");
    a->GetTransform()->SetLocalPosition({10, 0, 0});
    a->GetTransform()->SetLocalRotation(30);
    a->GetTransform()->SetLocalScale({2, 2, 1});
    GameObject* kept = GameObject::Create("Kept");
    kept->GetTransform()->SetLocalPosition({1, 1, 0});
    kept->GetTransform()->SetLocalRotation(45);
    GameObject* moved = GameObject::Create("Moved");
    moved->GetTransform()->SetLocalPosition({1, 1, 0});

    // Passing true keeps the world placement, so the local values must change to cancel the new
    // parent's: the local rotation becomes 45 - 30 = 15 and the scale 1 / 2 = 0.5.
    kept->GetTransform()->SetParent(a->GetTransform(), true);
    ExpectNear(kept->GetTransform()->Position(), {1, 1, 0});
    EXPECT_NEAR(kept->GetTransform()->Rotation(), 45, 1e-4f);
    ExpectNear(kept->GetTransform()->LossyScale(), {1, 1, 1});

    // By default the local numbers stay, so the object moves in the world to wherever the parent
    // puts them.
    moved->GetTransform()->SetParent(a->GetTransform());
    ExpectNear(moved->GetTransform()->LocalPosition(), {1, 1, 0});
    ExpectNear(moved->GetTransform()->Position(), a->GetTransform()->TransformPoint({1, 1, 0}));
    EXPECT_EQ(a->ChildCount(), 2);
    EXPECT_EQ(a->GetChild(1), moved);
}

// Moving below an inactive parent disables the component inside the call, and moving back to the
// top level enables it again, with no second Awake.
TEST_F(Transforms, ReparentingFollowsTheNewParentsActivationAndRefusesCycles) {
    auto* child = Make("child");
    GameObject* off = GameObject::Create("Off");
    off->SetActive(false);
    Take();
    child->GetTransform()->SetParent(off->GetTransform());
    EXPECT_EQ(Take(), (Journal{"child:OnDisable"}));
    child->GetTransform()->SetParent(nullptr);
    EXPECT_EQ(Take(), (Journal{"child:OnEnable"}));

    engine::LogCapture log;
    // This first move is allowed and makes Off a child of the other object. The reverse move would
    // then close a loop, so it is refused with one error and the parent stays null.
    off->SetParent(child->GetGameObject());
    child->GetGameObject()->SetParent(off);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
    EXPECT_EQ(child->GetGameObject()->Parent(), nullptr);
}

TEST_F(Transforms, ASiblingMovesToItsPlaceAndTheOthersKeepTheirOrder) {
    GameObject* parent = GameObject::Create("Parent");
    for (const char* name : {"A", "B", "C", "D"}) GameObject::Create(name, parent->GetTransform());
    auto order = [&] {
        std::string s;
        for (int i = 0; i < parent->ChildCount(); ++i) s += parent->GetChild(i)->Name();
        return s;
    };
    // The cases run in turn on one parent, each starting from the order the previous one left. The
    // index counts places after the child has been taken out: from ABCD, B leaves ACD and goes to
    // place 3, giving ACDB. Indices beyond either end, such as 99 and -5, are pulled back to the
    // last or first place.
    struct Case {
        const char* child;
        int index;
        const char* order;
    } cases[] = {{"B", 3, "ACDB"},  {"D", 0, "DACB"},  {"A", 2, "DCAB"},
                 {"C", 99, "DABC"}, {"B", -5, "BDAC"}, {"A", 2, "BDAC"}};
    for (const Case& c : cases) {
        GameObject* child = parent->FindChild(c.child);
        child->SetSiblingIndex(c.index);
        EXPECT_EQ(order(), c.order) << c.child << " to " << c.index;
        // The reported index must lead back to the same child, also where the requested one was
        // out of range.
        EXPECT_EQ(parent->GetChild(child->SiblingIndex()), child);
    }
    // From BDAC, C to the front gives CBDA, and B to the back then gives CDAB.
    parent->FindChild("C")->SetAsFirstSibling();
    parent->FindChild("B")->SetAsLastSibling();
    EXPECT_EQ(order(), "CDAB");
}

}  // namespace

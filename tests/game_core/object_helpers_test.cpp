// Object, rect, random and sprite-fitting helpers.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform.h"
#include "game/core/go_helper.h"
#include "game/core/random_helper.h"
#include "game/core/sprite_collider_helper.h"

namespace {

using namespace engine;
using namespace ZorvatGameplay;

// Empty on purpose: the templates need a component type that a fresh object does not carry, so
// that finding one and adding one can be told apart.
class Marker : public Behaviour {};

// The engine is a member, so it is built before a test body runs and objects can be created from
// the first line of each test.
class ObjectHelpers : public ::testing::Test {
protected:
    Engine engine{EngineOptions{.simulatedClock = true}};

    // Sets scale, anchors, pivot, position and size to values that no helper under test should
    // leave by chance, so a property the helper forgets shows up in the checks. The downcast
    // relies on Create<RectTransform> making the object's transform a RectTransform; a test below
    // checks that with a dynamic_cast.
    static RectTransform* MessyRect() {
        auto* rect = static_cast<RectTransform*>(GameObject::Create<RectTransform>("Rect")->GetTransform());
        rect->SetLocalScale({2, 3, 4});
        rect->SetAnchorMin({0.2f, 0.3f});
        rect->SetAnchorMax({0.4f, 0.9f});
        rect->SetPivot({0.25f, 0.75f});
        rect->SetAnchoredPosition({15, -20});
        rect->SetSizeDelta({50, 70});
        return rect;
    }
};

TEST_F(ObjectHelpers, CreateAndGetOrAddComponent) {
    Marker* made = GOHelper::CreateAndAddComponent<Marker>("Made");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetGameObject()->Name(), "Made");
    // Asking again returns the same pointer, so the existing component is reused and not doubled.
    EXPECT_EQ(GOHelper::GetOrAddComponent<Marker>(made->GetGameObject()), made);
    GameObject* bare = GameObject::Create("Bare");
    Marker* added = GOHelper::GetOrAddComponent<Marker>(bare);
    EXPECT_EQ(bare->GetComponent<Marker>(), added);
    EXPECT_EQ(GOHelper::GetOrAddComponent<Marker>(bare), added);
    // The transform counts as a component: 1 for it plus 1 Marker makes 2. Had the second request
    // added another Marker, this would be 3.
    EXPECT_EQ(bare->ComponentCount(), 2);
    EXPECT_EQ(GOHelper::GetOrAddComponent<Marker>(nullptr), nullptr);
}

// With anchors at (0, 0) and (1, 1) and both offsets zero, the rectangle has its parent's edges,
// so the uneven pivot (0.25, 0.75) from MessyRect has no influence and is not checked here.
TEST_F(ObjectHelpers, StretchFillsTheParentWhateverThePivot) {
    RectTransform* rect = MessyRect();
    GOHelper::SetStretch(rect);
    EXPECT_EQ(rect->LocalScale(), Vector3(1, 1, 1));
    EXPECT_EQ(rect->AnchorMin(), (Vector2{0, 0}));
    EXPECT_EQ(rect->AnchorMax(), (Vector2{1, 1}));
    EXPECT_EQ(rect->OffsetMin(), (Vector2{0, 0}));
    EXPECT_EQ(rect->OffsetMax(), (Vector2{0, 0}));
    EXPECT_EQ(rect->SizeDelta(), (Vector2{0, 0}));
    EXPECT_EQ(rect->AnchoredPosition(), (Vector2{0, 0}));
}

// Both anchors share one x, 0 for the left strip and 1 for the right, so the width comes from the
// size delta and not from the parent. The pivot sits on the same edge, which makes the strip grow
// inwards.
TEST_F(ObjectHelpers, StretchLeftAndRightMakeFullHeightStripsOnTheEdges) {
    RectTransform* left = MessyRect();
    GOHelper::SetStretchLeft(left);
    EXPECT_EQ(left->LocalScale(), Vector3(1, 1, 1));
    EXPECT_EQ(left->Pivot(), (Vector2{0, 0.5f}));
    EXPECT_EQ(left->AnchorMin(), (Vector2{0, 0}));
    EXPECT_EQ(left->AnchorMax(), (Vector2{0, 1}));
    EXPECT_EQ(left->SizeDelta(), (Vector2{50, 70}));  // the width stays the caller's
    RectTransform* right = MessyRect();
    GOHelper::SetStretchRight(right);
    EXPECT_EQ(right->Pivot(), (Vector2{1, 0.5f}));
    EXPECT_EQ(right->AnchorMin(), (Vector2{1, 0}));
    EXPECT_EQ(right->AnchorMax(), (Vector2{1, 1}));
}

TEST_F(ObjectHelpers, RectTransformIsTheObjectsTransformAndCopiesWithIt) {
    RectTransform* rect = MessyRect();
    // The copy's transform is asked for its dynamic type, because a copy made as a plain Transform
    // would lose the pivot and the size.
    GameObject* copy = Instantiate(*rect->GetGameObject());
    auto* copied = dynamic_cast<RectTransform*>(copy->GetTransform());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->Pivot(), (Vector2{0.25f, 0.75f}));
    EXPECT_EQ(copied->SizeDelta(), (Vector2{50, 70}));
    // One component means that the RectTransform stands in place of the plain transform and not
    // beside it.
    EXPECT_EQ(copy->ComponentCount(), 1);
}

TEST_F(ObjectHelpers, ResetTransformClearsPlacement) {
    Transform* t = GameObject::Create("T")->GetTransform();
    t->SetLocalPosition({1, 2, 3});
    t->SetLocalRotation(45);
    // A zero on one axis cannot be undone by scaling back, so the reset has to assign 1 and not
    // multiply.
    t->SetLocalScale({0, 2, 2});
    GOHelper::ResetTransform(t);
    EXPECT_EQ(t->LocalPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(t->LocalRotation(), 0);
    EXPECT_EQ(t->LocalScale(), Vector3(1, 1, 1));
}

TEST_F(ObjectHelpers, RandomDrawsCoverTheirRange) {
    int trues = 0;
    // Each true adds 1. Of 400 even draws 200 are expected with a standard deviation of 10, so the
    // limits 150 and 250 lie five deviations out and an even source practically never fails.
    for (int i = 0; i < 400; ++i) trues += RandomHelper::RandomBool();
    EXPECT_GT(trues, 150);
    EXPECT_LT(trues, 250);
    const std::vector<Vector3> list{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    std::set<float> seen;
    // Collecting the x values in a set shows both that each entry can be drawn and that nothing
    // outside the list is. A hundred draws from three entries make a missed one very unlikely.
    for (int i = 0; i < 100; ++i) seen.insert(RandomHelper::RandomInListVector3(list).x);
    EXPECT_EQ(seen, (std::set<float>{1, 2, 3}));
    // An empty list has no entry to index, and the answer is the zero vector.
    EXPECT_EQ(RandomHelper::RandomInListVector3({}), Vector3(0, 0, 0));
}

TEST_F(ObjectHelpers, ColliderTakesTheSpritesOutlines) {
    auto sprite = std::make_shared<Sprite>("Shape", nullptr, PixelRect{0, 0, 200, 100}, 100.0f);
    // The outlines differ in length, 3 points against 4, so swapped or merged paths cannot compare
    // equal.
    const std::vector<Vector2> a{{0, 0}, {1, 0}, {0, 1}}, b{{2, 2}, {3, 2}, {3, 3}, {2, 3}};
    sprite->SetPhysicsShapes({a, b});
    auto* collider = GameObject::Create("Image")->AddComponent<PolygonCollider2D>();
    SpriteColliderHelper::UpdateShapeToSprite(collider, sprite.get());
    ASSERT_EQ(collider->PathCount(), 2);
    // The path is copied into a vector so that length, values and point order are compared at
    // once.
    EXPECT_EQ(std::vector<Vector2>(collider->GetPath(0).begin(), collider->GetPath(0).end()), a);
    EXPECT_EQ(std::vector<Vector2>(collider->GetPath(1).begin(), collider->GetPath(1).end()), b);
    // With either argument null the call changes nothing: the collider keeps the two paths it got
    // above.
    SpriteColliderHelper::UpdateShapeToSprite(collider, nullptr);
    SpriteColliderHelper::UpdateShapeToSprite(nullptr, sprite.get());
    EXPECT_EQ(collider->PathCount(), 2);
}

TEST_F(ObjectHelpers, AutoFitScalesTheSpriteOverThePlayArea) {
    auto* renderer = GameObject::Create("Background")->AddComponent<SpriteRenderer>();
    renderer->SetSprite(std::make_shared<Sprite>("Bg", nullptr, PixelRect{0, 0, 200, 100}, 100.0f));
    // The second argument is half the play area, so (5, 3) stands for 10 x 6 units. The sprite's
    // 200 x 100 pixels at 100 per unit make 2 x 1, hence 10 / 2 = 5 and 6 / 1 = 6. The axes are
    // scaled separately, so the picture's proportions are not kept.
    SpriteColliderHelper::AutoFit(renderer, {5, 3}, 1);
    EXPECT_EQ(renderer->GetTransform()->LocalScale(), Vector3(5, 6, 0));  // 2 x 1 units over 10 x 6
    // The factor enlarges the result: 6 x 1.05 = 6.3. The scale of 6 left by the call before does
    // not enter, so repeated fits do not build up.
    SpriteColliderHelper::AutoFit(renderer, {5, 3}, 1.05f);
    EXPECT_FLOAT_EQ(renderer->GetTransform()->LocalScale().y, 6.3f);
    // Nothing to fit without a sprite of some size.
    renderer->SetSprite(std::make_shared<Sprite>());
    // A default sprite has no extent to divide by, so the scale stays at the 6.3 from before.
    SpriteColliderHelper::AutoFit(renderer, {5, 3}, 1);
    EXPECT_FLOAT_EQ(renderer->GetTransform()->LocalScale().y, 6.3f);
}

}  // namespace

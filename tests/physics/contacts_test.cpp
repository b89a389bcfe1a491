// Contacts between the avatar's shapes and hazard shapes, as the behaviours hear them.
#include <cmath>
#include <functional>
#include <limits>

#include <gmock/gmock.h>

#include "engine/core/transform.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/edge_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "tests/physics/physics_fixture.h"

namespace physics_test {
namespace {

// Avatars are made only as Circle or Box; hazards come in all four shapes.
enum class Shape { Circle, Box, Polygon, Edge };

// The avatar: a dynamic body with a solid unit circle or unit box, tagged "Player".
struct Avatar {
    // The pointers do not own anything: they are parts of the object and end with it.
    GameObject* object;
    Rigidbody2D* body;
    Collider2D* collider;
    ContactLog* log;
};

// The ContactLog writes down each contact the avatar hears as a line such as "enter trigger
// Part/Trap", with the other object's name and tag.
Avatar MakeAvatar(Shape shape, Vector2 at = {}) {
    GameObject* go = GameObject::Create("Avatar");
    go->SetTag("Player");
    go->GetTransform()->SetLocalPosition({at.x, at.y, 0});
    auto* body = go->AddComponent<Rigidbody2D>();
    // Keeps a box avatar's sides along the axes, which the touching positions in the cases assume.
    body->SetFreezeRotation(true);
    Collider2D* collider = nullptr;
    if (shape == Shape::Circle) {
        collider = go->AddComponent<CircleCollider2D>();
    } else {
        collider = go->AddComponent<BoxCollider2D>();
    }
    return {go, body, collider, go->AddComponent<ContactLog>()};
}

// A hazard part tagged "Trap" whose shape spans x from 2.5 to 3.5 (the edge: the line x = 3).
// The polygon is notched on its left side, so a convex hull would be hit earlier.
Collider2D* AddHazardShape(GameObject* go, Shape shape) {
    // The collider is returned as its base type so that callers can make it a trigger or leave it
    // solid.
    switch (shape) {
        case Shape::Circle:
            return go->AddComponent<CircleCollider2D>();
        case Shape::Box:
            return go->AddComponent<BoxCollider2D>();
        case Shape::Polygon: {
            auto* polygon = go->AddComponent<PolygonCollider2D>();
            // The last point, (0, 0), lies between the two left corners and pulls the left side
            // into a V that reaches the centre.
            const Vector2 notched[] = {{-0.5f, -1}, {0.5f, -1}, {0.5f, 1}, {-0.5f, 1}, {0, 0}};
            polygon->SetPoints(notched);
            return polygon;
        }
        case Shape::Edge: {
            auto* edge = go->AddComponent<EdgeCollider2D>();
            const Vector2 line[] = {{0, -1}, {0, 1}};
            edge->SetPoints(line);
            return edge;
        }
    }
    // Reached only by a value outside the enum.
    return nullptr;
}

// Positions are the avatar's centre while it travels along y = 0 towards a hazard at x = 3.
struct ShapeCase {
    const char* name;
    Shape avatar;
    Shape hazard;
    float enterX;  // avatar x where the shapes first touch
    float exitX;   // avatar x where they part
};

class ShapePairs : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {};

// At velocity 5 the avatar covers 0.1 per step, so 80 frames take it to about x = 8, well beyond
// every exitX.
TEST_P(ShapePairs, AvatarPassingThroughATriggerEntersAndExitsOnce) {
    const ShapeCase& c = GetParam();
    Avatar avatar = MakeAvatar(c.avatar);
    GameObject* hazard = Make("Hazard", {3, 0}, "Trap");
    AddHazardShape(hazard, c.hazard)->SetIsTrigger(true);
    auto* hazardLog = hazard->AddComponent<ContactLog>();
    avatar.body->SetVelocity({5, 0});

    // NAN fails every comparison below, so a contact that is never heard cannot pass as one in
    // range.
    float enteredAt = NAN, exitedAt = NAN;
    for (int i = 0; i < 80; ++i) {
        Frames(1);
        // The log is emptied each frame so that a line can be matched with the avatar's position
        // in that frame.
        for (const std::string& line : avatar.log->Take()) {
            const float x = avatar.object->GetTransform()->Position().x;
            if (line == "enter trigger Hazard/Trap")
                enteredAt = x;
            else if (line == "exit trigger Hazard/Trap")
                exitedAt = x;
            else
                ADD_FAILURE() << line;
        }
    }
    // Contacts are found at most a step after the shapes meet (the avatar moves 0.1 per step);
    // shapes that just touch may count within Box2D's skin of 0.01.
    EXPECT_GE(enteredAt, c.enterX - 0.02f);
    // Two steps of 0.1 and a little over.
    EXPECT_LE(enteredAt, c.enterX + 0.25f);
    EXPECT_GE(exitedAt, c.exitX - 0.02f);
    EXPECT_LE(exitedAt, c.exitX + 0.25f);
    // Read once for the whole run, so a contact that flickered off and on would show up here as
    // extra lines.
    EXPECT_EQ(hazardLog->lines,
              (std::vector<std::string>{"enter trigger Avatar/Player", "exit trigger Avatar/Player"}));
    // Triggers never push.
    EXPECT_FLOAT_EQ(avatar.body->Velocity().x, 5);
}

// Circles and boxes reach 0.5 from their centres: 3 - 0.5 - 0.5 = 2 and 3.5 + 0.5 = 4. The notch
// lets avatars in further. The circle touches its slanted sides, which run 0.5 across for 1 up, at
// 3 - 0.5 * sqrt(1.25), about 2.44. The box's corners, at height 0.5, meet them at x = 2.75, so
// its centre is at 2.25. With a convex hull both would enter at 2.
INSTANTIATE_TEST_SUITE_P(Shapes, ShapePairs,
                         ::testing::Values(ShapeCase{"CircleCircle", Shape::Circle, Shape::Circle, 2.0f,
                                                     4.0f},
                                           ShapeCase{"CircleBox", Shape::Circle, Shape::Box, 2.0f, 4.0f},
                                           ShapeCase{"CirclePolygon", Shape::Circle, Shape::Polygon,
                                                     3.0f - 0.5f * std::sqrt(1.25f), 4.0f},
                                           ShapeCase{"CircleEdge", Shape::Circle, Shape::Edge, 2.5f, 3.5f},
                                           ShapeCase{"BoxCircle", Shape::Box, Shape::Circle, 2.0f, 4.0f},
                                           ShapeCase{"BoxBox", Shape::Box, Shape::Box, 2.0f, 4.0f},
                                           ShapeCase{"BoxPolygon", Shape::Box, Shape::Polygon, 2.25f, 4.0f},
                                           ShapeCase{"BoxEdge", Shape::Box, Shape::Edge, 2.5f, 3.5f}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The hazard has no body and is moved only through its parent's transform, so the part's world
// position has to be followed each frame.
TEST_F(PhysicsTest, TriggerOnAMovingParentMeetsARestingAvatar) {
    Avatar avatar = MakeAvatar(Shape::Circle);
    GameObject* root = Make("Hazard", {-4, 0});
    GameObject* part = GameObject::Create("Part", root->GetTransform());
    part->SetTag("Trap");
    part->GetTransform()->SetLocalPosition({1, 0, 0});
    part->AddComponent<CircleCollider2D>()->SetIsTrigger(true);

    std::vector<std::pair<std::string, float>> heard;
    for (int i = 0; i < 80; ++i) {
        const Vector3 p = root->GetTransform()->LocalPosition();
        // The part starts at -4 + 1 = -3 and ends near 5, passing right over the avatar.
        root->GetTransform()->SetLocalPosition({p.x + 0.1f, 0, 0});
        Frames(1);
        for (const std::string& line : avatar.log->Take())
            heard.emplace_back(line, part->GetTransform()->Position().x);
    }
    // Fatal, because the lines below index both entries.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].first, "enter trigger Part/Trap");
    // Two circles of radius 0.5 touch at a distance of 1, so the part enters at -1 and leaves at
    // 1; 0.11 allows for one step of movement.
    EXPECT_NEAR(heard[0].second, -1.0f, 0.11f);
    EXPECT_EQ(heard[1].first, "exit trigger Part/Trap");
    EXPECT_NEAR(heard[1].second, 1.0f, 0.11f);
    // The resting body is not pushed and does not fall.
    EXPECT_EQ(avatar.object->GetTransform()->Position(), Vector3(0, 0, 0));
}

TEST_F(PhysicsTest, ScalingTriggerKeepsItsContactWhileItGrowsAndEndsItWhenItShrinks) {
    Avatar avatar = MakeAvatar(Shape::Circle);
    GameObject* part = Make("Part", {1.5f, 0}, "Trap");
    part->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
    // The box's left side reaches the unit circle once the scale passes 2.
    std::vector<std::pair<std::string, float>> heard;
    // Sets one scale, runs one frame and tags each line heard with that scale.
    auto scaleTo = [&](float s) {
        part->GetTransform()->SetLocalScale({s, s, 1});
        Frames(1);
        for (const std::string& line : avatar.log->Take()) heard.emplace_back(line, s);
    };
    // Begins at scale 0, so a shape without any area must be accepted too. The left side is at 1.5
    // - s / 2, which is 0.5 at s = 2.
    for (float s = 0; s < 4; s += 0.1f) scaleTo(s);
    // The limit lies just below 0 because repeated subtraction of 0.1 is not exact; s > 0 could
    // end the run early or late by a rounding error.
    for (float s = 4; s > -0.05f; s -= 0.1f) scaleTo(s);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].first, "enter trigger Part/Trap");
    EXPECT_NEAR(heard[0].second, 2.0f, 0.25f);
    EXPECT_EQ(heard[1].first, "exit trigger Part/Trap");
    EXPECT_NEAR(heard[1].second, 2.0f, 0.25f);
}

// A broken chart may scale a part beyond any screen, up to the largest float: each shape kind
// is then left out of the step rather than tripping Box2D, and touches again once it is back.
TEST_F(PhysicsTest, AShapeScaledBeyondAnyScreenIsLeftOutUntilItIsBack) {
    Avatar avatar = MakeAvatar(Shape::Circle);
    for (Shape shape : {Shape::Circle, Shape::Box, Shape::Polygon, Shape::Edge}) {
        SCOPED_TRACE(static_cast<int>(shape));
        // Far enough off that at its normal scale no kind touches the avatar.
        GameObject* part = Make("Part", {10, 0}, "Trap");
        AddHazardShape(part, shape)->SetIsTrigger(true);
        // The square of a float overflows from about 1.8e19 on, so the scales lie on both sides of
        // that: 1e19 squared still fits and 1e20 squared does not.
        for (float s : {1e18f, 1e19f, 1e20f, 1e30f, 1e38f, std::numeric_limits<float>::max()}) {
            part->GetTransform()->SetLocalScale({s, s, 1});
            Frames(1);
        }
        part->GetTransform()->SetLocalScale({1, 1, 1});
        Frames(1);
        // Whatever was heard while the part was huge is dropped; only the contact after its return
        // is checked.
        avatar.log->Take();
        part->GetTransform()->SetLocalPosition({0.3f, 0, 0});  // every kind reaches the avatar here
        Frames(1);
        EXPECT_EQ(avatar.log->Take(), std::vector<std::string>{"enter trigger Part/Trap"});
        // The step and the Take after it clear away this part's ending, so the next shape starts
        // with an empty log.
        engine::DestroyImmediate(part);
        Frames(1);
        avatar.log->Take();
    }
}

TEST_F(PhysicsTest, TriggerMadeOverlappingBeginsAtTheNextStep) {
    Avatar avatar = MakeAvatar(Shape::Box);
    Frames(2);
    GameObject* part = Make("Part", {0.2f, 0.1f}, "Trap");
    part->AddComponent<CircleCollider2D>()->SetIsTrigger(true);
    // Creating a collider on top of the avatar reports nothing by itself; contacts are delivered
    // by a step.
    EXPECT_TRUE(avatar.log->lines.empty());
    Frames(1);
    EXPECT_EQ(avatar.log->Take(), std::vector<std::string>{"enter trigger Part/Trap"});
    // A contact that lasts is not announced again.
    Frames(3);
    EXPECT_TRUE(avatar.log->lines.empty());
}

TEST_F(PhysicsTest, SwitchingAColliderOffEndsTheContactAndOnBeginsItAgain) {
    Avatar avatar = MakeAvatar(Shape::Circle);
    GameObject* part = Make("Part", {0.5f, 0}, "Trap");
    auto* trigger = part->AddComponent<CircleCollider2D>();
    trigger->SetIsTrigger(true);
    auto* partLog = part->AddComponent<ContactLog>();
    Frames(2);
    EXPECT_EQ(avatar.log->Take(), std::vector<std::string>{"enter trigger Part/Trap"});
    EXPECT_EQ(partLog->Take(), std::vector<std::string>{"enter trigger Avatar/Player"});

    // Both sides hear the end, including the part whose own collider was switched off.
    trigger->SetEnabled(false);
    Frames(3);
    EXPECT_EQ(avatar.log->Take(), std::vector<std::string>{"exit trigger Part/Trap"});
    EXPECT_EQ(partLog->Take(), std::vector<std::string>{"exit trigger Avatar/Player"});

    trigger->SetEnabled(true);
    Frames(2);
    EXPECT_EQ(avatar.log->Take(), std::vector<std::string>{"enter trigger Part/Trap"});

    // Off and on again between two steps still counts as leaving and coming back.
    avatar.collider->SetEnabled(false);
    avatar.collider->SetEnabled(true);
    Frames(1);
    // The order matters: leaving first and then entering, so that a listener counting contacts
    // ends where it began.
    EXPECT_EQ(avatar.log->Take(),
              (std::vector<std::string>{"exit trigger Part/Trap", "enter trigger Part/Trap"}));
}

TEST_F(PhysicsTest, InactiveObjectNeitherTouchesNorHears) {
    Avatar avatar = MakeAvatar(Shape::Circle);
    GameObject* part = Make("Part", {0.5f, 0}, "Trap");
    part->AddComponent<CircleCollider2D>()->SetIsTrigger(true);
    auto* partLog = part->AddComponent<ContactLog>();
    Frames(2);
    avatar.log->Take();
    partLog->Take();

    // Unlike a disabled collider, an inactive object does not hear its own exit; only the avatar
    // does.
    part->SetActive(false);
    Frames(2);
    EXPECT_EQ(avatar.log->Take(), std::vector<std::string>{"exit trigger Part/Trap"});
    EXPECT_TRUE(partLog->lines.empty());
    EXPECT_EQ(world->TouchingPairCount(), 0);

    // An inactive object made at the avatar stays silent.
    GameObject* hidden = Make("Hidden", {0, 0}, "Trap");
    // Deactivated before the collider is added, so the collider never spends a moment on an active
    // object.
    hidden->SetActive(false);
    hidden->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
    Frames(2);
    EXPECT_TRUE(avatar.log->lines.empty());
}

// Switches its own collider off on the first contact, as a checkpoint does.
class OneShot : public Behaviour {
public:
    // May be left empty, and then only the collider is switched off.
    Ref<GameObject> destroyOnHit;
    void OnTriggerEnter2D(Collider2D*) override {
        // Done from inside the delivery of the very contact this collider belongs to, which is the
        // case the test is after.
        GetComponent<Collider2D>()->SetEnabled(false);
        if (destroyOnHit) Destroy(destroyOnHit.Get());
    }
};

// The avatar touches Other on its left and Check on its right in the same step, and Check's
// callback then changes the world while contacts are still being handed out.
TEST_F(PhysicsTest, CallbacksMaySwitchCollidersAndDestroyObjects) {
    Avatar avatar = MakeAvatar(Shape::Circle);
    GameObject* other = Make("Other", {-0.5f, 0}, "Trap");
    other->AddComponent<CircleCollider2D>()->SetIsTrigger(true);
    GameObject* checkpoint = Make("Check", {0.5f, 0});
    checkpoint->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
    checkpoint->AddComponent<OneShot>()->destroyOnHit = other;
    Frames(1);
    // The checkpoint's contact ends within the same delivery; the destroyed part goes silently.
    EXPECT_THAT(avatar.log->Take(),
                ::testing::UnorderedElementsAre("enter trigger Other/Trap", "enter trigger Check/Untagged",
                                                "exit trigger Check/Untagged"));
    Frames(3);
    EXPECT_TRUE(avatar.log->lines.empty());
    // Neither the switched-off checkpoint nor the destroyed part may leave a pair behind.
    EXPECT_EQ(world->TouchingPairCount(), 0);
    // Only the avatar's own collider counts: Check's is disabled and Other's is gone.
    EXPECT_EQ(world->ColliderCount(), 1);
}

TEST_F(PhysicsTest, CopiesOfATemplateCollide) {
    GameObject* templ = GameObject::CreateTemplate("Bullet");
    templ->SetTag("Trap");
    auto* box = templ->AddComponent<BoxCollider2D>();
    box->SetIsTrigger(true);
    box->SetSize({2, 2});
    box->SetOffset({3, 0});
    // A template must not take part in the simulation, although its collider is enabled.
    EXPECT_EQ(world->ColliderCount(), 0);
    Avatar avatar = MakeAvatar(Shape::Circle);
    GameObject* copy = Instantiate(*templ);
    // With its offset of 3 the copied box is centred on the avatar. If the offset were lost it
    // would span -4 to -2 and miss.
    copy->GetTransform()->SetLocalPosition({-3, 0, 0});
    Frames(2);
    EXPECT_EQ(avatar.log->Take(), std::vector<std::string>{"enter trigger Bullet(Clone)/Trap"});
    auto* copied = copy->GetComponent<BoxCollider2D>();
    EXPECT_EQ(copied->Size(), (Vector2{2, 2}));
    EXPECT_EQ(copied->Offset(), (Vector2{3, 0}));
    // The copy's and the avatar's; the template still does not count.
    EXPECT_EQ(world->ColliderCount(), 2);
}

TEST_F(PhysicsTest, TriggersMeetTriggerAvatarsAndKinematicBodies) {
    Avatar avatar = MakeAvatar(Shape::Circle);
    avatar.collider->SetIsTrigger(true);
    // The box begins at 1.2 - 0.5 = 0.7. That is inside the part, which reaches 1.0, but clear of
    // the avatar, which ends at 0.5, so the part is all that either of them meets.
    GameObject* mover = Make("Mover", {1.2f, 0});
    auto* kinematic = mover->AddComponent<Rigidbody2D>();
    kinematic->SetType(BodyType::Kinematic);
    mover->AddComponent<BoxCollider2D>();
    auto* moverLog = mover->AddComponent<ContactLog>();
    GameObject* part = Make("Part", {0.5f, 0}, "Trap");
    auto* hazard = part->AddComponent<CircleCollider2D>();
    hazard->SetIsTrigger(true);
    Frames(2);
    // Two triggers do report each other.
    EXPECT_EQ(avatar.log->Take(), std::vector<std::string>{"enter trigger Part/Trap"});
    EXPECT_EQ(moverLog->Take(), std::vector<std::string>{"enter trigger Part/Trap"});

    // Both turned solid in one frame: the trigger contact ends and a solid one begins.
    avatar.collider->SetIsTrigger(false);
    hazard->SetIsTrigger(false);
    Frames(2);
    // The change of kind is an ending and a beginning, in that order, not a silent switch.
    EXPECT_EQ(avatar.log->Take(),
              (std::vector<std::string>{"exit trigger Part/Trap", "enter solid Part/Trap"}));
    EXPECT_EQ(moverLog->Take(),
              std::vector<std::string>{"exit trigger Part/Trap"});  // kinematic meets no static
}

// The velocity is set anew after every frame, so rest is where a constant push is held back.
struct WallCase {
    const char* name;
    Shape avatar;
    Vector2 velocity;
    Vector3 rest;  // where the avatar comes to rest against the band
};

class Wall : public PhysicsTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(Wall, SolidEdgeStopsADynamicBody) {
    const WallCase& c = GetParam();
    // A closed band of radius 0.6 around the rectangle of half-size (5, 3).
    GameObject* wall = Make("Wall", {});
    auto* edge = wall->AddComponent<EdgeCollider2D>();
    // The first point is repeated at the end, since an edge is an open line and would otherwise
    // lack its right side.
    const Vector2 outline[] = {{5, 3}, {-5, 3}, {-5, -3}, {5, -3}, {5, 3}};
    edge->SetPoints(outline);
    // Thickens the line to both sides, so the inner face is at 5 - 0.6 = 4.4 in x and 3 - 0.6 =
    // 2.4 in y.
    edge->SetEdgeRadius(0.6f);
    Avatar avatar = MakeAvatar(c.avatar);
    avatar.body->SetVelocity(c.velocity);
    // At speed 10 a step covers 0.2, so the wall is reached after about 20 of the 100 frames and
    // the rest test that the avatar stays put.
    for (int i = 0; i < 100; ++i) {
        Frames(1);
        avatar.body->SetVelocity(c.velocity);  // the player keeps pushing
    }
    const Vector3 p = avatar.object->GetTransform()->Position();
    EXPECT_NEAR(p.x, c.rest.x, 0.03f);
    EXPECT_NEAR(p.y, c.rest.y, 0.03f);
    // One enter and no exit: contact is counted per collider, so even the corner case, which meets
    // two sides of the outline, is heard once.
    EXPECT_EQ(avatar.log->Take(), std::vector<std::string>{"enter solid Wall/Untagged"});
}

// The avatar's 0.5 comes off the inner face: 4.4 - 0.5 = 3.9 and 2.4 - 0.5 = 1.9.
INSTANTIATE_TEST_SUITE_P(
    Bodies, Wall,
    ::testing::Values(WallCase{"CircleRight", Shape::Circle, {10, 0}, {3.9f, 0}},
                      WallCase{"BoxUp", Shape::Box, {0, 10}, {0, 1.9f}},
                      WallCase{"CircleIntoCorner", Shape::Circle, {-10, -10}, {-3.9f, -1.9f}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(PhysicsTest, BodiesMoveOnlyByVelocityAndFollowTeleports) {
    GameObject* resting = Make("Resting", {1, 1});
    resting->AddComponent<Rigidbody2D>();
    resting->AddComponent<CircleCollider2D>();
    GameObject* sliding = Make("Sliding", {0, 0});
    auto* kinematic = sliding->AddComponent<Rigidbody2D>();
    kinematic->SetType(BodyType::Kinematic);
    kinematic->SetVelocity({2, -1});
    Frames(50);  // one second
    // Exact equality: a dynamic body without velocity must not drift or fall.
    EXPECT_EQ(resting->GetTransform()->Position(), Vector3(1, 1, 0));
    EXPECT_NEAR(sliding->GetTransform()->Position().x, 2, 1e-3);
    EXPECT_NEAR(sliding->GetTransform()->Position().y, -1, 1e-3);

    // Written to the transform and not to the body; the next step has to start from here.
    sliding->GetTransform()->SetLocalPosition({10, 10, 5});
    Frames(1);
    // One step of 0.02 s from the new place: 10 + 2 * 0.02 = 10.04 and 10 - 0.02 = 9.98.
    EXPECT_NEAR(kinematic->Position().x, 10.04f, 1e-3);
    EXPECT_NEAR(sliding->GetTransform()->Position().y, 9.98f, 1e-3);
    // Physics works in x and y only, so the depth set by the teleport has to survive the body's
    // position being written back.
    EXPECT_EQ(sliding->GetTransform()->Position().z, 5);
    EXPECT_EQ(kinematic->Velocity(), (Vector2{2, -1}));
}

}  // namespace
}  // namespace physics_test

// The play area's size, its spawn grid and the choice of spawn points.
#include "game/core/screen_helper.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace {

using namespace engine;
using ZorvatGameplay::ScreenHelper;

using PointSet = std::set<std::tuple<float, float, float>>;

// Drops order and duplicates so that grids compare by content. A doubled point would go unnoticed
// here, which is why the tests also check the size of the spawn lists.
PointSet AsSet(const std::vector<Vector3>& points) {
    PointSet set;
    for (Vector3 p : points) set.insert({p.x, p.y, p.z});
    return set;
}

// A 1000 x 600 screen seen by a camera of orthographic size 3: the play area's half-size is (5, 3).
class ScreenHelperTest : public ::testing::Test {
protected:
    // Screen size and the helper's statics are shared by the whole process, so the old size is
    // saved and the statics cleared before the camera exists.
    void SetUp() override {
        savedWidth = Screen::Width();
        savedHeight = Screen::Height();
        Screen::SetSize(1000, 600);
        ScreenHelper::ResetStatics();
        GameObject* eye = GameObject::Create("Camera");
        eye->GetTransform()->SetLocalPosition({0, 0, -10});
        camera = eye->AddComponent<Camera>();
        // The orthographic size is half the visible height. The width follows from the screen's
        // shape: 3 x 1000 / 600 = 5.
        camera->SetOrthographicSize(3);
    }
    void TearDown() override {
        ScreenHelper::ResetStatics();
        Screen::SetSize(savedWidth, savedHeight);
    }

    // Camera and spacing are assigned before the frame runs, because the grid is built from them
    // during that frame. A duplicate destroys its own object, so its returned pointer must not be
    // used afterwards.
    ScreenHelper* StartHelper(float gridSize) {
        auto* helper = GameObject::Create("Screen Helper")->AddComponent<ScreenHelper>();
        helper->Camera = camera;
        helper->GridSize = gridSize;
        engine.RunFrame();
        return helper;
    }

    // Every point that many draws of the right half can return.
    static PointSet RightDraws(Vector2 boxed) {
        PointSet seen;
        // These draws are not recorded, so all 200 meet the same list of taken points. The largest
        // set expected here has 6 points, which makes one that is possible but never seen very
        // unlikely.
        for (int i = 0; i < 200; ++i) {
            const Vector3 p = ScreenHelper::GetNextPointWithoutImportList(false, boxed);
            seen.insert({p.x, p.y, p.z});
        }
        return seen;
    }

    Engine engine{EngineOptions{.simulatedClock = true}};
    // Belongs to its object, not to the fixture; it dangles once a test destroys that object.
    Camera* camera = nullptr;
    int savedWidth = 0, savedHeight = 0;
};

TEST_F(ScreenHelperTest, GridOfHalfSizeFiveByThreeWithSpacingTwo) {
    StartHelper(2);
    EXPECT_EQ(ScreenHelper::Size(), (Vector2{5, 3}));
    EXPECT_TRUE(ScreenHelper::GridCreated);
    // Columns x = 2 and 4, as 6 lies beyond 5, times rows 0, 2 and -2, as 4 lies beyond 3, give 6
    // points.
    EXPECT_EQ(ScreenHelper::RightSpawn.size(), 6u);
    EXPECT_EQ(AsSet(ScreenHelper::RightSpawn),
              (PointSet{{2, 0, 0}, {2, 2, 0}, {2, -2, 0}, {4, 0, 0}, {4, 2, 0}, {4, -2, 0}}));
    // The left half owns the centre column: x = 0, -2 and -4 with three rows each give 9 points,
    // and no point belongs to both halves.
    EXPECT_EQ(ScreenHelper::LeftSpawn.size(), 9u);
    EXPECT_EQ(AsSet(ScreenHelper::LeftSpawn), (PointSet{{0, 0, 0},
                                                        {0, 2, 0},
                                                        {0, -2, 0},
                                                        {-2, 0, 0},
                                                        {-2, 2, 0},
                                                        {-2, -2, 0},
                                                        {-4, 0, 0},
                                                        {-4, 2, 0},
                                                        {-4, -2, 0}}));
    // The size is measured once for the whole game.
    Screen::SetSize(2000, 600);
    // A fresh measurement would give a half-width of 3 x 2000 / 600 = 10, so an unchanged 5 shows
    // that the stored value is used.
    EXPECT_EQ(ScreenHelper::Size(), (Vector2{5, 3}));
}

// The members are filled in order by the cases below; gridSize stands last so that a case may
// leave it out.
struct ChoiceCase {
    const char* name;
    std::vector<Vector3> taken;
    // Half-extents of the preferred area around the centre. A zero leaves that axis unlimited: {3,
    // 0} still admits the rows at 2 and -2, and {} admits the whole half.
    Vector2 boxed;
    PointSet possible;  // what draws of the right half may return, each seen at least once
    float gridSize = 2;
};

class PointChoice : public ScreenHelperTest, public ::testing::WithParamInterface<ChoiceCase> {};

// The taken points are written straight into the static list after the helper has started, then
// the set of drawn points is compared with the expected one. A missing point fails as surely as an
// extra one. The last check shows that unrecorded draws leave the list as it was.
TEST_P(PointChoice, DrawsComeFromFreePointsElseFallbackElseTheCentre) {
    const ChoiceCase& c = GetParam();
    StartHelper(c.gridSize);
    ScreenHelper::ExistPointSpawn = c.taken;
    EXPECT_EQ(RightDraws(c.boxed), c.possible);
    EXPECT_EQ(ScreenHelper::ExistPointSpawn, c.taken);
}

// In the first neighbour case (7, 0) is 3 units, or 1.5 x 2, from (4, 0). In the same-column case
// 40 units of height do not help: equal x is enough to be near. A spacing of 10 puts the first
// right column beyond 5, so that half is empty and the centre is returned. In the last case (2, 0)
// is the one point inside the box but is taken, so the five points outside it serve.
INSTANTIATE_TEST_SUITE_P(
    Cases, PointChoice,
    ::testing::Values(
        ChoiceCase{
            "NothingTaken", {}, {}, {{2, 0, 0}, {2, 2, 0}, {2, -2, 0}, {4, 0, 0}, {4, 2, 0}, {4, -2, 0}}},
        // (4, 0) is 1.5 G from the taken point: a fallback, so the free column x = 2 wins.
        ChoiceCase{"NeighbourOneAndAHalfGridAway", {{7, 0, 0}}, {}, {{2, 0, 0}, {2, 2, 0}, {2, -2, 0}}},
        // Nothing is free; (4, 0) and (4, 2) lie within 0.5 G of the taken point and are out even as
        // fallback.
        ChoiceCase{"NeighbourHalfAGridAway", {{4, 1, 0}}, {}, {{4, -2, 0}, {2, 0, 0}, {2, 2, 0}, {2, -2, 0}}},
        ChoiceCase{"SameColumnIsNear", {{4, -40, 0}}, {}, {{2, 0, 0}, {2, 2, 0}, {2, -2, 0}}},
        // Only the first near entry counts: (2, 0) sits on its own, every other point first meets
        // (2, 0) at G or more and stays a fallback.
        ChoiceCase{"FirstNearEntryDecides",
                   {{2, 0, 0}, {2, 2, 0}, {2, -2, 0}, {4, 0, 0}, {4, 2, 0}, {4, -2, 0}},
                   {},
                   {{2, 2, 0}, {2, -2, 0}, {4, 0, 0}, {4, 2, 0}, {4, -2, 0}}},
        ChoiceCase{"EmptyHalfGivesTheCentre", {}, {}, {{0, 0, 0}}, 10},
        ChoiceCase{"OutsideTheBoxIsOnlyAFallback", {}, {3, 0}, {{2, 0, 0}, {2, 2, 0}, {2, -2, 0}}},
        ChoiceCase{"BoxOnBothAxes", {}, {3, 1}, {{2, 0, 0}}},
        ChoiceCase{"OnlyFallbackOutsideTheBox",
                   {{2, 0, 0}},
                   {3, 1},
                   {{2, 2, 0}, {2, -2, 0}, {4, 0, 0}, {4, 2, 0}, {4, -2, 0}}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(ScreenHelperTest, RecordedRequestsAvoidEarlierPointsUnrecordedOnesMayRepeat) {
    StartHelper(2);
    bool repeated = false;
    // Stops at the first pair that comes out equal. Fifty pairs from six points leave a repeat
    // ample room to show.
    for (int i = 0; i < 50 && !repeated; ++i)
        repeated = ScreenHelper::GetNextPointWithoutImportList(false, {}) ==
                   ScreenHelper::GetNextPointWithoutImportList(false, {});
    EXPECT_TRUE(repeated);
    EXPECT_TRUE(ScreenHelper::ExistPointSpawn.empty());

    for (int i = 0; i < 50; ++i) {
        // Starting each round with an empty list leaves the second draw exactly one taken point to
        // avoid.
        ScreenHelper::ExistPointSpawn.clear();
        const Vector3 first = ScreenHelper::GetNextPoint(false, {});
        const Vector3 second = ScreenHelper::GetNextPoint(false, {});
        // The first point lies within G of itself: never handed out again while others remain.
        ASSERT_NE(first, second);
        EXPECT_EQ(ScreenHelper::ExistPointSpawn, (std::vector<Vector3>{first, second}));
    }
}

// Without arguments the half is chosen at random as well. The outermost points are 4 and 2 from
// the centre, strictly inside 5 and 3. Points with x = 0 count as left, matching the grid's split.
// Of 200 even draws 100 per side are expected with a deviation of about 7, so 60 is a wide margin.
TEST_F(ScreenHelperTest, ArgumentFreeFormsPickEitherHalfInsideThePlayArea) {
    StartHelper(2);
    int left = 0, right = 0;
    for (int i = 0; i < 200; ++i) {
        const Vector3 p = ScreenHelper::GetNextPointWithoutImportList();
        EXPECT_LT(std::abs(p.x), 5);
        EXPECT_LT(std::abs(p.y), 3);
        (p.x > 0 ? right : left)++;
    }
    EXPECT_GT(left, 60);
    EXPECT_GT(right, 60);
    ScreenHelper::GetNextPoint();
    EXPECT_EQ(ScreenHelper::ExistPointSpawn.size(), 1u);
}

// The newcomer adds its release handler although it goes away, and the handler stays registered,
// so the count is 2 while one helper remains.
TEST_F(ScreenHelperTest, SecondInstanceWarnsDestroysItselfAndAddsAnotherReleaseHandler) {
    ScreenHelper* first = StartHelper(2);
    EXPECT_EQ(ScreenHelper::ReleasePointAction.Count(), 1);
    LogCapture log;
    StartHelper(2);
    EXPECT_EQ(
        log.Count(LogLevel::Warning, "Another instance of SpawnGrid is already exist! Destroying self..."),
        1);
    EXPECT_EQ(ScreenHelper::Instance(), first);
    EXPECT_EQ(SceneManager::Find("Screen Helper"), first->GetGameObject());
    EXPECT_EQ(ScreenHelper::ReleasePointAction.Count(), 2);

    const Vector3 point{2, 2, 0}, other{4, 0, 0};
    ScreenHelper::ExistPointSpawn = {point, other, point, point};
    // Each handler removes the first match it finds. From {point, other, point, point} the first
    // leaves {other, point, point} and the second {other, point}, so one release frees two
    // entries.
    ScreenHelper::ReleasePointAction.Invoke(point);
    EXPECT_EQ(ScreenHelper::ExistPointSpawn, (std::vector<Vector3>{other, point}));
}

TEST_F(ScreenHelperTest, InstanceIsMadeWhenNoneExistsAndGridIsBuiltOnFirstRequest) {
    ScreenHelper* made = ScreenHelper::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetGameObject()->Name(), "#hScreen Helper");
    // No frame has run, so the grid does not exist yet and the spacing can still be set. The first
    // request for a point builds the grid from it.
    made->GridSize = 2;
    EXPECT_FALSE(ScreenHelper::GridCreated);
    // Without a camera of its own the helper measures with the main camera.
    const Vector3 p = ScreenHelper::GetNextPointWithoutImportList(true, {});
    EXPECT_TRUE(ScreenHelper::GridCreated);
    EXPECT_EQ(ScreenHelper::LeftSpawn.size(), 9u);
    // Zero is allowed because the centre column belongs to the left half.
    EXPECT_LE(p.x, 0);
}

TEST_F(ScreenHelperTest, WithoutACameraTheGridWaitsUntilThePlayAreaCanBeMeasured) {
    // Removed at once and not at the end of a frame, so that the helper never sees this camera.
    // Before :: a name is looked up among namespaces and types, so engine:: means the namespace
    // although the fixture has a member called engine.
    engine::DestroyImmediate(camera->GetGameObject());
    engine::LogCapture log;
    GameObject::Create("Screen Helper")->AddComponent<ScreenHelper>()->GridSize = 2;
    engine.RunFrame();
    EXPECT_FALSE(ScreenHelper::GridCreated);
    // While the area cannot be measured, a request returns the zero vector and leaves the grid
    // unbuilt, so a later request can try again.
    EXPECT_EQ(ScreenHelper::GetNextPoint(true, {}), Vector3{});
    EXPECT_FALSE(ScreenHelper::GridCreated);
    // At least one, since more than one attempt to measure is made here.
    EXPECT_GE(log.Count(engine::LogLevel::Warning, "ScreenHelper: no camera to measure the play area with."),
              1);

    GameObject* eye = GameObject::Create("Late Camera");
    eye->GetTransform()->SetLocalPosition({0, 0, -10});
    eye->AddComponent<Camera>()->SetOrthographicSize(3);
    // No new helper and no further frame are needed: this request finds the camera, measures and
    // builds the grid.
    const Vector3 p = ScreenHelper::GetNextPoint(false, {});
    EXPECT_TRUE(ScreenHelper::GridCreated);
    EXPECT_EQ(ScreenHelper::RightSpawn.size(), 6u);
    EXPECT_GT(p.x, 0) << "a point of the right half once the camera is there";
}

}  // namespace

// What closes a run: the scoring weights, the score keeper's counts and total, the checkpoint's
// checker and the end point's show, spin, wandering and shrink.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/content_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "game/charts/note_effect_data.h"
#include "game/hazards/note_save_gameplay.h"
#include "game/prefs/pref_controller.h"
#include "game/run/end_point_gameplay.h"
#include "game/run/note_save_checker.h"
#include "game/run/pool_helper.h"
#include "game/run/score_calculator.h"
#include "game/run/score_controller.h"
#include "run_fixture.h"

namespace {

using namespace ZorvatGameplay;
using Events = EventSystemHelper;

// Follows a run to its end: the score keeper counts events and weighs them, a checkpoint reports a
// touch and returns to its pool, and the end point shrinks and ends the game. Tests send events or
// call the trigger methods directly, then step the engine with Frames. What the objects emit is
// written down by Record through this pointer, which GoalTest aims at its own list. A global is
// needed because the listeners are plain functions without captures.
std::vector<std::string>* journal = nullptr;

// Does nothing without a current journal, so a listener that is still registered between tests
// writes nowhere. A float in the first slot is added with six decimals, as in "SetSaveTime
// 16.000000".
void Record(const char* name, const EventPayload& payload) {
    if (!journal) return;
    std::string line = name;
    if (payload.Is<float>(0)) line += " " + std::to_string(payload.Get<float>(0));
    journal->push_back(line);
}

// Connects the journal to this test's list and disconnects it before the list is gone. The shared
// ScoreCalculator is released as well, because a test overwrites its weights.
class GoalTest : public zorvat::testing::RunTest {
protected:
    GoalTest() { journal = &events; }
    ~GoalTest() override {
        journal = nullptr;
        ScoreCalculator::ReleaseInstance();
    }
    // Each event has its own lambda, since one without captures cannot remember the key. A key
    // that is not listed here is not recorded, so a new event needs a new branch.
    void Journal(std::string_view key) {
        if (key == Events::CountCheckPointCheck)
            Events::StartListening(
                key, +[](const EventPayload& p) { Record("CountCheckPointCheck", p); });
        else if (key == Events::SetSaveTime)
            Events::StartListening(
                key, +[](const EventPayload& p) { Record("SetSaveTime", p); });
        else if (key == Events::PlayerEndGame)
            Events::StartListening(
                key, +[](const EventPayload& p) { Record("PlayerEndGame", p); });
    }
    // An object tagged `tag` with a collider, as the avatar's.
    static engine::Collider2D* Toucher(const char* tag) {
        engine::GameObject* o = engine::GameObject::Create(tag);
        o->SetTag(tag);
        return o->AddComponent<engine::CircleCollider2D>();
    }
    std::vector<std::string> events;
};

TEST_F(GoalTest, ScoreCalculatorReadsItsWeightsAndNamesAMissingOne) {
    engine::JsonDocument doc;
    ASSERT_TRUE(doc.Parse(R"({"class":"ScoreCalculator","ScoreTimeSurvivor":7,"ScoreHitReduce":"x",
                              "ScoreReviveReduce":-3,"ScoreCheckPoint":40})"));
    engine::LogCapture log;
    const auto weights = ScoreCalculator::ReadAsset(doc.Root());
    EXPECT_EQ(weights->ScoreTimeSurvivor, 7);
    // The text "x" is no number, so this weight falls back to 0 while the others are still read,
    // and the single log entry names the key.
    EXPECT_EQ(weights->ScoreHitReduce, 0);
    EXPECT_EQ(weights->ScoreReviveReduce, -3);
    EXPECT_EQ(weights->ScoreCheckPoint, 40);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_NE(log.Entries()[0].message.find("ScoreHitReduce"), std::string::npos);
    // The game's own asset is there and rewards surviving and checkpoints.
    const ScoreCalculator* shipped = ScoreCalculator::Instance();
    ASSERT_NE(shipped, nullptr);
    EXPECT_GT(shipped->ScoreTimeSurvivor, 0);
    EXPECT_GT(shipped->ScoreCheckPoint, 0);
}

TEST_F(GoalTest, ScoreControllerCountsEachEventAndTotalsWithTheWeights) {
    auto* score = engine::GameObject::Create("Score")->AddComponent<ScoreController>();
    // A hurt adds one hit and no revive; a revive one revive and no hit.
    Events::EmitEvent(Events::CountHitCheck);
    EXPECT_EQ(score->CountHit, 1);
    EXPECT_EQ(score->CountRevive, 0);
    Events::EmitEvent(Events::CountReviveCheck);
    EXPECT_EQ(score->CountHit, 1);
    EXPECT_EQ(score->CountRevive, 1);
    Events::EmitEvent(Events::CountHitCheck);
    Events::EmitEvent(Events::CountHitCheck);
    Events::EmitEvent(Events::CountCheckPointCheck);
    Events::EmitEvent(Events::CountCheckPointCheck);
    // The payload holds the survived time as an int and the share of the song as a float, in that
    // order.
    Events::EmitEvent(Events::TimeSurvivorCheck, {61, 0.75f});
    EXPECT_EQ(score->CountHit, 3);
    EXPECT_EQ(score->CountCheckPoint, 2);
    EXPECT_EQ(score->TimeSurvivor, 61);
    EXPECT_FLOAT_EQ(score->SurvivorPercent, 0.75f);

    ScoreCalculator* weights = ScoreCalculator::Instance();
    ASSERT_NE(weights, nullptr);
    // Round weights make the sum easy to follow: 61 * 10 + 2 * 100 - 3 * 50 - 1 * 200 = 460, plus
    // a random 0 to 9.
    weights->ScoreTimeSurvivor = 10;
    weights->ScoreCheckPoint = 100;
    weights->ScoreHitReduce = 50;
    weights->ScoreReviveReduce = 200;
    std::set<int> totals;
    for (int i = 0; i < 200; ++i) totals.insert(score->GetTotalScore());
    EXPECT_GE(*totals.begin(), 460);
    EXPECT_LE(*totals.rbegin(), 469);
    EXPECT_GT(totals.size(), 5u) << "the random 0..9 is drawn at every call";

    // Unclamped: a run of hits only goes below zero; a destroyed keeper counts no more.
    score->CountCheckPoint = score->TimeSurvivor = 0;
    // With checkpoints and time at zero, -3 * 50 - 200 = -350 remains, and the random part lifts
    // it to -341 at most.
    EXPECT_LT(score->GetTotalScore(), -300);
    engine::Destroy(score->GetGameObject());
    Frames(1);
    Events::EmitEvent(Events::CountHitCheck);  // reaches no destroyed listener
}

TEST_F(GoalTest, ACheckpointTouchedTwiceCountsOnceAndGoesBackToItsPool) {
    // The content and the sprite loader are registered before the pools are first used.
    content::RegisterContent();
    engine::RegisterSpriteLoader();
    PoolHelper* pools = PoolHelper::Instance();
    ASSERT_NE(pools->PoolOf(NoteID::Save), nullptr);
    auto* note = static_cast<NoteSaveGameplay*>(PoolHelper::Get(NoteID::Save, nullptr));
    ASSERT_NE(note, nullptr);
    // Counted after one note has been taken out, so its return must give exactly one more.
    const int idle = pools->PoolOf(NoteID::Save)->CountInactive();
    // 16 is the time that SetSaveTime reports below.
    const NoteSaveData record(16);
    static_cast<NoteBaseGameplay*>(note)->Prepare(record);
    auto* checker = note->GetGameObject()->GetComponentInChildren<NoteSaveChecker>(true);
    ASSERT_NE(checker, nullptr);
    EXPECT_EQ(checker->thisNote.Get(), note);
    checker->GetGameObject()->SetActive(true);
    Journal(Events::CountCheckPointCheck);
    Journal(Events::SetSaveTime);

    checker->OnTriggerEnter2D(Toucher("Trap"));  // only the avatar reaches a checkpoint
    EXPECT_TRUE(events.empty());
    engine::Collider2D* avatar = Toucher("Player");
    checker->OnTriggerEnter2D(avatar);
    // The second touch comes after the note has gone back to the pool. It must neither emit again
    // nor return the note twice.
    checker->OnTriggerEnter2D(avatar);
    EXPECT_EQ(events, (std::vector<std::string>{"CountCheckPointCheck", "SetSaveTime 16.000000"}));
    EXPECT_EQ(pools->PoolOf(NoteID::Save)->CountInactive(), idle + 1);

    // Taken again, it is a fresh activation: it counts once more.
    events.clear();
    // The pool may hand out another note, so the checker is looked up again as well.
    note = static_cast<NoteSaveGameplay*>(PoolHelper::Get(NoteID::Save, nullptr));
    static_cast<NoteBaseGameplay*>(note)->Prepare(record);
    checker = note->GetGameObject()->GetComponentInChildren<NoteSaveChecker>(true);
    // Switching the checker off and on makes sure that an activation takes place, which is what
    // allows it to count again.
    checker->GetGameObject()->SetActive(false);
    checker->GetGameObject()->SetActive(true);
    checker->OnTriggerEnter2D(avatar);
    EXPECT_EQ(events.size(), 2u);
}

// Adds a camera, which gives ScreenHelper its play area, and an end point that starts inactive. A
// test can therefore set fields such as IsTutorial before activating it, and activation is what
// starts the show.
class EndPointTest : public GoalTest {
protected:
    EndPointTest() {
        engine::GameObject* camera = engine::GameObject::Create("Camera");
        camera->GetTransform()->SetLocalPosition({0, 0, -10});
        auto* c = camera->AddComponent<engine::Camera>();
        c->SetOrthographicSize(10);  // a play area of 17.8 x 10 half-sizes: room inside the edges
        ScreenHelper::Instance()->Camera = c;
        endPoint = engine::GameObject::Create("End Point");
        endPoint->SetActive(false);
        goal = endPoint->AddComponent<EndPointGameplay>();
        Journal(Events::PlayerEndGame);
    }
    engine::GameObject* endPoint = nullptr;
    EndPointGameplay* goal = nullptr;
};

TEST_F(EndPointTest, ItShowsInsideAnEdgeSpinsAndWandersEveryFourSeconds) {
    const engine::Vector2 size = ScreenHelper::Size();
    // Start points lie on a rectangle 5 units inside the screen: with half-sizes of 17.8 and 10
    // that is x up to 12.8 and y up to 5.
    const float w = size.x - 5, h = size.y - 5;
    std::set<int> edges;
    for (int i = 0; i < 200; ++i) {
        const engine::Vector3 p = EndPointGameplay::RandomStartPoint();
        // Exact comparison is intended: the coordinate that fixes the edge must be the same value,
        // with only the other one random.
        const bool left = p.x == -w, right = p.x == w, top = p.y == h, bottom = p.y == -h;
        ASSERT_TRUE(left || right || top || bottom) << p.x << ", " << p.y;
        ASSERT_TRUE(std::abs(p.x) <= w && std::abs(p.y) <= h && p.z == 0);
        edges.insert(left ? 0 : right ? 1 : top ? 2 : 3);
    }
    // 200 draws are enough to expect each of the four edges at least once.
    EXPECT_EQ(edges.size(), 4u);

    endPoint->SetActive(true);
    engine::Transform* t = endPoint->GetTransform();
    const engine::Vector3 start = goal->currentPos;
    EXPECT_EQ(t->LocalPosition(), start);
    EXPECT_EQ(t->LocalRotation(), 0);
    // A frame is 0.01 s here. The spin turns 90 degrees per second and is not wrapped, so it reads
    // 360 after four seconds.
    Frames(100);  // 1 s: one spin step, still waiting at the start
    EXPECT_NEAR(t->LocalRotation(), 90, 0.5f);
    EXPECT_EQ(t->LocalPosition(), start);
    Frames(300);  // 4 s: the first move has reached its point
    EXPECT_NEAR(t->LocalRotation(), 360, 0.5f);
    // Kept before the next frame picks a new target. The position is then still close to this
    // point, because the second move has only just begun.
    const engine::Vector3 first = goal->nextPosition;
    Frames(1);
    EXPECT_NE(goal->nextPosition, first) << "a new point every 4 seconds";
    EXPECT_NEAR(t->LocalPosition().x, first.x, 1e-3f);
    EXPECT_NEAR(t->LocalPosition().y, first.y, 1e-3f);
}

TEST_F(EndPointTest, TheAvatarsTouchShrinksItThenEndsTheRunOnce) {
    endPoint->SetActive(true);
    Frames(50);
    goal->OnTriggerEnter2D(Toucher("Trap"));
    // Another tag must leave the end point untouched, so that the avatar can still trigger it.
    EXPECT_FALSE(goal->firstActive);
    engine::Collider2D* avatar = Toucher("Player");
    goal->OnTriggerEnter2D(avatar);
    const engine::Vector3 reached = endPoint->GetTransform()->LocalPosition();
    const float rotation = endPoint->GetTransform()->LocalRotation();
    Frames(25);
    // A second touch in the middle of the shrink, 0.25 s in. Only one PlayerEndGame may follow in
    // the end.
    goal->OnTriggerEnter2D(avatar);
    EXPECT_LT(endPoint->GetTransform()->LocalScale().x, 1);
    EXPECT_EQ(endPoint->GetTransform()->LocalPosition(), reached) << "the move ends at once";
    EXPECT_EQ(endPoint->GetTransform()->LocalRotation(), rotation) << "so does the spin";
    // The event waits for the shrink to finish, so it has not been sent yet.
    EXPECT_TRUE(events.empty());
    // The reference turns false once the object is destroyed, whereas the raw pointer must not be
    // used after that.
    const engine::Ref<engine::GameObject> ref(endPoint);
    Frames(30);
    EXPECT_EQ(events, std::vector<std::string>{"PlayerEndGame"});
    EXPECT_FALSE(ref) << "destroyed once reached";
}

TEST_F(EndPointTest, InTheTutorialItClearsTheFlagAndAsksForTheUnloadInstead) {
    PrefController::PlayTutorial(true);
    int unloads = 0;
    // The static hook captures a local by reference, so it is cleared again before the test
    // returns.
    EndPointGameplay::ShowUnloadTutorial = [&unloads] { ++unloads; };
    goal->IsTutorial = true;
    endPoint->SetActive(true);
    goal->OnTriggerEnter2D(Toucher("Player"));
    // 60 frames are 0.6 s, long enough for the shrink to finish and the hook to be called.
    Frames(60);
    EndPointGameplay::ShowUnloadTutorial = nullptr;
    EXPECT_EQ(unloads, 1);
    EXPECT_FALSE(PrefController::PlayTutorial());
    EXPECT_TRUE(events.empty()) << "no PlayerEndGame in the tutorial";
}

}  // namespace

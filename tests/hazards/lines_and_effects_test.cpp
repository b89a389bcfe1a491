// The trains, the wave line and the effect notes on their real templates: the seek property at
// every element's edges and inside the gaps, the time line of a train, the Part's examples, the
// pools kept across rebuilds, the camera shake and the vibration.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/screen.h"
#include "engine/services/device.h"
#include "game/charts/note_effect_data.h"
#include "game/charts/note_line_data.h"
#include "game/charts/song_data.h"
#include "game/hazards/note_line_gameplay.h"
#include "game/hazards/note_save_gameplay.h"
#include "game/hazards/note_shake_screen_gameplay.h"
#include "game/hazards/note_vibrate_gameplay.h"
#include "game/hazards/note_wave_line_gameplay.h"
#include "game/player/player.h"
#include "game/prefs/pref_controller.h"
#include "game/run/camera_controller.h"
#include "hazard_fixture.h"

namespace {

using namespace ZorvatGameplay;
using engine::Vector3;

// Runs hazards one at a time on the fixture's own camera and tween engine, with no song or scene.
// Each test builds a record, has Make prepare a note from it, moves the note with Goto or PlayTo,
// and reads either its public parts or the state it changes outside itself, such as the camera's
// position and the device's vibration log.
class LinesAndEffectsTest : public zorvat::testing::HazardTest {
protected:
    // The play area's half size becomes (halfWidth, halfHeight).
    void SetPlayArea(float halfWidth, float halfHeight) {
        // The factor 200 only makes whole pixel counts; what matters is the ratio. With (5, 9) the
        // screen is 1000 by 1800, so an orthographic half height of 9 gives a half width of 9 ×
        // 1000 / 1800 = 5.
        engine::Screen::SetSize(static_cast<int>(halfWidth * 200), static_cast<int>(halfHeight * 200));
        engine::Camera::Main()->SetOrthographicSize(halfHeight);
        // Reset last, once the screen and the camera both have their new sizes. Call SetPlayArea
        // before Make, because the tests expect notes laid out for the new size.
        ScreenHelper::ResetStatics();
    }
};

// One train to build: the element counts before and after, the wave it follows, and whether it
// fades or spins. TrainRecord ignores `spin` for kinds whose record has no NoteSpinKeys.
struct TrainSpec {
    NoteID id;
    int front, back;
    MoveType move;
    bool fade, spin;
};

// Fills the record of any train kind through the key interfaces it shares with the others. The
// durations used here, 1.25 s and 0.25 s, are whole multiples of 1/256 s, so every start and end
// of an element lands on the grid that PlayTo steps along.
std::unique_ptr<NoteBaseData> TrainRecord(const TrainSpec& s) {
    std::unique_ptr<NoteBaseData> r = NoteIDTemplates::CreateNoteData(s.id);
    r->NoteID = s.id;
    r->Timestamp = 2;
    r->PositionX = -3;
    r->PositionY = 1;
    r->Scale = 0.75f;
    r->Rotation = -30;
    // A cast to a reference throws std::bad_cast when the record lacks these keys, so a NoteID
    // that is not a train fails at once instead of giving a half-filled record.
    auto& train = dynamic_cast<NoteTrainKeys&>(*r);
    train.CountFront = s.front;
    train.CountBack = s.back;
    train.Fade = s.fade;
    auto& move = dynamic_cast<NoteMoveKeys&>(*r);
    move.MoveDuration = 1.25f;
    move.MoveSpeed = 4;
    move.MoveType = s.move;
    move.Amplitude = 0.5f;
    move.Frequency = 1.5f;
    // Spinning is optional, so this is a pointer cast that gives null for kinds without it.
    // RotateSpeed is set even when MoveRotate is off, so a train that must not turn is tested with
    // a speed present.
    if (auto* spin = dynamic_cast<NoteSpinKeys*>(r.get())) {
        spin->MoveRotate = s.spin;
        spin->RotateSpeed = 20;
    }
    // MoveDelay is reached through each concrete record type, so the four casts are tried in turn
    // and those that don't match are skipped. A new train kind needs its own line here, or it
    // keeps its default gap and the tests' 0.25 s arithmetic no longer holds.
    if (auto* a = dynamic_cast<NoteArrowLineData*>(r.get())) a->MoveDelay = 0.25f;
    if (auto* d = dynamic_cast<NoteDotLineData*>(r.get())) d->MoveDelay = 0.25f;
    if (auto* q = dynamic_cast<NoteSquareLineData*>(r.get())) q->MoveDelay = 0.25f;
    if (auto* t = dynamic_cast<NoteTriangleLineData*>(r.get())) t->MoveDelay = 0.25f;
    return r;
}

TEST_F(LinesAndEffectsTest, ASoughtTrainShowsWhatPlayingForwardOrBackwardToThatTimeShows) {
    // The mix covers each wave type, trains with no front part, with no back part and with no
    // elements at all, and fading and spinning both on and off.
    const TrainSpec specs[] = {
        {NoteID::ArrowLine, 3, 2, MoveType::SinGraph, true, false},
        {NoteID::DotLine, 2, 1, MoveType::CosGraph, false, false},
        {NoteID::SquareLine, 1, 3, MoveType::Both, true, true},
        {NoteID::SquareLine, 0, 2, MoveType::None, false, true},
        {NoteID::TriangleLine, 2, 2, MoveType::SinGraph, false, true},
        {NoteID::TriangleLine, 3, 0, MoveType::Both, true, false},
        {NoteID::DotLine, 0, 0, MoveType::None, false, false},
    };
    // Raised before each use, so every spec gets its own series of random times, and a failure
    // repeats on the next run.
    unsigned seed = 1;
    for (const TrainSpec& s : specs) {
        const auto record = TrainRecord(s);
        const int n = s.front + s.back;
        // A train without a front part starts its first element one gap late. For 0 + 2 the starts
        // are 0.25 and 0.5 s; for 2 + 1 they are 0, 0.25 and 0.5 s.
        const float first = s.front == 0 ? 0.25f : 0;
        // Every element's start and end, and the middle of each gap between two starts.
        std::vector<float> edges;
        for (int k = 0; k < n; ++k) {
            const float start = first + 0.25f * static_cast<float>(k);
            // Half a gap is 0.125 s and an element travels for 1.25 s. TimesAround adds one step
            // either side of each edge; those that fall before 0 or past the window are skipped by
            // ExpectSeekProperty.
            for (float e : {start, start + 0.125f, start + 1.25f}) edges.push_back(e);
        }
        // One gap per element plus one travel time: 2 + 1 gives 0.75 + 1.25 = 2 s. The empty train
        // still has a window of 1.25 s, and with no edges it is checked at its two ends and at the
        // random times.
        const float length = 0.25f * static_cast<float>(n) + 1.25f;
        ExpectSeekProperty(
            *record, TimesAround(edges, length, ++seed),
            std::string(NoteIDName(s.id)) + " " + std::to_string(s.front) + "+" + std::to_string(s.back));
    }
}

TEST_F(LinesAndEffectsTest, ElementKStartsKGapsAfterTheFirstAndIsShownOnlyWhileItTravels) {
    // Counts 0 and 1 on either side, and the Part's 3 + 2.
    const int counts[][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {0, 2}, {3, 2}};
    for (const auto& c : counts) {
        const auto record = TrainRecord({NoteID::ArrowLine, c[0], c[1], MoveType::None, false, false});
        // The cast is unchecked; it holds because Make instantiates the template of the record's
        // own NoteID, here an arrow train.
        auto* line = static_cast<NoteLineGameplay*>(Make(*record));
        const int n = c[0] + c[1];
        const std::string what = std::to_string(c[0]) + "+" + std::to_string(c[1]);
        ASSERT_EQ(static_cast<int>(line->AttackValidTransform.size()), n) << what;
        // NotExistTimestamp is in song time, so the record's Timestamp of 2 is added, while Goto
        // counts from the window's opening. For 3 + 2 that is 2 + 1.25 + 1.25 = 4.5.
        EXPECT_FLOAT_EQ(line->NotExistTimestamp(), 2 + 0.25f * static_cast<float>(n) + 1.25f) << what;
        const float first = c[0] == 0 ? 0.25f : 0;
        for (int k = 0; k < n; ++k) {
            const float start = first + 0.25f * static_cast<float>(k), end = start + 1.25f;
            const engine::GameObject* element = line->AttackValidTransform[k]->GetGameObject();
            const float eps = 1.0f / 256;
            const struct {
                float t;
                // Checked one step before and after each edge, not on the edge itself, so the test
                // does not fix which side the exact moment belongs to.
                bool shown;
            } moments[] = {{start - eps, false}, {start + eps, true}, {end - eps, true}, {end + eps, false}};
            for (auto m : moments) {
                // The first element of a train with a front part starts at 0, so there is no
                // moment before it to seek to.
                if (m.t < 0) continue;
                line->Goto(m.t);
                EXPECT_EQ(element->ActiveInHierarchy(), m.shown) << what << " element " << k << " at " << m.t;
            }
        }
        // An empty train has no last element, and back() on an empty vector is undefined.
        if (n > 0) {
            // The last element leaves one gap before the window closes, or at its close when the
            // train has no front part.
            line->Goto(0.25f * static_cast<float>(n) + 1.25f - 1.0f / 256);
            // With 3 + 2 the last element ends at 1 + 1.25 = 2.25 s and the window closes at 2.5
            // s, so it is already hidden. With 0 + 2 it starts at 0.5 s and ends at 1.75 s, which
            // is the close itself, so one step earlier it still shows.
            EXPECT_EQ(line->AttackValidTransform.back()->GetGameObject()->ActiveInHierarchy(), c[0] == 0)
                << what;
        }
        DestroyImmediate(line->GetGameObject());
    }
}

TEST_F(LinesAndEffectsTest, AFadingTrainIsTranslucentButForItsBlinkingFirstBackElement) {
    const auto record = TrainRecord({NoteID::DotLine, 2, 3, MoveType::None, true, false});
    auto* line = static_cast<NoteLineGameplay*>(Make(*record));
    // Reads the renderer whether or not the element is shown. At 0.75 s element 4, which starts at
    // 1 s, is still hidden but must already carry its colour.
    auto color = [line](int k) {
        return line->AttackValidTransform[k]->GetComponent<engine::SpriteRenderer>()->GetColor();
    };
    // Compares channel by channel with a small tolerance, since a blinking colour is computed by a
    // tween and need not match to the last bit.
    auto same = [](engine::Color a, engine::Color b) {
        return std::fabs(a.r - b.r) < 1e-4f && std::fabs(a.g - b.g) < 1e-4f && std::fabs(a.b - b.b) < 1e-4f &&
               std::fabs(a.a - b.a) < 1e-4f;
    };
    line->Goto(0.75f);  // the first back element (k = 2) started at 0.5 s
    EXPECT_TRUE(same(color(0), colors.ColorAttackTrans2));
    EXPECT_TRUE(same(color(1), colors.ColorAttackTrans2));
    EXPECT_TRUE(same(color(3), colors.ColorAttackTrans1));
    EXPECT_TRUE(same(color(4), colors.ColorAttackTrans1));
    line->Goto(0.5f);
    EXPECT_TRUE(same(color(2), colors.ColorAttack)) << "the blink starts from the attack colour";
    // This is 0.1 s after element 2 starts. Goto takes any time, so a seek need not lie on the
    // 1/256 s grid that stepping requires.
    line->Goto(0.6f);
    EXPECT_TRUE(same(color(2), engine::Color::White())) << "and is white a cycle later";
    const auto plain = TrainRecord({NoteID::DotLine, 2, 3, MoveType::None, false, false});
    auto* opaque = static_cast<NoteLineGameplay*>(Make(*plain));
    // The same time and counts without Fade: the last back element, translucent in the fading
    // train, has the full attack colour here.
    opaque->Goto(0.75f);
    EXPECT_TRUE(same(opaque->AttackValidTransform[4]->GetComponent<engine::SpriteRenderer>()->GetColor(),
                     colors.ColorAttack));
}

TEST_F(LinesAndEffectsTest, ArrowsTurnAlongTheirWaveDotsDoNotAndSpinningSquaresShowTurned) {
    auto arrowRecord = TrainRecord({NoteID::ArrowLine, 1, 0, MoveType::SinGraph, false, false});
    auto dotRecord = TrainRecord({NoteID::DotLine, 1, 0, MoveType::SinGraph, false, false});
    auto* arrows = static_cast<NoteLineGameplay*>(Make(*arrowRecord));
    auto* dots = static_cast<NoteLineGameplay*>(Make(*dotRecord));
    arrows->Goto(0.3f);
    dots->Goto(0.3f);
    EXPECT_NEAR(dots->AttackValidTransform[0]->LocalRotation(), -30, 1e-3f);
    // Adding 30 removes the record's own rotation, and the remainder folds the rest into -180 to
    // 180 degrees, so a whole extra turn is not mistaken for the arrow facing along its wave.
    EXPECT_GT(std::fabs(std::remainder(arrows->AttackValidTransform[0]->LocalRotation() + 30, 360.0f)), 1)
        << "the arrow faces along its wave";

    // RotateSpeed 10 and MoveDelay 0.5: every square but the first shows turned 25 degrees clockwise.
    auto squareRecord = TrainRecord({NoteID::SquareLine, 2, 1, MoveType::None, false, true});
    auto& squares = static_cast<NoteSquareLineData&>(*squareRecord);
    squares.RotateSpeed = 10;
    squares.MoveDelay = 0.5f;
    auto* line = static_cast<NoteLineGameplay*>(Make(*squareRecord));
    for (int k = 0; k < 3; ++k) {
        // With a gap of 0.5 s the squares start at 0, 0.5 and 1 s, and each is looked at one step
        // after its own start, when it has just appeared.
        line->Goto(0.5f * static_cast<float>(k) + 1.0f / 256);
        const float turned = k == 0 ? 0.0f : 25.0f;
        // The last term is one step of turning at 50 degrees a second, and 25 degrees is what that
        // speed turns in one 0.5 s gap. Square 0 is expected at about -30.2 degrees, squares 1 and
        // 2 at about -55.2.
        EXPECT_NEAR(line->AttackValidTransform[k]->LocalRotation(), -30 - turned - 50.0f / 256, 1e-2f)
            << "square " << k;
        EXPECT_TRUE(line->AttackValidTransform[k]->GetGameObject()->ActiveInHierarchy());
    }
}

TEST_F(LinesAndEffectsTest, ARebuildTakesTheSameElementsAgainAndALongerTrainGrowsThePool) {
    const auto record = TrainRecord({NoteID::TriangleLine, 3, 2, MoveType::None, false, false});
    auto* line = static_cast<NoteLineGameplay*>(Make(*record));
    // Kept across both rebuilds below, so the child counts are always taken from the same holder.
    const engine::Transform* holder = line->AttackHolder.Get();
    const int made = holder->ChildCount();
    EXPECT_EQ(made, 6) << "the template and five copies";
    EXPECT_FALSE(line->AttackTemplate->GetGameObject()->ActiveSelf());
    // Seeking to the middle first shows some elements, so the check after the rebuild proves that
    // it hides them again and does not just find them hidden.
    line->Goto(1);
    line->Prepare();
    EXPECT_EQ(holder->ChildCount(), made) << "a rebuild makes no element";
    for (const auto& e : line->AttackValidTransform) EXPECT_FALSE(e->GetGameObject()->ActiveSelf());
    const auto longer = TrainRecord({NoteID::TriangleLine, 6, 4, MoveType::None, false, false});
    // Called through the base type, as Make does, to reach the overload that takes a record.
    static_cast<NoteBaseGameplay*>(line)->Prepare(*longer);
    // The template and ten copies: the five earlier copies are used again and only five are added.
    // Making all ten anew would give 16.
    EXPECT_EQ(holder->ChildCount(), 11);
    EXPECT_EQ(line->AttackValidTransform.size(), 10u);
}

// The life is the only thing that varies, since it decides how long the wave rises and sinks.
// HeightScreen is a share of the full screen height: 0.2 of 18 units gives columns 3.6 high at
// rest.
std::unique_ptr<NoteWaveLineData> WaveRecord(float life) {
    auto r = std::make_unique<NoteWaveLineData>();
    r->NoteID = NoteID::WaveLine;
    r->Timestamp = 1;
    r->Scale = 1;
    r->LifeDuration = life;
    r->HeightScreen = 0.2f;
    return r;
}

// With a life of 10 s the wave rises for 1.5 s, rests until 7 s, sinks until 8.5 s and stays
// hidden for the last 1.5 s. The moments below sample each stretch.
TEST_F(LinesAndEffectsTest, AWaveLineRisesRipplesAndSinksAndSeeksLikeItPlays) {
    SetPlayArea(5, 9);
    const auto record = WaveRecord(10);
    auto* wave = static_cast<NoteWaveLineGameplay*>(Make(*record));
    EXPECT_EQ(wave->CountAttack, 6) << "10 / 1.6 = 6.25";
    // One column more than CountAttack. The first stands on the left edge at -5 and the last at
    // 6.1, past the right edge at 5, so the row covers the whole width.
    ASSERT_EQ(wave->AttackValidTransform.size(), 7u);
    EXPECT_NEAR(wave->AttackValidTransform[0]->LocalPosition().x, -5, 1e-4f);
    EXPECT_NEAR(wave->AttackValidTransform[6]->LocalPosition().x, 6.1f, 1e-4f);
    const engine::GameObject* holder = wave->AttackHolder->GetGameObject();
    // At rest the holder lies on the bottom edge; hidden, it is 0.3 of the screen height lower, at
    // -9 - 5.4 = -14.4. Halfway through the rise or the sink it is at -11.7.
    const float rest = -9, below = -2 * 9 * 0.3f - 9;
    const struct {
        float t;
        bool shown;
        float y;
    } moments[] = {{0.75f, true, (rest + below) / 2},
                   {1.5f, true, rest},
                   {5, true, rest},
                   {7.75f, true, (rest + below) / 2},
                   {8.6f, false, below}};
    for (auto m : moments) {
        wave->Goto(m.t);
        EXPECT_EQ(holder->ActiveInHierarchy(), m.shown) << m.t;
        EXPECT_NEAR(wave->AttackHolder->LocalPosition().y, m.y, 1e-3f) << m.t;
    }
    // Heights: rest height 2 × 9 × 0.2 plus a sine of amplitude 0.75, column i 0.05 s behind.
    wave->Goto(2.25f);
    for (int i : {0, 3}) {
        const float h = wave->AttackValidTransform[i]->GetComponent<engine::SpriteRenderer>()->Size().y;
        // The sine has a period of 1 s. At 2.25 s column 0 is at its crest, 3.6 + 0.75 = 4.35,
        // while column 3 lags 0.15 s and stands at about 4.04.
        EXPECT_NEAR(h, 3.6f + 0.75f * std::sin(2 * 3.14159265f * (2.25f - 0.05f * static_cast<float>(i))),
                    1e-3f);
    }
    DestroyImmediate(wave->GetGameObject());
    ExpectSeekProperty(*record, TimesAround({1.5f, 7, 8.5f}, 10, 3), "wave line");
}

// A life under 4.5 s cannot hold a rise, a sink and a hidden tail of 1.5 s each, so each takes a
// third of it. For 2.25 s the wave is at rest at 0.75 s and hidden from 1.5 s.
TEST_F(LinesAndEffectsTest, AShortWaveLineRisesSinksAndHidesInThirdsOfItsLife) {
    for (float life : {4.0f, 2.25f, 0.75f, 0.0f}) {
        const auto record = WaveRecord(life);
        auto* wave = static_cast<NoteWaveLineGameplay*>(Make(*record));
        const engine::GameObject* holder = wave->AttackHolder->GetGameObject();
        const float third = life / 3;
        // A life of 0 has no moment at which the wave is up, so only the seek check below runs for
        // it, and there only time 0 lies inside the window.
        if (life > 0) {
            wave->Goto(third);
            EXPECT_TRUE(holder->ActiveInHierarchy()) << life;
            // This test keeps the fixture's play area, so the bottom edge is read from
            // ScreenHelper and not written as a number.
            EXPECT_NEAR(wave->AttackHolder->LocalPosition().y, -ScreenHelper::Size().y, 1e-3f) << life;
            wave->Goto(2 * third + 1.0f / 256);
            EXPECT_FALSE(holder->ActiveInHierarchy()) << life;
        }
        DestroyImmediate(wave->GetGameObject());
        ExpectSeekProperty(*record, TimesAround({third, 2 * third}, life, 4),
                           "wave line of " + std::to_string(life));
    }
}

// Random placement is switched off so that the dots and the sweep land at the exact places the
// test expects. The argument is the timestamp: 6 plus a sweep of 5 s gives the end at 11.
std::unique_ptr<NoteSaveData> SaveRecord() {
    auto r = std::make_unique<NoteSaveData>(6.0f);
    r->RandomPosition = r->RandomRotation = r->RandomScale = false;
    r->Scale = 1;
    return r;
}

TEST_F(LinesAndEffectsTest, TheCheckpointIsADottedLineAsTallAsTheScreenSweepingLeftInFiveSeconds) {
    // Dots stand 0.6 apart from the bottom edge to the top, both ends included: 18 / 0.6 + 1 = 31
    // for a half height of 9, and 16.2 / 0.6 + 1 = 28 for 8.1.
    for (const auto& [h, dots] : {std::pair{9.0f, 31u}, std::pair{8.1f, 28u}}) {
        SetPlayArea(5, h);
        const auto record = SaveRecord();
        auto* save = static_cast<NoteSaveGameplay*>(Make(*record));
        EXPECT_TRUE(save->GetGameObject()->ActiveSelf()) << "the root stays shown";
        EXPECT_FLOAT_EQ(save->NotExistTimestamp(), 11);
        ASSERT_EQ(save->AttackValidTransform.size(), dots);
        EXPECT_NEAR(save->AttackValidTransform.front()->LocalPosition().y, -h, 1e-4f);
        EXPECT_NEAR(save->AttackValidTransform.back()->LocalPosition().y,
                    -h + 0.6f * static_cast<float>(dots - 1), 1e-4f);
        EXPECT_NEAR(save->AttackCollider->Size().x, 0.2f, 1e-6f);
        EXPECT_NEAR(save->AttackCollider->Size().y, 2 * h, 1e-4f);
        // Only the holder is hidden before the window opens. The root stays active, so the two
        // must be checked separately.
        EXPECT_FALSE(save->AttackHolder->GetGameObject()->ActiveSelf());
        save->Goto(1.25f);
        EXPECT_TRUE(save->AttackHolder->GetGameObject()->ActiveInHierarchy());
        // The line starts at the right edge, x = 5, and at 2 units a second reaches the left edge
        // after 5 s. At 1.25 s it is at 2.5.
        EXPECT_NEAR(save->AttackHolder->LocalPosition().x, 5 - 2 * 1.25f, 1e-4f) << "2 units a second";
        for (const auto& dot : save->AttackValidTransform) {
            EXPECT_TRUE(dot->GetGameObject()->ActiveInHierarchy());
            const engine::Color c = dot->GetComponent<engine::SpriteRenderer>()->GetColor();
            // Compared exactly, because this red is a fixed constant and does not come from the
            // season's palette in `colors`.
            EXPECT_TRUE(c.r == 1 && c.g == 0 && c.b == 0 && c.a == 1) << "red in every season";
        }
        EXPECT_FALSE(save->AttackCollider->GetGameObject()->CompareTag("Trap")) << "it harms nobody";
        DestroyImmediate(save->GetGameObject());
        ExpectSeekProperty(*record, TimesAround({0.5f, 2.5f}, 5, 5), "checkpoint");
    }
}

std::unique_ptr<NoteShakeScreenData> ShakeRecord(float time) {
    auto r = std::make_unique<NoteShakeScreenData>(3.0f);
    r->ShakeTime = time;
    return r;
}

// The camera is not a part of the note, so View and ExpectSeekProperty cannot see what a shake
// does. The test repeats their seek and play comparison by hand on the camera's position.
TEST_F(LinesAndEffectsTest, AShakeMovesTheCameraSoughtAsPlayedAndLeavesItAtRest) {
    engine::Transform* camera = engine::Camera::Main()->GetTransform();
    const auto record = ShakeRecord(0.5f);
    // All are multiples of 1/256 s, so PlayTo reaches them exactly, and all lie inside the shake
    // of 0.5 s.
    for (float t : {1.0f / 256, 0.125f, 0.25f, 0.375f + 3.0f / 256}) {
        auto* sought = static_cast<NoteShakeScreenGameplay*>(Make(*record));
        EXPECT_EQ(sought->CameraShake.Get(), engine::Camera::Main());
        sought->Goto(t);
        const Vector3 seekView = camera->LocalPosition();
        // Without this, a shake that never moved the camera would pass, as both runs would show
        // the rest position.
        EXPECT_GT(engine::math::Distance(seekView, NoteShakeScreenGameplay::kCameraRest), 1e-3f) << t;
        DestroyImmediate(sought->GetGameObject());
        // Put back by hand so that the played run starts from rest and cannot pass on the offset
        // the seek left behind.
        camera->SetLocalPosition(NoteShakeScreenGameplay::kCameraRest);
        auto* played = Make(*record);  // seeded alike, so the same path
        played->Goto(0);
        played->Play();
        PlayTo(played, 0, t);
        EXPECT_NEAR(camera->LocalPosition().x, seekView.x, 1e-4f) << t;
        EXPECT_NEAR(camera->LocalPosition().y, seekView.y, 1e-4f) << t;
        EXPECT_FLOAT_EQ(camera->LocalPosition().z, -10) << t;
        played->Goto(0.5f);
        EXPECT_EQ(camera->LocalPosition(), NoteShakeScreenGameplay::kCameraRest) << "at rest when it ends";

        // Played backwards (a revive's rewind) it never moves the camera.
        played->Goto(0.5f);
        played->PlayBack();
        // A hundred steps cover about 0.39 s of the 0.5 s shake. Each step is checked, because a
        // camera that moved and came back would look right at the end.
        for (int i = 0; i < 100; ++i) {
            Step(1.0f / 256);
            EXPECT_EQ(camera->LocalPosition(), NoteShakeScreenGameplay::kCameraRest)
                << "backwards step " << i;
        }
        DestroyImmediate(played->GetGameObject());
    }
    // Ended by the controller in the middle of the shake, the camera goes back to rest.
    auto* cut = Make(*ShakeRecord(0.1f));
    cut->Goto(0.05f);
    // There is no seek to the end here, so the return to rest must come from PhaseEnd and Stop
    // themselves.
    cut->PhaseEnd();
    cut->Stop();
    EXPECT_EQ(camera->LocalPosition(), NoteShakeScreenGameplay::kCameraRest);
}

TEST_F(LinesAndEffectsTest, AVibrationObeysThePreferenceLastsAHundredMillisecondsPerSecondAndNeverPlaysBack) {
    const struct {
        float time;
        bool on;
        std::vector<std::int64_t> expected;
    } cases[] = {{2, true, {200}}, {2, false, {}}, {0.5f, true, {50}}, {0.0555f, true, {5}}, {0, true, {0}}};
    for (const auto& c : cases) {
        PrefController::Vibration(c.on);
        // The device's log is shared by all cases, so it is emptied for each one; otherwise the
        // expected lists would have to include the earlier calls.
        engine::Device::ClearRecords();
        auto r = std::make_unique<NoteVibrateData>();
        r->NoteID = NoteID::Vibrate;
        r->Timestamp = 1;
        r->VibrateTime = c.time;
        auto* note = Make(*r);
        note->Goto(0);
        note->Play();
        // Runs a quarter of a second past the hold, so a second vibration at its end would be
        // recorded too.
        PlayTo(note, 0, c.time + 0.25f);
        EXPECT_EQ(engine::Device::Vibrations(), c.expected) << c.time << (c.on ? " on" : " off");
        // Sought back into the hold, or played back over its start as a revive rewinds, it does
        // not vibrate again.
        note->Goto(c.time / 2);
        note->PlayBack();
        PlayTo(note, c.time / 2, 0);
        // The whole log is compared again, so any call made by the seek or by playing back shows
        // up as an extra entry.
        EXPECT_EQ(engine::Device::Vibrations(), c.expected) << c.time << " backwards";
        DestroyImmediate(note->GetGameObject());
    }
}

}  // namespace

namespace {

// The eight kinds in a whole run of the "Gameplay Scene".
class EffectsInARunTest : public zorvat::testing::RunTest {
protected:
    EffectsInARunTest() : RunTest(1.0 / 120) {
        content::RegisterContent();
        engine::RegisterSpriteLoader();
        Player::Practice = true;  // the avatar stands still: hits must not end the run
        PrefController::Vibration(true);
        engine::Device::ClearRecords();
        engine::Log::SetQuiet(true);
    }
    // Both settings are static and outlive the fixture, so they are undone here to keep them from
    // reaching the tests that run after it.
    ~EffectsInARunTest() override {
        Player::Practice = false;
        engine::Log::SetQuiet(false);
    }
    // Starts a fresh run of the chart. The song, the spawn points and the seed are set before the
    // scene loads, so that two loads of one chart draw the same random numbers and can be compared
    // part by part.
    NoteControllerGameplay* Load(const std::string& chart) {
        song = std::make_shared<SongData>(chart);
        NoteControllerGameplay::SetRunSong(song, SeasonID::Summer);
        ScreenHelper::ExistPointSpawn.clear();  // as at the start of a game
        engine::Random::Seed(3);
        engine::SceneManager::LoadScene("Gameplay Scene");
        return engine::SceneManager::FindObjectOfType<NoteControllerGameplay>();
    }
    // Advances whole frames until the song time is at least `t`, so it can stop up to a frame
    // late. The cap on frames ends the loop if the song clock stands still.
    void RunTo(const NoteControllerGameplay* c, float t) {
        for (int i = 0; i < 100000 && c->SongTime() < t; ++i) Frames(1);
    }
    // The camera, then every shown part of every hazard; a hazard's parts in the order of their
    // places (a second run takes the elements from its pools in another order).
    static std::vector<Vector3> View(const NoteControllerGameplay* c) {
        std::vector<Vector3> view{CameraController::GetCameraGameplay()->GetTransform()->Position()};
        std::vector<engine::SpriteRenderer*> sprites;
        for (const auto& ref : c->GameplayNotes()) {
            ref->GetGameObject()->GetComponentsInChildren(sprites, true);
            // An index, not an iterator, since push_back may move the vector's storage. Only the
            // part from here on is sorted, which keeps the camera first and the hazards in their
            // own order.
            const auto first = static_cast<std::ptrdiff_t>(view.size());
            for (const engine::SpriteRenderer* s : sprites)
                if (s->GetGameObject()->ActiveInHierarchy()) view.push_back(s->GetTransform()->Position());
            std::sort(view.begin() + first, view.end(),
                      [](Vector3 a, Vector3 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
        }
        return view;
    }

    // Keeps the song of the current run alive between calls; the next Load replaces it.
    std::shared_ptr<SongData> song;
};

TEST_F(EffectsInARunTest, ARunOfTheEightKindsSoughtShowsWhatItPlayedShows) {
    std::ifstream file(std::string(ZORVAT_SOURCE_DIR) + "/tests/hazards/charts/lines_and_effects.json");
    const std::string chart((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A file that cannot be opened reads as an empty string, so this stops the test before it
    // loads a chart with nothing in it.
    ASSERT_FALSE(chart.empty());
    for (const float t : {1.3f, 2.6f, 4.0f, 6.2f}) {
        SCOPED_TRACE(t);
        NoteControllerGameplay* sought = Load(chart);
        sought->StartAt(t);
        EventSystemHelper::EmitEvent(EventSystemHelper::PlayerFirstMove);
        Frames(1);
        // The frame after the first move carries the song past `t`, so the time really reached is
        // what the played run must match.
        const float at = sought->SongTime();
        const std::vector<Vector3> seen = View(sought);
        // The sought run is unloaded before the next Load. `seen` holds copied positions, so it
        // stays valid after the parts are gone.
        EventSystemHelper::EmitEvent(EventSystemHelper::StartUnloadGameplay);
        Frames(1);

        NoteControllerGameplay* played = Load(chart);
        EventSystemHelper::EmitEvent(EventSystemHelper::PlayerFirstMove);
        RunTo(played, at);
        // Only if both runs stop on the same song time can their parts be compared; a frame of
        // difference would shift everything that moves.
        ASSERT_FLOAT_EQ(played->SongTime(), at);
        const std::vector<Vector3> expected = View(played);
        // An assertion, because the loop below uses one index for both lists.
        ASSERT_EQ(seen.size(), expected.size());
        EXPECT_GT(seen.size(), 10u) << "the chart shows something at " << at;
        for (std::size_t i = 0; i < seen.size(); ++i) {
            EXPECT_NEAR(seen[i].x, expected[i].x, 1e-3f) << "part " << i;
            EXPECT_NEAR(seen[i].y, expected[i].y, 1e-3f) << "part " << i;
        }
        EventSystemHelper::EmitEvent(EventSystemHelper::StartUnloadGameplay);
        Frames(1);
    }
}

TEST_F(EffectsInARunTest, ARevivesRewindNeitherShakesTheCameraNorVibratesAndThePassAfterItDoes) {
    // The shake lasts from 4 to 6 s, so 4.5 s is inside it, and a VibrateTime of 1.5 is expected
    // in the log as 150 ms.
    NoteControllerGameplay* c = Load(R"({"Song Infos": {"SongClip": "Clock", "Mode": 2}, "Notes": [
        {"NoteID": 21, "Timestamp": 4, "ShakeTime": 2},
        {"NoteID": 22, "Timestamp": 4, "VibrateTime": 1.5}]})");
    const engine::Transform* camera = CameraController::GetCameraGameplay()->GetTransform();
    EventSystemHelper::EmitEvent(EventSystemHelper::PlayerFirstMove);
    RunTo(c, 4.5f);
    EXPECT_EQ(engine::Device::Vibrations(), (std::vector<std::int64_t>{150}));
    EXPECT_NE(camera->LocalPosition(), NoteShakeScreenGameplay::kCameraRest) << "shaking";

    EventSystemHelper::EmitEvent(EventSystemHelper::PlayerCanRevive);
    Frames(1);                       // the rewind starts at the end of this frame
    for (int i = 0; i < 400; ++i) {  // the 3-second rewind and the wait
        // At 120 frames a second, 400 frames are about 3.3 s, enough for the rewind and the wait
        // after it. The check runs on every frame and stops at the first one in which the camera
        // has moved.
        Frames(1);
        ASSERT_EQ(camera->LocalPosition(), NoteShakeScreenGameplay::kCameraRest) << "frame " << i;
    }
    // The rewind goes back to the start of the song, so the second pass must play through 4 s
    // again to reach both notes.
    EXPECT_FLOAT_EQ(c->SongTime(), 0);
    EXPECT_EQ(engine::Device::Vibrations().size(), 1u) << "no vibration while rewinding";

    EventSystemHelper::EmitEvent(EventSystemHelper::PlayerFirstMove);
    RunTo(c, 4.5f);
    EXPECT_EQ(engine::Device::Vibrations(), (std::vector<std::int64_t>{150, 150})) << "the rebuilt note";
    EXPECT_NE(camera->LocalPosition(), NoteShakeScreenGameplay::kCameraRest);
    // Just past 6 s, where the shake of the second pass ends.
    RunTo(c, 6.1f);
    EXPECT_EQ(camera->LocalPosition(), NoteShakeScreenGameplay::kCameraRest) << "at rest after the shake";
}

}  // namespace

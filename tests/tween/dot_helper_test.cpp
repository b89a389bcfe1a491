// The tween shortcuts: attachers, value tweens, clock-driven tweens and their end values.
#include "game/tween/dot_helper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/anim/tweens.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"

namespace {

using namespace engine;
using TweenSystem::DOTHelper;

// Builds tweens through DOTHelper, moves them with a simulated clock or by seeking, and compares
// what they wrote with expected values. The fixture holds the engine and the tween engine; Step
// feeds time to the playing tweens, while Goto places a single tween at a chosen time. Where a
// tween must outlive its end, auto-kill is switched off so that it can still be sought or played
// back. The earlier tests cover attachers, which show and hide objects or run actions as a phase
// is entered and left; the later ones cover tweens that write values, along with the functions
// that predict where they end.
void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class DOTHelperTest : public ::testing::Test {
protected:
    // Starts the object inactive, so that a later ActiveSelf() of true can be put down to the
    // tween under test.
    GameObject* Hidden(const std::string& name) {
        GameObject* o = GameObject::Create(name);
        o->SetActive(false);
        return o;
    }
    // Runs separate updates of dt each rather than one long one, so Step(0.5f, 7) passes 3.5
    // seconds in seven frames.
    void Step(float dt, int frames = 1) {
        for (int k = 0; k < frames; ++k) tweens.Update(dt);
    }
    // Declared before the tween engine, so it is constructed first and destroyed last.
    Engine engine{EngineOptions{.simulatedClock = true}};
    TweenEngine tweens;
};

TEST_F(DOTHelperTest, AttachersLeaveAZeroLengthTweenAloneButRunAnActionOnCompletion) {
    GameObject* a = Hidden("A");
    GameObject* b = Hidden("B");
    int actions = 0, startActions = 0;
    Sequence s = Tweens::NewSequence();
    s.AppendInterval(0.5f);
    s.Append(DOTHelper::Active(DOTHelper::AddTweener(0), a));
    s.Append(DOTHelper::AcDeactive(DOTHelper::AddTweener(0), b));
    s.Append(DOTHelper::Active(DOTHelper::AddTweener(0), [&] { ++actions; }));
    s.Append(DOTHelper::Active(DOTHelper::AddTweener(1), [&] { ++startActions; }));
    s.Append(
        DOTHelper::Active(DOTHelper::AddTweener(0), DOTHelper::Action{}));  // a missing action is skipped
    // The one-second hold runs from 0.5 to 1.5, so this seek crosses the zero-length tweens at 0.5
    // and stops halfway through the hold. The objects stay hidden, yet both actions reached so far
    // have run once.
    s.Goto(1);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(startActions, 1);
    // Passing back over the zero-length tween starts it again but does not complete it.
    s.Goto(0.25f);
    EXPECT_EQ(actions, 1);
    EXPECT_FLOAT_EQ(DOTHelper::AddTweener(0).Duration(), 0);
}

// An effect note's action (a vibration, a shake) runs once per forward pass: never again while a
// revive plays the run backwards, on a seek back or on a rewind; its holder stays visible exactly
// inside the phase meanwhile.
TEST_F(DOTHelperTest, ActionsRunOncePerForwardPass) {
    GameObject* holder = Hidden("Holder");
    int starts = 0, instant = 0, ends = 0;
    // The timeline is a pause from 0 to 1, four joined tweens that all start at 1, and a pause
    // from 2 to 3. The trailing pause gives the moves room to stand beyond the phase without
    // finishing the sequence.
    Sequence s = Tweens::NewSequence();
    s.AppendInterval(1);
    s.Append(DOTHelper::Active(DOTHelper::AddTweener(1), [&] { ++starts; }));
    s.Join(DOTHelper::AcDeactive(DOTHelper::AddTweener(1), holder));
    s.Join(DOTHelper::Active(DOTHelper::AddTweener(0), [&] { ++instant; }));
    s.Join(DOTHelper::Deactive(DOTHelper::AddTweener(1), [&] { ++ends; }));
    s.AppendInterval(1).SetAutoKill(false).Pause();
    // One step of the scenario with the action counts expected from that step alone, and whether
    // the holder is visible after it.
    struct Move {
        const char* what;
        std::function<void()> run;
        int starts, instant, ends;
        bool shown;
    };
    // Steps by tenths until the sequence stands at the given time. The tolerance absorbs the
    // rounding of summed steps, and the IsPlaying test ends the loop if the sequence stops by
    // itself.
    auto playTo = [&](float end) {
        while (s.IsPlaying() && std::fabs(s.Elapsed() - end) > 1e-4f) Step(0.1f);
    };
    // The order matters, as each move begins where the one before it stopped. For example, the
    // seek to 3 and back to 1.2 starts at 1.5: going forward it leaves the phase and counts one
    // end, and coming back it shows the holder without counting a start.
    const Move moves[] = {
        {"seek into the phase", [&] { s.Goto(1.5f); }, 1, 1, 0, true},
        {"play past its end",
         [&] {
             s.Play();
             playTo(2.5f);
             s.Pause();
         },
         0, 0, 1, false},
        {"play backwards to the start",
         [&] {
             s.PlayBackwards();
             playTo(0);
         },
         0, 0, 0, false},
        {"seek to its middle again", [&] { s.Goto(1.5f); }, 1, 1, 0, true},
        {"seek back past it and into it", [&] { s.Goto(3), s.Goto(1.2f); }, 0, 0, 1, true},
        {"rewind", [&] { s.Rewind(); }, 0, 0, 0, false},
        {"play forward into it",
         [&] {
             s.PlayForward();
             // Fifteen steps of 0.1 from the rewound start reach 1.5, the middle of the phase.
             Step(0.1f, 15);
         },
         1, 1, 0, true},
    };
    for (const Move& m : moves) {
        // Cleared before each move, so the expected counts are not running totals.
        starts = instant = ends = 0;
        m.run();
        EXPECT_EQ(starts, m.starts) << m.what;
        EXPECT_EQ(instant, m.instant) << m.what;
        EXPECT_EQ(ends, m.ends) << m.what;
        EXPECT_EQ(holder->ActiveSelf(), m.shown) << m.what;
    }
}

TEST_F(DOTHelperTest, ActiveAndDeactiveShowAndHideInBothDirections) {
    GameObject* node = Hidden("Holder");
    Sequence s = Tweens::NewSequence();
    s.Append(DOTHelper::Active(DOTHelper::AddTweener(1), node));  // rise: shown from its start
    s.Append(DOTHelper::AddTweener(1));
    s.Append(DOTHelper::Deactive(DOTHelper::AddTweener(1), node));  // sink: hidden at its end
    s.SetAutoKill(false);
    // The rise spans 0 to 1, the hold 1 to 2 and the sink 2 to 3. Going back to 1.5 rewinds the
    // sink and shows the node again; going back to 0 rewinds the rise and hides it.
    const std::pair<float, bool> moves[] = {{0.5f, true}, {2.5f, true}, {3, false}, {2.5f, false},
                                            {1.5f, true}, {0.5f, true}, {0, false}};
    // Seeking back into the sink from past its end leaves the node hidden until the sink is rewound.
    for (auto [time, shown] : moves) {
        s.Goto(time);
        EXPECT_EQ(node->ActiveSelf(), shown) << "at " << time;
    }
    bool ran = false;
    s.Goto(1);
    // With an action in place of an object, Deactive runs it when the tween ends, here after 0.1
    // of the 0.2 seconds stepped.
    DOTHelper::Deactive(DOTHelper::AddTweener(0.1f), [&] { ran = true; });
    Step(0.2f);
    EXPECT_TRUE(ran);
}

// Builds random sequences and compares each object's visibility with a plain list of time spans
// kept beside them. An object may own several phases, also adjacent ones, so leaving one phase
// must not hide an object that the next one shows.
TEST_F(DOTHelperTest, AcDeactiveShowsExactlyInsideTheWrappedPhases) {
    // The fixed seed makes each run draw the same sequences, so a failing trial can be repeated.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0, 1);
    for (int trial = 0; trial < 60; ++trial) {
        std::vector<GameObject*> objects = {Hidden("A"), Hidden("B"), Hidden("C")};
        struct Phase {
            float start, end;
            int object;
        };
        std::vector<Phase> phases;
        Sequence s = Tweens::NewSequence();
        s.SetAutoKill(false);
        float end = 0;
        const int count = 2 + static_cast<int>(unit(random) * 6);
        for (int k = 0; k < count; ++k) {
            const float d = 0.1f + unit(random) * 1.4f;
            // The modulo keeps the index within 0 to 2 even if the draw rounds up to 1.
            const int object = static_cast<int>(unit(random) * 3) % 3;
            Transform* t = objects[static_cast<std::size_t>(object)]->GetTransform();
            // Mix plain holds, value tweens with update callbacks of their own and nested sequences.
            Tween phase;
            switch (k % 3) {
                case 0:
                    phase = DOTHelper::AddTweener(d);
                    break;
                case 1:
                    phase = DOTHelper::Move(t, {0, 0, 0}, {1, 1, 0}, d);
                    break;
                default: {
                    Sequence inner = Tweens::NewSequence();
                    inner.Append(DOTHelper::ScaleSpeed(t, 1, d, 1));
                    phase = inner;
                    break;
                }
            }
            // A zero-length tween takes no time, so the phase starts recorded below stay valid
            // whether or not it is added.
            if (unit(random) < 0.2f) s.Append(DOTHelper::AddTweener(0));  // unwrapped, like a missing show
            s.Append(DOTHelper::AcDeactive(phase, objects[static_cast<std::size_t>(object)]));
            phases.push_back({end, end + d, object});
            end += d;
        }
        // Compares the three objects with the recorded phases. Times within a thousandth of a
        // boundary are skipped, because there rounding decides which side the sequence is on.
        auto check = [&](float time, const char* how) {
            for (const Phase& p : phases)
                if (std::fabs(time - p.start) < 1e-3f || std::fabs(time - p.end) < 1e-3f) return;
            for (int o = 0; o < 3; ++o) {
                bool expected = false;
                for (const Phase& p : phases)
                    expected = expected || (p.object == o && time > p.start && time < p.end);
                ASSERT_EQ(objects[static_cast<std::size_t>(o)]->ActiveSelf(), expected)
                    << how << " trial " << trial << " time " << time << " object " << o;
            }
        };
        // Even moves approach the target from the start and odd ones from the end, so phases are
        // entered from both sides and crossed whole in both directions.
        for (int move = 0; move < 6; ++move) {
            const float from = move % 2 == 0 ? 0 : end;
            const float to = unit(random) * end;
            s.Goto(from);
            s.Goto(to);
            check(to, from == 0 ? "from start" : "from end");
        }
        s.Goto(unit(random) * end);
        s.PlayBackwards();
        while (s.IsPlaying()) {
            // Uneven steps of roughly 0.004 to 0.054 seconds make the frames fall at irregular
            // distances from the phase boundaries.
            Step(0.004f + unit(random) * 0.05f);
            check(s.Elapsed(), "backwards");
        }
        for (GameObject* o : objects) EXPECT_FALSE(o->ActiveSelf());
        // With auto-kill off the sequence would outlive the trial, so it is killed before the
        // objects it switches are destroyed.
        s.Kill();
        for (GameObject* o : objects) DestroyImmediate(o);
    }
}

// The attacher has to chain to a callback that was set before it, not replace it. The object is
// switched by hand between steps to find out at which times the update shows it again.
TEST_F(DOTHelperTest, AcDeactiveKeepsTheUpdateCallbackAndReshowsPastTheThreshold) {
    GameObject* o = Hidden("Shape");
    int earlier = 0;
    Tween t = DOTHelper::AddTweener(1).SetAutoKill(false);
    t.OnUpdate([&] { ++earlier; });
    DOTHelper::AcDeactive(t, o);
    t.Goto(1);
    EXPECT_FALSE(o->ActiveSelf());
    EXPECT_EQ(earlier, 1);
    t.PlayBackwards();
    // Elapsed goes from 1 to 0.995, back inside the phase, so the object is shown.
    Step(0.005f);
    EXPECT_TRUE(o->ActiveSelf());
    o->SetActive(false);
    Step(0.005f);  // elapsed 0.99: still inside the re-entry margin
    EXPECT_TRUE(o->ActiveSelf());
    Step(0.04f);
    o->SetActive(false);
    Step(0.01f);  // elapsed 0.94: past the margin, the update leaves it alone
    EXPECT_FALSE(o->ActiveSelf());
    o->SetActive(true);
    Step(1);
    EXPECT_FALSE(o->ActiveSelf());  // hidden when the start is reached
    // The seek gives one update and the four short steps one each, which makes five before the
    // step that reaches the start.
    EXPECT_GT(earlier, 4);
}

// Ties go to the even count: 0.5 / 0.2 = 2.5 gives 2 loops, while 0.7 / 0.2 = 3.5 gives 4. The
// colour swings back on every second loop, so an odd count finishes on the end colour and an even
// one on the start colour.
TEST_F(DOTHelperTest, ColorLoopRoundsItsCountHalfToEven) {
    struct Case {
        float duration, cycle;
        int loops;
        bool endsOnEndColor;
    };
    const Case cases[] = {{1, 0.2f, 5, true},     {0.5f, 0.2f, 2, false},  {0.7f, 0.2f, 4, false},
                          {0.3f, 0.2f, 2, false}, {0.25f, 0.1f, 2, false}, {0.35f, 0.1f, 4, false},
                          {0.1f, 0.1f, 1, true}};
    const Color start{1, 0, 0, 1}, endColor{1, 1, 1, 1};
    for (const Case& c : cases) {
        auto* sprite = GameObject::Create("S")->AddComponent<SpriteRenderer>();
        EXPECT_EQ(DOTHelper::ColorLoopCount(c.duration, c.cycle), c.loops) << c.duration << "/" << c.cycle;
        Tween t = DOTHelper::ColorLoop(sprite, start, endColor, c.duration, c.cycle);
        EXPECT_EQ(t.Loops(), c.loops);
        // The length of one loop is adjusted so that whole loops fill the duration: 0.5 seconds in
        // 2 loops gives 0.25 each, not the requested 0.2.
        EXPECT_NEAR(t.Duration(false), c.duration / static_cast<float>(c.loops), 1e-6);
        EXPECT_NEAR(t.Duration(), c.duration, 1e-6);
        Step(c.duration + 0.01f);
        EXPECT_EQ(sprite->GetColor(), c.endsOnEndColor ? endColor : start) << c.duration << "/" << c.cycle;
    }
    // Ratios an int cannot hold are clamped before they are converted; none gives no count.
    struct Extreme {
        float duration, cycle;
        int loops;
    };
    // The first two ratios are too large for an int and give the maximum. A negative ratio, a zero
    // cycle and a NaN give 0.
    const Extreme extremes[] = {{1e30f, 0.1f, DOTHelper::kMaxColorLoops},
                                {3e9f, 1, DOTHelper::kMaxColorLoops},
                                {-1e30f, 0.1f, 0},
                                {1, 0, 0},
                                {std::nanf(""), 0.1f, 0}};
    for (const Extreme& e : extremes)
        EXPECT_EQ(DOTHelper::ColorLoopCount(e.duration, e.cycle), e.loops) << e.duration << "/" << e.cycle;
}

TEST_F(DOTHelperTest, SpeedTweensEndWhereTheirEndValuesSay) {
    Transform* t = GameObject::Create("T")->GetTransform();
    // At 90 degrees, 3 seconds at speed 2 carry the object 6 units straight up, from y = 2 to 8.
    // The seven half-second steps go past the end, so the tween is finished when it is checked.
    DOTHelper::MoveSpeed(t, {1, 2, 0}, 90, 3, 2);
    Step(0.5f, 7);
    ExpectNear(t->LocalPosition(), {1, 8, 0});
    ExpectNear(DOTHelper::PositionEndAfterMoveSpeed({1, 2, 0}, 90, 3, 2), {1, 8, 0});

    // The rotation is subtracted: 10 - 2 × 20 = -30.
    DOTHelper::RotateSpeed(t, 10, 2, 20);
    Step(0.5f, 5);
    EXPECT_NEAR(t->LocalRotation(), -30, 1e-4);
    EXPECT_FLOAT_EQ(DOTHelper::RotationEndAfterRotateSpeed(10, 2, 20), -30);

    // The scale grows with time: 1 + 2 × 0.5 = 2.
    DOTHelper::ScaleSpeed(t, 1, 2, 0.5f);
    Step(0.5f, 5);
    EXPECT_NEAR(t->LocalScale().x, DOTHelper::ScaleEndAfterScaleSpeed(1, 2, 0.5f), 1e-5);
    EXPECT_FLOAT_EQ(DOTHelper::ScaleEndAfterScaleSpeed(1, 2, 0.5f), 2);

    // From (0, 1, 0) at 30 degrees, amplitude 0.5, frequency 0.7, 1.3 s at speed 2: 2.6 units of
    // travel to (2.25167, 2.3); the sine adds 0.5 sin(2π 0.91) on y, the cosine 0.5 cos(2.5π 0.91)
    // on x, the circle both at 2π (values worked out by hand, not by the code's path functions).
    struct Wave {
        Tween (*make)(Transform*, Vector3, float, float, float, float, float);
        Vector3 (*end)(Vector3, float, float, float, float, float);
        Vector3 expected;
    };
    const Vector3 sinEnd{2.251666f, 2.032087f, 0}, cosEnd{2.576390f, 2.3f, 0},
        circleEnd{2.673830f, 2.032087f, 0};
    const Wave waves[] = {
        {DOTHelper::MoveSinSpeed, DOTHelper::PositionEndAfterMoveSinSpeed, sinEnd},
        {DOTHelper::MoveCosSpeed, DOTHelper::PositionEndAfterMoveCosSpeed, cosEnd},
        {DOTHelper::MoveSinCosSpeed, DOTHelper::PositionEndAfterMoveSinCosSpeed, circleEnd},
        {DOTHelper::MoveSinSpeedRotateAngle, DOTHelper::PositionEndAfterMoveSinSpeed, sinEnd},
        {DOTHelper::MoveCosSpeedRotateAngle, DOTHelper::PositionEndAfterMoveCosSpeed, cosEnd},
        {DOTHelper::MoveSinCosSpeedRotateAngle, DOTHelper::PositionEndAfterMoveSinCosSpeed, circleEnd}};
    for (const Wave& w : waves) {
        w.make(t, {0, 1, 0}, 30, 0.5f, 0.7f, 1.3f, 2);
        // 1.4 seconds outlast the 1.3 of each wave, so one has ended before the next takes over
        // the same transform.
        Step(0.1f, 14);
        ExpectNear(t->LocalPosition(), w.expected);
        ExpectNear(w.end({0, 1, 0}, 30, 0.5f, 0.7f, 1.3f, 2), w.expected);
    }
}

TEST_F(DOTHelperTest, WavesStartAndBendAsTheirFormulasSay) {
    const Vector3 start{2, 3, 0};
    // At time 0 the cosine waves sit one amplitude to the right, the sine wave on the start.
    ExpectNear(DOTHelper::PositionEndAfterMoveSinSpeed(start, 45, 1.5f, 1, 0, 2), start);
    ExpectNear(DOTHelper::PositionEndAfterMoveCosSpeed(start, 45, 1.5f, 1, 0, 2),
               start + Vector3(1.5f, 0, 0));
    ExpectNear(DOTHelper::PositionEndAfterMoveSinCosSpeed(start, 45, 1.5f, 1, 0, 2),
               start + Vector3(1.5f, 0, 0));
    // The cosine wave turns at 2.5π × f: a quarter turn at t = 0.2 where 2π would give cos(0.4π).
    ExpectNear(DOTHelper::PositionEndAfterMoveCosSpeed(start, 0, 1, 1, 0.2f, 0), start);
    // At 2π × 0.25 the cosine is 0 and the sine 1, so the offset lies fully on y.
    ExpectNear(DOTHelper::PositionEndAfterMoveSinCosSpeed(start, 0, 1, 1, 0.25f, 0),
               start + Vector3(0, 1, 0));

    Transform* t = GameObject::Create("T")->GetTransform();
    // With speed 0 the base point stays at the start and the offset comes from the cosine alone,
    // which is 0 at 0.2 seconds.
    Tween move = DOTHelper::MoveCosSpeed(t, start, 0, 1, 1, 1, 0).SetAutoKill(false);
    move.Goto(0.2f);
    ExpectNear(t->LocalPosition(), start);
    // The facing forms face the travel direction at the ends, along the path in between.
    move.Kill();
    t->SetLocalPosition({0, 0, 0});
    // Amplitude 0 turns the wave into a straight line, so the heading must be the travel angle of
    // 30 degrees, both midway and at the end.
    DOTHelper::MoveSinSpeedRotateAngle(t, {0, 0, 0}, 30, 0, 1, 1, 1);
    Step(0.5f);
    EXPECT_NEAR(t->LocalRotation(), 30, 1e-3);
    Step(0.5f);
    EXPECT_NEAR(t->LocalRotation(), 30, 1e-3);
    // At a frequency of 0.25 the crest comes at 1 second, so the path is still rising between 0.5
    // and 0.6.
    Tween wave = DOTHelper::MoveSinSpeedRotateAngle(t, {0, 0, 0}, 0, 1, 0.25f, 2, 1).SetAutoKill(false);
    wave.Goto(0.5f);
    wave.Goto(0.6f);
    EXPECT_GT(t->LocalRotation(), 0);  // climbing the first crest
    wave.Goto(0.5f);
    EXPECT_GT(t->LocalRotation(), 0);  // backwards it still faces the forward direction
}

TEST_F(DOTHelperTest, SizeSpeedWithANegativeDurationShrinks) {
    auto* sprite = GameObject::Create("S")->AddComponent<SpriteRenderer>();
    // The sign of the duration sets the direction and its magnitude the length: -1 × 2 takes 2 off
    // each axis over one second.
    Tween t = DOTHelper::SizeSpeed(sprite, {3, 4}, -1, 2);
    EXPECT_FLOAT_EQ(t.Duration(), 1);
    Step(0.5f);
    EXPECT_NEAR(sprite->Size().x, 2, 1e-5);
    Step(0.5f);
    EXPECT_EQ(sprite->Size(), (Vector2{1, 2}));
    EXPECT_EQ(DOTHelper::SizeEndAfterSizeSpeed({3, 4}, -1, 2), (Vector2{1, 2}));
}

TEST_F(DOTHelperTest, SizeYSinStartsItsClockAtMinusTheDelay) {
    auto* sprite = GameObject::Create("S")->AddComponent<SpriteRenderer>();
    sprite->SetSize({0.5f, 9});
    // The delay shifts the sine and does not lengthen the tween. At 0.5 the sine's clock reads
    // 0.25, a quarter turn at frequency 1, which gives 2 + 0.75 = 2.75; the width is left alone.
    Tween t = DOTHelper::SizeYSin(sprite, 2, 0.75f, 1, 4, 0.25f).SetAutoKill(false);
    EXPECT_FLOAT_EQ(t.Duration(), 4);
    t.Goto(0.5f);  // clock at 0.25: a crest
    EXPECT_NEAR(sprite->Size().y, 2.75f, 1e-5);
    EXPECT_FLOAT_EQ(sprite->Size().x, 0.5f);
    t.Goto(0.25f);  // clock at 0
    EXPECT_NEAR(sprite->Size().y, 2, 1e-5);

    auto* box = sprite->GetGameObject()->AddComponent<BoxCollider2D>();
    box->SetSize({0.4f, 1});
    box->SetOffset({0.1f, 0});
    // The collider follows the sprite's height and its y offset is half of it, 2.75 / 2 = 1.375,
    // which keeps the lower edge in place while the column grows.
    Tween column = DOTHelper::SizeYSin(sprite, box, 2, 0.75f, 1, 4, 0).SetAutoKill(false);
    column.Goto(0.25f);
    EXPECT_NEAR(sprite->Size().y, 2.75f, 1e-5);
    EXPECT_NEAR(box->Size().y, 2.75f, 1e-5);
    EXPECT_FLOAT_EQ(box->Size().x, 0.4f);
    EXPECT_NEAR(box->Offset().y, 1.375f, 1e-5);
    EXPECT_FLOAT_EQ(box->Offset().x, 0.1f);
}

TEST_F(DOTHelperTest, ValueTweensWriteTheirTargets) {
    GameObject* o = GameObject::Create("O");
    auto* label = o->AddComponent<TextLabel>();
    auto* audio = o->AddComponent<AudioSource>();
    auto* sprite = o->AddComponent<SpriteRenderer>();
    sprite->SetColor({0.2f, 0.4f, 0.6f, 1});
    sprite->SetSize({2, 3});
    Transform* t = o->GetTransform();
    t->SetLocalScale({2, 3, 4});

    DOTHelper::TextInt(label, 10, 20, 1);
    DOTHelper::Volume(audio, 1, 0, 1);
    DOTHelper::Alpha(sprite, 1, 0, 1);
    // Only y changes: a quarter of the way from 1 to 5 is 2, while x and z keep the 2 and 4 set
    // above.
    DOTHelper::ScaleY(t, 1, 5, 1);
    Step(0.25f);
    EXPECT_EQ(label->Text(), "13");  // 12.5 rounds away from zero
    EXPECT_NEAR(audio->Volume(), 0.75f, 1e-6);
    EXPECT_NEAR(sprite->GetColor().a, 0.75f, 1e-6);
    EXPECT_FLOAT_EQ(sprite->GetColor().g, 0.4f);
    EXPECT_EQ(t->LocalScale(), Vector3(2, 2, 4));
    Step(0.75f);
    EXPECT_EQ(label->Text(), "20");

    // SizeX and SizeY each write both axes from their own snapshot; the later one decides.
    DOTHelper::SizeX(sprite, 2, 4, 1);
    DOTHelper::SizeY(sprite, 3, 7, 1);
    // Halfway, SizeX alone would leave (3, 3); SizeY then writes its remembered width of 2 with
    // its own height of 5.
    Step(0.5f);
    EXPECT_EQ(sprite->Size(), (Vector2{2, 5}));

    // Unlike ScaleY this sets all three axes, so the earlier z of 4 becomes 3 as well.
    DOTHelper::Scale(t, 1, 3, 1);
    DOTHelper::Color(sprite, {0, 0, 0, 1}, {1, 1, 1, 1}, 1);
    Step(0.5f, 2);
    EXPECT_EQ(t->LocalScale(), Vector3(3, 3, 3));
    EXPECT_EQ(sprite->GetColor(), Color::White());
}

TEST_F(DOTHelperTest, MoveRotateAngleFacesForwardTravelInBothDirections) {
    Transform* t = GameObject::Create("T")->GetTransform();
    Tween move = DOTHelper::MoveRotateAngle(t, {0, 0, 0}, {0, 4, 0}, 1).SetAutoKill(false);
    Step(0.5f);
    ExpectNear(t->LocalPosition(), {0, 2, 0});
    EXPECT_NEAR(t->LocalRotation(), 90, 1e-4);
    move.PlayBackwards();
    // The object now moves down from 2 to 1, but the facing remains that of the forward path,
    // upwards.
    Step(0.25f);
    ExpectNear(t->LocalPosition(), {0, 1, 0});
    EXPECT_NEAR(t->LocalRotation(), 90, 1e-4);
    move.Goto(0.25f);  // no step since the last write: the angle of a zero step is 0
    EXPECT_NEAR(t->LocalRotation(), 0, 1e-4);
    EXPECT_TRUE(DOTHelper::Move(t, {1, 1, 1}, {2, 2, 2}, 1).IsActive());
}

}  // namespace

// Facing depends on the path and not on how the tween got there, so seeking and playing to the
// same times must give the same rotation.
TEST_F(DOTHelperTest, AWaveSoughtFacesWherePlayedFaces) {
    Transform* sought = GameObject::Create("Sought")->GetTransform();
    Transform* played = GameObject::Create("Played")->GetTransform();
    Tween a = DOTHelper::MoveSinSpeedRotateAngle(sought, {0, 0, 0}, 20, 0.8f, 1.5f, 2, 3).SetAutoKill(false);
    DOTHelper::MoveSinSpeedRotateAngle(played, {0, 0, 0}, 20, 0.8f, 1.5f, 2, 3);
    // Paused, so that Step moves just the other tween and this one moves by Goto.
    a.Pause();
    for (int i = 1; i <= 10; ++i) {
        // 0.0625 is a sixteenth and exact in binary, so the summed steps and the multiplied seek
        // times coincide without rounding.
        Step(0.0625f);
        a.Goto(0.0625f * static_cast<float>(i));
        EXPECT_NEAR(sought->LocalRotation(), played->LocalRotation(), 1e-3f) << i;
    }
}

// Behaviour of tweens and sequences on the engine's own time line.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/tweens.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace {

using namespace engine;

class TweenTest : public ::testing::Test {
protected:
    void Step(float dt, int frames = 1) {
        for (int k = 0; k < frames; ++k) tweens.Update(dt);
    }
    // A float tween of `value` from its current value to `end`.
    static Tween FloatTo(float* value, float end, float duration) {
        return Tweens::ToFloat([value] { return *value; }, [value](float v) { *value = v; }, end, duration);
    }
    // Records every callback of `t` under `name` in `events`.
    void Record(Tween t, const std::string& name) {
        auto* out = &events;
        t.OnStart([out, name] { out->push_back(name + ":start"); })
            .OnStepComplete([out, name] { out->push_back(name + ":step"); })
            .OnComplete([out, name] { out->push_back(name + ":complete"); })
            .OnRewind([out, name] { out->push_back(name + ":rewind"); });
    }
    TweenEngine tweens;
    std::vector<std::string> events;
};

TEST(TweenAutoplay, StartsAtNextEngineUpdateAndIsKilledAfterCompleting) {
    Engine engine(EngineOptions{.simulatedClock = true, .frameTime = 0.1});
    float value = 2;
    Tween t =
        Tweens::ToFloat([&] { return value; }, [&](float v) { value = v; }, 4, 0.5f).SetEase(Ease::Linear);
    value = 3;  // the start value is read at the first start, not at creation
    engine.RunFrame();
    EXPECT_NEAR(value, 3.2f, 1e-5);  // from 2 it would be 2.4
    EXPECT_TRUE(t.IsPlaying());
    for (int k = 0; k < 4; ++k) engine.RunFrame();
    EXPECT_FLOAT_EQ(value, 4);
    EXPECT_FALSE(t.IsActive());

    float kept = 0;
    Tween stays =
        Tweens::ToFloat([&] { return kept; }, [&](float v) { kept = v; }, 1, 0.1f).SetAutoKill(false);
    Tween paused = Tweens::ToFloat([&] { return kept; }, [&](float) { kept = -1; }, 1, 0.1f);
    paused.Pause();
    for (int k = 0; k < 3; ++k) engine.RunFrame();
    EXPECT_TRUE(stays.IsActive());
    EXPECT_TRUE(stays.IsComplete());
    EXPECT_FLOAT_EQ(kept, 1);  // the paused tween never wrote
    EXPECT_FALSE(paused.IsPlaying());
}

TEST_F(TweenTest, DelayWaitsBeforeStart) {
    float v = 0;
    Tween t = FloatTo(&v, 1, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    Record(t, "t");
    Step(0.25f, 2);
    EXPECT_TRUE(events.empty());
    Step(0.25f);
    EXPECT_EQ(events, std::vector<std::string>{"t:start"});
    EXPECT_NEAR(v, 0.25f, 1e-6);
}

TEST_F(TweenTest, LoopsShapeTheValue) {
    struct Case {
        LoopType type;
        float at;
        float expected;
    };
    // Steps of 1 s from 0 to 10, three steps, linear.
    const Case cases[] = {
        {LoopType::Restart, 0.5f, 5},     {LoopType::Restart, 1.5f, 5},      {LoopType::Restart, 3, 10},
        {LoopType::Yoyo, 0.25f, 2.5f},    {LoopType::Yoyo, 1.25f, 7.5f},     {LoopType::Yoyo, 2.5f, 5},
        {LoopType::Yoyo, 3, 10},          {LoopType::Incremental, 1.5f, 15}, {LoopType::Incremental, 3, 30},
        {LoopType::Incremental, 0.5f, 5},
    };
    for (const Case& c : cases) {
        float v = 0;
        Tween t = FloatTo(&v, 10, 1).SetEase(Ease::Linear).SetLoops(3, c.type).SetAutoKill(false);
        EXPECT_FLOAT_EQ(t.Duration(), 3);
        t.Goto(c.at);
        EXPECT_NEAR(v, c.expected, 1e-4) << static_cast<int>(c.type) << " at " << c.at;
        t.Kill();
    }
    float v = 0;
    Tween yoyo = FloatTo(&v, 10, 1).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    int steps = 0;
    yoyo.OnStepComplete([&] { ++steps; });
    Step(0.25f, 8);
    EXPECT_EQ(steps, 2);
    EXPECT_FLOAT_EQ(v, 0);  // an even yoyo ends where it began
    EXPECT_FALSE(yoyo.IsActive());
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
    float v = 0;
    Tween t = FloatTo(&v, 1, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    bool completed = false;
    t.OnComplete([&] { completed = true; });
    Step(0.1f, 57);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(t.IsActive());
    EXPECT_NEAR(v, 0.6f, 1e-3);  // 5.7 s: step 11 (backwards) at 0.2 s
}

TEST_F(TweenTest, CallbacksReplaceAndUpdateCallbackReadsBack) {
    float v = 0;
    int first = 0, second = 0, updates = 0;
    Tween t = FloatTo(&v, 1, 0.2f);
    t.OnComplete([&] { ++first; }).OnComplete([&] { ++second; });
    t.OnUpdate([&] { ++updates; });
    TweenCallback read = t.UpdateCallback();
    ASSERT_TRUE(read);
    read();
    EXPECT_EQ(updates, 1);
    Step(0.1f, 2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(updates, 3);
}

TEST_F(TweenTest, KillWithAndWithoutCompleting) {
    float a = 0, b = 0;
    Tween ta = FloatTo(&a, 1, 1).SetEase(Ease::Linear);
    Tween tb = FloatTo(&b, 1, 1).SetEase(Ease::Linear);
    Record(ta, "a");
    Record(tb, "b");
    Step(0.5f);
    events.clear();
    ta.Kill();
    tb.Kill(true);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"b:step", "b:complete"}));
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tb.IsActive());

    // The killed handle's slot goes to the next tween; the old handle still reads as gone.
    float c = 0;
    Tween tc = FloatTo(&c, 1, 1);
    EXPECT_TRUE(tc.IsActive());
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tb.IsActive());
    ta.Goto(1);
    tb.Kill(true);
    EXPECT_FLOAT_EQ(c, 0);
    EXPECT_TRUE(tc.IsActive());
}

TEST_F(TweenTest, PlayBackwardsFromWhereItStands) {
    float v = 0;
    Tween t = FloatTo(&v, 10, 1).SetEase(Ease::Linear);
    Record(t, "t");
    Step(0.5f);
    t.PlayBackwards();
    EXPECT_TRUE(t.IsBackwards());
    Step(0.25f);
    EXPECT_NEAR(v, 2.5f, 1e-5);
    Step(0.5f);
    EXPECT_FLOAT_EQ(v, 0);
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_EQ(events, (std::vector<std::string>{"t:start", "t:step", "t:rewind"}));
    t.PlayForward();
    Step(1);
    EXPECT_FLOAT_EQ(v, 10);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, GotoFiresWhatItEntersPassesAndLeavesThenPauses) {
    float a = 0, b = 0;
    Sequence s = Tweens::NewSequence();
    Tween ta = FloatTo(&a, 1, 1).SetEase(Ease::Linear);
    Tween tb = FloatTo(&b, 1, 1).SetEase(Ease::Linear);
    s.Append(ta).Append(tb);
    Record(ta, "a");
    Record(tb, "b");
    Record(s, "s");
    s.Goto(1.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"s:start", "a:start", "a:step", "a:complete", "b:start"}));
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_FALSE(s.IsPlaying());
    Step(0.5f);
    EXPECT_FLOAT_EQ(b, 0.5f);  // paused after the goto

    events.clear();
    s.Goto(0.5f);
    // Moving back: the later child first, then the earlier one, which is entered from its end.
    EXPECT_EQ(events, (std::vector<std::string>{"b:step", "b:rewind", "a:start"}));
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 0);

    events.clear();
    s.Goto(2, true);
    EXPECT_EQ(events, (std::vector<std::string>{"a:step", "a:complete", "b:start", "b:step", "b:complete",
                                                "s:step", "s:complete"}));
    EXPECT_TRUE(s.IsComplete());
    Step(0.1f);
    EXPECT_FALSE(s.IsActive());  // completed standalone sequences are killed
    EXPECT_FALSE(ta.IsActive());
}

TEST_F(TweenTest, JoinStartsAtTheLastInsertionTimePlusDelay) {
    const float d = 0.25f;
    std::vector<float> values(5, 0);
    Sequence s = Tweens::NewSequence();
    s.Append(FloatTo(&values[0], 1, 1).SetEase(Ease::Linear));
    s.Join(FloatTo(&values[1], 1, 1).SetEase(Ease::Linear).SetDelay(d));
    s.Join(FloatTo(&values[2], 1, 1).SetEase(Ease::Linear).SetDelay(d));
    s.Join(FloatTo(&values[3], 1, 1).SetEase(Ease::Linear).SetDelay(d));
    s.Join(FloatTo(&values[4], 1, 1).SetEase(Ease::Linear));  // undelayed: with the one before
    EXPECT_FLOAT_EQ(s.Duration(), 1 + 3 * d);
    s.Goto(0.9f);
    const float expected[] = {0.9f, 0.65f, 0.4f, 0.15f, 0.15f};
    for (int k = 0; k < 5; ++k) EXPECT_NEAR(values[k], expected[k], 1e-5) << k;

    // Append goes to the end plus the delay, and a join after it starts with it.
    float late = 0, joined = 0;
    Sequence t = Tweens::NewSequence();
    t.Append(FloatTo(&late, 1, 1).SetEase(Ease::Linear));
    t.Append(FloatTo(&late, 2, 1).SetEase(Ease::Linear).SetDelay(0.5f));
    t.Join(FloatTo(&joined, 1, 1).SetEase(Ease::Linear));
    EXPECT_FLOAT_EQ(t.Duration(), 2.5f);
    t.Goto(2);
    EXPECT_NEAR(late, 1.5f, 1e-5);
    EXPECT_NEAR(joined, 0.5f, 1e-5);
}

TEST_F(TweenTest, ChildrenAreVisitedByInsertionTimeAndReportBackwards) {
    Sequence s = Tweens::NewSequence();
    std::vector<std::string> order;
    std::vector<bool> backwards;
    float sink = 0;
    Tween late = FloatTo(&sink, 1, 1);
    Tween early = FloatTo(&sink, 1, 1);
    Tween same = FloatTo(&sink, 1, 1);
    late.OnUpdate([&] {
        order.push_back("late");
        backwards.push_back(late.IsBackwards());
    });
    early.OnUpdate([&] {
        order.push_back("early");
        backwards.push_back(early.IsBackwards());
    });
    same.OnUpdate([&] {
        order.push_back("same");
        backwards.push_back(same.IsBackwards());
    });
    s.Insert(0.5f, late).Insert(0, early).Insert(0.5f, same);
    s.Goto(0.75f);
    EXPECT_EQ(order, (std::vector<std::string>{"early", "late", "same"}));
    EXPECT_EQ(backwards, (std::vector<bool>{false, false, false}));
    order.clear();
    backwards.clear();
    s.PlayBackwards();
    Step(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"same", "late", "early"}));
    EXPECT_EQ(backwards, (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(late.IsBackwards());
    EXPECT_TRUE(s.IsBackwards());
}

TEST_F(TweenTest, ChildrenIgnoreTheirOwnControls) {
    float v = 0;
    Sequence s = Tweens::NewSequence();
    Tween child = FloatTo(&v, 1, 1).SetEase(Ease::Linear);
    s.Append(child);
    s.Pause();
    child.Play();
    child.Goto(1);
    child.Kill(true);
    Step(0.5f);
    EXPECT_FLOAT_EQ(v, 0);
    EXPECT_TRUE(child.IsActive());
    EXPECT_TRUE(child.IsInSequence());
    s.Kill();
    EXPECT_FALSE(child.IsActive());
}

TEST_F(TweenTest, NestedSequencesAndCallbacksAtATime) {
    float a = 0, b = 0;
    Sequence inner = Tweens::NewSequence();
    inner.Append(FloatTo(&a, 1, 1).SetEase(Ease::Linear));
    inner.Append(FloatTo(&b, 1, 1).SetEase(Ease::Linear));
    Sequence outer = Tweens::NewSequence();
    int passed = 0;
    outer.AppendInterval(0.5f).Append(inner).InsertCallback(1.0f, [&] { ++passed; });
    Record(inner, "inner");
    EXPECT_FLOAT_EQ(outer.Duration(), 2.5f);
    Step(0.25f, 8);  // plays by itself to 2.0
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_NEAR(b, 0.5f, 1e-5);
    EXPECT_EQ(passed, 1);
    outer.Goto(0.75f);
    EXPECT_NEAR(a, 0.25f, 1e-5);
    EXPECT_FLOAT_EQ(b, 0);
    EXPECT_EQ(passed, 2);  // passed again on the way back
    outer.Goto(0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"inner:start", "inner:step", "inner:rewind"}));
    outer.Kill(true);
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_EQ(events.back(), "inner:complete");
}

TEST_F(TweenTest, YoyoSequenceRunsItsChildrenBack) {
    float v = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(FloatTo(&v, 1, 1).SetEase(Ease::Linear));
    s.SetLoops(2, LoopType::Yoyo);
    EXPECT_FLOAT_EQ(s.Duration(), 2);
    Step(0.5f, 3);
    EXPECT_NEAR(v, 0.5f, 1e-5);
    Step(0.5f);
    EXPECT_FLOAT_EQ(v, 0);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, RestartedSequenceStepBeginsItsChildrenAgain) {
    float v = 0;
    Sequence s = Tweens::NewSequence();
    Tween child = FloatTo(&v, 1, 1).SetEase(Ease::Linear);
    s.Append(child).SetLoops(2, LoopType::Restart);
    Record(child, "c");
    Step(0.5f, 2);
    Step(0.25f);
    EXPECT_NEAR(v, 0.25f, 1e-5);
    EXPECT_EQ(events, (std::vector<std::string>{"c:start", "c:step", "c:complete", "c:start"}));
    s.Goto(0.5f);  // back across the restart: the first step's child is entered from its end
    EXPECT_NEAR(v, 0.5f, 1e-5);
    EXPECT_EQ(events.back(), "c:start");
    s.Complete();
    EXPECT_FLOAT_EQ(v, 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, CallbacksMayKillAndCreateDuringAnUpdate) {
    float v = 0;
    Sequence s = Tweens::NewSequence();
    Tween first = FloatTo(&v, 1, 0.1f);
    s.Append(first).Append(FloatTo(&v, 2, 0.1f));
    Tween spawned;
    first.OnComplete([&] {
        s.Kill();
        spawned = FloatTo(&v, 5, 1);
    });
    Step(0.2f);
    EXPECT_FALSE(s.IsActive());
    EXPECT_TRUE(spawned.IsActive());
    EXPECT_FLOAT_EQ(v, 1);
}

// A revive rebuilds every hazard from a timer's callback, so one update can fill the list of
// standalone tweens it is walking, or empty it.
TEST_F(TweenTest, CallbacksThatFillOrEmptyTheTweenListDoNotDisturbTheUpdate) {
    float gone = 0, timer = 0, victim = 0, spawned = 0;
    FloatTo(&gone, 1, 10).Kill();  // leaves a stale entry ahead of the others
    Tween t = FloatTo(&timer, 1, 0.05f);
    Tween v = FloatTo(&victim, 1, 10).SetEase(Ease::Linear);
    std::vector<Tween> made;
    t.OnComplete([&] {
        for (int k = 0; k < tweens.Capacity() - 2; ++k) made.push_back(FloatTo(&spawned, 1, 10));
    });
    Step(0.1f);
    EXPECT_NEAR(victim, 0.01f, 1e-6);  // advanced exactly once
    EXPECT_FLOAT_EQ(spawned, 0);       // new tweens wait for the next update
    Step(0.1f);
    EXPECT_NEAR(victim, 0.02f, 1e-6);
    EXPECT_GT(spawned, 0);
    for (Tween& m : made) m.Kill();

    Tween killer = FloatTo(&timer, 2, 0.05f);
    killer.OnComplete([&] { Tweens::KillAll(); });
    Tween after = FloatTo(&spawned, 5, 10);
    Step(0.1f);
    EXPECT_FALSE(v.IsActive());
    EXPECT_FALSE(after.IsActive());
    EXPECT_EQ(tweens.AliveCount(), 0);
    const float before = victim;
    Tween fresh = FloatTo(&victim, 0, 1);
    Step(0.1f);
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_LT(victim, before);
}

// A callback may change the callbacks of its own tween, itself included, and seek its own tween.
TEST_F(TweenTest, CallbacksMayReplaceCallbacksAndSeekTheirOwnTween) {
    float v = 0;
    Tween t = FloatTo(&v, 1, 1).SetEase(Ease::Linear).SetAutoKill(false);
    int updates = 0, completes = 0, replaced = 0;
    t.OnUpdate([&] {
        ++updates;
        t.OnComplete([&] { ++completes; });  // another slot of the running tween
    });
    Step(0.25f, 2);
    EXPECT_EQ(updates, 2);
    t.OnUpdate([&] {
        ++updates;
        t.OnUpdate([&] { ++replaced; });  // itself, while it runs
    });
    Step(0.25f);
    Step(0.25f);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(completes, 1);

    // An update that seeks its own tween runs again inside the seek, once.
    float w = 0;
    Tween s = FloatTo(&w, 10, 1).SetEase(Ease::Linear).SetAutoKill(false);
    int seeks = 0;
    s.OnUpdate([&] {
        if (seeks++ == 0) s.Goto(0.75f, true);
    });
    Step(0.25f);
    EXPECT_EQ(seeks, 2);
    EXPECT_NEAR(w, 7.5f, 1e-5);
    EXPECT_TRUE(s.IsPlaying());
    Step(0.25f);
    EXPECT_FLOAT_EQ(w, 10);

    // A sequence child's complete callback that clears itself and rewinds its sequence.
    Sequence q = Tweens::NewSequence();
    float a = 0;
    Tween child = FloatTo(&a, 1, 0.5f).SetEase(Ease::Linear);
    q.Append(child).SetAutoKill(false);
    int rewinds = 0;
    child.OnComplete([&] {
        child.OnComplete(nullptr);
        ++rewinds;
        q.Goto(0.25f);
    });
    Step(0.5f);
    EXPECT_EQ(rewinds, 1);
    EXPECT_NEAR(a, 0.5f, 1e-5);
    q.Goto(0.5f);
    EXPECT_EQ(rewinds, 1);
    EXPECT_FLOAT_EQ(a, 1);
}

// A hazard that starts exactly at the opening of its window is sought to 0 and played.
TEST_F(TweenTest, GotoToTheCurrentPositionAppliesValuesAndFiresStart) {
    float a = 5, b = 5;
    Sequence s = Tweens::NewSequence();
    Tween ta = Tweens::ToFloat([] { return 0.0f; }, [&](float x) { a = x; }, 1, 1).SetEase(Ease::Linear);
    Tween tb = Tweens::ToFloat([] { return 2.0f; }, [&](float x) { b = x; }, 3, 1).SetEase(Ease::Linear);
    s.Append(ta).Append(tb);
    int fired = 0;
    s.InsertCallback(0, [&] { ++fired; });
    Record(ta, "a");
    Record(s, "s");
    s.Pause();
    s.Goto(0);
    EXPECT_FLOAT_EQ(a, 0);  // the values at 0, not the stale ones
    EXPECT_FLOAT_EQ(b, 5);  // not entered yet
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"s:start", "a:start"}));
    s.Play();
    Step(0.5f);
    EXPECT_NEAR(a, 0.5f, 1e-6);
    EXPECT_EQ(events.size(), 2u);  // already started

    // In the middle and at the end a goto in place writes again, without entering twice.
    a = b = -1;
    events.clear();
    s.Goto(s.Elapsed());
    EXPECT_NEAR(a, 0.5f, 1e-6);
    EXPECT_TRUE(events.empty());
    s.Goto(2);
    a = b = -1;
    events.clear();
    s.Goto(2);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 3);
    EXPECT_TRUE(events.empty());

    // A standalone tween, fresh and paused.
    float v = 9;
    Tween t = Tweens::ToFloat([] { return 4.0f; }, [&](float x) { v = x; }, 8, 1);
    Record(t, "t");
    events.clear();
    t.Pause();
    t.Goto(0);
    EXPECT_FLOAT_EQ(v, 4);
    EXPECT_EQ(events, std::vector<std::string>{"t:start"});
}

// How often each callback of a phase runs, and in which direction, as its sequence is played,
// sought, played backwards and rewound: start fires at every entry, and IsBackwards() inside it
// tells an entry from the phase's start (a forward pass) from one from its end.
TEST_F(TweenTest, CallbacksPerKindAcrossPlaySeekBackwardPlayAndRewind) {
    float v = 0;
    Sequence s = Tweens::NewSequence();
    Tween phase = FloatTo(&v, 1, 1).SetEase(Ease::Linear);
    s.AppendInterval(1).Append(phase).AppendInterval(1).SetAutoKill(false);
    struct Counts {
        int forwardStart = 0, backwardStart = 0, step = 0, complete = 0, rewind = 0;
        bool operator==(const Counts&) const = default;
    } counts;
    // A shake beside the phase that writes only on a forward pass, as an effect note does.
    Vector3 camera{0, 0, -10};
    int shakes = 0;
    Tween shake = Tweens::Shake([&] { return camera; },
                                [&](Vector3 p) {
                                    if (!shake.IsBackwards()) camera = p, ++shakes;
                                },
                                1, ShakeSettings{});
    s.Insert(1, shake);
    phase.OnStart([&] { ++(phase.IsBackwards() ? counts.backwardStart : counts.forwardStart); })
        .OnStepComplete([&] { ++counts.step; })
        .OnComplete([&] { ++counts.complete; })
        .OnRewind([&] { ++counts.rewind; });
    struct Move {
        const char* what;
        std::function<void()> run;
        Counts expected;
        bool shakes;
    };
    auto playTo = [&](float end) {
        while (s.IsPlaying() && std::abs(s.Elapsed() - end) > 1e-4f) Step(0.1f);
    };
    const Move moves[] = {
        {"play forward through", [&] { playTo(3); }, {1, 0, 1, 1, 0}, true},
        {"seek back into it", [&] { s.Goto(1.5f); }, {0, 1, 0, 0, 0}, false},
        {"seek forward past it", [&] { s.Goto(2.5f); }, {0, 0, 1, 1, 0}, true},
        {"play backwards through",
         [&] {
             s.PlayBackwards();
             playTo(0);
         },
         {0, 1, 1, 0, 1},
         false},
        {"seek forward into it", [&] { s.Goto(1.5f); }, {1, 0, 0, 0, 0}, true},
        {"rewind", [&] { s.Rewind(); }, {0, 0, 1, 0, 1}, false},
        {"seek in place at the start", [&] { s.Goto(0); }, {0, 0, 0, 0, 0}, false},
        {"play forward into it",
         [&] {
             s.PlayForward();
             Step(0.1f, 15);
         },
         {1, 0, 0, 0, 0},
         true},
    };
    for (const Move& m : moves) {
        counts = {};
        shakes = 0;
        m.run();
        EXPECT_EQ(shakes > 0, m.shakes) << m.what;
        const Counts& e = m.expected;
        EXPECT_EQ(counts, e) << m.what << ": start " << counts.forwardStart << "/" << counts.backwardStart
                             << " step " << counts.step << " complete " << counts.complete << " rewind "
                             << counts.rewind;
    }
}

// The run's clock: a float tween played frame by frame and one sought to the same times write
// the same bits, whatever its curve and however its value is written.
TEST_F(TweenTest, PlayedAndSoughtFloatTweensWriteTheSameBits) {
    auto curve = std::make_shared<AnimationCurve>(std::vector<Keyframe>{{0, 0, 0, 0}, {1, 1, 0, 0}});
    const Ease eases[] = {Ease::Linear, Ease::OutQuad, Ease::InQuad, Ease::InOutSine, Ease::OutBack};
    for (int variant = 0; variant < 12; ++variant) {
        const bool setter = variant % 2 == 1;
        float played = 0.25f, sought = 0.25f;
        int updates = 0;
        auto make = [&](float* target) {
            Tween t = setter ? FloatTo(target, 3, 0.7f) : Tweens::ToFloat(target, 3, 0.7f);
            if (variant / 2 < 5)
                t.SetEase(eases[variant / 2]);
            else
                t.SetEase(curve);
            return t.SetAutoKill(false);
        };
        Tween a = make(&played);
        a.OnUpdate([&] { ++updates; });
        Tween b = make(&sought);
        b.Pause();
        double time = 0;
        for (int frame = 0; frame < 100; ++frame) {
            Step(1.0f / 120.0f);
            time += 1.0f / 120.0f;
            b.Goto(static_cast<float>(std::min(time, 0.7)));
            ASSERT_EQ(played, sought) << "variant " << variant << " frame " << frame;
        }
        EXPECT_FLOAT_EQ(played, 3);
        EXPECT_EQ(updates, 84);  // 0.7 s at 120 updates a second, the last one at the end
        a.Kill();
        b.Kill();
    }
}

// Running float tweens that write straight to a float are updated in runs; whatever stands
// between them (a setter, an update callback, another curve, a pause, a kill, a completion) ends a
// run, and every tween still moves exactly once a frame.
TEST_F(TweenTest, EveryTweenBesideARunOfPlainFloatTweensMovesOnceAFrame) {
    float v[9] = {};
    int updates = 0;
    Tween plain = Tweens::ToFloat(&v[0], 1, 1);
    Tweens::ToFloat(&v[1], 2, 1).OnUpdate([&] { ++updates; });
    FloatTo(&v[2], 3, 1);
    Tween ending = Tweens::ToFloat(&v[3], 4, 0.25f);
    Tween killed = Tweens::ToFloat(&v[4], 5, 1);
    Tweens::ToFloat(&v[5], 6, 1);
    Tweens::ToFloat(&v[6], 7, 1).SetEase(Ease::InOutSine);
    Tween paused = Tweens::ToFloat(&v[7], 8, 1);
    Tweens::ToFloat(&v[8], 9, 1).SetEase(Ease::Linear);
    paused.Pause();
    killed.Kill();
    Step(0.125f, 2);
    const float outQuad = 0.25f * 1.75f;  // out-quad at a quarter: f (2 - f)
    const float inOutSine = 7 * (1 - std::cos(3.14159265f / 4)) / 2;
    const float expected[] = {outQuad, 2 * outQuad, 3 * outQuad, 4, 0, 6 * outQuad, inOutSine, 0, 9 * 0.25f};
    for (int k = 0; k < 9; ++k) EXPECT_NEAR(v[k], expected[k], 1e-5) << "tween " << k;
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(ending.IsActive());
    Step(0.125f);
    EXPECT_NEAR(v[0], 0.375f * 1.625f, 1e-5);
    EXPECT_NEAR(v[8], 9 * 0.375f, 1e-5);
    EXPECT_EQ(updates, 3);
    EXPECT_FLOAT_EQ(v[7], 0);
    EXPECT_TRUE(plain.IsPlaying());
}

TEST_F(TweenTest, AuthoredCurveShapesTheStep) {
    auto curve = std::make_shared<AnimationCurve>(std::vector<Keyframe>{{0, 0, 0, 0}, {1, 1, 0, 0}});
    EXPECT_NEAR(curve->Evaluate(0.25f), 0.15625f, 1e-6);  // flat tangents: 3s^2 - 2s^3
    AnimationCurve sloped({{0, 0, 0, 2}, {1, 1, 0, 0}, {2, 0, 0, 0}});
    EXPECT_NEAR(sloped.Evaluate(0.5f), 0.75f, 1e-6);
    EXPECT_NEAR(sloped.Evaluate(1.5f), 0.5f, 1e-6);
    EXPECT_FLOAT_EQ(sloped.Evaluate(5), 0);
    float v = 0;
    Tween t = FloatTo(&v, 8, 1).SetEase(curve);
    t.Goto(0.25f);
    EXPECT_NEAR(v, 8 * 0.15625f, 1e-5);
}

TEST_F(TweenTest, ShakeStaysWithinStrengthAndEndsAtStart) {
    Vector3 p{3, 4, 0};
    ShakeSettings settings{.strength = {1, 0.5f, 0}, .vibrato = 20, .randomness = 90, .fadeOut = true};
    Tween t = Tweens::Shake([&] { return p; }, [&](Vector3 v) { p = v; }, 1, settings);
    float maxX = 0, maxY = 0;
    bool moved = false;
    for (int k = 0; k < 99; ++k) {
        Step(0.01f);
        maxX = std::max(maxX, std::abs(p.x - 3));
        maxY = std::max(maxY, std::abs(p.y - 4));
        moved = moved || p.x != 3;
    }
    EXPECT_TRUE(moved);
    EXPECT_LE(maxX, 1.0f + 1e-5f);
    EXPECT_LE(maxY, 0.5f + 1e-5f);
    EXPECT_FLOAT_EQ(p.z, 0);
    Step(0.02f);
    EXPECT_EQ(p, Vector3(3, 4, 0));
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, CapacityIsReservedAndKillAllEndsEveryTween) {
    tweens.SetCapacity(6250, 3125);
    EXPECT_GE(tweens.Capacity(), 9375);
    float v = 0;
    Tween t = FloatTo(&v, 1, 1);
    EXPECT_EQ(tweens.AliveCount(), 1);
    tweens.KillAll();
    EXPECT_EQ(tweens.AliveCount(), 0);
    EXPECT_FALSE(t.IsActive());
}

TEST(TweenHandles, HandlesOfAnotherEngineReadAsGone) {
    float v = 0;
    Tween old;
    {
        TweenEngine first;
        old = Tweens::ToFloat([&] { return v; }, [&](float x) { v = x; }, 1, 1);
        ASSERT_TRUE(old.IsActive());
    }
    TweenEngine second;
    float w = 0;
    Tween fresh = Tweens::ToFloat([&] { return w; }, [&](float x) { w = x; }, 1, 1).SetEase(Ease::Linear);
    ASSERT_EQ(fresh.Index(), old.Index());  // the same slot of the new engine
    EXPECT_FALSE(old.IsActive());
    old.Goto(1);
    old.Kill(true);
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_FLOAT_EQ(w, 0);
    second.Update(0.5f);
    EXPECT_FLOAT_EQ(w, 0.5f);
    EXPECT_FLOAT_EQ(v, 0);
}

}  // namespace

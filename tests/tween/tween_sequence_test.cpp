// Tween sequences: groups one after another, forward and reverse, delays, callbacks, Stop and the
// target object.
#include <gtest/gtest.h>

#include "engine/anim/tweens.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/tween/tween_alpha_color.h"
#include "game/tween/tween_sequence.h"
#include "game/tween/tween_transform.h"

namespace {

using namespace engine;
using namespace TweenSystem;

// A screen's show animation: a fade of 0.3 s with a move of 0.5 s, then a scale of 0.2 s.
class TweenSequenceTest : public ::testing::Test {
protected:
    // Both groups hang off one sequence: the fade and the move share the screen object and run
    // together, while the scale sits on a child. A group lasts as long as its longest member, so
    // the chain takes 0.5 + 0.2 = 0.7 s, and the timings in the tests below are worked out from
    // that.
    void SetUp() override {
        screen = GameObject::Create<RectTransform>("Screen");
        group = screen->AddComponent<CanvasGroup>();
        fade = screen->AddComponent<TweenAlpha>();
        fade->Duration = 0.3f;
        fade->FromValue = 0;
        fade->ToValue = 1;
        move = screen->AddComponent<TweenPosition>();
        move->Duration = 0.5f;
        move->FromValue = {0, -100, 0};
        move->ToValue = {0, 0, 0};
        GameObject* badge = GameObject::Create<RectTransform>("Badge", screen->GetTransform());
        scale = badge->AddComponent<TweenScale>();
        scale->Duration = 0.2f;
        scale->FromValue = {0, 0, 1};
        scale->ToValue = {1, 1, 1};
        // With this on, each play begins from its own starting values, so the reverse test can
        // play without a forward run first. The halfway test turns it off again.
        for (TweenBase* t :
             {static_cast<TweenBase*>(fade), static_cast<TweenBase*>(move), static_cast<TweenBase*>(scale)})
            t->ResetWhenPlay = true;
        sequence = screen->AddComponent<TweenSequence>();
        sequence->AllTweens.resize(2);
        sequence->AllTweens[0].TweenBases = {fade, move};
        sequence->AllTweens[1].TweenBases = {scale};
        // Both directions raise the finish, so the counter adds up forward and reverse runs alike.
        sequence->EventFinish = Event::Forward | Event::Reverse;
        sequence->OnFinishEvent.Add([this] { ++finishes; });
    }
    // Advances the tweens in fixed steps of 0.01 s. The small margin keeps rounding in the running
    // sum from adding a step: 0.3 s is meant to be 30 updates, not 31.
    void Step(float seconds) {
        for (float t = 0; t < seconds - 1e-6f; t += 0.01f) tweens.Update(0.01f);
    }
    float Y() const { return static_cast<RectTransform*>(screen->GetTransform())->AnchoredPosition().y; }
    float Scale() const { return scale->GetTransform()->LocalScale().x; }

    // Declared before the tween engine, so it is constructed first and destroyed last.
    Engine engine{EngineOptions{.simulatedClock = true}};
    TweenEngine tweens;
    GameObject* screen = nullptr;
    CanvasGroup* group = nullptr;
    TweenAlpha* fade = nullptr;
    TweenPosition* move = nullptr;
    TweenScale* scale = nullptr;
    TweenSequence* sequence = nullptr;
    int finishes = 0;
};

TEST_F(TweenSequenceTest, ForwardPlaysTheGroupsInOrderAndTheSecondStartsWhenTheFirstEnds) {
    // Puts the badge at scale 0 before the play, which the check at 0.3 s relies on while the
    // second group is still waiting.
    sequence->ResetToFromValue();
    sequence->PlayForward();
    EXPECT_NEAR(sequence->MainSequence().Duration(), 0.7f, 1e-5f);
    Step(0.3f);
    EXPECT_NEAR(group->Alpha(), 1, 1e-3f);
    EXPECT_LT(Y(), -1);  // the move is still going
    EXPECT_NEAR(Scale(), 0, 1e-3f);
    Step(0.3f);  // 0.6 s: half of the scale
    EXPECT_NEAR(Y(), 0, 1e-3f);
    // One step moves the scale by 0.01 / 0.2 = 0.05, so the tolerance allows for being a single
    // step off.
    EXPECT_NEAR(Scale(), 0.5f, 0.06f);
    EXPECT_EQ(finishes, 0);
    Step(0.11f);
    EXPECT_NEAR(Scale(), 1, 1e-3f);
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(sequence->Animating());
}

TEST_F(TweenSequenceTest, ReversePlaysTheLastGroupFirstEachMemberInReverse) {
    sequence->PlayReverse();
    Step(0.1f);
    EXPECT_NEAR(Scale(), 0.5f, 0.06f);  // the scale shrinks first
    EXPECT_NEAR(group->Alpha(), 1, 1e-3f);
    EXPECT_NEAR(Y(), 0, 1e-3f);
    // 0.35 s in all, less 0.2 s for the scale. The fade and the move start their reverse together:
    // alpha is 1 - 0.15 / 0.3 = 0.5 and y is -100 * 0.15 / 0.5 = -30.
    Step(0.25f);  // 0.15 s into the first group
    EXPECT_NEAR(Scale(), 0, 1e-3f);
    EXPECT_NEAR(group->Alpha(), 0.5f, 0.05f);
    EXPECT_NEAR(Y(), -30, 2);
    Step(0.4f);
    EXPECT_NEAR(Y(), -100, 1e-3f);
    EXPECT_EQ(finishes, 1);
}

TEST_F(TweenSequenceTest, AnEndlessMemberIsSkippedWithAWarningAndTheRestPlays) {
    LogCapture log;
    move->StyleForward = StyleLoop::Loop;
    sequence->PlayForward();
    EXPECT_EQ(log.Count(LogLevel::Warning, "Tween loop infinite. Auto skip this tween."), 1);
    EXPECT_NEAR(sequence->MainSequence().Duration(), 0.5f, 1e-5f);  // the fade, then the scale
    Step(0.51f);
    EXPECT_NEAR(group->Alpha(), 1, 1e-3f);
    EXPECT_NEAR(Scale(), 1, 1e-3f);
    EXPECT_EQ(finishes, 1);
    // In reverse a member loops without end through its forward style when it shares it.
    move->SameReverse = true;
    sequence->PlayReverse();
    // The capture spans both plays, so the count of 2 is one warning from each.
    EXPECT_EQ(log.Count(LogLevel::Warning, "Tween loop infinite. Auto skip this tween."), 2);
}

TEST_F(TweenSequenceTest, AReverseHalfwayThroughStartsFromWhereTheComponentsStand) {
    for (TweenBase* t :
         {static_cast<TweenBase*>(fade), static_cast<TweenBase*>(move), static_cast<TweenBase*>(scale)})
        t->ResetWhenPlay = false;
    sequence->ResetToFromValue();
    EXPECT_EQ(Y(), -100);
    sequence->PlayForward();
    Step(0.25f);
    const float y = Y();
    EXPECT_GT(y, -100);
    sequence->PlayReverse();  // the scale (at 0) has nothing to undo; the move goes back from y
    // The scale's group still takes its 0.2 s though nothing visibly changes. The extra step
    // belongs to the move, which covers about 50 units in 0.5 s, or 1 unit a step, within the
    // tolerance of 1.5.
    Step(0.2f + 0.01f);
    EXPECT_NEAR(Y(), y, 1.5f);
    Step(0.5f);
    EXPECT_NEAR(Y(), -100, 1e-3f);
    EXPECT_EQ(finishes, 1);  // only the reverse finished
}

TEST_F(TweenSequenceTest, StopPutsEveryComponentAtItsEndAndRaisesTheFinish) {
    sequence->PlayForward();
    Step(0.2f);
    // At 0.2 s the scale's group has not begun, yet Stop must bring it to its end value too.
    sequence->Stop();
    EXPECT_NEAR(group->Alpha(), 1, 1e-5f);
    EXPECT_NEAR(Y(), 0, 1e-5f);
    EXPECT_NEAR(Scale(), 1, 1e-5f);
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(sequence->Animating());
    sequence->PlayContinue();  // nothing left to continue
    EXPECT_FALSE(sequence->Animating());
}

TEST_F(TweenSequenceTest, TheTargetIsShownWhenTheChainStartsAndHiddenWhenTheReverseEnds) {
    GameObject* panel = GameObject::Create("Panel");
    panel->SetActive(false);
    sequence->Target = panel;
    sequence->ActiveTarget = ActiveTarget::ActiveOnStartForward | ActiveTarget::DeactiveOnFinishReverse;
    // The delay applies to the forward play only, so that run lasts 0.2 + 0.7 = 0.9 s and the
    // reverse 0.7 s.
    sequence->DelayEvent = Event::Forward;
    sequence->DelayTime = 0.2f;
    int starts = 0;
    sequence->EventStart = Event::Forward;
    sequence->OnStartEvent.Add([&] { ++starts; });
    sequence->PlayForward();
    Step(0.1f);
    EXPECT_FALSE(panel->ActiveSelf());  // still in the delay
    Step(0.15f);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(starts, 1);
    Step(1);
    EXPECT_TRUE(panel->ActiveSelf());  // the forward end leaves it on
    sequence->PlayReverse();
    Step(0.71f);  // no delay in reverse
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(finishes, 2);
}

}  // namespace

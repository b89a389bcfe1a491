// The tween components: targets, both directions, loops, easing, delay, callbacks, control and the
// switching of objects on and off.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/tweens.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/tween/enum_helper.h"
#include "game/tween/tween_alpha_color.h"
#include "game/tween/tween_helper.h"
#include "game/tween/tween_transform.h"

namespace {

using namespace engine;
using namespace TweenSystem;

// Exercises tween components that sit on game objects and animate a property of a neighbouring
// component or of the transform. A test builds the object, adds the tween, fills in its public
// fields, starts it with PlayForward, PlayReverse or autoplay, and passes simulated time with
// Step. Fields are set before the play call that should use them. The checks then look at the
// driven property, the target the component chose, and the callbacks and visibility changes raised
// on the way.
void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class TweenComponentsTest : public ::testing::Test {
protected:
    // Feeds the time in hundredths of a second. The small margin stops a rounded sum that falls
    // just short of the goal from causing one more update. Tests often ask for 0.01 more than the
    // duration to be past the end.
    void Step(float seconds) {
        for (float t = 0; t < seconds - 1e-6f; t += 0.01f) tweens.Update(0.01f);
    }
    // Sets just the duration after adding the component; a test fills in the remaining fields
    // before it plays.
    template <class T>
    T* Add(GameObject* o, float duration = 1) {
        T* t = o->AddComponent<T>();
        t->Duration = duration;
        return t;
    }
    // Creating the object with a RectTransform makes it a UI element, whose position and size
    // tweens use the anchored position and the size delta.
    static GameObject* Ui(const char* name) { return GameObject::Create<RectTransform>(name); }
    Engine engine{EngineOptions{.simulatedClock = true}};
    TweenEngine tweens;
};

TEST_F(TweenComponentsTest, AFadeOnAnElementWithAGroupAndAnImageMovesTheGroup) {
    GameObject* o = Ui("Panel");
    auto* image = o->AddComponent<Image>();
    image->SetColor({1, 0.5f, 0.25f, 1});
    // The group is added after the image and still wins, so the choice does not follow the order
    // of adding.
    auto* group = o->AddComponent<CanvasGroup>();
    auto* fade = Add<TweenAlpha>(o);
    fade->FromValue = 1;
    fade->ToValue = 0;
    fade->PlayForward();
    EXPECT_EQ(fade->TargetType, TargetType::CanvasGroup);
    Step(0.5f);
    EXPECT_NEAR(group->Alpha(), 0.5f, 0.02f);
    EXPECT_EQ(image->GetColor().a, 1);

    // Without a group the image's alpha moves and its other channels stay.
    GameObject* plain = Ui("Image");
    auto* picture = plain->AddComponent<Image>();
    picture->SetColor({1, 0.5f, 0.25f, 0.8f});
    auto* fade2 = Add<TweenAlpha>(plain);
    // FromValue is left unset: the fade starts from the image's current alpha of 0.8.
    fade2->ToValue = 0;
    fade2->PlayForward();
    Step(1.01f);
    EXPECT_EQ(fade2->TargetType, TargetType::Graphic);
    EXPECT_EQ(picture->GetColor(), (Color{1, 0.5f, 0.25f, 0}));
}

TEST_F(TweenComponentsTest, ColoursReachSpritesAndWorldTextAndNoTargetRemovesTheComponent) {
    GameObject* s = GameObject::Create("Sprite");
    auto* sprite = s->AddComponent<SpriteRenderer>();
    auto* colour = Add<TweenColor>(s);
    colour->ToValue = {0, 1, 0, 1};
    colour->PlayForward();
    Step(1.01f);
    EXPECT_EQ(colour->TargetType, TargetType::SpriteRenderer);
    EXPECT_EQ(sprite->GetColor(), (Color{0, 1, 0, 1}));

    GameObject* w = GameObject::Create("Words");
    auto* label = w->AddComponent<TextLabel>();
    label->SetColor({0.2f, 0.4f, 0.6f, 1});
    auto* fade = Add<TweenAlpha>(w);
    fade->ToValue = 0.5f;
    fade->PlayForward();
    Step(1.01f);
    EXPECT_EQ(fade->TargetType, TargetType::MeshRenderer);
    EXPECT_EQ(label->GetColor(), (Color{0.2f, 0.4f, 0.6f, 0.5f}));

    // Capturing starts before the components are added, so that both warnings are counted, one for
    // each tween without a target.
    LogCapture log;
    GameObject* bare = GameObject::Create("Bare");
    Add<TweenSize>(bare)->PlayForward();
    Add<TweenColor>(bare);
    EXPECT_EQ(log.Count(LogLevel::Warning, "No target in Bare. Auto destroy tween."), 2);
    engine.RunFrame();
    // The lookup by base type would find either component, so null shows that both are gone after
    // the frame.
    EXPECT_EQ(bare->GetComponent<TweenBase>(), nullptr);
}

TEST_F(TweenComponentsTest, AForwardPlayStartsFromTheCurrentValueUnlessItResets) {
    GameObject* o = GameObject::Create("Mover");
    auto* move = Add<TweenPosition>(o, 0.5f);
    move->FromValue = {0, 0, 0};
    move->ToValue = {10, 0, 0};
    move->PlayForward();
    Step(0.51f);
    ExpectNear(o->GetTransform()->LocalPosition(), {10, 0, 0});
    move->PlayForward();  // from where it is: nothing moves
    Step(0.25f);
    ExpectNear(o->GetTransform()->LocalPosition(), {10, 0, 0});
    // With the reset the play starts at FromValue, so half of the 0.5 seconds leads to 5. Without
    // it, FromValue is ignored and the move above ran from 10 to 10.
    move->ResetWhenPlay = true;
    move->PlayForward();
    Step(0.25f);
    ExpectNear(o->GetTransform()->LocalPosition(), {5, 0, 0});

    // A UI element moves its anchored position.
    GameObject* u = Ui("Element");
    auto* slide = Add<TweenPosition>(u, 0.5f);
    // An anchored position has two axes, so the 7 on z is dropped. The local position staying at 0
    // shows that the tween wrote to the anchored one.
    slide->ToValue = {0, 300, 7};
    slide->PlayForward();
    Step(0.51f);
    EXPECT_EQ(static_cast<RectTransform*>(u->GetTransform())->AnchoredPosition(), (Vector2{0, 300}));
    EXPECT_EQ(u->GetTransform()->LocalPosition().y, 0);
}

TEST_F(TweenComponentsTest, LoopWithCountPlaysItsPassesAndTheReverseTwiceAsMany) {
    GameObject* o = GameObject::Create("Pulse");
    auto* scale = Add<TweenScale>(o, 0.2f);
    scale->FromValue = {1, 1, 1};
    scale->ToValue = {2, 2, 2};
    scale->StyleForward = scale->StyleReverse = StyleLoop::LoopWithCount;
    scale->LoopCountForward = scale->LoopCountReverse = 3;
    // These flags choose the directions that raise OnFinishEvent; both are set, so the count below
    // rises once per completed play and not once per pass.
    scale->EventFinish = Event::Forward | Event::Reverse;
    int finishes = 0;
    scale->OnFinishEvent.Add([&] { ++finishes; });
    scale->PlayForward();
    // Three passes of 0.2 seconds make 0.6; the reverse below doubles them to six passes and 1.2
    // seconds.
    EXPECT_NEAR(scale->MainTween().Duration(), 0.6f, 1e-5f);
    Step(0.55f);
    EXPECT_EQ(finishes, 0);
    Step(0.1f);
    EXPECT_EQ(finishes, 1);
    scale->PlayReverse();
    EXPECT_NEAR(scale->MainTween().Duration(), 1.2f, 1e-5f);
    Step(1.25f);
    EXPECT_EQ(finishes, 2);
    ExpectNear(o->GetTransform()->LocalScale(), {1, 1, 1});

    // An endless loop never finishes; stopping it leaves no completion behind.
    scale->StyleForward = StyleLoop::Loop;
    scale->PlayForward();
    Step(3);
    EXPECT_TRUE(scale->Animating());
    scale->Stop();
    EXPECT_FALSE(scale->Animating());
    EXPECT_EQ(finishes, 2);
}

// With SameReverse on, the reverse ignores its own linear easing and loop style and borrows those
// of the forward play. The delay is still chosen by DelayEvent, which here names the reverse
// alone.
TEST_F(TweenComponentsTest, SameReverseTakesTheForwardEasingAndLoopsButItsOwnDelayAndEnd) {
    GameObject* o = GameObject::Create("Mover");
    auto* move = Add<TweenPosition>(o, 1);
    move->FromValue = {0, 0, 0};
    move->ToValue = {10, 0, 0};
    move->EaseForward = Ease::InQuad;
    move->EaseReverse = Ease::Linear;
    move->StyleForward = StyleLoop::LoopWithCount;
    move->LoopCountForward = 1;
    move->SameReverse = true;
    move->DelayEvent = Event::Reverse;
    move->DelayTime = 0.5f;
    move->ResetWhenPlay = true;
    move->PlayReverse();
    EXPECT_NEAR(move->MainTween().Duration(), 2, 1e-5f);  // forward loops, doubled for the reverse
    Step(0.5f + 0.5f);                                    // the reverse delay, then half a pass
    // In-quad from 10 to 0 at half time: 10 - 10 × 0.25.
    EXPECT_NEAR(o->GetTransform()->LocalPosition().x, 7.5f, 0.2f);
    // 2.55 seconds have now passed, more than the 0.5 of delay and the 2 of passes together.
    Step(1.55f);
    EXPECT_NEAR(o->GetTransform()->LocalPosition().x, 0, 1e-3f);

    move->PlayForward();  // no forward delay
    Step(0.5f);
    EXPECT_GT(o->GetTransform()->LocalPosition().x, 0);
}

TEST_F(TweenComponentsTest, PauseResumesWhereItStoodAndStopEndsForGood) {
    GameObject* o = GameObject::Create("Mover");
    auto* move = Add<TweenPosition>(o, 1);
    move->ToValue = {10, 0, 0};
    move->PlayForward();
    Step(0.3f);
    move->Pause();
    EXPECT_FALSE(move->Animating());
    const float paused = o->GetTransform()->LocalPosition().x;
    Step(0.5f);
    EXPECT_EQ(o->GetTransform()->LocalPosition().x, paused);
    move->PlayContinue();
    EXPECT_TRUE(move->Animating());
    // 0.3 seconds before the pause and 0.2 after it make half the duration, so x is near 5; the
    // half second spent paused does not count.
    Step(0.2f);
    EXPECT_NEAR(o->GetTransform()->LocalPosition().x, 5, 0.15f);
    // Stopping a running one-shot play jumps to its end value and leaves nothing for PlayContinue
    // to resume.
    move->Stop();
    EXPECT_NEAR(o->GetTransform()->LocalPosition().x, 10, 1e-4f);
    move->PlayContinue();
    EXPECT_FALSE(move->Animating());

    // An inactive component does nothing at all.
    move->Active = false;
    // A play with reset would begin again at FromValue, so finding x still at 10 shows that the
    // call had no effect.
    move->ResetWhenPlay = true;
    move->PlayForward();
    Step(0.5f);
    EXPECT_NEAR(o->GetTransform()->LocalPosition().x, 10, 1e-4f);
}

TEST_F(TweenComponentsTest, AnIncrementalReverseAddsTheSpanFromWhereItStands) {
    GameObject* o = GameObject::Create("Mover");
    auto* move = Add<TweenPosition>(o, 0.5f);
    move->FromValue = {0, 0, 0};
    move->ToValue = {10, 0, 0};
    move->StyleReverse = StyleLoop::LoopWithCount;
    move->LoopCountReverse = 4;
    // Turning this on also replaces the counted loop set above with a single play.
    move->SetReverseIncremental(true);
    EXPECT_EQ(move->StyleReverse, StyleLoop::Once);
    EXPECT_EQ(move->LoopCountForward, 0);
    // The span from FromValue to ToValue is 10 and is added, even though the play is a reverse
    // one: 25 + 10 = 35.
    o->GetTransform()->SetLocalPosition({25, 0, 0});
    move->PlayReverse();
    Step(0.51f);
    ExpectNear(o->GetTransform()->LocalPosition(), {35, 0, 0});

    // A rotation first brings its angles into 0..360.
    GameObject* r = GameObject::Create("Spinner");
    r->GetTransform()->SetLocalRotation(-30);
    auto* spin = Add<TweenRotation>(r, 0.5f);
    spin->FromValue = {0, 0, 0};
    spin->ToValue = {0, 0, 90};
    // The starting -30 is first turned into 330, and adding the span of 90 gives 420.
    spin->SetReverseIncremental(true);
    spin->PlayReverse();
    Step(0.51f);
    EXPECT_NEAR(r->GetTransform()->LocalRotation(), 420, 1e-3f);
}

TEST_F(TweenComponentsTest, DisablingMidwayFinishesAtTheEndAndObjectsSwitchWithTheDirections) {
    GameObject* o = GameObject::Create("Mover");
    auto* move = Add<TweenPosition>(o, 1);
    move->ToValue = {10, 0, 0};
    move->EventFinish = Event::Forward;
    int finishes = 0;
    move->OnFinishEvent.Add([&] { ++finishes; });
    move->PlayForward();
    Step(0.4f);
    // Disabling the object 0.4 seconds into the move completes it at once: the end value is
    // written and the finish event raised, with no further Step.
    o->SetActive(false);
    ExpectNear(o->GetTransform()->LocalPosition(), {10, 0, 0});
    EXPECT_EQ(finishes, 1);

    // Shown when the delayed forward starts, hidden when the reverse ends.
    move->ActiveTarget = ActiveTarget::ActiveOnStartForward | ActiveTarget::DeactiveOnFinishReverse;
    move->DelayEvent = Event::Forward;
    move->DelayTime = 0.3f;
    int starts = 0;
    move->EventStart = Event::Forward;
    move->OnStartEvent.Add([&] { ++starts; });
    move->ResetWhenPlay = true;
    // The object is still inactive here, and the tween runs nonetheless. Its 0.3 second delay
    // separates the checks at 0.2, when nothing has begun, and at 0.4, when the object is shown
    // and the start event has been raised.
    move->PlayForward();
    Step(0.2f);
    EXPECT_FALSE(o->ActiveSelf());
    EXPECT_EQ(starts, 0);
    Step(0.2f);
    EXPECT_TRUE(o->ActiveSelf());
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(move->Animating());
    Step(1);
    move->PlayReverse();
    Step(1.05f);
    EXPECT_FALSE(o->ActiveSelf());
    EXPECT_EQ(starts, 1);  // the reverse raises no forward start
}

TEST_F(TweenComponentsTest, AutoplayRunsOnEnableInItsDirection) {
    GameObject* o = Ui("Element");
    // Inactive while the fields are filled in, because enabling the object is what triggers
    // autoplay.
    o->SetActive(false);
    auto* size = Add<TweenSize>(o, 0.5f);
    size->FromValue = {10, 10};
    size->ToValue = {50, 20};
    size->IsAutoplay = true;
    size->Direction = Autoplay::Reverse;
    // The reverse therefore starts at ToValue, (50, 20), and ends at FromValue, (10, 10).
    size->ResetWhenPlay = true;
    o->SetActive(true);
    Step(0.51f);
    EXPECT_EQ(static_cast<RectTransform*>(o->GetTransform())->SizeDelta(), (Vector2{10, 10}));
    // Writes the value immediately; no time has to pass.
    size->ResetToToValue();
    EXPECT_EQ(static_cast<RectTransform*>(o->GetTransform())->SizeDelta(), (Vector2{50, 20}));
}

TEST(TweenHelperTest, ValueTweensAreLinearAndEnumFlagsTestEveryBit) {
    Engine engine{EngineOptions{.simulatedClock = true}};
    TweenEngine tweens;
    Vector3 euler;
    // The start is a rotation and the end an Euler vector: half a second on the way from 30 to 90
    // gives 60.
    TweenHelper::AddTweener(Rotation{30}, Vector3{0, 0, 90}, 1, [&](Vector3 e) { euler = e; });
    float f = 0;
    Tween ft = TweenHelper::AddTweener(0.0f, 8.0f, 1, [&](float v) { f = v; });
    tweens.Update(0.25f);
    tweens.Update(0.25f);
    EXPECT_NEAR(euler.z, 60, 1e-3f);
    EXPECT_NEAR(f, 4, 1e-3f);
    // A flat curve (0 everywhere) holds the start value.
    auto flat = std::make_shared<AnimationCurve>(std::vector<Keyframe>{{0, 0, 0, 0}, {1, 0, 0, 0}});
    // The curve is swapped in while the tween is running and counts from the next update: at 0.75
    // a linear tween would give 6, but the curve's 0 gives the start value.
    TweenHelper::SetEaseOrCurve(ft, false, Ease::Linear, flat);
    tweens.Update(0.25f);
    EXPECT_NEAR(f, 0, 1e-3f);

    // The second argument must be fully contained in the first, so Forward alone fails against
    // both flags, and None, which has no bits, passes.
    EXPECT_TRUE(EnumHelper::HaveOption(Event::Forward | Event::Reverse, Event::Reverse));
    EXPECT_FALSE(EnumHelper::HaveOption(Event::Forward, Event::Forward | Event::Reverse));
    EXPECT_TRUE(EnumHelper::HaveOption(ActiveTarget::DeactiveOnFinishForward, ActiveTarget::None));
}

}  // namespace

// Pressable controls grow while pressed and return to their resting scale, only when interactable.
#include "game/ui/pressable_controls.h"

#include <gtest/gtest.h>

#include "engine/anim/tween_engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "tests/ui/ui_fixture.h"

namespace {

using namespace engine;
using UISystem::ButtonEffect;
using UISystem::SliderEffect;
using UISystem::ToggleEffect;
using zorvat::testing::UiFixture;

class PressableControlsTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine.AddSubsystem(std::make_unique<TweenEngine>());
    }
    // A control of class T with an image to press, at the canvas centre.
    template <class T>
    T* Make(float restingScale = 1) {
        Image* image = UiFactory::CreateImage("Control", Root(), {0, 0}, {300, 100});
        image->GetTransform()->SetLocalScale({restingScale, restingScale, 1});
        T* control = image->GetGameObject()->AddComponent<T>();
        control->SetTargetGraphic(image);
        return control;
    }
    static float ScaleOf(const Component* c) { return c->GetTransform()->LocalScale().x; }
    void Seconds(float s) { Frame(static_cast<int>(s * 120 + 0.5f)); }
};

TEST_F(PressableControlsTest, APressGrowsToATenthMoreAndTheReleaseReturnsToTheRestingScale) {
    auto* button = Make<ButtonEffect>(2);
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    Down({960, 540});
    Seconds(0.2f);
    EXPECT_NEAR(ScaleOf(button), 2.2f, 1e-4f);
    EXPECT_EQ(button->CurrentState(), Selectable::State::Pressed);  // the standard handling ran
    Up({960, 540});
    Seconds(0.2f);
    EXPECT_NEAR(ScaleOf(button), 2, 1e-4f);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PressableControlsTest, AQuickTapShrinksFromTheSizeReachedAndEndsAtRest) {
    auto* toggle = Make<ToggleEffect>();
    Down({960, 540});
    Seconds(0.05f);
    const float reached = ScaleOf(toggle);
    EXPECT_GT(reached, 1);
    EXPECT_LT(reached, 1.1f);
    Up({960, 540});
    EXPECT_LE(ScaleOf(toggle), reached + 1e-5f);  // shrinking from there, never jumping to 1.1
    Seconds(0.2f);
    EXPECT_NEAR(ScaleOf(toggle), 1, 1e-5f);
    EXPECT_TRUE(toggle->IsOn());
    // A second press right away grows from where the release stands.
    Down({960, 540});
    Up({960, 540});
    Seconds(0.3f);
    EXPECT_NEAR(ScaleOf(toggle), 1, 1e-5f);
}

TEST_F(PressableControlsTest, ANonInteractableControlKeepsItsSizeButStillHandlesThePointer) {
    auto* slider = Make<SliderEffect>();
    slider->SetInteractable(false);
    Down({960, 540});
    Seconds(0.2f);
    EXPECT_EQ(ScaleOf(slider), 1);
    Up({960, 540});
    Seconds(0.2f);
    EXPECT_EQ(ScaleOf(slider), 1);
    // Interactable again, a press grows it.
    slider->SetInteractable(true);
    Down({960, 540});
    Seconds(0.2f);
    EXPECT_NEAR(ScaleOf(slider), 1.1f, 1e-4f);
    Up({960, 540});
}

}  // namespace

// The scroll view on the simulated clock: inertia, elasticity, clamping, and its position.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/scroll_rect.h"
#include "tests/ui/ui_fixture.h"

namespace {

using namespace engine;
using zorvat::testing::UiFixture;

class ScrollTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // A 600×600 frame whose viewport is 576 tall (12 of margin each side); content 3000 tall.
        scroll = UiFactory::CreateScrollView("Scroll", Root(), {0, 0}, {600, 600}, {576, 3000});
        scroll->SetHorizontal(false);
        canvas->UpdateLayout();
    }
    float Y() const { return scroll->Content()->AnchoredPosition().y; }
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollTest, InertiaCarriesTheContentOnAndDeceleratesByTheRatePerSecond) {
    scroll->SetVelocity({0, 1000});
    EXPECT_EQ(scroll->Velocity().y, 1000);
    Frame(120);  // one second at 1/120 s
    // Each second keeps the deceleration rate's share of the speed.
    EXPECT_NEAR(scroll->Velocity().y, 1000 * scroll->DecelerationRate(), 1);
    // The distance is the integral of v0·rate^t over the second, give or take a step.
    const float expected = 1000 * (scroll->DecelerationRate() - 1) / std::log(scroll->DecelerationRate());
    EXPECT_NEAR(Y(), expected, 5);
    Frame(600);
    EXPECT_EQ(scroll->Velocity().y, 0);  // it comes to rest
    const float rest = Y();
    Frame(10);
    EXPECT_EQ(Y(), rest);

    scroll->SetInertia(false);
    scroll->SetVelocity({0, 500});
    Frame();
    EXPECT_EQ(scroll->Velocity().y, 0);
    EXPECT_EQ(Y(), rest);
}

TEST_F(ScrollTest, PulledPastAnEdgeTheContentStretchesLessAndSpringsBackWithoutOvershoot) {
    // Drag the content down past its top edge by 300 canvas units.
    const Vector2 at{960, 540};
    Down(at);
    Move(at + Vector2{0, -30});
    Move(at + Vector2{0, -330});
    EXPECT_LT(Y(), 0);
    EXPECT_GT(Y(), -300);  // rubber band: less than the finger moved
    const float pulled = Y();
    Up(at + Vector2{0, -330});
    Frame(12);  // 0.1 s, the elasticity
    EXPECT_GT(Y(), pulled * 0.6f);
    float previous = Y();
    for (int i = 0; i < 120; ++i) {
        Frame();
        EXPECT_GE(Y(), previous - 1e-4f);  // always towards the edge
        EXPECT_LE(Y(), 0);                 // never past it
        previous = Y();
    }
    EXPECT_NEAR(Y(), 0, 0.5f);
    EXPECT_EQ(scroll->Velocity().y, 0);
}

TEST_F(ScrollTest, ClampedContentStopsAtItsEdges) {
    scroll->SetMovement(ScrollRect::MovementType::Clamped);
    scroll->SetVelocity({0, -800});  // towards the top edge, where it already is
    Frame(30);
    EXPECT_NEAR(Y(), 0, 1e-3f);
    scroll->SetVelocity({0, 1e6f});
    Frame(30);
    EXPECT_NEAR(Y(), 3000 - 576, 1e-2f);  // the bottom edge
}

TEST_F(ScrollTest, TheNormalisedPositionIsReadWrittenAndReported) {
    std::vector<Vector2> reported;
    scroll->onValueChanged.Add([&](Vector2 v) { reported.push_back(v); });
    Frame();
    EXPECT_TRUE(reported.empty());                          // nothing moved
    EXPECT_NEAR(scroll->NormalizedPosition().y, 1, 1e-5f);  // at the top
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(Y(), (3000 - 576) * 0.75f, 1e-2f);
    Frame();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NEAR(reported[0].y, 0.25f, 1e-5f);
    // A quick flick leaves a velocity behind when the finger lifts.
    const Vector2 at{960, 540};
    Down(at);
    for (int i = 1; i <= 6; ++i) Move(at + Vector2{0, 30.0f * static_cast<float>(i)});
    Up(at + Vector2{0, 180});
    EXPECT_GT(scroll->Velocity().y, 100);
    const float released = Y();
    Frame(10);
    EXPECT_GT(Y(), released);
}

}  // namespace

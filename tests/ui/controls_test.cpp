// The controls' events: sliders, toggles and groups, and keyboard and pad navigation.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "tests/ui/ui_fixture.h"

namespace {

using namespace engine;
using zorvat::testing::UiFixture;

class ControlsTest : public UiFixture {};

TEST_F(ControlsTest, ASliderFollowsTheFingerAlongItsTrackAndReportsOnlyChanges) {
    Slider* s = UiFactory::CreateSlider("Slider", Root(), {0, 0}, {1000, 40});
    std::vector<float> values;
    s->onValueChanged.Add([&](float v) { values.push_back(v); });
    canvas->UpdateLayout();
    Down({960 - 250, 540});  // a quarter along the track
    EXPECT_NEAR(s->Value(), 0.25f, 1e-4f);
    Move({960 + 1000, 540});  // past the end: clamped
    EXPECT_FLOAT_EQ(s->Value(), 1);
    Move({960 + 1200, 540});
    Up({960 + 1200, 540});
    EXPECT_EQ(values.size(), 2u);  // the second move changed nothing
    // The fill and the handle follow the value.
    EXPECT_FLOAT_EQ(s->FillRect()->AnchorMax().x, 1);
    EXPECT_FLOAT_EQ(s->HandleRect()->AnchorMin().x, 1);

    s->SetRange(0, 10);
    s->SetWholeNumbers(true);
    s->SetValue(3.4f);
    EXPECT_FLOAT_EQ(s->Value(), 3);
    s->SetDirection(Slider::Direction::RightToLeft);
    Down({960 - 250, 540});  // a quarter from the left is three quarters of a reversed track
    Up({960 - 250, 540});
    EXPECT_FLOAT_EQ(s->Value(), 8);  // 7.5 rounds to 8
    EXPECT_FLOAT_EQ(s->FillRect()->AnchorMin().x, 0.2f);

    s->SetInteractable(false);
    Tap({960 + 400, 540});
    EXPECT_FLOAT_EQ(s->Value(), 8);
    s->SetValueWithoutNotify(5);
    EXPECT_EQ(values.back(), 8);
}

TEST_F(ControlsTest, TogglesFlipOnClickAndAGroupKeepsOneOn) {
    Toggle* single = UiFactory::CreateToggle("Single", Root(), {0, 300}, {300, 60}, "Single");
    std::vector<bool> changes;
    single->onValueChanged.Add([&](bool on) { changes.push_back(on); });
    canvas->UpdateLayout();
    Tap(CentreOf(single->GetRectTransform()));
    Tap(CentreOf(single->GetRectTransform()));
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_FALSE(single->Checkmark()->Enabled());

    auto* group = GameObject::Create<RectTransform>("Group", Root())->AddComponent<ToggleGroup>();
    Toggle* t[3];
    int offs = 0;
    for (int i = 0; i < 3; ++i) {
        t[i] = UiFactory::CreateToggle("Option", Root(), {-400.0f + 400 * i, 0}, {300, 60}, "Option");
        t[i]->SetGroup(group);
        t[i]->onValueChanged.Add([&](bool on) { offs += !on; });
    }
    t[0]->SetIsOn(true);
    canvas->UpdateLayout();
    Tap(CentreOf(t[2]->GetRectTransform()));
    EXPECT_FALSE(t[0]->IsOn());
    EXPECT_TRUE(t[2]->IsOn());
    EXPECT_EQ(offs, 1);
    Tap(CentreOf(t[2]->GetRectTransform()));  // the one that is on stays on
    EXPECT_TRUE(t[2]->IsOn());
    group->SetAllowSwitchOff(true);
    Tap(CentreOf(t[2]->GetRectTransform()));
    EXPECT_FALSE(t[2]->IsOn() || t[1]->IsOn() || t[0]->IsOn());
}

class NavigationTest : public UiFixture {
protected:
    // A grid of buttons, two rows of three, 400 apart across and 200 down.
    void SetUp() override {
        UiFixture::SetUp();
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 3; ++col) {
                Button* b = UiFactory::CreateButton("B", Root(), {-400.0f + 400 * col, 100.0f - 200 * row},
                                                    {300, 100}, "B");
                b->onClick.Add([this, row, col] { clicked.push_back(row * 3 + col); });
                grid[row][col] = b;
            }
        canvas->UpdateLayout();
    }
    Button* grid[2][3] = {};
    std::vector<int> clicked;
};

TEST_F(NavigationTest, ArrowsAndThePadMoveTheFocusToTheNearestControlAhead) {
    Key(engine::Key::Right);  // nothing focused: the first move focuses the top-left control
    EXPECT_EQ(ui->Selected(), grid[0][0]);
    EXPECT_EQ(grid[0][0]->CurrentState(), Selectable::State::Highlighted);
    Key(engine::Key::Right);
    EXPECT_EQ(ui->Selected(), grid[0][1]);
    Key(engine::Key::Down);
    EXPECT_EQ(ui->Selected(), grid[1][1]);
    Key(engine::Key::Down);  // nothing below: the focus stays
    EXPECT_EQ(ui->Selected(), grid[1][1]);
    input->FeedPadButton(PadButton::DpadLeft, true);
    Frame();
    input->FeedPadButton(PadButton::DpadLeft, false);
    Frame();
    EXPECT_EQ(ui->Selected(), grid[1][0]);
    EXPECT_EQ(grid[1][1]->CurrentState(), Selectable::State::Normal);

    // A disabled control is passed over; a named neighbour wins over the nearest one.
    grid[1][1]->SetInteractable(false);
    Key(engine::Key::Right);
    EXPECT_EQ(ui->Selected(), grid[1][2]);
    grid[1][2]->SetNeighbour(MoveDirection::Up, grid[0][0]);
    Key(engine::Key::Up);
    EXPECT_EQ(ui->Selected(), grid[0][0]);
}

TEST_F(NavigationTest, EnterAndTheSouthButtonPressTheFocusedControl) {
    Key(engine::Key::Return);  // nothing focused: nothing happens
    EXPECT_TRUE(clicked.empty());
    ui->SetSelected(grid[1][2]);
    Key(engine::Key::Return);
    input->FeedPadButton(PadButton::South, true);
    Frame();
    input->FeedPadButton(PadButton::South, false);
    Frame();
    EXPECT_EQ(clicked, (std::vector<int>{5, 5}));
    // A touch elsewhere takes the focus away.
    Tap({100, 100});
    EXPECT_EQ(ui->Selected(), nullptr);
}

TEST_F(NavigationTest, ASliderTakesTheArrowsAlongItsDirectionAndPassesTheOthersOn) {
    Slider* s = UiFactory::CreateSlider("Slider", Root(), {0, -300}, {600, 40});
    s->SetValue(0.5f);
    canvas->UpdateLayout();
    ui->SetSelected(s);
    Key(engine::Key::Right);
    EXPECT_NEAR(s->Value(), 0.6f, 1e-5f);
    Key(engine::Key::Left);
    Key(engine::Key::Left);
    EXPECT_NEAR(s->Value(), 0.4f, 1e-5f);
    EXPECT_EQ(ui->Selected(), s);
    Key(engine::Key::Up);
    EXPECT_EQ(ui->Selected(), grid[1][1]);  // the one straight above
}

}  // namespace

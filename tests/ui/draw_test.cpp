// What the canvas draws: over the world, scaled, with fills, groups, masks, and text laid out
// only when it changes.
#include <gtest/gtest.h>

#include "engine/render/font_cache.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "tests/render/render_fixture.h"

namespace {

using namespace engine;
using zorvat::testing::Near;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlack = Color::Black();

class UiDrawTest : public zorvat::testing::RenderFixture {
protected:
    // 480×270 pixels: a quarter of the reference, so one pixel is four canvas units.
    void SetUp() override {
        Open(480, 270);
        canvas = UiFactory::CreateCanvas("Canvas");
    }
    Color Pixel(int x, int yFromBottom) const {
        const std::uint8_t* p =
            pixels.data() +
            (static_cast<std::size_t>(render->Height() - 1 - yFromBottom) * render->Width() + x) * 4;
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
    }
    Canvas* canvas = nullptr;
};

TEST_F(UiDrawTest, TheCanvasDrawsOverTheWorldAtItsScale) {
    AddSprite("Square", {0, 0, 0}, kGreen, 10);  // fills the view
    UiFactory::CreateImage("Corner", canvas->GetTransform(), {200, 200}, {400, 400}, kRed)
        ->GetRectTransform()
        ->SetAnchors({0, 0}, {0, 0});
    Frame();
    EXPECT_TRUE(Near(Pixel(50, 50), kRed));  // canvas (200, 200) is pixel (50, 50)
    EXPECT_TRUE(Near(Pixel(95, 95), kRed));
    EXPECT_TRUE(Near(Pixel(105, 105), kGreen));  // past the image's 100 pixels
}

TEST_F(UiDrawTest, FillsGroupsAndMasksShapeWhatIsDrawn) {
    Transform* root = canvas->GetTransform();
    Image* bar = UiFactory::CreateImage("Bar", root, {0, 0}, {800, 200}, kRed);
    bar->SetType(Image::Type::Filled);
    bar->SetFillMethod(Image::FillMethod::Horizontal);
    bar->SetFillAmount(0.25f);
    Image* pie = UiFactory::CreateImage("Pie", root, {0, 300}, {200, 200}, kRed);
    pie->SetType(Image::Type::Filled);
    pie->SetFillMethod(Image::FillMethod::Radial360);
    pie->SetFillOrigin(2);  // from the top, clockwise: a quarter is the upper-right quadrant
    pie->SetFillAmount(0.25f);
    Image* faded = UiFactory::CreateImage("Faded", root, {0, -300}, {200, 200}, Color::White());
    faded->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    // A mask that cuts its child in half.
    RectTransform* mask = UiFactory::CreateRect("Mask", root, {-700, 0}, {200, 200});
    mask->GetGameObject()->AddComponent<RectMask>();
    UiFactory::CreateImage("Masked", mask, {100, 0}, {200, 200}, kGreen);
    Frame();
    // Canvas centre (960, 540) is pixel (240, 135).
    EXPECT_TRUE(Near(Pixel(240 - 90, 135), kRed));  // the first quarter of the bar
    EXPECT_TRUE(Near(Pixel(240 - 30, 135), kBlack));
    EXPECT_TRUE(Near(Pixel(240 + 12, 135 + 75 + 12), kRed));  // upper right of the pie
    EXPECT_TRUE(Near(Pixel(240 - 12, 135 + 75 + 12), kBlack));
    EXPECT_TRUE(Near(Pixel(240 + 12, 135 + 75 - 12), kBlack));
    EXPECT_TRUE(Near(Pixel(240, 135 - 75), {0.5f, 0.5f, 0.5f, 1}, 0.05f));
    EXPECT_TRUE(Near(Pixel(240 - 175 + 10, 135), kGreen));  // inside the mask
    EXPECT_TRUE(Near(Pixel(240 - 175 + 40, 135), kBlack));  // the masked image's other half
}

TEST_F(UiDrawTest, TextIsLaidOutOnlyWhenItsTextSizeOrRectangleChange) {
    Text* text = UiFactory::CreateText("Label", canvas->GetTransform(), {0, 0}, {600, 100}, "Score 10", 40);
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(text->LayoutCount(), 1);
    text->SetText("Score 10");
    text->SetColor(kRed);
    Frame();
    EXPECT_EQ(text->LayoutCount(), 1);  // same text, a new colour: no layout
    text->SetText("Score 11");
    Frame();
    EXPECT_EQ(text->LayoutCount(), 2);
    text->GetRectTransform()->SetSizeDelta({700, 100});
    Frame();
    EXPECT_EQ(text->LayoutCount(), 3);
    text->GetRectTransform()->SetAnchoredPosition({50, 0});  // moving needs no layout
    Frame();
    EXPECT_EQ(text->LayoutCount(), 3);
}

TEST_F(UiDrawTest, TextWrapsAtTheWidthAndBestFitShrinksToTheBox) {
    auto fonts = FontCache::Open();
    ASSERT_TRUE(fonts);
    RectTransform* rect = UiFactory::CreateRect("Label", canvas->GetTransform(), {0, 0}, {300, 400});
    auto* text = rect->GetGameObject()->AddComponent<Text>();
    text->SetText("one two three four five six");
    text->SetFontSize(40);
    canvas->UpdateLayout();
    text->EnsureLayout(fonts.get(), 1, *rect);
    EXPECT_GT(text->LineCount(), 1);
    EXPECT_LE(text->TextSize().x, 300);
    // A word longer than the line is broken inside.
    text->SetText("Supercalifragilisticexpialidocious");
    text->EnsureLayout(fonts.get(), 1, *rect);
    EXPECT_GT(text->LineCount(), 1);
    EXPECT_LE(text->TextSize().x, 300);

    text->SetWrap(false);
    text->SetBestFit(true, 8, 80);
    text->EnsureLayout(fonts.get(), 1, *rect);
    EXPECT_EQ(text->LineCount(), 1);
    EXPECT_LT(text->AppliedFontSize(), 40);
    EXPECT_LE(text->TextSize().x, 300.5f);
}

}  // namespace

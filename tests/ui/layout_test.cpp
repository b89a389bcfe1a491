// Layout of rectangles on canvases of several sizes and aspects, and the safe area.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/safe_area.h"
#include "tests/ui/ui_fixture.h"

namespace {

using namespace engine;
using zorvat::testing::UiFixture;

// Canvas-space bounds of an element after the last layout.
Rect Bounds(const RectTransform* r) {
    const Placement& m = r->CanvasPlacement();
    return {m.Apply(r->GetRect().min), m.Apply(r->GetRect().max)};
}

void ExpectRect(const Rect& r, Vector2 min, Vector2 max, float tolerance = 0.01f) {
    EXPECT_NEAR(r.min.x, min.x, tolerance);
    EXPECT_NEAR(r.min.y, min.y, tolerance);
    EXPECT_NEAR(r.max.x, max.x, tolerance);
    EXPECT_NEAR(r.max.y, max.y, tolerance);
}

class LayoutTest : public UiFixture {};

TEST_F(LayoutTest, CanvasScalesFromTheReferenceByWidthHeightOrTheirBlend) {
    struct Case {
        int width, height;
        float match, scale;
    } cases[] = {
        {1920, 1080, 0.5f, 1},
        {1280, 720, 0.5f, 2.0f / 3},
        {3840, 2160, 0, 2},
        {2400, 1080, 0, 1.25f},                // wide phone, matching the width
        {2400, 1080, 1, 1},                    // ... or the height
        {2400, 1080, 0.5f, std::sqrt(1.25f)},  // the geometric mean of the two
        {1024, 768, 1, 768.0f / 1080},
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        canvas->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-5f)
            << c.width << "x" << c.height << " match " << c.match;
        EXPECT_NEAR(canvas->Size().x, static_cast<float>(c.width) / c.scale, 0.01f);
        EXPECT_NEAR(canvas->Size().y, static_cast<float>(c.height) / c.scale, 0.01f);
    }
}

TEST_F(LayoutTest, AnchorsPivotAndOffsetsPlaceRectanglesAtEverySize) {
    // A badge in the top-right corner, a bar stretched along the bottom with margins, and a
    // centred panel whose child is stretched inside it with insets.
    RectTransform* badge = UiFactory::CreateRect("Badge", Root(), {-20, -30}, {200, 100});
    badge->SetAnchors({1, 1}, {1, 1});
    badge->SetPivot({1, 1});
    RectTransform* bar = UiFactory::CreateRect("Bar", Root(), {}, {});
    bar->SetAnchors({0, 0}, {1, 0});
    bar->SetPivot({0.5f, 0});
    bar->SetOffsetMin({40, 10});
    bar->SetOffsetMax({-40, 90});
    RectTransform* panel = UiFactory::CreateRect("Panel", Root(), {100, 0}, {600, 400});
    RectTransform* inner = UiFactory::CreateRect("Inner", panel, {}, {});
    inner->Stretch();
    inner->SetOffsetMin({10, 20});
    inner->SetOffsetMax({-30, -40});

    for (auto [w, h] : {std::pair{1920, 1080}, {1280, 720}, {2400, 1080}, {1080, 1080}, {800, 1280}}) {
        Screen::SetSize(w, h);
        canvas->UpdateLayout();
        const Vector2 size = canvas->Size();
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        ExpectRect(Bounds(badge), {size.x - 220, size.y - 130}, {size.x - 20, size.y - 30});
        ExpectRect(Bounds(bar), {40, 10}, {size.x - 40, 90});
        ExpectRect(Bounds(panel), {size.x / 2 - 200, size.y / 2 - 200}, {size.x / 2 + 400, size.y / 2 + 200});
        ExpectRect(Bounds(inner), {size.x / 2 - 190, size.y / 2 - 180}, {size.x / 2 + 370, size.y / 2 + 160});
        EXPECT_NEAR(bar->SizeDelta().x, -80, 1e-4f);  // offsets are kept apart from the anchors
    }
}

TEST_F(LayoutTest, ScaleAndRotationActAboutThePivotAndPassToChildren) {
    RectTransform* parent = UiFactory::CreateRect("Parent", Root(), {0, 0}, {200, 100});
    parent->SetPivot({0, 0});
    parent->SetLocalScale({2, 2, 1});
    RectTransform* child = UiFactory::CreateRect("Child", parent, {}, {20, 10});
    child->SetAnchors({1, 1}, {1, 1});
    canvas->UpdateLayout();
    // The parent's corner stays at the centre of the canvas; everything else doubles.
    ExpectRect(Bounds(parent), {960, 540}, {1360, 740});
    ExpectRect(Bounds(child), {1340, 730}, {1380, 750});

    parent->SetLocalScale({1, 1, 1});
    parent->SetLocalRotation(90);
    canvas->UpdateLayout();
    const Vector2 c = CentreOf(child);  // (200, 100) from the pivot, turned a quarter
    EXPECT_NEAR(c.x, 960 - 100, 1e-3f);
    EXPECT_NEAR(c.y, 540 + 200, 1e-3f);
    // Hit tests follow the turn.
    EXPECT_TRUE(parent->ContainsCanvasPoint({960 - 50, 540 + 150}));
    EXPECT_FALSE(parent->ContainsCanvasPoint({960 + 150, 540 + 50}));
}

TEST_F(LayoutTest, TheSafeAreaGivesAnchorsThatKeepAPanelClearOfTheInsets) {
    Screen::SetSize(2400, 1080);
    SafeArea::SetInsets(88, 20, 44, 30);
    const Rect safe = SafeArea::Get();
    ExpectRect(safe, {88, 20}, {2356, 1050});
    const Rect anchors = SafeArea::Anchors();
    RectTransform* panel = UiFactory::CreateRect("Safe Panel", Root(), {}, {});
    panel->SetAnchors(anchors.min, anchors.max);
    panel->SetSizeDelta({});
    for (float match : {0.0f, 0.5f, 1.0f}) {
        canvas->SetMatchWidthOrHeight(match);
        canvas->UpdateLayout();
        const Rect r = Bounds(panel);
        const float s = canvas->ScaleFactor();
        ExpectRect({r.min * s, r.max * s}, safe.min, safe.max, 0.05f);
    }
    // Insets larger than the screen leave an empty area, never a negative one.
    SafeArea::SetInsets(2000, 0, 2000, 0);
    EXPECT_GE(SafeArea::Get().Size().x, 0);
    SafeArea::SetInsets(0, 0, 0, 0);
    ExpectRect(SafeArea::Anchors(), {0, 0}, {1, 1});
}

}  // namespace

// The accessibility settings reach every hazard that shakes or flashes, and the colour-blind
// palette replaces every season's colours.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/transform.h"
#include "game/charts/note_effect_data.h"
#include "game/charts/note_shape_data.h"
#include "game/hazards/note_lazer_gameplay.h"
#include "game/hazards/note_shake_screen_gameplay.h"
#include "game/prefs/accessibility_pref.h"
#include "hazard_fixture.h"

namespace {

using namespace ZorvatGameplay;
using engine::Color;
using engine::Vector3;

class ComfortSettingsTest : public zorvat::testing::HazardTest {
protected:
    // The settings are global and outlive the test, so full intensity and the normal palette are
    // put back for the tests that follow. A destructor does this even when an ASSERT leaves the
    // test early.
    ~ComfortSettingsTest() override {
        AccessibilityPref::ShakeIntensity(1);
        AccessibilityPref::FlashIntensity(1);
        AccessibilityPref::ColorBlindPalette(false);
    }
    // How far the camera stands from rest `t` seconds into a half-second shake.
    Vector3 ShakeAt(float intensity, float t) {
        // Set before the hazard is made, so it holds whether the hazard reads it when prepared or
        // while playing.
        AccessibilityPref::ShakeIntensity(intensity);
        NoteShakeScreenData record(3.0f);
        record.ShakeTime = 0.5f;
        NoteBaseGameplay* shake = Make(record);
        shake->Goto(t);
        // Subtracting the rest position leaves the shake alone. It has to be read before the
        // hazard is destroyed.
        const Vector3 offset =
            engine::Camera::Main()->GetTransform()->LocalPosition() - NoteShakeScreenGameplay::kCameraRest;
        DestroyImmediate(shake->GetGameObject());
        return offset;
    }
    // How far the beam's colour stands from the attack colour at `t` seconds into its window.
    Color FlashAt(float intensity, float t) {
        AccessibilityPref::FlashIntensity(intensity);
        NoteLazerData record;
        record.NoteID = NoteID::Lazer;
        record.Timestamp = 2;
        record.WarningDuration = 1;
        record.ShowDuration = 0.5f;
        record.LifeDuration = 1;
        record.HideDuration = 0.5f;
        auto* beam = static_cast<NoteLazerGameplay*>(Make(record));
        beam->Goto(t);
        // Whatever is left after taking the attack colour away comes from the flash, so the result
        // can be compared across intensities. The strike runs from 1 s, fully open at 1.5, with
        // the hide from 2.5 to 3.
        const Color c = beam->CollisionRender->GetColor() - colors.ColorAttack;
        DestroyImmediate(beam->GetGameObject());
        return c;
    }
};

TEST_F(ComfortSettingsTest, ShakesAndFlashesScaleWithTheirIntensityAndVanishAtNone) {
    // One time early in the half-second shake and one half-way through it.
    for (const float t : {0.0625f, 0.25f}) {
        const Vector3 full = ShakeAt(1, t);
        // Without this the comparison with half the offset would also hold for a camera that never
        // moves.
        ASSERT_GT(engine::math::Distance(full, {}), 1e-3f) << "the shake moves the camera at " << t;
        const Vector3 half = ShakeAt(0.5f, t);
        EXPECT_NEAR(half.x, full.x / 2, 1e-4f) << t;
        EXPECT_NEAR(half.y, full.y / 2, 1e-4f) << t;
        // An exact comparison: at intensity 0 the camera must stand at its rest position, not
        // merely close to it.
        EXPECT_EQ(ShakeAt(0, t), Vector3{}) << "the camera keeps still at " << t;
    }
    // Just after the strike starts, and half-way through the hide flash.
    for (const float t : {1 + 1.0f / 256, 1 + 0.5f + 1 + 0.05f}) {
        const Color full = FlashAt(1, t);
        ASSERT_GT(full.r + full.g + full.b, 0.05f) << "the beam flashes white at " << t;
        const Color half = FlashAt(0.5f, t);
        EXPECT_NEAR(half.r, full.r / 2, 1e-4f) << t;
        EXPECT_NEAR(half.g, full.g / 2, 1e-4f) << t;
        EXPECT_NEAR(half.b, full.b / 2, 1e-4f) << t;
        const Color none = FlashAt(0, t);
        EXPECT_NEAR(none.r + none.g + none.b + none.a, 0, 1e-5f) << "no flash at " << t;
    }
}

TEST_F(ComfortSettingsTest, TheColourBlindPaletteWinsOverEverySeasonAndKeepsItsPicture) {
    AccessibilityPref::ColorBlindPalette(true);
    const GameplayColor* asset = GameplayColor::Instance();
    ASSERT_EQ(asset->ColorBlindColors.size(), asset->SeasonColors.size());
    // The first entry stands for all of them. The loop below compares every season with it, so the
    // palette's five hazard colours must be the same in each entry.
    const SeasonColor& palette = asset->ColorBlindColors.front();
    // Weights red, green and blue by how bright they look to the eye (the Rec. 709 luminance
    // weights, which add up to 1).
    auto lightness = [](Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
    EXPECT_GT(lightness(palette.ColorAttack) - lightness(palette.ColorWarningNoTrans), 0.2f)
        << "warning and strike differ in lightness, not only in hue";
    for (const SeasonColor& season : asset->SeasonColors) {
        const SeasonColor* shown = GameplayColor::GetColor(season.SeasonID);
        ASSERT_NE(shown, nullptr);
        // The palette replaces the hazard colours only; each season keeps its own background.
        EXPECT_EQ(shown->Background, season.Background);
        // Pointers to members let one loop check the same five fields in both structures.
        for (const auto member :
             {&SeasonColor::ColorWarningTrans, &SeasonColor::ColorWarningNoTrans,
              &SeasonColor::ColorAttackTrans1, &SeasonColor::ColorAttackTrans2, &SeasonColor::ColorAttack}) {
            EXPECT_EQ(shown->*member, palette.*member) << static_cast<int>(season.SeasonID);
            // Also different from the season's own colour, so the match above cannot come from a
            // season that already had the palette's colours.
            EXPECT_NE(shown->*member, season.*member) << static_cast<int>(season.SeasonID);
        }
    }
    AccessibilityPref::ColorBlindPalette(false);
    // Switching the palette off takes effect at the next lookup. This relies on Summer being the
    // second entry of SeasonColors.
    EXPECT_EQ(GameplayColor::GetColor(SeasonID::Summer)->ColorAttack, asset->SeasonColors[1].ColorAttack);
}

}  // namespace

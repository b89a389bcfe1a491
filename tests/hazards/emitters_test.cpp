// The four emitters on their real templates: the seek property while pieces are in flight, the
// Part's examples, and pieces pooled per hazard when it is prepared.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "game/hazards/note_circle_bullet_gameplay.h"
#include "game/hazards/note_explosion_gameplay.h"
#include "game/hazards/note_rain_square_gameplay.h"
#include "game/hazards/note_square_fall_gameplay.h"
#include "hazard_fixture.h"

namespace {

using namespace ZorvatGameplay;
using engine::Vector3;

// The emitters' own base record. It may share its name with a helper of another test because both
// sit in unnamed namespaces.
template <class D>
std::unique_ptr<D> Placed(NoteID id, float timestamp) {
    auto r = std::make_unique<D>();
    r->NoteID = id;
    r->Timestamp = timestamp;
    r->PositionX = -1.5f;
    r->PositionY = 1;
    r->Scale = 0.75f;
    r->Rotation = 20;
    return r;
}

// Opens at 2 - 0.5 = 1.5 s. From the opening, bullet k leaves at 0.5 + 0.125 * (k + 1), so the six
// go between 0.625 and 1.25, and the last vanishes after its 0.75 s flight at 2.0.
std::unique_ptr<NoteCircleBulletData> Ring(bool spinOn, MoveType type) {
    auto r = Placed<NoteCircleBulletData>(NoteID::CircleBullet, 2);
    r->BulletCount = 6;
    r->BulletSpace = 1.25f;
    r->RotateDuration = 0.5f;
    r->RotateSpeed = 18;
    r->RotateWhenMove = spinOn;
    r->DelayMove = 0.125f;
    r->MoveDuration = 0.75f;
    r->MoveSpeed = 3;
    r->MoveType = type;
    r->Amplitude = 0.4f;
    r->Frequency = 1.5f;
    return r;
}

// Opens 0.75 s before the Timestamp. Counted from there, core and bullets start at 0.5, the core
// is gone at 0.75, the bullets at 0.5 + 0.75 = 1.25, and the window closes at 1.5.
std::unique_ptr<NoteExplosionData> Burst(bool fromSide, MoveType type) {
    auto r = Placed<NoteExplosionData>(NoteID::Explosion, 2);
    r->ShowFromSide = fromSide;
    // The random side goes together with entering from a side, so the two variants are fixed
    // position and random side.
    r->RandomSide = fromSide;
    r->WarningDuration = 0.5f;
    r->ShowDuration = 0.25f;
    r->BulletCount = 5;
    r->MoveDuration = 0.75f;
    r->MoveType = type;
    r->MoveSpeed = 4;
    r->Amplitude = 0.3f;
    r->Frequency = 2;
    return r;
}

// Both the fixed values and the from-to ranges are filled in, and the random flags decide which of
// them count. The longest life is 1.25 s when random and 1 s when fixed.
std::unique_ptr<NoteRainSquareData> Rain(bool random) {
    auto r = Placed<NoteRainSquareData>(NoteID::RainSquare, 1);
    r->Side = random ? Side::Top : Side::Left;
    r->BulletCount = 12;
    r->RandomBulletSpeed = random;
    r->BulletSpeedFrom = 2;
    r->BulletSpeedTo = 5;
    r->BulletSpeed = 3;
    r->RandomBulletLifeTime = random;
    r->BulletLifeTimeFrom = 0.5f;
    r->BulletLifeTimeTo = 1.25f;
    r->BulletLifeTime = 1;
    r->RandomScale = random;
    r->RandomScaleFrom = 0.3f;
    r->RandomScaleTo = 0.6f;
    r->RandomRotation = random;
    r->RandomRotationFrom = -20;
    r->RandomRotationTo = 20;
    return r;
}

// Opens fall seconds before the Timestamp. The window runs 0.7 s past LifeEffect: with a fall of
// 0.75 and a life of 0.5 it is 0.75 + 0.5 + 0.7 = 1.95 s long.
std::unique_ptr<NoteSquareFallData> Fall(float timestamp, float fall, float life) {
    auto r = Placed<NoteSquareFallData>(NoteID::SquareFall, timestamp);
    r->FallDuration = fall;
    r->LifeEffect = life;
    return r;
}

class EmittersTest : public zorvat::testing::HazardTest {};

TEST_F(EmittersTest, ASoughtEmitterShowsWhatPlayingForwardOrBackwardToThatTimeShows) {
    unsigned seed = 11;
    for (bool spin : {false, true})
        for (MoveType type : {MoveType::None, MoveType::Both}) {
            auto ring = Ring(spin, type);
            std::vector<float> edges{0.25f, 0.5f}, launches;
            // Each launch is an edge of its own, since one more bullet starts to move there while
            // the others fly or wait.
            for (int k = 0; k < ring->BulletCount; ++k)
                launches.push_back(0.5f + 0.125f * static_cast<float>(k + 1));
            edges.insert(edges.end(), launches.begin(), launches.end());
            edges.push_back(0.5f + 0.125f * 6 + 0.75f);
            std::vector<float> times = TimesAround(edges, 0.5f + 0.75f + 0.75f, seed++);
            // A wave that starts off the ring jumps at the launch: exactly there, arrived at
            // forward or backward, the bullet is on either side of the jump.
            if (type != MoveType::None)
                for (float launch : launches) std::erase(times, launch);
            ExpectSeekProperty(*ring, times, "circle of bullets");
        }
    for (bool side : {false, true})
        for (MoveType type : {MoveType::SinGraph, MoveType::CosGraph}) {
            // The two wave shapes are tried with and without a side, as the path of a bullet
            // depends on both.
            auto burst = Burst(side, type);
            ExpectSeekProperty(*burst, TimesAround({0.25f, 0.5f, 0.55f, 0.75f, 1, 1.25f, 1.5f}, 1.5f, seed++),
                               "explosion");
        }
    for (bool random : {false, true}) {
        auto rain = Rain(random);
        // The last time is the longest random life. The fixed rain is over after 1 s, so its times
        // also cover the state after its end.
        ExpectSeekProperty(*rain, TimesAround({0.25f, 0.5f, 1, 1.25f}, 1.25f, seed++), "rain");
    }
    auto fall = Fall(2, 0.75f, 0.5f);
    // The square lands at 0.75, and the side columns of the crown follow in two steps, at 0.8 and
    // 0.85. The later edges cover the crown's fall up to the end at 1.95.
    ExpectSeekProperty(*fall, TimesAround({0.5f, 0.75f, 0.8f, 0.85f, 1.2f, 1.25f, 1.75f, 1.95f}, 1.95f, seed),
                       "falling square");
}

TEST_F(EmittersTest, TheCircleOfThePartTurnsAndSendsItsBulletsOutInTurn) {
    for (bool spinOn : {false, true}) {
        auto record = Placed<NoteCircleBulletData>(NoteID::CircleBullet, 30);
        record->PositionX = 0;
        record->PositionY = 0;
        record->Scale = 1;
        record->BulletCount = 8;
        record->BulletSpace = 1.5f;
        record->RotateDuration = 1;
        record->RotateSpeed = 18;
        record->RotateWhenMove = spinOn;
        record->DelayMove = 0.1f;
        record->MoveDuration = 2;
        record->MoveSpeed = 2;
        auto* ring = static_cast<NoteCircleBulletGameplay*>(Make(*record));
        // Opens one RotateDuration before the Timestamp. It closes when the last of the eight
        // bullets is done, at 30 + 8 * 0.1 + 2 = 32.8.
        EXPECT_FLOAT_EQ(ring->StartTimestamp(), 29);
        EXPECT_FLOAT_EQ(ring->NotExistTimestamp(), 32.8f);
        auto at = [&](float song) { ring->Goto(song - 29); };
        auto bullet = [&](int k) { return ring->AttackValidTransform[static_cast<std::size_t>(k)].Get(); };
        ASSERT_EQ(ring->AttackValidTransform.size(), 8u);
        // Half-way through the turn. A RotateSpeed of 18 gives 90 degrees in the one second, so
        // -45 here.
        at(29.5f);
        EXPECT_NEAR(ring->AttackHolder->LocalRotation(), -45, 1e-3f) << "90 degrees a second, clockwise";
        for (int k = 0; k < 8; ++k)
            EXPECT_TRUE(bullet(k)->GetGameObject()->ActiveSelf()) << "waiting in the ring";
        at(30.55f);  // bullets 0 to 3 have left, 4 to 7 wait
        // The turn ended 0.55 s ago at -90. With RotateWhenMove the holder goes on at the same
        // rate to -139.5; otherwise it stays.
        EXPECT_NEAR(ring->AttackHolder->LocalRotation(), spinOn ? -90 - 90 * 0.55f : -90, 1e-2f);
        for (int k = 0; k < 8; ++k) {
            const float a = 45.0f * static_cast<float>(k) * std::numbers::pi_v<float> / 180;
            // Time since the bullet's own launch, times MoveSpeed 2. Bullet 0 has flown 0.45 s, so
            // 0.9 units, and stands 2.4 from the centre. For bullet 7 the time is negative, and
            // the clamp keeps it on the ring at 1.5.
            const float flown = std::max(0.0f, 0.55f - 0.1f * static_cast<float>(k + 1)) * 2;
            // Positions are local to the holder, so the expected angles stay the same whether or
            // not the ring is still turning.
            const Vector3 p = bullet(k)->LocalPosition();
            EXPECT_NEAR(p.x, (1.5f + flown) * std::cos(a), 1e-3f) << k;
            EXPECT_NEAR(p.y, (1.5f + flown) * std::sin(a), 1e-3f) << k;
        }
        // Bullet k vanishes at 30 + 0.1 * (k + 1) + 2, so this time lies between the ends of
        // bullets 6 and 7.
        at(32.75f);
        EXPECT_FALSE(bullet(6)->GetGameObject()->ActiveSelf()) << "bullet 6 vanished at 32.7";
        EXPECT_TRUE(bullet(7)->GetGameObject()->ActiveSelf()) << "the last vanishes at 32.8";
    }
}

TEST_F(EmittersTest, TheExplosionOfThePartWarnsSwellsHarmfulAndBursts) {
    auto record = Placed<NoteExplosionData>(NoteID::Explosion, 10);
    record->Rotation = 0;
    record->WarningDuration = 1;
    record->ShowDuration = 0.5f;
    record->BulletCount = 6;
    record->MoveDuration = 2;
    record->MoveSpeed = 1;
    auto* burst = static_cast<NoteExplosionGameplay*>(Make(*record));
    // 10 - 1 - 0.5 = 8.5, warning and swell before the Timestamp; the end is the Timestamp plus
    // MoveDuration, 12.
    EXPECT_FLOAT_EQ(burst->StartTimestamp(), 8.5f);
    EXPECT_FLOAT_EQ(burst->NotExistTimestamp(), 12);
    auto at = [&](float song) { burst->Goto(song - 8.5f); };
    auto core = [&] { return burst->AttackTransform.Get(); };
    // Half a second into the warning: the core is visible at its record scale 0.75 and has turned
    // 540 * 0.5 = 270 degrees.
    at(9);
    EXPECT_TRUE(core()->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(burst->AttackCollider->Enabled()) << "the warning is harmless";
    EXPECT_NEAR(core()->LocalScale().x, 0.75f, 1e-4f);
    EXPECT_NEAR(core()->LocalRotation(), -270, 1e-2f) << "540 degrees a second";
    for (const auto& b : burst->AttackValidTransform) EXPECT_FALSE(b->GetGameObject()->ActiveSelf());
    // Half-way through the swell, which runs from 9.5 to 10. The collider came on with its start.
    at(9.75f);
    EXPECT_TRUE(burst->AttackCollider->Enabled());
    EXPECT_GT(core()->LocalScale().x, 1);
    for (int i = 0; i < 6; ++i) {
        const auto* b = burst->AttackValidTransform[static_cast<std::size_t>(i)].Get();
        EXPECT_TRUE(b->GetGameObject()->ActiveSelf());
        // Six bullets stand 60 degrees apart. They left at 9.5, so at speed 1 they are 0.25 from
        // the centre, while the core is still swelling.
        const float a = 60.0f * static_cast<float>(i) * std::numbers::pi_v<float> / 180;
        EXPECT_NEAR(b->LocalPosition().x, 0.25f * std::cos(a), 1e-3f) << i;
        EXPECT_NEAR(b->LocalPosition().y, 0.25f * std::sin(a), 1e-3f) << i;
    }
    at(10.1f);
    EXPECT_FALSE(core()->GetGameObject()->ActiveSelf()) << "the core vanishes at Timestamp";
    // The bullets end at 9.5 + 2 = 11.5, half a second before the window closes.
    at(11.6f);
    for (const auto& b : burst->AttackValidTransform) EXPECT_FALSE(b->GetGameObject()->ActiveSelf());
}

TEST_F(EmittersTest, RainSquaresEnterTogetherAndTheWindowOutlastsEveryLife) {
    auto record = Rain(true);
    record->BulletCount = 20;
    record->BulletLifeTimeFrom = 2;
    record->BulletLifeTimeTo = 4;
    // No tilt, so the squares fall straight down and the height alone tells how far they have
    // come.
    record->RandomRotation = false;
    record->Rotation = 0;
    auto* rain = static_cast<NoteRainSquareGameplay*>(Make(*record));
    // The window is as long as BulletLifeTimeTo, not as the longest life drawn, so no square can
    // outlast it.
    EXPECT_FLOAT_EQ(rain->NotExistTimestamp() - rain->StartTimestamp(), 4);
    ASSERT_EQ(rain->AllValidBullets.size(), 20u);
    const float top = ScreenHelper::Size().y;
    // At the top speed of 5 a square has moved 0.005 by now, within the 0.01 allowed below.
    rain->Goto(0.001f);
    int shown = 0;
    for (const auto& square : rain->AllValidBullets) {
        shown += square->GetGameObject()->ActiveSelf();
        EXPECT_NEAR(square->Position().y, top, 0.01f) << "on the top edge";
        EXPECT_EQ(square->GetGameObject()->Name(), "Square") << "named like the template";
    }
    EXPECT_EQ(shown, 20);
    // The slowest square, at speed 2, has come 2 units down, and 1.9 leaves a little room. The
    // shortest life is 2 s, so all are still falling.
    rain->Goto(1);
    for (const auto& square : rain->AllValidBullets)
        EXPECT_LT(square->Position().y, top - 1.9f) << "downward";
    // Two seeks, so the second one crosses the end of the window in a small step, as playing
    // would.
    rain->Goto(3.999f);
    rain->Goto(4);
    for (const auto& square : rain->AllValidBullets) EXPECT_FALSE(square->GetGameObject()->ActiveSelf());
}

TEST_F(EmittersTest, TheFallingSquareOfThePartLandsAndRaisesACrown) {
    auto record = Fall(5, 1, 0.5f);
    auto* fall = static_cast<NoteSquareFallGameplay*>(Make(*record));
    EXPECT_FLOAT_EQ(fall->StartTimestamp(), 4);
    // 5 + 0.5 + 0.7 = 6.2, the window's fixed tail after LifeEffect included.
    EXPECT_FLOAT_EQ(fall->NotExistTimestamp(), 6.2f);
    const float top = ScreenHelper::Size().y;
    auto at = [&](float song) { fall->Goto(song - 4); };
    auto height = [](const engine::Ref<engine::SpriteRenderer>& s) { return s->Size().y; };
    auto shown = [](const engine::Ref<engine::SpriteRenderer>& s) {
        return s->GetGameObject()->ActiveSelf();
    };
    at(4.001f);
    EXPECT_NEAR(fall->SquareTransform->LocalPosition().y, top, 0.01f);
    // The holder of the crown sits on the bottom edge, where the square lands.
    EXPECT_NEAR(fall->AttackHolderTransform->LocalPosition().y, -top, 1e-4f);
    at(4.5f);
    EXPECT_NEAR(fall->SquareTransform->LocalRotation(), -450, 0.01f) << "900 degrees a second";
    EXPECT_FALSE(shown(fall->AttackSprite));
    // Just after the landing at 5: the middle column is up, while the inner pair has yet to
    // follow.
    at(5.03f);
    EXPECT_FALSE(fall->SquareTransform->GetGameObject()->ActiveSelf()) << "landed";
    EXPECT_TRUE(shown(fall->AttackSprite));
    EXPECT_FALSE(shown(fall->AttackLeft1Sprite));
    // Between the two steps of the crown: the inner pair is up and the outer pair is not.
    at(5.08f);
    EXPECT_TRUE(shown(fall->AttackLeft1Sprite) && shown(fall->AttackRight1Sprite));
    EXPECT_FALSE(shown(fall->AttackLeft2Sprite) || shown(fall->AttackRight2Sprite));
    // All five columns have reached full height, lower in the middle and higher towards the
    // outside.
    at(5.9f);
    EXPECT_NEAR(height(fall->AttackSprite), 2, 1e-4f);
    EXPECT_NEAR(height(fall->AttackLeft1Sprite), 2.75f, 1e-4f);
    EXPECT_NEAR(height(fall->AttackRight2Sprite), 3.5f, 1e-4f);
    at(6.21f);
    for (const auto* s : {&fall->AttackLeft2Sprite, &fall->AttackLeft1Sprite, &fall->AttackSprite,
                          &fall->AttackRight1Sprite, &fall->AttackRight2Sprite})
        EXPECT_FALSE(shown(*s)) << "down at the end of the window";
}

// Pieces are made while the hazard is prepared; a rebuild, and playing, make none.
TEST_F(EmittersTest, PiecesArePooledPerHazardWhenItIsPrepared) {
    auto ring = Ring(true, MoveType::None);
    auto* note = static_cast<NoteCircleBulletGameplay*>(Make(*ring));
    EXPECT_EQ(note->AttackPool->CountAll(), 6);
    note->Goto(0);
    note->Play();
    // 200 steps of 0.01 s play the whole 2 s window, so every bullet has been launched and put
    // away before the rebuild.
    for (int i = 0; i < 200; ++i) Step(0.01f);
    note->Prepare();
    EXPECT_EQ(note->AttackPool->CountAll(), 6) << "the rebuild reuses the bullets";
    // The rebuild took all six bullets out again, so none is left idle.
    EXPECT_EQ(note->AttackPool->CountInactive(), 0);
    ring->BulletCount = 9;
    // Called through the base type, which offers the overload that takes a record.
    static_cast<NoteBaseGameplay*>(note)->Prepare(*ring);
    EXPECT_EQ(note->AttackPool->CountAll(), 9) << "a record asking for more grows the pool";
    ring->BulletCount = 2;
    static_cast<NoteBaseGameplay*>(note)->Prepare(*ring);
    // Nine bullets were made and two are in use. The pool keeps the other seven for later, and the
    // list of valid bullets holds only the two.
    EXPECT_EQ(note->AttackPool->CountInactive(), 7);
    EXPECT_EQ(note->AttackValidTransform.size(), 2u);
}

}  // namespace

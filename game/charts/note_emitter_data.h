#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/charts/easing_curve.h"
#include "game/charts/note_base_data.h"
#include "game/charts/note_key_blocks.h"

namespace ZorvatGameplay {

// Records of the emitters of bullets.

/// A charge that bursts into bullets. Kind Explosion.
class NoteExplosionData final : public NoteBaseData {
public:
    bool ShowFromSide = false;                               ///< fly in from a screen edge during the warning
    bool RandomSide = false;                                 ///< edge picked away from the hazard's quadrant
    ZorvatGameplay::Side Side = ZorvatGameplay::Side::Left;  ///< the edge when not random
    float WarningDuration = 0;                               ///< length of the warning
    float ShowDuration = 0;                                  ///< strike phase that ends at Timestamp
    std::int32_t BulletCount = 0;                            ///< bullets of the burst
    float MoveDuration = 0;                                  ///< flight time of the bullets
    ZorvatGameplay::MoveType MoveType = ZorvatGameplay::MoveType::None;  ///< path of the bullets
    float MoveSpeed = 0;                                                 ///< speed of the bullets
    float Amplitude = 0;                                                 ///< size of the wave
    float Frequency = 0;                                                 ///< frequency of the wave

    const char* ClassName() const override { return "NoteExplosionData"; }
    void VisitFields(NoteFieldVisitor& visitor) override;
};

/// A spinning ring of bullets sent out one after another. Kind CircleBullet.
class NoteCircleBulletData final : public NoteBaseData, public NoteMoveKeys {
public:
    std::int32_t BulletCount = 0;  ///< bullets, 360 / count degrees apart
    float BulletSpace = 0;         ///< radius of the ring
    float RotateDuration = 0;      ///< spin before Timestamp
    float RotateSpeed = 0;         ///< spin speed of the ring
    bool RotateWhenMove = false;   ///< the bullets keep turning while they fly
    float DelayMove = 0;           ///< gap between two releases

    const char* ClassName() const override { return "NoteCircleBulletData"; }
    void VisitFields(NoteFieldVisitor& visitor) override;
};

/// Squares sent in from one edge at random places. Kind RainSquare.
class NoteRainSquareData final : public NoteBaseData {
public:
    ZorvatGameplay::Side Side = ZorvatGameplay::Side::Left;  ///< the edge the squares come from
    std::int32_t BulletCount = 0;                            ///< number of squares
    bool RandomBulletSpeed = false;     ///< each square draws its speed between the bounds
    float BulletSpeedFrom = 0;          ///< lower speed bound
    float BulletSpeedTo = 0;            ///< upper speed bound
    float BulletSpeed = 0;              ///< speed when not random
    bool RandomBulletLifeTime = false;  ///< each square draws its flight time between the bounds
    float BulletLifeTimeFrom = 0;       ///< lower flight-time bound
    float BulletLifeTimeTo = 0;         ///< upper flight-time bound
    float BulletLifeTime = 0;           ///< flight time when not random

    const char* ClassName() const override { return "NoteRainSquareData"; }
    void VisitFields(NoteFieldVisitor& visitor) override;
};

/// A square that falls and raises spikes where it lands. Kind SquareFall.
class NoteSquareFallData final : public NoteBaseData {
public:
    float FallDuration = 0;  ///< fall before Timestamp
    float LifeEffect = 0;    ///< how long the spikes stand

    const char* ClassName() const override { return "NoteSquareFallData"; }
    void VisitFields(NoteFieldVisitor& visitor) override;
};

}  // namespace ZorvatGameplay

#pragma once

// The circle and the ring: a disc (or ring) that blinks as a warning, pops up to its scale, stays
// (optionally still growing) and shrinks away. Main sequence: warning, strike, life, hide,
// appended; the strike completes exactly at the record's Timestamp.

#include "engine/core/object.h"
#include "game/charts/note_area_data.h"
#include "game/hazards/note_strike_gameplay.h"
#include "game/run/life_window.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace ZorvatGameplay {

/// What the circle and the ring share; they differ only in their template and in how they end
/// the previous main sequence.
class NoteCircleShapeGameplay : public NoteStrikeGameplay {
public:
    /// The harmless warning disc.
    engine::Ref<engine::Transform> WarningTransform;
    engine::Ref<engine::SpriteRenderer> WarningSprite;
    /// The harmful disc, shown from the strike to the end of the hide.
    engine::Ref<engine::Transform> AttackTransform;
    engine::Ref<engine::SpriteRenderer> AttackSprite;

    void Prepare() override;
    /// Builds MainTween: warning, strike, life, hide.
    void CreateTween();

protected:
    virtual const NoteCircleKeys& Keys() const = 0;
    /// The ring completes its previous main sequence (running its callbacks) before killing it.
    virtual bool CompletesPreviousTween() const = 0;
};

/// A disc that warns and strikes.
class NoteCircleGameplay final : public NoteCircleShapeGameplay {
public:
    const NoteCircleData& Data() const { return DataAs<NoteCircleData>(); }
    float StartTimestamp() const override { return LifeWindowOf(Data()).start; }
    float NotExistTimestamp() const override { return LifeWindowOf(Data()).notExist; }

protected:
    const NoteCircleKeys& Keys() const override { return Data(); }
    bool CompletesPreviousTween() const override { return false; }
};

/// A ring that warns and strikes.
class NoteCircleBorderGameplay final : public NoteCircleShapeGameplay {
public:
    const NoteCircleBorderData& Data() const { return DataAs<NoteCircleBorderData>(); }
    float StartTimestamp() const override { return LifeWindowOf(Data()).start; }
    float NotExistTimestamp() const override { return LifeWindowOf(Data()).notExist; }

protected:
    const NoteCircleKeys& Keys() const override { return Data(); }
    bool CompletesPreviousTween() const override { return true; }
};

}  // namespace ZorvatGameplay

#pragma once

// The five movers: one shape that shows, waits (idle), moves along its rotation with an optional
// wave, and hides. Main sequence: show, idle, move, hide, appended; the move starts exactly at the
// record's Timestamp. Life windows: game/run/life_window.h.

#include <type_traits>

#include "engine/anim/tween.h"
#include "engine/core/object.h"
#include "game/charts/note_shape_data.h"
#include "game/hazards/note_shape_gameplay.h"
#include "game/run/life_window.h"

namespace engine {
class Collider2D;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace ZorvatGameplay {

/// What the movers share; each concrete class says what its record holds and how it behaves.
class NoteMoverGameplay : public NoteShapeGameplay {
public:
    /// The shape: moved, turned, scaled, shown and hidden.
    engine::Ref<engine::Transform> AttackTransform;
    /// The shape's picture, coloured ColorAttack.
    engine::Ref<engine::SpriteRenderer> AttackSprite;
    /// The harmful area: off after Prepare(), on once the shape is dangerous.
    engine::Ref<engine::Collider2D> AttackCollider;

    void Prepare() override;
    /// Builds MainTween: show, idle, move, hide.
    void CreateTween();

protected:
    /// The record's keys as the movers read them.
    struct MoverKeys {
        const NoteShowKeys& show;
        const NoteMoveKeys& move;
        const NoteHideKeys& hide;
        const NoteSpinKeys* spin;  // none for the arrow and the dot
        float idle;
    };
    virtual MoverKeys Keys() const = 0;
    /// The arrow and the dot are harmful while they wait; the others only once they move.
    virtual bool ArmedWhileIdle() const = 0;
    /// The path turns the shape along the wave (the RotateAngle forms).
    virtual bool FacesAlongWave() const = 0;

private:
    engine::Tween RestOnSpot(float duration);
    engine::Tween IdleTween(float idle);
    engine::Tween PathTween(const NoteMoveKeys& move, bool faceAlong);
    engine::Vector3 MoveEnd(const NoteMoveKeys& move) const;
    void ArmCollider() const;
    /// Arms the collider when `tween` starts moving forward (at its completion when it has no
    /// length).
    engine::Tween ArmOnStart(engine::Tween tween);
};

/// A mover playing records of class D: its life window and keys come from its own record.
template <class D>
class NoteMoverKind : public NoteMoverGameplay {
public:
    const D& Data() const { return DataAs<D>(); }
    float StartTimestamp() const override { return LifeWindowOf(Data()).start; }
    float NotExistTimestamp() const override { return LifeWindowOf(Data()).notExist; }

protected:
    MoverKeys Keys() const override {
        const D& d = Data();
        const NoteSpinKeys* spin = nullptr;
        if constexpr (std::is_base_of_v<NoteSpinKeys, D>) spin = &d;
        return {d, d, d, spin, d.IdleDuration};
    }
};

/// An arrow: harmful from its idle on; turns along its wave.
class NoteArrowGameplay final : public NoteMoverKind<NoteArrowData> {
protected:
    bool ArmedWhileIdle() const override { return true; }
    bool FacesAlongWave() const override { return true; }
};

/// A dot: harmful from its idle on; keeps its rotation on a wave.
class NoteDotGameplay final : public NoteMoverKind<NoteDotData> {
protected:
    bool ArmedWhileIdle() const override { return true; }
    bool FacesAlongWave() const override { return false; }
};

/// A square: harmful once it moves; may spin; keeps its rotation on a wave.
class NoteSquareGameplay final : public NoteMoverKind<NoteSquareData> {
protected:
    bool ArmedWhileIdle() const override { return false; }
    bool FacesAlongWave() const override { return false; }
};

/// A squid: harmful once it moves; spins, or turns along its wave when it does not.
class NoteSquidGameplay final : public NoteMoverKind<NoteSquidData> {
protected:
    bool ArmedWhileIdle() const override { return false; }
    bool FacesAlongWave() const override { return !Data().MoveRotate; }
};

/// A triangle: harmful once it moves; spins, or turns along its wave when it does not.
class NoteTriangleGameplay final : public NoteMoverKind<NoteTriangleData> {
protected:
    bool ArmedWhileIdle() const override { return false; }
    bool FacesAlongWave() const override { return !Data().MoveRotate; }
};

}  // namespace ZorvatGameplay

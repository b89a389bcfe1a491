#pragma once

// The four trains: CountFront + CountBack copies of one shape sent one after another along the
// same path, each MoveDelay seconds of travel behind the one ahead. Element k starts at
// k × MoveDelay (one gap later for all when CountFront is 0) and is shown, and harmful, only while
// its own path runs; the first back element blinks between ColorAttack and white. Life window:
// Timestamp to Timestamp + MoveDelay × (CountBack + CountFront) + MoveDuration.

#include <type_traits>

#include "game/charts/note_line_data.h"
#include "game/hazards/note_attack_gameplay.h"
#include "game/run/life_window.h"

namespace ZorvatGameplay {

/// What the trains share; each concrete class says what its record holds and how it turns.
class NoteLineGameplay : public NoteAttackGameplay {
public:
    void Prepare() override;
    /// Builds MainTween: every element's spin, path and blink, joined.
    void CreateTween();

protected:
    /// The record's keys as the trains read them.
    struct LineKeys {
        const NoteTrainKeys& train;
        const NoteMoveKeys& move;
        const NoteSpinKeys* spin;  // none for the arrow and the dot trains
        float moveDelay;
    };
    virtual LineKeys Keys() const = 0;
    /// The path turns the element along the wave (the RotateAngle forms).
    virtual bool FacesAlongWave() const = 0;
};

/// A train playing records of class D.
template <class D>
class NoteLineKind : public NoteLineGameplay {
public:
    const D& Data() const { return DataAs<D>(); }
    float StartTimestamp() const override { return LifeWindowOf(Data()).start; }
    float NotExistTimestamp() const override { return LifeWindowOf(Data()).notExist; }

protected:
    LineKeys Keys() const override {
        const D& d = Data();
        const NoteSpinKeys* spin = nullptr;
        if constexpr (std::is_base_of_v<NoteSpinKeys, D>) spin = &d;
        return {d, d, spin, d.MoveDelay};
    }
};

/// A train of arrows, turned along their wave.
class NoteArrowLineGameplay final : public NoteLineKind<NoteArrowLineData> {
protected:
    bool FacesAlongWave() const override { return true; }
};

/// A train of dots, never turned.
class NoteDotLineGameplay final : public NoteLineKind<NoteDotLineData> {
protected:
    bool FacesAlongWave() const override { return false; }
};

/// A train of squares that may spin; a wave keeps their rotation.
class NoteSquareLineGameplay final : public NoteLineKind<NoteSquareLineData> {
protected:
    bool FacesAlongWave() const override { return false; }
};

/// A train of triangles that spin, or turn along their wave when they do not.
class NoteTriangleLineGameplay final : public NoteLineKind<NoteTriangleLineData> {
protected:
    bool FacesAlongWave() const override { return !Data().MoveRotate; }
};

}  // namespace ZorvatGameplay

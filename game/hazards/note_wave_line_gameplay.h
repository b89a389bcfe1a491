#pragma once

#include "game/charts/note_line_data.h"
#include "game/hazards/note_attack_gameplay.h"
#include "game/run/life_window.h"

namespace ZorvatGameplay {

/// A row of columns along the bottom edge whose heights ripple as a travelling wave: the row rises
/// from below the screen, ripples for LifeDuration, sinks and is hidden before the window closes.
/// Life window: Timestamp to Timestamp + LifeDuration.
///
/// The rise and the sink take 1.5 s each, the sink ending 1.5 s before the window closes. A life
/// shorter than 4.5 s has no room for three such phases: each then takes a third of the life
/// (rise, then sink, then hidden), so the row never jumps and no negative delay reaches the engine.
class NoteWaveLineGameplay final : public NoteAttackGameplay {
public:
    /// Number of columns minus one.
    int CountAttack = 0;

    const NoteWaveLineData& Data() const { return DataAs<NoteWaveLineData>(); }
    float StartTimestamp() const override { return LifeWindowOf(Data()).start; }
    float NotExistTimestamp() const override { return LifeWindowOf(Data()).notExist; }
    void Prepare() override;
    /// Builds MainTween: the rise with every column's ripple, and the sink, joined.
    void CreateTween();

    /// Length of the rise and of the sink for a life of `life` seconds.
    static float PhaseLength(float life);
    /// Columns are this far apart, from the left edge on.
    static constexpr float kColumnSpacing = 1.85f;
};

}  // namespace ZorvatGameplay

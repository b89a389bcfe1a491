#pragma once

#include "game/charts/note_effect_data.h"
#include "game/run/life_window.h"
#include "game/run/note_base_gameplay.h"

namespace ZorvatGameplay {

/// Vibrates the device for VibrateTime × 100 ms when its hold starts playing forward, if the
/// Vibration preference is on; never while the run is played backwards. Life window: Timestamp
/// to Timestamp + VibrateTime.
class NoteVibrateGameplay final : public NoteBaseGameplay {
public:
    const NoteVibrateData& Data() const { return DataAs<NoteVibrateData>(); }
    float StartTimestamp() const override { return LifeWindowOf(Data()).start; }
    float NotExistTimestamp() const override { return LifeWindowOf(Data()).notExist; }
    void Prepare() override;
    /// Builds MainTween: one hold with the vibration as its start action, joined.
    void CreateTween();
};

}  // namespace ZorvatGameplay

#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/charts/note_effect_data.h"
#include "game/run/life_window.h"
#include "game/run/note_base_gameplay.h"

namespace engine {
class Camera;
}

namespace ZorvatGameplay {

/// Shakes the run's camera for ShakeTime, fading out, around its rest position. The path is drawn
/// when the note is built, so a seek into the shake, or a replay of the run, follows the same path.
/// Played backwards (a revive's rewind) it holds the camera still at rest. Life window: Timestamp
/// to Timestamp + ShakeTime.
class NoteShakeScreenGameplay final : public NoteBaseGameplay {
public:
    /// The run's camera; set in Prepare().
    engine::Ref<engine::Camera> CameraShake;

    const NoteShakeScreenData& Data() const { return DataAs<NoteShakeScreenData>(); }
    float StartTimestamp() const override { return LifeWindowOf(Data()).start; }
    float NotExistTimestamp() const override { return LifeWindowOf(Data()).notExist; }
    void Prepare() override;
    /// Builds MainTween: one shake, joined.
    void CreateTween();

    /// Where the run's camera stands when nothing shakes it.
    static constexpr engine::Vector3 kCameraRest{0, 0, -10};

protected:
    /// A shake ended before its completion (its window closed between two updates) leaves the
    /// camera at rest, not where the last step put it.
    void OnDisable() override;

private:
    void PutCameraAtRest() const;
};

}  // namespace ZorvatGameplay

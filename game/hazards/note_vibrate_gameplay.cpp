/*
 * Plays a timed hold whose start action vibrates the device, with Prepare building it and then
 * hiding the note's object.
 */
#include "game/hazards/note_vibrate_gameplay.h"

#include <algorithm>
#include <cstdint>

#include "engine/anim/tweens.h"
#include "engine/core/game_object.h"
#include "engine/services/device.h"
#include "game/prefs/pref_controller.h"
#include "game/tween/dot_helper.h"

namespace ZorvatGameplay {

using TweenSystem::DOTHelper;

void NoteVibrateGameplay::Prepare() {
    NoteBaseGameplay::Prepare();
    CreateTween();
    GetGameObject()->SetActive(false);
}

void NoteVibrateGameplay::CreateTween() {
    Stop();
    MainTween = engine::Tweens::NewSequence();
    const float seconds = Data().VibrateTime;
    // A hundred milliseconds per second of the record, the fraction dropped.
    MainTween.Join(DOTHelper::Active(DOTHelper::AddTweener(std::max(seconds, 0.0f)), [seconds] {
        // The preference is checked when the hold starts, not when it is built, so a change
        // reaches notes already prepared. A VibrateTime of 1.25 passes 125.
        if (PrefController::Vibration()) engine::Device::Vibrate(static_cast<std::int64_t>(seconds * 100));
    }));
    KeepMainTween();
}

}  // namespace ZorvatGameplay

/*
 * Shakes the gameplay camera around a fixed rest position and puts it back there however the shake
 * ends. Prepare fetches the camera before CreateTween, which captures its transform; the end
 * action and OnDisable both go through PutCameraAtRest.
 */
#include "game/hazards/note_shake_screen_gameplay.h"

#include "engine/anim/tweens.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "game/prefs/accessibility_pref.h"
#include "game/run/camera_controller.h"
#include "game/tween/dot_helper.h"

namespace ZorvatGameplay {

using TweenSystem::DOTHelper;

void NoteShakeScreenGameplay::Prepare() {
    NoteBaseGameplay::Prepare();
    CameraShake = CameraController::GetCameraGameplay();
    CreateTween();
    GetGameObject()->SetActive(false);
}

void NoteShakeScreenGameplay::PutCameraAtRest() const {
    if (engine::Camera* camera = CameraShake.Get()) camera->GetTransform()->SetLocalPosition(kCameraRest);
}

void NoteShakeScreenGameplay::CreateTween() {
    Stop();
    MainTween = engine::Tweens::NewSequence();
    const engine::Ref<engine::Transform> camera(CameraShake ? CameraShake->GetTransform() : nullptr);
    // Read at build time, so a changed preference applies from the next build. Zero intensity
    // gives zero strength, and the z strength is 0 so the camera keeps its depth.
    const float intensity = AccessibilityPref::ShakeIntensity();
    const engine::ShakeSettings settings{
        .strength = {intensity, intensity, 0}, .vibrato = 10, .randomness = 90, .fadeOut = true};
    // The start is the constant rest position, not the camera's current one, so a leftover offset
    // can't shift the centre of the shake.
    engine::Tween shake = engine::Tweens::Shake([] { return kCameraRest; },
                                                [camera](engine::Vector3 p) {
                                                    if (engine::Transform* t = camera.Get())
                                                        t->SetLocalPosition(p);
                                                },
                                                Data().ShakeTime, settings);
    shake.OnUpdate([camera, shake] {
        engine::Transform* t = camera.Get();
        if (t && shake.IsBackwards()) t->SetLocalPosition(kCameraRest);
    });
    const engine::Ref<NoteShakeScreenGameplay> self(this);
    MainTween.Join(DOTHelper::Deactive(shake, [self] {
        if (const NoteShakeScreenGameplay* note = self.Get()) note->PutCameraAtRest();
    }));
    KeepMainTween();
}

void NoteShakeScreenGameplay::OnDisable() {
    // Acts only on a shake cut off midway. A note that hasn't started must leave the camera alone,
    // as another note may be shaking it.
    if (MainTween.IsActive() && MainTween.Elapsed() > 0 && !MainTween.IsComplete()) PutCameraAtRest();
}

}  // namespace ZorvatGameplay

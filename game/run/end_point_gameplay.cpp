/*
 * Takes a goal object from its appearance to its end. Each enable places it near a random edge and
 * starts an endless spin and a chain of moves, in which a finished move starts the next. The
 * player's touch sets firstActive, which breaks the chain, and starts a shrink whose completion
 * calls Reached to report the outcome and destroy the object. Disabling or destroying the object
 * kills its tweens, and their callbacks go through Refs that are checked before use.
 */
#include "game/run/end_point_gameplay.h"

#include <string>

#include "engine/anim/tweens.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "game/ads/corvane_bridge.h"
#include "game/ads/statistics_events.h"
#include "game/core/event_system_helper.h"
#include "game/core/screen_helper.h"
#include "game/prefs/pref_controller.h"
#include "game/run/note_controller_gameplay.h"

namespace ZorvatGameplay {

using engine::Tweens;
using engine::Vector3;

Vector3 EndPointGameplay::RandomStartPoint() {
    const engine::Vector2 size = ScreenHelper::Size();
    // The size serves as the distance from the centre to an edge: with a size of 20 by 12, x stays
    // within -15 to 15 and y within -7 to 7, and one of the two sits on its limit.
    const float w = size.x - kEdgeInset, h = size.y - kEdgeInset;
    switch (engine::Random::Range(0, 4)) {
        case 0:
            return {-w, engine::Random::Range(-h, h), 0};
        case 1:
            return {w, engine::Random::Range(-h, h), 0};
        case 2:
            return {engine::Random::Range(-w, w), h, 0};
        default:
            return {engine::Random::Range(-w, w), -h, 0};
    }
}

// Song ids are short names; a longer one costs one allocation at the end of the run.
EndPointGameplay::EndPointGameplay() {
    constexpr std::size_t kSongIdRoom = 32;
    doneEventName.reserve(StatisticsEvents::NameCapacity(kSongIdRoom));
}

void EndPointGameplay::OnEnable() {
    // The object may be enabled more than once, so the touch flag is cleared and tweens of an
    // earlier activation are killed before their handles are overwritten below.
    firstActive = false;
    KillTweens();
    engine::Transform* t = GetTransform();
    currentPos = RandomStartPoint();
    t->SetLocalPosition(currentPos);
    t->SetLocalRotation(0);

    const engine::Ref<engine::Transform> target(t);
    tweenRotate = Tweens::ToFloat([target] { return target ? target->LocalRotation() : 0.0f; },
                                  [target](float degrees) {
                                      if (engine::Transform* o = target.Get()) o->SetLocalRotation(degrees);
                                  },
                                  kSpinStep, kSpinSeconds);
    // Incremental loops build on each other: the first second turns from 0 to 90 degrees, the next
    // from 90 to 180, so the spin goes on without jumping back.
    tweenRotate.SetEase(engine::Ease::InOutBack).SetLoops(-1, engine::LoopType::Incremental);
    MoveNext();
}

void EndPointGameplay::MoveNext() {
    nextPosition = ScreenHelper::GetNextPointWithoutImportList();
    const engine::Ref<EndPointGameplay> self(this);
    tweenMove = Tweens::ToVector3([self] { return self ? self->GetTransform()->LocalPosition() : Vector3{}; },
                                  [self](Vector3 p) {
                                      if (EndPointGameplay* o = self.Get())
                                          o->GetTransform()->SetLocalPosition(p);
                                  },
                                  nextPosition, kMoveSeconds);
    tweenMove.SetDelay(kMoveDelay).OnComplete([self] {
        // The flag is tested as well as the Ref, so that a move completing after the touch does
        // not start another one.
        if (EndPointGameplay* o = self.Get(); o && !o->firstActive) o->MoveNext();
    });
}

void EndPointGameplay::OnTriggerEnter2D(engine::Collider2D* other) {
    if (firstActive || !other || !other->GetGameObject()->CompareTag("Player")) return;
    // Set before the shrink starts: a second contact during its half second returns at the guard
    // above, and the run is ended only once.
    firstActive = true;
    tweenMove.Kill(false);
    tweenRotate.Kill(false);
    const engine::Ref<EndPointGameplay> self(this);
    const engine::Ref<engine::Transform> target(GetTransform());
    tweenScale = Tweens::ToFloat([target] { return target ? target->LocalScale().x : 0.0f; },
                                 [target](float s) {
                                     if (engine::Transform* o = target.Get()) o->SetLocalScale({s, s, s});
                                 },
                                 0.0f, kShrinkSeconds);
    tweenScale.OnComplete([self] {
        if (EndPointGameplay* o = self.Get()) o->Reached();
    });
}

void EndPointGameplay::Reached() {
    if (IsTutorial) {
        PrefController::PlayTutorial(false);
        if (ShowUnloadTutorial) ShowUnloadTutorial();
    } else {
        EventSystemHelper::EmitEvent(EventSystemHelper::PlayerEndGame);
        // The song of the run, which a run started from the command line sets apart from the
        // stored current song.
        if (const auto* run = engine::SceneManager::FindObjectOfType<NoteControllerGameplay>();
            run && run->SongData() && run->SongData()->SongID()) {
            // With the run's song known, the event name is written into doneEventName, which got
            // its room in the constructor; otherwise the stored song id names the event.
            CorvaneBridge::LogEvent(StatisticsEvents::PlayDone(doneEventName, *run->SongData()->SongID()));
        } else {
            CorvaneBridge::LogEvent(StatisticsEvents::PlayDone(PrefController::CurrentSongID()));
        }
    }
    // Comes last because the branches above still use this object's members.
    engine::Destroy(GetGameObject());
}

void EndPointGameplay::KillTweens() {
    tweenMove.Kill(false);
    tweenRotate.Kill(false);
    tweenScale.Kill(false);
}

void EndPointGameplay::OnDisable() {
    KillTweens();
}

void EndPointGameplay::OnDestroy() {
    KillTweens();
}

}  // namespace ZorvatGameplay

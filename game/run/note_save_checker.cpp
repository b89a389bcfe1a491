/*
 * Ends a checkpoint hazard when the player's collider enters its trigger. The events go out only
 * after the hazard is back in its pool, so their listeners run on a finished release.
 */
#include "game/run/note_save_checker.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "game/core/event_system_helper.h"
#include "game/hazards/note_save_gameplay.h"
#include "game/run/pool_helper.h"
#include "game/sound/sound_manager.h"

namespace ZorvatGameplay {

using Events = EventSystemHelper;

void NoteSaveChecker::OnTriggerEnter2D(engine::Collider2D* other) {
    if (firstActive || !other || !other->GetGameObject()->CompareTag("Player")) return;
    NoteSaveGameplay* note = thisNote.Get();
    if (!note || !note->NoteData) return;
    // Set before the hazard is ended, so that another overlap in the same activation stops at the
    // first guard.
    firstActive = true;
    // Read before the release, which resets the hazard's placement.
    const float timestamp = note->NoteData->Timestamp;
    note->Stop();
    note->PhaseEnd();
    SoundSystem::SoundManager::Play(kSound);
    PoolHelper::Release(note->NoteData->NoteID, note);
    Events::EmitEvent(Events::CountCheckPointCheck);
    Events::EmitEvent(Events::SetSaveTime, {timestamp, static_cast<NoteBaseGameplay*>(note)});
}

}  // namespace ZorvatGameplay

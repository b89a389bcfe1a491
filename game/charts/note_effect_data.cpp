/*
 * Gives checkpoint and shake records their starting values and adds the duration keys of shakes
 * and vibrations after the common ones.
 */
#include "game/charts/note_effect_data.h"

namespace ZorvatGameplay {

// The nonzero defaults keep startsEmpty_ false in this class's field table, so even a new record
// is not read as an empty one.
NoteSaveData::NoteSaveData(float timestamp) {
    Timestamp = timestamp;
    NoteID = ZorvatGameplay::NoteID::Save;
    RandomPosition = true;
    RandomRotation = true;
    RandomScale = true;
}

NoteShakeScreenData::NoteShakeScreenData(float timestamp) {
    Timestamp = timestamp;
    NoteID = ZorvatGameplay::NoteID::ShakeScreen;
    RandomPosition = true;
    RandomRotation = true;
    RandomScale = true;
    ShakeTime = 0.1f;
}

void NoteShakeScreenData::VisitFields(NoteFieldVisitor& v) {
    NoteBaseData::VisitFields(v);
    v.Field("ShakeTime", ShakeTime);
}

void NoteVibrateData::VisitFields(NoteFieldVisitor& v) {
    NoteBaseData::VisitFields(v);
    v.Field("VibrateTime", VibrateTime);
}

}  // namespace ZorvatGameplay

/*
 * Lists each note type's chart keys for a NoteFieldVisitor, pairing every key with the member it
 * belongs to. Each VisitFields passes the NoteBaseData fields first and then its own, partly
 * through helpers shared between types. A member not listed here stays unseen by the visitor.
 */
#include "game/charts/note_area_data.h"

namespace ZorvatGameplay {

// Shared by the circle and the circle border notes, so a key added here applies to both.
void NoteCircleKeys::VisitCircleKeys(NoteFieldVisitor& v) {
    v.Field("WarningDuration", WarningDuration);
    v.Field("ShowDuration", ShowDuration);
    v.Field("LifeDuration", LifeDuration);
    v.Field("ScaleUpInLife", ScaleUpInLife);
    v.Field("HideDuration", HideDuration);
}

void NoteCircleData::VisitFields(NoteFieldVisitor& v) {
    NoteBaseData::VisitFields(v);
    VisitCircleKeys(v);
}

void NoteCircleBorderData::VisitFields(NoteFieldVisitor& v) {
    NoteBaseData::VisitFields(v);
    VisitCircleKeys(v);
}

void NoteLazerData::VisitFields(NoteFieldVisitor& v) {
    NoteBaseData::VisitFields(v);
    v.Field("SizeLazer", SizeLazer);
    VisitStrikeKeys(v);
}

void NoteLineRoundedData::VisitFields(NoteFieldVisitor& v) {
    NoteBaseData::VisitFields(v);
    VisitStrikeKeys(v);
    v.Field("HeightScale", HeightScale);
}

void NoteLineSquareData::VisitFields(NoteFieldVisitor& v) {
    NoteBaseData::VisitFields(v);
    v.Field("Direction", Direction);
    v.Field("ScaleType", ScaleType);
    VisitStrikeKeys(v);
}

// Lists its own WarningDuration and life spans and calls neither the circle nor the strike helper.
void NoteDoubleSquareData::VisitFields(NoteFieldVisitor& v) {
    NoteBaseData::VisitFields(v);
    v.Field("Reverse", Reverse);
    v.Field("ShowFromSide", ShowFromSide);
    v.Field("RandomSide", RandomSide);
    v.Field("Side", Side);
    v.Field("WarningDuration", WarningDuration);
    v.Field("LifeCenterDuration", LifeCenterDuration);
    v.Field("LifeBorderDuration", LifeBorderDuration);
}

}  // namespace ZorvatGameplay

#include "game/charts/note_area_data.h"

namespace ZorvatGameplay {

void NoteCircleData::VisitFields(NoteFieldVisitor& v) {
    NoteBaseData::VisitFields(v);
    v.Field("WarningDuration", WarningDuration);
    v.Field("ShowDuration", ShowDuration);
    v.Field("LifeDuration", LifeDuration);
    v.Field("ScaleUpInLife", ScaleUpInLife);
    v.Field("HideDuration", HideDuration);
}

void NoteCircleBorderData::VisitFields(NoteFieldVisitor& v) {
    NoteBaseData::VisitFields(v);
    v.Field("WarningDuration", WarningDuration);
    v.Field("ShowDuration", ShowDuration);
    v.Field("LifeDuration", LifeDuration);
    v.Field("ScaleUpInLife", ScaleUpInLife);
    v.Field("HideDuration", HideDuration);
}

void NoteLazerData::VisitFields(NoteFieldVisitor& v) {
    NoteBaseData::VisitFields(v);
    v.Field("SizeLazer", SizeLazer);
    v.Field("WarningDuration", WarningDuration);
    v.Field("ShowDuration", ShowDuration);
    v.Field("LifeDuration", LifeDuration);
    v.Field("HideDuration", HideDuration);
}

void NoteLineRoundedData::VisitFields(NoteFieldVisitor& v) {
    NoteBaseData::VisitFields(v);
    v.Field("WarningDuration", WarningDuration);
    v.Field("ShowDuration", ShowDuration);
    v.Field("LifeDuration", LifeDuration);
    v.Field("HideDuration", HideDuration);
    v.Field("HeightScale", HeightScale);
}

void NoteLineSquareData::VisitFields(NoteFieldVisitor& v) {
    NoteBaseData::VisitFields(v);
    v.Field("Direction", Direction);
    v.Field("ScaleType", ScaleType);
    v.Field("WarningDuration", WarningDuration);
    v.Field("ShowDuration", ShowDuration);
    v.Field("LifeDuration", LifeDuration);
    v.Field("HideDuration", HideDuration);
}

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

#include "game/charts/note_line_data.h"

namespace ZorvatGameplay {

void NoteArrowLineData::VisitFields(NoteFieldVisitor& v) {
    NoteBaseData::VisitFields(v);
    v.Field("CountBack", CountBack);
    v.Field("CountFront", CountFront);
    v.Field("Space", Space);
    v.Field("Fade", Fade);
    v.Field("MoveDelay", MoveDelay);
    v.Field("MoveDuration", MoveDuration);
    v.Field("MoveSpeed", MoveSpeed);
    v.Field("MoveType", MoveType);
    v.Field("Amplitude", Amplitude);
    v.Field("Frequency", Frequency);
}

void NoteDotLineData::VisitFields(NoteFieldVisitor& v) {
    NoteBaseData::VisitFields(v);
    v.Field("CountBack", CountBack);
    v.Field("CountFront", CountFront);
    v.Field("Space", Space);
    v.Field("Fade", Fade);
    v.Field("MoveDelay", MoveDelay);
    v.Field("MoveDuration", MoveDuration);
    v.Field("MoveSpeed", MoveSpeed);
    v.Field("MoveType", MoveType);
    v.Field("Amplitude", Amplitude);
    v.Field("Frequency", Frequency);
}

void NoteSquareLineData::VisitFields(NoteFieldVisitor& v) {
    NoteBaseData::VisitFields(v);
    v.Field("CountBack", CountBack);
    v.Field("CountFront", CountFront);
    v.Field("Space", Space);
    v.Field("Fade", Fade);
    v.Field("MoveRotate", MoveRotate);
    v.Field("RotateSpeed", RotateSpeed);
    v.Field("MoveDelay", MoveDelay);
    v.Field("MoveDuration", MoveDuration);
    v.Field("MoveSpeed", MoveSpeed);
    v.Field("MoveType", MoveType);
    v.Field("Amplitude", Amplitude);
    v.Field("Frequency", Frequency);
}

void NoteTriangleLineData::VisitFields(NoteFieldVisitor& v) {
    NoteBaseData::VisitFields(v);
    v.Field("CountBack", CountBack);
    v.Field("CountFront", CountFront);
    v.Field("Space", Space);
    v.Field("Fade", Fade);
    v.Field("MoveRotate", MoveRotate);
    v.Field("RotateSpeed", RotateSpeed);
    v.Field("MoveDelay", MoveDelay);
    v.Field("MoveDuration", MoveDuration);
    v.Field("MoveSpeed", MoveSpeed);
    v.Field("MoveType", MoveType);
    v.Field("Amplitude", Amplitude);
    v.Field("Frequency", Frequency);
}

void NoteWaveLineData::VisitFields(NoteFieldVisitor& v) {
    NoteBaseData::VisitFields(v);
    v.Field("LifeDuration", LifeDuration);
    v.Field("HeightScreen", HeightScreen);
}

}  // namespace ZorvatGameplay

/*
 * Sets the field order in which the train and wave records meet a visitor: base fields first, then
 * the inherited blocks, with each class's own keys placed between or after them.
 */
#include "game/charts/note_line_data.h"

namespace ZorvatGameplay {

void NoteArrowLineData::VisitFields(NoteFieldVisitor& v) {
    // The base class is named because a plain VisitFields call here would be virtual and enter
    // this same method again without end.
    NoteBaseData::VisitFields(v);
    VisitTrainKeys(v);
    v.Field("MoveDelay", MoveDelay);
    VisitMoveKeys(v);
}

void NoteDotLineData::VisitFields(NoteFieldVisitor& v) {
    NoteBaseData::VisitFields(v);
    VisitTrainKeys(v);
    v.Field("MoveDelay", MoveDelay);
    VisitMoveKeys(v);
}

void NoteSquareLineData::VisitFields(NoteFieldVisitor& v) {
    NoteBaseData::VisitFields(v);
    VisitTrainKeys(v);
    VisitSpinKeys(v);
    v.Field("MoveDelay", MoveDelay);
    VisitMoveKeys(v);
}

void NoteTriangleLineData::VisitFields(NoteFieldVisitor& v) {
    NoteBaseData::VisitFields(v);
    VisitTrainKeys(v);
    VisitSpinKeys(v);
    v.Field("MoveDelay", MoveDelay);
    VisitMoveKeys(v);
}

void NoteWaveLineData::VisitFields(NoteFieldVisitor& v) {
    NoteBaseData::VisitFields(v);
    v.Field("LifeDuration", LifeDuration);
    v.Field("HeightScreen", HeightScreen);
}

}  // namespace ZorvatGameplay

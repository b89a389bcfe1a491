/*
 * Gives each shape record its field order: base fields, the show block, the record's own keys,
 * spin and move where it has them, and the hide block last. That order comes from the calls here,
 * not from the order of the base classes, so rearranging the inheritance list leaves it unchanged.
 */
#include "game/charts/note_shape_data.h"

namespace ZorvatGameplay {

void NoteArrowData::VisitFields(NoteFieldVisitor& v) {
    NoteBaseData::VisitFields(v);
    VisitShowKeys(v);
    v.Field("IdleDuration", IdleDuration);
    VisitMoveKeys(v);
    VisitHideKeys(v);
}

void NoteDotData::VisitFields(NoteFieldVisitor& v) {
    NoteBaseData::VisitFields(v);
    VisitShowKeys(v);
    v.Field("IdleDuration", IdleDuration);
    VisitMoveKeys(v);
    VisitHideKeys(v);
}

void NoteSquareData::VisitFields(NoteFieldVisitor& v) {
    NoteBaseData::VisitFields(v);
    VisitShowKeys(v);
    v.Field("IdleDuration", IdleDuration);
    VisitSpinKeys(v);
    VisitMoveKeys(v);
    VisitHideKeys(v);
}

void NoteSquidData::VisitFields(NoteFieldVisitor& v) {
    NoteBaseData::VisitFields(v);
    VisitShowKeys(v);
    v.Field("IdleDuration", IdleDuration);
    VisitSpinKeys(v);
    VisitMoveKeys(v);
    VisitHideKeys(v);
}

void NoteTriangleData::VisitFields(NoteFieldVisitor& v) {
    NoteBaseData::VisitFields(v);
    VisitShowKeys(v);
    v.Field("IdleDuration", IdleDuration);
    VisitSpinKeys(v);
    VisitMoveKeys(v);
    VisitHideKeys(v);
}

// Has neither a spin nor a move block; its own four keys fill the stretch between showing and
// hiding.
void NoteImageData::VisitFields(NoteFieldVisitor& v) {
    NoteBaseData::VisitFields(v);
    VisitShowKeys(v);
    v.Field("ImagePath", ImagePath);
    v.Field("OverTrap", OverTrap);
    v.Field("Collider", Collider);
    v.Field("LifeDuration", LifeDuration);
    VisitHideKeys(v);
}

}  // namespace ZorvatGameplay

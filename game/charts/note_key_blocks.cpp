/*
 * Pairs each key of a shared block with the member that holds its value and passes the pair to a
 * visitor, which decides what is done with it. Record classes call these methods from their own
 * VisitFields, so the order of lines inside a block becomes a stretch of the field order of every
 * record that inherits it.
 */
#include "game/charts/note_key_blocks.h"

namespace ZorvatGameplay {

void NoteShowKeys::VisitShowKeys(NoteFieldVisitor& v) {
    v.Field("ShowType", ShowType);
    v.Field("ShowDuration", ShowDuration);
    v.Field("ShowRandom", ShowRandom);
    v.Field("ShowEase", ShowEase);
    v.Field("ShowScale", ShowScale);
    v.Field("ShowSide", ShowSide);
    v.Field("ShowMoveX", ShowMoveX);
    v.Field("ShowMoveY", ShowMoveY);
    v.Field("ShowFade", ShowFade);
}

void NoteHideKeys::VisitHideKeys(NoteFieldVisitor& v) {
    v.Field("HideType", HideType);
    v.Field("HideDuration", HideDuration);
    v.Field("HideRandom", HideRandom);
    v.Field("HideEase", HideEase);
    v.Field("HideScale", HideScale);
    v.Field("HideSide", HideSide);
    v.Field("HideMoveX", HideMoveX);
    v.Field("HideMoveY", HideMoveY);
    v.Field("HideFade", HideFade);
}

void NoteSpinKeys::VisitSpinKeys(NoteFieldVisitor& v) {
    v.Field("MoveRotate", MoveRotate);
    v.Field("RotateSpeed", RotateSpeed);
}

void NoteMoveKeys::VisitMoveKeys(NoteFieldVisitor& v) {
    v.Field("MoveDuration", MoveDuration);
    v.Field("MoveSpeed", MoveSpeed);
    v.Field("MoveType", MoveType);
    v.Field("Amplitude", Amplitude);
    v.Field("Frequency", Frequency);
}

void NoteTrainKeys::VisitTrainKeys(NoteFieldVisitor& v) {
    v.Field("CountBack", CountBack);
    v.Field("CountFront", CountFront);
    v.Field("Space", Space);
    v.Field("Fade", Fade);
}

// ShowDuration and HideDuration are also members of the show and hide blocks, so a class
// inheriting this block beside either of those would have to qualify the name.
void NoteStrikeKeys::VisitStrikeKeys(NoteFieldVisitor& v) {
    v.Field("WarningDuration", WarningDuration);
    v.Field("ShowDuration", ShowDuration);
    v.Field("LifeDuration", LifeDuration);
    v.Field("HideDuration", HideDuration);
}

}  // namespace ZorvatGameplay

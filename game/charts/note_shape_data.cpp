#include "game/charts/note_shape_data.h"

namespace ZorvatGameplay {

void NoteArrowData::VisitFields(NoteFieldVisitor& v) {
    NoteBaseData::VisitFields(v);
    v.Field("ShowType", ShowType);
    v.Field("ShowDuration", ShowDuration);
    v.Field("ShowRandom", ShowRandom);
    v.Field("ShowEase", ShowEase);
    v.Field("ShowScale", ShowScale);
    v.Field("ShowSide", ShowSide);
    v.Field("ShowMoveX", ShowMoveX);
    v.Field("ShowMoveY", ShowMoveY);
    v.Field("ShowFade", ShowFade);
    v.Field("IdleDuration", IdleDuration);
    v.Field("MoveDuration", MoveDuration);
    v.Field("MoveSpeed", MoveSpeed);
    v.Field("MoveType", MoveType);
    v.Field("Amplitude", Amplitude);
    v.Field("Frequency", Frequency);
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

void NoteDotData::VisitFields(NoteFieldVisitor& v) {
    NoteBaseData::VisitFields(v);
    v.Field("ShowType", ShowType);
    v.Field("ShowDuration", ShowDuration);
    v.Field("ShowRandom", ShowRandom);
    v.Field("ShowEase", ShowEase);
    v.Field("ShowScale", ShowScale);
    v.Field("ShowSide", ShowSide);
    v.Field("ShowMoveX", ShowMoveX);
    v.Field("ShowMoveY", ShowMoveY);
    v.Field("ShowFade", ShowFade);
    v.Field("IdleDuration", IdleDuration);
    v.Field("MoveDuration", MoveDuration);
    v.Field("MoveSpeed", MoveSpeed);
    v.Field("MoveType", MoveType);
    v.Field("Amplitude", Amplitude);
    v.Field("Frequency", Frequency);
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

void NoteSquareData::VisitFields(NoteFieldVisitor& v) {
    NoteBaseData::VisitFields(v);
    v.Field("ShowType", ShowType);
    v.Field("ShowDuration", ShowDuration);
    v.Field("ShowRandom", ShowRandom);
    v.Field("ShowEase", ShowEase);
    v.Field("ShowScale", ShowScale);
    v.Field("ShowSide", ShowSide);
    v.Field("ShowMoveX", ShowMoveX);
    v.Field("ShowMoveY", ShowMoveY);
    v.Field("ShowFade", ShowFade);
    v.Field("IdleDuration", IdleDuration);
    v.Field("MoveRotate", MoveRotate);
    v.Field("RotateSpeed", RotateSpeed);
    v.Field("MoveDuration", MoveDuration);
    v.Field("MoveSpeed", MoveSpeed);
    v.Field("MoveType", MoveType);
    v.Field("Amplitude", Amplitude);
    v.Field("Frequency", Frequency);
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

void NoteSquidData::VisitFields(NoteFieldVisitor& v) {
    NoteBaseData::VisitFields(v);
    v.Field("ShowType", ShowType);
    v.Field("ShowDuration", ShowDuration);
    v.Field("ShowRandom", ShowRandom);
    v.Field("ShowEase", ShowEase);
    v.Field("ShowScale", ShowScale);
    v.Field("ShowSide", ShowSide);
    v.Field("ShowMoveX", ShowMoveX);
    v.Field("ShowMoveY", ShowMoveY);
    v.Field("ShowFade", ShowFade);
    v.Field("IdleDuration", IdleDuration);
    v.Field("MoveRotate", MoveRotate);
    v.Field("RotateSpeed", RotateSpeed);
    v.Field("MoveDuration", MoveDuration);
    v.Field("MoveSpeed", MoveSpeed);
    v.Field("MoveType", MoveType);
    v.Field("Amplitude", Amplitude);
    v.Field("Frequency", Frequency);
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

void NoteTriangleData::VisitFields(NoteFieldVisitor& v) {
    NoteBaseData::VisitFields(v);
    v.Field("ShowType", ShowType);
    v.Field("ShowDuration", ShowDuration);
    v.Field("ShowRandom", ShowRandom);
    v.Field("ShowEase", ShowEase);
    v.Field("ShowScale", ShowScale);
    v.Field("ShowSide", ShowSide);
    v.Field("ShowMoveX", ShowMoveX);
    v.Field("ShowMoveY", ShowMoveY);
    v.Field("ShowFade", ShowFade);
    v.Field("IdleDuration", IdleDuration);
    v.Field("MoveRotate", MoveRotate);
    v.Field("RotateSpeed", RotateSpeed);
    v.Field("MoveDuration", MoveDuration);
    v.Field("MoveSpeed", MoveSpeed);
    v.Field("MoveType", MoveType);
    v.Field("Amplitude", Amplitude);
    v.Field("Frequency", Frequency);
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

void NoteImageData::VisitFields(NoteFieldVisitor& v) {
    NoteBaseData::VisitFields(v);
    v.Field("ShowType", ShowType);
    v.Field("ShowDuration", ShowDuration);
    v.Field("ShowRandom", ShowRandom);
    v.Field("ShowEase", ShowEase);
    v.Field("ShowScale", ShowScale);
    v.Field("ShowSide", ShowSide);
    v.Field("ShowMoveX", ShowMoveX);
    v.Field("ShowMoveY", ShowMoveY);
    v.Field("ShowFade", ShowFade);
    v.Field("ImagePath", ImagePath);
    v.Field("OverTrap", OverTrap);
    v.Field("Collider", Collider);
    v.Field("LifeDuration", LifeDuration);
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

}  // namespace ZorvatGameplay

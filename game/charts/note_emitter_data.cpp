/*
 * Lists the chart keys of the bullet emitter records. Each VisitFields passes the common fields
 * first and then its own by reference, so what happens to them is up to the visitor.
 */
#include "game/charts/note_emitter_data.h"

namespace ZorvatGameplay {

void NoteExplosionData::VisitFields(NoteFieldVisitor& v) {
    NoteBaseData::VisitFields(v);
    v.Field("ShowFromSide", ShowFromSide);
    v.Field("RandomSide", RandomSide);
    // Enum members reach the visitor through its template overload, which hands their address to
    // EnumField as a 32-bit value.
    v.Field("Side", Side);
    v.Field("WarningDuration", WarningDuration);
    v.Field("ShowDuration", ShowDuration);
    v.Field("BulletCount", BulletCount);
    v.Field("MoveDuration", MoveDuration);
    v.Field("MoveType", MoveType);
    v.Field("MoveSpeed", MoveSpeed);
    v.Field("Amplitude", Amplitude);
    v.Field("Frequency", Frequency);
}

void NoteCircleBulletData::VisitFields(NoteFieldVisitor& v) {
    NoteBaseData::VisitFields(v);
    v.Field("BulletCount", BulletCount);
    v.Field("BulletSpace", BulletSpace);
    v.Field("RotateDuration", RotateDuration);
    v.Field("RotateSpeed", RotateSpeed);
    v.Field("RotateWhenMove", RotateWhenMove);
    v.Field("DelayMove", DelayMove);
    // The movement keys shared through NoteMoveKeys come after the ring's own.
    VisitMoveKeys(v);
}

void NoteRainSquareData::VisitFields(NoteFieldVisitor& v) {
    NoteBaseData::VisitFields(v);
    v.Field("Side", Side);
    v.Field("BulletCount", BulletCount);
    // The flag, both bounds and the fixed speed are visited whatever the flag holds, since a table
    // built from one record serves the whole class.
    v.Field("RandomBulletSpeed", RandomBulletSpeed);
    v.Field("BulletSpeedFrom", BulletSpeedFrom);
    v.Field("BulletSpeedTo", BulletSpeedTo);
    v.Field("BulletSpeed", BulletSpeed);
    v.Field("RandomBulletLifeTime", RandomBulletLifeTime);
    v.Field("BulletLifeTimeFrom", BulletLifeTimeFrom);
    v.Field("BulletLifeTimeTo", BulletLifeTimeTo);
    v.Field("BulletLifeTime", BulletLifeTime);
}

void NoteSquareFallData::VisitFields(NoteFieldVisitor& v) {
    NoteBaseData::VisitFields(v);
    v.Field("FallDuration", FallDuration);
    v.Field("LifeEffect", LifeEffect);
}

}  // namespace ZorvatGameplay

/*
 * Fills a record from a chart element through a table of field places. Such a table is built by
 * running VisitFields over a record, so a member that no VisitFields names is not filled by
 * CopyFromJSON.
 */
#include "game/charts/note_base_data.h"

#include "game/charts/note_field_table.h"

namespace ZorvatGameplay {

void NoteBaseData::CopyFromJSON(const engine::JsonValue& data) {
    if (const NoteFieldTable* table = NoteFieldTable::Of(*this)) {
        table->Read(data, *this);
    } else {
        // A class the factory does not make has no cached table, so one is built for this call and
        // then dropped.
        NoteFieldTable::Make(*this).Read(data, *this);
    }
}

void NoteBaseData::VisitFields(NoteFieldVisitor& v) {
    v.Field("NoteID", NoteID);
    v.Field("Timestamp", Timestamp);
    v.Field("RandomPosition", RandomPosition);
    v.Field("PositionX", PositionX);
    v.Field("AnchorLeftRight", AnchorLeftRight);
    v.Field("PositionY", PositionY);
    v.Field("AnchorTopBottom", AnchorTopBottom);
    v.Field("RandomScale", RandomScale);
    v.Field("RandomScaleFrom", RandomScaleFrom);
    v.Field("RandomScaleTo", RandomScaleTo);
    v.Field("Scale", Scale);
    v.Field("RandomRotation", RandomRotation);
    v.Field("RandomRotationFrom", RandomRotationFrom);
    v.Field("RandomRotationTo", RandomRotationTo);
    v.Field("Rotation", Rotation);
}

}  // namespace ZorvatGameplay

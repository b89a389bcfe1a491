#pragma once

#include <typeinfo>
#include <vector>

#include "engine/json/json.h"
#include "engine/json/json_stream.h"
#include "game/charts/note_base_data.h"
#include "game/charts/note_id.h"

namespace ZorvatGameplay {

/// Where the chart keys of one record class live in its records, found once per class by
/// visiting a new record, so that reading a chart visits no record field by field.
class NoteFieldTable {
public:
    /// The table of the class CreateNoteData makes for `noteID`; none for a number that names
    /// no kind.
    static const NoteFieldTable* ForKind(NoteID noteID);
    /// The table of the record's own class; none for a class CreateNoteData does not make.
    static const NoteFieldTable* Of(const NoteBaseData& record);
    /// A table made by visiting `record`, for records of its class.
    static NoteFieldTable Make(NoteBaseData& record);

    /// Fills the record's fields from one "Notes" element by the reading rules. `fresh` says
    /// the record is new from CreateNoteData, so fields that start empty need no reset.
    void Read(const engine::JsonValue& element, NoteBaseData& record, bool fresh = false) const;
    /// What a one-pass read fills for a record new from CreateNoteData.
    engine::JsonStream::Value::Choice Chosen(NoteBaseData& fresh) const;

private:
    const std::type_info* type_ = nullptr;
    engine::JsonRecordLayout layout_;
    bool startsEmpty_ = false;  // a new record holds 0, false or none in every field
};

}  // namespace ZorvatGameplay

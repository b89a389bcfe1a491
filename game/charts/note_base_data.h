#pragma once

#include "game/charts/note_enums.h"
#include "game/charts/note_field_visitor.h"
#include "game/charts/note_id.h"

namespace engine {
class JsonValue;
}

namespace ZorvatGameplay {

/// A hazard record: one element of a chart's "Notes", filled once from the chart and only read
/// afterwards. These are the keys every kind reads.
class NoteBaseData {
public:
    virtual ~NoteBaseData() = default;

    ZorvatGameplay::NoteID NoteID = ZorvatGameplay::NoteID::None;
    float Timestamp = 0;
    bool RandomPosition = false;
    float PositionX = 0;
    ZorvatGameplay::AnchorLeftRight AnchorLeftRight = ZorvatGameplay::AnchorLeftRight::None;
    float PositionY = 0;
    ZorvatGameplay::AnchorTopBottom AnchorTopBottom = ZorvatGameplay::AnchorTopBottom::None;
    bool RandomScale = false;
    float RandomScaleFrom = 0;
    float RandomScaleTo = 0;
    float Scale = 0;
    bool RandomRotation = false;
    float RandomRotationFrom = 0;
    float RandomRotationTo = 0;
    float Rotation = 0;

    /// Reads the record's keys from one "Notes" element; an absent key or one of another JSON
    /// type gives 0, false or none.
    virtual void CopyFromJSON(const engine::JsonValue& data);

    /// Visits the common fields, then the class's own, in field order.
    virtual void VisitFields(NoteFieldVisitor& visitor);
    /// The record class's name ("NoteArrowData").
    virtual const char* ClassName() const = 0;

protected:
    NoteBaseData() = default;
    NoteBaseData(const NoteBaseData&) = default;
    NoteBaseData& operator=(const NoteBaseData&) = default;
};

}  // namespace ZorvatGameplay

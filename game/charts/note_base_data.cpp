#include "game/charts/note_base_data.h"

#include "engine/json/json.h"

namespace ZorvatGameplay {

namespace {

// Where each field of one record lives, in field order, for the JSON reader to fill.
class FieldCollector final : public NoteFieldVisitor {
public:
    static constexpr std::size_t kMaxFields = 64;
    using Kind = engine::JsonField::Kind;

    using NoteFieldVisitor::Field;
    void Field(std::string_view key, float& v) override { Add(key, Kind::Float, &v); }
    void Field(std::string_view key, std::int32_t& v) override { Add(key, Kind::Int32, &v); }
    void Field(std::string_view key, bool& v) override { Add(key, Kind::Bool, &v); }
    void Field(std::string_view key, std::optional<std::string>& v) override { Add(key, Kind::Text, &v); }
    void EnumField(std::string_view key, void* v) override { Add(key, Kind::Int32, v); }

    std::span<const engine::JsonField> Fields() const { return {fields_, count_}; }

private:
    void Add(std::string_view key, Kind kind, void* value) {
        if (count_ < kMaxFields) fields_[count_++] = {key, kind, value};
    }
    engine::JsonField fields_[kMaxFields];
    std::size_t count_ = 0;
};

}  // namespace

void NoteBaseData::CopyFromJSON(const engine::JsonValue& data) {
    FieldCollector fields;
    VisitFields(fields);
    data.ReadFields(fields.Fields());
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

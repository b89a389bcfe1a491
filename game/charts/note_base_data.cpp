#include "game/charts/note_base_data.h"

#include "engine/json/json.h"

namespace ZorvatGameplay {

namespace {

// Fills each visited field from the element by the reading rules.
class JsonFieldReader final : public NoteFieldVisitor {
public:
    explicit JsonFieldReader(const engine::JsonValue& data) : data_(data) {}
    using NoteFieldVisitor::Field;
    void Field(std::string_view key, float& value) override { value = data_.GetFloat(key); }
    void Field(std::string_view key, std::int32_t& value) override { value = data_.GetInt(key); }
    void Field(std::string_view key, bool& value) override { value = data_.GetBool(key); }
    void Field(std::string_view key, std::optional<std::string>& value) override {
        value = data_.GetString(key);
    }

private:
    const engine::JsonValue& data_;
};

}  // namespace

void NoteBaseData::CopyFromJSON(const engine::JsonValue& data) {
    JsonFieldReader reader(data);
    VisitFields(reader);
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

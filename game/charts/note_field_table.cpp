/*
 * Works out once per class where each chart key lives in a record, so that reads can go straight
 * to the fields. Make runs SlotCollector through a record's VisitFields and keeps the layout, the
 * class and whether the fields started empty. Tables holds the results by kind; ForKind indexes
 * them, Of searches them by dynamic type, and Read and Chosen hand the layout to the JSON reader.
 */
#include "game/charts/note_field_table.h"

#include <array>
#include <cstring>

#include "game/charts/note_id_templates.h"

namespace ZorvatGameplay {

namespace {

// Collects each field's key, kind and place relative to the record, and whether it is empty.
class SlotCollector final : public NoteFieldVisitor {
public:
    using Kind = engine::JsonField::Kind;

    explicit SlotCollector(const NoteBaseData& record)
        : base_(reinterpret_cast<const unsigned char*>(&record)) {}

    using NoteFieldVisitor::Field;
    void Field(std::string_view key, float& v) override { Add(key, Kind::Float, &v, v == 0); }
    void Field(std::string_view key, std::int32_t& v) override { Add(key, Kind::Int32, &v, v == 0); }
    void Field(std::string_view key, bool& v) override { Add(key, Kind::Bool, &v, !v); }
    void Field(std::string_view key, std::optional<std::string>& v) override {
        Add(key, Kind::Text, &v, !v.has_value());
    }
    // The inherited version passes Field a local copy, whose address would give a meaningless
    // offset. This override records the enum's own address and copies the value only to test it
    // for 0.
    void EnumField(std::string_view key, void* v) override {
        std::int32_t raw;
        std::memcpy(&raw, v, sizeof(raw));
        Add(key, Kind::Int32, v, raw == 0);
    }

    engine::JsonRecordLayout layout;
    bool empty = true;

private:
    void Add(std::string_view key, Kind kind, const void* value, bool isEmpty) {
        // Every record of a class has its fields at the same distance from its start.
        const auto offset = static_cast<std::uint32_t>(static_cast<const unsigned char*>(value) - base_);
        layout.Add(key, kind, offset);
        empty = empty && isEmpty;
    }
    // Offsets count from the NoteBaseData address, the same one that Read and Chosen pass on with
    // the layout.
    const unsigned char* base_;
};

// One table per kind, made on first use.
const std::array<NoteFieldTable, kLastNoteID + 1>& Tables() {
    static const auto tables = [] {
        std::array<NoteFieldTable, kLastNoteID + 1> byKind;
        // Slot 0 keeps a default table with a null type_, which Of skips. Each number in the range
        // must yield a record, as the result is dereferenced directly.
        for (std::int32_t id = kFirstNoteID; id <= kLastNoteID; ++id)
            byKind[static_cast<std::size_t>(id)] =
                NoteFieldTable::Make(*NoteIDTemplates::CreateNoteData(static_cast<NoteID>(id)));
        return byKind;
    }();
    return tables;
}

}  // namespace

NoteFieldTable NoteFieldTable::Make(NoteBaseData& record) {
    SlotCollector collector(record);
    record.VisitFields(collector);
    NoteFieldTable table;
    table.type_ = &typeid(record);
    table.layout_ = std::move(collector.layout);
    table.startsEmpty_ = collector.empty;
    return table;
}

const NoteFieldTable* NoteFieldTable::ForKind(NoteID noteID) {
    const auto id = static_cast<std::int32_t>(noteID);
    if (id < kFirstNoteID || id > kLastNoteID) return nullptr;
    return &Tables()[static_cast<std::size_t>(id)];
}

const NoteFieldTable* NoteFieldTable::Of(const NoteBaseData& record) {
    const std::type_info& type = typeid(record);
    for (const NoteFieldTable& table : Tables())
        if (table.type_ && *table.type_ == type) return &table;
    return nullptr;
}

void NoteFieldTable::Read(const engine::JsonValue& element, NoteBaseData& record, bool fresh) const {
    // Both conditions are needed: a reused record may hold old values, and a new shake record
    // already holds ShakeTime 0.1.
    element.ReadFields(layout_, &record, fresh && startsEmpty_);
}

engine::JsonStream::Value::Choice NoteFieldTable::Chosen(NoteBaseData& fresh) const {
    return {&layout_, &fresh, startsEmpty_};
}

}  // namespace ZorvatGameplay

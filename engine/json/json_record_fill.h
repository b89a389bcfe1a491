#pragma once

// One record as both one-pass readers fill it (engine/json only): as the document reader, each
// member looks for its field from just after the last match, and the first of equal keys wins.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/json/json.h"
#include "engine/json/json_numbers.h"
#include "engine/json/json_rules.h"

namespace engine::json_rules {

class RecordFill {
public:
    RecordFill(const JsonRecordLayout* layout, void* record, bool absentAlreadyEmpty) {
        Choose(layout, record, absentAlreadyEmpty);
    }

    void Choose(const JsonRecordLayout* layout, void* record, bool absentAlreadyEmpty) {
        layout_ = layout;
        slots_ = layout ? layout->Slots().data() : nullptr;
        count_ = layout ? std::min<std::size_t>(layout->Slots().size(), 128) : 0;
        last_ = count_;
        base_ = static_cast<unsigned char*>(record);
        absentAlreadyEmpty_ = absentAlreadyEmpty;
    }
    bool HasLayout() const { return slots_ != nullptr; }

    /// The field the member of a key fills, none (Size()) for a key of no field.
    template <class Matches>
    std::size_t Find(Matches&& matches) const {
        for (std::size_t step = 0, i = cursor_; step < count_; ++step, ++i) {
            if (i == count_) i = 0;
            if (matches(slots_[i])) return i;
        }
        return count_;
    }
    std::size_t FindKey(std::string_view key) const {
        return Find([key](const JsonRecordLayout::Slot& slot) { return slot.Matches(key); });
    }
    std::size_t Size() const { return count_; }
    /// The field the next member most likely fills: the one that followed the last match in
    /// the last record of the layout, else the one Find looks at first (Size() for none).
    std::size_t Expected() const {
        if (count_ == 0) return count_;
        const std::size_t follower = layout_->Follower(last_);
        return follower < count_ ? follower : cursor_ < count_ ? cursor_ : 0;
    }
    const JsonRecordLayout::Slot& SlotAt(std::size_t i) const { return slots_[i]; }
    /// True when `i` is a field that no earlier member filled.
    bool Open(std::size_t i) const { return i < count_ && !(assigned_[i / 64] & Bit(i)); }
    JsonField::Kind KindOf(std::size_t i) const { return slots_[i].kind; }
    /// Where field `i` is, now counted as filled.
    void* Take(std::size_t i) {
        assigned_[i / 64] |= Bit(i);
        cursor_ = i + 1;
        layout_->SetFollower(last_, i);
        last_ = i;
        return base_ + slots_[i].offset;
    }

    /// Fills the field of the kind's key (the first member) from its number.
    void TakeKind(std::string_view key, std::int32_t kind, const json_numbers::Number& number) {
        const std::size_t i = FindKey(key);
        if (i == count_) return;
        void* place = Take(i);
        switch (slots_[i].kind) {
            case JsonField::Kind::Int32:
                std::memcpy(place, &kind, sizeof(kind));  // the field may be an enumeration
                break;
            case JsonField::Kind::Float:
                *static_cast<float*>(place) = json_numbers::FloatOf(number);
                break;
            default:
                Clear(slots_[i].kind, place);
        }
    }

    /// Gives the fields without a member what an absent member gives.
    void ClearAbsent() const {
        if (absentAlreadyEmpty_) return;
        for (std::size_t i = 0; i < count_; ++i)
            if (!(assigned_[i / 64] & Bit(i))) Clear(slots_[i].kind, base_ + slots_[i].offset);
    }

private:
    static std::uint64_t Bit(std::size_t i) { return std::uint64_t{1} << (i % 64); }
    const JsonRecordLayout* layout_ = nullptr;
    const JsonRecordLayout::Slot* slots_ = nullptr;
    std::size_t count_ = 0;
    std::size_t last_ = 0;  // the field of the last match; count_ before the first
    unsigned char* base_ = nullptr;
    bool absentAlreadyEmpty_ = false;
    std::uint64_t assigned_[2] = {};  // one bit per field
    std::size_t cursor_ = 0;
};

}  // namespace engine::json_rules

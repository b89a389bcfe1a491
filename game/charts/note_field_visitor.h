#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace ZorvatGameplay {

/// Walks the fields of a chart record in field order, each under its chart key. Reading a
/// record, writing it out and checking a chart's keys all go through it, so that they cannot
/// disagree about which keys a record class has.
class NoteFieldVisitor {
public:
    virtual ~NoteFieldVisitor() = default;
    virtual void Field(std::string_view key, float& value) = 0;
    virtual void Field(std::string_view key, std::int32_t& value) = 0;
    virtual void Field(std::string_view key, bool& value) = 0;
    virtual void Field(std::string_view key, std::optional<std::string>& value) = 0;

    /// A 32-bit enumeration at `value`; unless overridden it is seen as its integer value.
    virtual void EnumField(std::string_view key, void* value) {
        std::int32_t raw;
        std::memcpy(&raw, value, sizeof(raw));
        Field(key, raw);
        std::memcpy(value, &raw, sizeof(raw));
    }

    template <class E>
    requires std::is_enum_v<E>
    void Field(std::string_view key, E& value) {
        static_assert(std::is_same_v<std::underlying_type_t<E>, std::int32_t>);
        EnumField(key, &value);
    }
};

}  // namespace ZorvatGameplay

#pragma once

#include <cstdint>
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

    /// Enumerations are seen as their 32-bit values.
    template <class E>
    requires std::is_enum_v<E>
    void Field(std::string_view key, E& value) {
        auto raw = static_cast<std::int32_t>(value);
        Field(key, raw);
        value = static_cast<E>(raw);
    }
};

}  // namespace ZorvatGameplay

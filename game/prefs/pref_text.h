#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ZorvatGameplay {

/// The stored text form of a preference value of type T: ToText writes it, Parse reads it back
/// (nothing when the text does not convert), Name names the type in warnings.
template <class T>
struct PrefText;

template <>
struct PrefText<std::int32_t> {
    static constexpr const char* Name = "integer";
    static std::string ToText(std::int32_t value);
    static std::optional<std::int32_t> Parse(std::string_view text);
};

/// "True" or "False"; read back case-insensitively.
template <>
struct PrefText<bool> {
    static constexpr const char* Name = "bool";
    static std::string ToText(bool value);
    static std::optional<bool> Parse(std::string_view text);
};

/// The shortest decimal form that reads back to the same float, always with a '.' point.
template <>
struct PrefText<float> {
    static constexpr const char* Name = "float";
    static std::string ToText(float value);
    static std::optional<float> Parse(std::string_view text);
};

template <>
struct PrefText<std::string> {
    static constexpr const char* Name = "text";
    static std::string ToText(const std::string& value) { return value; }
    static std::optional<std::string> Parse(std::string_view text) { return std::string(text); }
};

/// A bool setting's text: true only for "True" in any letter case, false for anything else.
bool ParseBool(std::string_view text);

/// Separator of the two values of a pair entry.
inline constexpr std::string_view kPairSeparator = ", ";

}  // namespace ZorvatGameplay

/*
 * Converts preference values to stored text and back. Parsing numbers and bools tolerates
 * surrounding blanks but otherwise needs the whole text to match, and reports failure as an empty
 * optional, leaving the fallback to the caller.
 */
#include "game/prefs/pref_text.h"

#include <charconv>

namespace ZorvatGameplay {
namespace {

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    const auto first = text.find_first_not_of(kSpace);
    // Without this return, a blank text would make substr throw for a start past the end.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Folds only A to Z, so the result does not depend on the locale.
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    text = Trim(text);
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Requiring end to reach the last character rejects "42px" and "0,5", where from_chars stops
    // early with a valid prefix. A number too large for T, such as 2147483648 for a 32-bit
    // integer, fails through ec.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

std::string PrefText<std::int32_t>::ToText(std::int32_t value) {
    return std::to_string(value);
}
std::optional<std::int32_t> PrefText<std::int32_t>::Parse(std::string_view text) {
    return ParseNumber<std::int32_t>(text);
}

std::string PrefText<bool>::ToText(bool value) {
    return value ? "True" : "False";
}
std::optional<bool> PrefText<bool>::Parse(std::string_view text) {
    text = Trim(text);
    if (EqualsIgnoreCase(text, "true")) return true;
    if (EqualsIgnoreCase(text, "false")) return false;
    return std::nullopt;
}

// to_chars never looks at the locale, so the point is '.' on every device.
std::string PrefText<float>::ToText(float value) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}
std::optional<float> PrefText<float>::Parse(std::string_view text) {
    return ParseNumber<float>(text);
}

// Folds "unreadable" into false, so callers that must tell the two apart need
// PrefText<bool>::Parse.
bool ParseBool(std::string_view text) {
    return PrefText<bool>::Parse(text).value_or(false);
}

}  // namespace ZorvatGameplay

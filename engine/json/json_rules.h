#pragma once

// The reading rules that the document reader and the stream reader share (engine/json only).

#include <simdjson.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/json.h"

namespace engine::json_rules {

// Deeper texts are left by the one-pass readers to the document reader, whose limit is the one
// that counts.
inline constexpr int kOnePassDepth = 256;

inline std::int32_t IntFrom(std::int64_t v) {
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(v < lo ? lo : v > hi ? hi : v);
}

inline std::int32_t IntFrom(std::uint64_t v) {
    constexpr std::uint64_t hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(v > hi ? hi : v);
}

// Truncated toward zero and clamped first: out-of-range conversions are undefined.
inline std::int32_t IntFrom(double v) {
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    v = std::trunc(v);
    if (v <= lo) return std::numeric_limits<std::int32_t>::min();
    if (v >= hi) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(v);
}

// Beyond the float range is infinite.
inline float FloatFrom(double v) {
    constexpr double kMax = std::numeric_limits<float>::max();
    if (v > kMax) return std::numeric_limits<float>::infinity();
    if (v < -kMax) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(v);
}

// Sets a field to what an absent member gives: 0, false or none.
inline void Clear(JsonField::Kind kind, void* place) {
    switch (kind) {
        case JsonField::Kind::Float:
            *static_cast<float*>(place) = 0;
            break;
        case JsonField::Kind::Int32:
            std::memset(place, 0, sizeof(std::int32_t));  // the field may be an enumeration
            break;
        case JsonField::Kind::Bool:
            *static_cast<bool*>(place) = false;
            break;
        case JsonField::Kind::Text:
            static_cast<std::optional<std::string>*>(place)->reset();
            break;
    }
}

// Copies `text` into `buffer` with the parser's padding after it, without a byte order mark
// (no part of the text; editors on some systems write one); gives the copy.
inline std::string_view PadInto(std::vector<char>& buffer, std::string_view text) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    buffer.resize(text.size() + simdjson::SIMDJSON_PADDING);
    if (!text.empty()) std::memcpy(buffer.data(), text.data(), text.size());
    std::memset(buffer.data() + text.size(), 0, simdjson::SIMDJSON_PADDING);
    return {buffer.data(), text.size()};
}

}  // namespace engine::json_rules

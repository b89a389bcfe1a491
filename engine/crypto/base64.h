#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Standard Base64 with '=' padding.
std::string Base64Encode(std::span<const std::uint8_t> bytes);
/// Decodes standard padded Base64; nothing for any other text (bad characters, whitespace,
/// a length that is not a multiple of four, misplaced padding).
std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);

}  // namespace engine

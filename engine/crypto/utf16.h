#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// UTF-16 little-endian bytes of a UTF-8 text (characters beyond the BMP become surrogate
/// pairs); nothing when the text is not valid UTF-8.
std::optional<std::vector<std::uint8_t>> Utf8ToUtf16Le(std::string_view text);
/// UTF-8 text of UTF-16 little-endian bytes; nothing for an odd length or an unpaired surrogate.
std::optional<std::string> Utf16LeToUtf8(std::span<const std::uint8_t> bytes);

}  // namespace engine

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

/// An 8-byte single-DES key and the 8-byte initial vector used with it.
struct DesCbcKey {
    std::array<std::uint8_t, 8> key{};
    std::array<std::uint8_t, 8> iv{};
};

/// Eight bytes written as 16 hex digits; nothing for any other text.
std::optional<std::array<std::uint8_t, 8>> ParseHexBlock(std::string_view hex);
/// Single DES in CBC mode with PKCS#7 padding (always at least one byte of padding).
std::vector<std::uint8_t> DesCbcEncrypt(const DesCbcKey& key, std::span<const std::uint8_t> plain);
/// The inverse of DesCbcEncrypt; nothing when the length is not a positive multiple of 8 or the
/// padding is not valid PKCS#7.
std::optional<std::vector<std::uint8_t>> DesCbcDecrypt(const DesCbcKey& key,
                                                       std::span<const std::uint8_t> cipher);

}  // namespace engine

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/crypto/des_cbc.h"

namespace engine {

/// Enciphers a UTF-8 text: UTF-16LE bytes, DES-CBC with PKCS#7 padding, padded Base64.
/// Nothing when the text is not valid UTF-8.
std::optional<std::string> EncipherText(const DesCbcKey& key, std::string_view text);
/// The inverse of EncipherText; nothing when any step fails (not Base64, wrong length, bad
/// padding, not UTF-16).
std::optional<std::string> DecipherText(const DesCbcKey& key, std::string_view base64);

}  // namespace engine

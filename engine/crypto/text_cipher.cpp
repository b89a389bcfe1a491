/*
 * Chains the UTF-16, DES-CBC and Base64 steps into one call for each direction, stopping with
 * nothing at the first step that fails. Deciphering runs the inverse steps in the opposite order.
 */
#include "engine/crypto/text_cipher.h"

#include "engine/crypto/base64.h"
#include "engine/crypto/utf16.h"

namespace engine {

std::optional<std::string> EncipherText(const DesCbcKey& key, std::string_view text) {
    const auto utf16 = Utf8ToUtf16Le(text);
    if (!utf16) return std::nullopt;
    return Base64Encode(DesCbcEncrypt(key, *utf16));
}

std::optional<std::string> DecipherText(const DesCbcKey& key, std::string_view base64) {
    const auto cipher = Base64Decode(base64);
    if (!cipher) return std::nullopt;
    const auto plain = DesCbcDecrypt(key, *cipher);
    if (!plain) return std::nullopt;
    return Utf16LeToUtf8(*plain);
}

}  // namespace engine

/*
 * Wraps nettle's Base64 routines and puts a strict check of length, alphabet and padding in front
 * of the decoder. Empty input is valid both ways and gives empty output.
 */
#include "engine/crypto/base64.h"

#include <nettle/base64.h>

namespace engine {
namespace {

bool IsAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// nettle's decoder skips whitespace and accepts unpadded input, so the strict form is checked first.
bool IsPaddedBase64(std::string_view text) {
    if (text.size() % 4 != 0) return false;
    // At most two '=' are taken off the end: "QQ==" leaves a body of 2, while a third '=' stays in
    // the body and fails the alphabet test.
    std::size_t body = text.size();
    while (body > 0 && text.size() - body < 2 && text[body - 1] == '=') --body;
    for (std::size_t i = 0; i < body; ++i)
        if (!IsAlphabet(text[i])) return false;
    return true;
}

}  // namespace

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
    std::string out(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    base64_encode_raw(out.data(), bytes.size(), bytes.data());
    return out;
}

std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text) {
    if (!IsPaddedBase64(text)) return std::nullopt;
    // This length is an upper bound that ignores padding; the decoder writes the true count to
    // length, and the resize below trims to it.
    std::vector<std::uint8_t> out(BASE64_DECODE_LENGTH(text.size()));
    base64_decode_ctx ctx;
    base64_decode_init(&ctx);
    std::size_t length = out.size();
    if (!base64_decode_update(&ctx, &length, out.data(), text.size(), text.data()) ||
        !base64_decode_final(&ctx))
        return std::nullopt;
    out.resize(length);
    return out;
}

}  // namespace engine

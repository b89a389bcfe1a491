/*
 * Encrypts and decrypts byte strings with single DES in CBC mode through nettle, adding and
 * checking the padding itself. Both directions build a fresh key schedule and work on a copy of
 * the initial vector, so a DesCbcKey can be reused for many messages. A failed decryption yields
 * nothing rather than partial data.
 */
#include "engine/crypto/des_cbc.h"

#include <nettle/cbc.h>
#include <nettle/des.h>

namespace engine {
namespace {

// Returns -1 for a character that is not a hex digit, which ParseHexBlock tests before it combines
// the two halves.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Gives des_encrypt the signature with an untyped context that nettle's CBC functions call;
// DecryptBlocks does the same for des_decrypt.
void EncryptBlocks(const void* ctx, std::size_t length, std::uint8_t* dst, const std::uint8_t* src) {
    des_encrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}

void DecryptBlocks(const void* ctx, std::size_t length, std::uint8_t* dst, const std::uint8_t* src) {
    des_decrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}

des_ctx Schedule(const DesCbcKey& key) {
    des_ctx ctx;
    // nettle answers 0 for the weak keys but still sets them up; other DES tools accept them too.
    des_set_key(&ctx, key.key.data());
    return ctx;
}

}  // namespace

std::optional<std::array<std::uint8_t, 8>> ParseHexBlock(std::string_view hex) {
    if (hex.size() != 16) return std::nullopt;
    std::array<std::uint8_t, 8> out{};
    for (std::size_t i = 0; i < 8; ++i) {
        const int hi = HexDigit(hex[2 * i]);
        const int lo = HexDigit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // The first digit is the high half: "1f" gives 1 * 16 + 15 = 31.
        out[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return out;
}

std::vector<std::uint8_t> DesCbcEncrypt(const DesCbcKey& key, std::span<const std::uint8_t> plain) {
    // Ranges from 1 to 8: 5 bytes of text get three bytes of value 3, and 16 bytes get a whole
    // extra block of eight 8s, so the last byte is a pad count in either case.
    const std::size_t pad = DES_BLOCK_SIZE - plain.size() % DES_BLOCK_SIZE;
    std::vector<std::uint8_t> data(plain.begin(), plain.end());
    data.insert(data.end(), pad, static_cast<std::uint8_t>(pad));
    const des_ctx ctx = Schedule(key);
    // nettle overwrites the vector with the last cipher block as it chains, so it must work on a
    // copy.
    std::array<std::uint8_t, DES_BLOCK_SIZE> iv = key.iv;
    cbc_encrypt(&ctx, EncryptBlocks, DES_BLOCK_SIZE, iv.data(), data.size(), data.data(), data.data());
    return data;
}

std::optional<std::vector<std::uint8_t>> DesCbcDecrypt(const DesCbcKey& key,
                                                       std::span<const std::uint8_t> cipher) {
    // Refusing empty input here also guarantees that data.back() below has a byte to read.
    if (cipher.empty() || cipher.size() % DES_BLOCK_SIZE != 0) return std::nullopt;
    std::vector<std::uint8_t> data(cipher.size());
    const des_ctx ctx = Schedule(key);
    std::array<std::uint8_t, DES_BLOCK_SIZE> iv = key.iv;
    cbc_decrypt(&ctx, DecryptBlocks, DES_BLOCK_SIZE, iv.data(), cipher.size(), data.data(), cipher.data());
    const std::uint8_t pad = data.back();
    // The range check must come before the loop: a pad larger than the data would make data.size()
    // - pad wrap around.
    if (pad == 0 || pad > DES_BLOCK_SIZE) return std::nullopt;
    for (std::size_t i = data.size() - pad; i < data.size(); ++i)
        if (data[i] != pad) return std::nullopt;
    data.resize(data.size() - pad);
    return data;
}

}  // namespace engine

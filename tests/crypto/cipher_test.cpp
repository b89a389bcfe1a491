// DES-CBC, Base64 and UTF-16LE against vectors made by an independent implementation.
//
// The vectors come from the OpenSSL command line (3.0, legacy provider), for example:
//   printf '%s' 'True, 0' | iconv -f UTF-8 -t UTF-16LE | openssl enc -des-cbc -provider legacy
//     -provider default -K 5a6f72766174214b -iv 436f7276616e6521 -base64 -A   (one line)
// and, for raw bytes, the same without iconv and with `| xxd -p` in place of -base64.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/crypto/base64.h"
#include "engine/crypto/des_cbc.h"
#include "engine/crypto/text_cipher.h"
#include "engine/crypto/utf16.h"

namespace {

using namespace engine;

DesCbcKey MakeKey(const char* key, const char* iv) {
    return {*ParseHexBlock(key), *ParseHexBlock(iv)};
}

const DesCbcKey kKey = MakeKey("5a6f72766174214b", "436f7276616e6521");

std::vector<std::uint8_t> Bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

std::vector<std::uint8_t> FromHex(std::string_view hex) {
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i + 16 <= hex.size(); i += 16) {
        const auto block = *ParseHexBlock(hex.substr(i, 16));
        out.insert(out.end(), block.begin(), block.end());
    }
    return out;
}

struct TextVector {
    const char* plain;
    const char* base64;
};

TEST(TextCipher, MatchesOpenSslVectors) {
    const TextVector vectors[] = {
        {"", "vZBbuiBjNcg="},                     // padding only
        {"a", "L4A3IbNO5gM="},                    // 2 bytes
        {"abcd", "AmuTNQPxkeWTk2X41mBrrw=="},     // 8 bytes: a full extra block
        {"True, 0", "5nuj5TJ4LMRQGqv7chkwew=="},  // 14 bytes -> 16 -> 24 characters
        {"True, 3", "5nuj5TJ4LMS/xIYR4EIXzg=="},  // same first block (CBC, fixed IV)
        {"False, 0", "XTgfmBHggEwXyu8O2QNATV7MEYO3ydtY"},
        {"Type your name!!", "1HFgmz4wVNmzlC1O1Ef/1PrEyZ9mFuAplqUkKTfPCl8/mIWqXyrODg=="},
        {"H\xc3\xa9llo, w\xc3\xb6rld \xf0\x9f\x98\x80", "9320CeB+oQvXEDzoSiR6ZfSvzig+w923v8r/Ejexih8="},
    };
    for (const auto& v : vectors) {
        EXPECT_EQ(EncipherText(kKey, v.plain).value_or("<none>"), v.base64) << v.plain;
        EXPECT_EQ(DecipherText(kKey, v.base64).value_or("<none>"), v.plain) << v.base64;
    }
    const DesCbcKey other = MakeKey("0123456789ABCDEF", "fedcba9876543210");
    EXPECT_EQ(EncipherText(other, "Zorvat").value_or(""), "EBAWV/ZfSvN/bOZ9HqHDhg==");
    EXPECT_EQ(EncipherText(other, "True, 0").value_or(""), "35Y0ZVCMGhNCD3KdZNBVqg==");
}

TEST(TextCipher, RawBlocksMatchOpenSsl) {
    EXPECT_EQ(DesCbcEncrypt(kKey, Bytes("12345678")), FromHex("8f35a580532decc8fae91d4d47762d76"));
    EXPECT_EQ(DesCbcEncrypt(kKey, {}), FromHex("bd905bba206335c8"));
    EXPECT_EQ(DesCbcDecrypt(kKey, FromHex("8f35a580532decc8fae91d4d47762d76")), Bytes("12345678"));
}

TEST(TextCipher, DecipherFailsCleanly) {
    const char* bad[] = {
        "",                           // no blocks at all
        "not base64!!",               // characters outside the alphabet
        "5nuj5TJ4LMRQGqv7chkwew",     // padding missing
        "5nuj5TJ4 LMRQGqv7chkwew==",  // whitespace
        "AAAAAAAAAA==",               // 7 bytes: not whole blocks
        "AAAAAAAAAAAAAAAAAAAAAA==",   // 16 zero bytes: bad padding
        "s3/0sg4MwfQ=",               // deciphers to 3 bytes: odd UTF-16 length
        "xVVZcMxqLAU=",               // a lone high surrogate
        "2LJmuhN7TsY=",               // a lone low surrogate
    };
    for (const char* text : bad) EXPECT_FALSE(DecipherText(kKey, text).has_value()) << text;
    const DesCbcKey wrong = MakeKey("0123456789abcdef", "436f7276616e6521");
    EXPECT_FALSE(DecipherText(wrong, "5nuj5TJ4LMRQGqv7chkwew==").has_value());
}

TEST(TextCipher, InvalidUtf8IsNotEnciphered) {
    for (const char* text : {"\xff", "\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "ab\xe2\x82"})
        EXPECT_FALSE(EncipherText(kKey, text).has_value());
}

TEST(Utf16, SurrogatePairsRoundTrip) {
    const std::string text = "\xf0\x9f\x98\x80 \xf4\x8f\xbf\xbf \xe2\x82\xac";  // U+1F600, U+10FFFF, U+20AC
    const auto utf16 = Utf8ToUtf16Le(text);
    ASSERT_TRUE(utf16);
    EXPECT_EQ(*utf16, (std::vector<std::uint8_t>{0x3d, 0xd8, 0x00, 0xde, 0x20, 0x00, 0xff, 0xdb, 0xff, 0xdf,
                                                 0x20, 0x00, 0xac, 0x20}));
    EXPECT_EQ(Utf16LeToUtf8(*utf16).value_or(""), text);
}

TEST(Base64, PaddedStandardAlphabet) {
    EXPECT_EQ(Base64Encode(Bytes("")), "");
    EXPECT_EQ(Base64Encode(Bytes("f")), "Zg==");
    EXPECT_EQ(Base64Encode(Bytes("fo")), "Zm8=");
    EXPECT_EQ(Base64Encode(Bytes("foo")), "Zm9v");
    EXPECT_EQ(Base64Encode(std::vector<std::uint8_t>{0xfb, 0xff}), "+/8=");
    EXPECT_EQ(Base64Decode("+/8="), (std::vector<std::uint8_t>{0xfb, 0xff}));
    for (const char* bad : {"Zg=", "Z===", "Zg=a", "-_8=", "Zm9v\n"}) EXPECT_FALSE(Base64Decode(bad)) << bad;
}

TEST(HexBlock, ParsesSixteenDigitsOnly) {
    EXPECT_EQ(ParseHexBlock("00ff10Aa5a6f7276"),
              (std::array<std::uint8_t, 8>{0x00, 0xff, 0x10, 0xaa, 0x5a, 0x6f, 0x72, 0x76}));
    for (const char* bad : {"", "00ff10aa5a6f727", "00ff10aa5a6f72761", "00ff10aa5a6f72zz"})
        EXPECT_FALSE(ParseHexBlock(bad)) << bad;
}

}  // namespace

// Typed preference records, their text forms and the preference cipher.
#include <gtest/gtest.h>

#include <cstdint>
#include <locale>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/crypto/base64.h"
#include "game/prefs/player_pref.h"
#include "game/prefs/player_pref_helper.h"
#include "game/prefs/pref_text.h"
#include "game/prefs/sound_pref.h"
#include "tests/prefs/prefs_fixture.h"

namespace {

using namespace ZorvatGameplay;
using engine::LogCapture;
using engine::LogLevel;

// Whole floats are written without a point or an exponent, and 0.1 must come back as exactly the
// same float.
TEST(PrefText, WritesTheTableForms) {
    EXPECT_EQ(PrefText<std::int32_t>::ToText(0), "0");
    EXPECT_EQ(PrefText<std::int32_t>::ToText(-42), "-42");
    EXPECT_EQ(PrefText<std::int32_t>::ToText(2147483647), "2147483647");
    EXPECT_EQ(PrefText<bool>::ToText(true), "True");
    EXPECT_EQ(PrefText<bool>::ToText(false), "False");
    EXPECT_EQ(PrefText<float>::ToText(1.0f), "1");
    EXPECT_EQ(PrefText<float>::ToText(-0.75f), "-0.75");
    EXPECT_EQ(PrefText<float>::ToText(1234567.0f), "1234567");
    EXPECT_EQ(PrefText<float>::Parse(PrefText<float>::ToText(0.1f)), 0.1f);
}

// A German-style number format: ',' as the decimal point and '.' between thousands.
struct CommaPoint : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The grouping is the byte value 3, meaning groups of three digits, and not the character '3'.
    std::string do_grouping() const override { return "\3"; }
};

TEST(PrefText, FloatKeepsItsPointUnderACommaLocale) {
    // The new locale owns the facet and deletes it, so there is no delete here. The call returns
    // the previous global locale, which is kept to be put back.
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
    const std::string written = PrefText<float>::ToText(0.5f);
    // Formatting that followed this locale would give 12.345,5, so this value shows both the point
    // and the grouping.
    const std::string large = PrefText<float>::ToText(12345.5f);
    const auto read = PrefText<float>::Parse("0.5");
    // The results are collected first and the old locale is restored before the checks, so that
    // neither they nor later tests run under the comma format.
    std::locale::global(before);
    EXPECT_EQ(written, "0.5");
    EXPECT_EQ(large, "12345.5");
    EXPECT_EQ(read, 0.5f);
}

TEST(PrefText, ReadsBackOrRefuses) {
    EXPECT_EQ(PrefText<bool>::Parse("TRUE"), true);
    EXPECT_EQ(PrefText<bool>::Parse("fAlSe"), false);
    // Only the two words count as a truth value, in any mix of upper and lower case. A number or a
    // longer word is refused.
    EXPECT_EQ(PrefText<bool>::Parse("1"), std::nullopt);
    EXPECT_EQ(PrefText<bool>::Parse("Truee"), std::nullopt);
    EXPECT_EQ(PrefText<std::int32_t>::Parse("-17"), -17);
    // Spaces around a number are accepted, while other characters after it are not.
    EXPECT_EQ(PrefText<std::int32_t>::Parse(" 12 "), 12);
    // 2147483648 is one above the largest 32-bit integer and must be refused, not wrapped to a
    // negative number.
    for (const char* bad : {"", "1.5", "12abc", "2147483648", "abc"})
        EXPECT_EQ(PrefText<std::int32_t>::Parse(bad), std::nullopt) << bad;
    EXPECT_EQ(PrefText<float>::Parse("1e-05"), 1e-05f);
    EXPECT_EQ(PrefText<float>::Parse("0,5"), std::nullopt);
    // ParseBool returns a plain bool, so a text it cannot read becomes false, where Parse would
    // return nullopt.
    EXPECT_TRUE(ParseBool("true"));
    EXPECT_FALSE(ParseBool("yes"));
    EXPECT_FALSE(ParseBool(""));
}

using PlayerPrefTest = FreshStoreTest;

TEST_F(PlayerPrefTest, ConstructorWritesTheDefaultOnlyWhenMissing) {
    // The last argument chooses the stored form: false keeps plain text, true enciphers it.
    PlayerPref<int> best("Best - Clock", 0, false);
    EXPECT_EQ(Store().GetString("Best - Clock"), "0");
    best.Set(-25);
    EXPECT_EQ(Store().GetString("Best - Clock"), "-25");

    // The key already exists, so 99 is not written. It is still what DefaultValue reports.
    PlayerPref<int> again("Best - Clock", 99, false);
    EXPECT_EQ(again.Get(), -25);
    EXPECT_EQ(again.DefaultValue(), 99);

    // Any entry under the key counts, even one of another kind.
    Store().SetInt("Other", 4);
    PlayerPref<bool> other("Other", true, false);
    EXPECT_EQ(Store().GetInt("Other"), 4);

    SoundPref<float> volume("SoundManager_All", 1.0f);
    EXPECT_EQ(Store().GetString("SoundManager_All"), "1");
    volume.Set(0.5f);
    EXPECT_EQ(Store().GetString("SoundManager_All"), "0.5");
    EXPECT_EQ(SoundPref<float>("SoundManager_All", 1.0f).Get(), 0.5f);
}

TEST_F(PlayerPrefTest, EncipheredPairKeepsAStoredValueAndUpdatesEachHalf) {
    {
        PlayerPref<bool, int> item("Head3", true, 0, true);
        const std::string stored = Store().GetString("Head3");
        // The text takes two bytes for each of its 7 characters. Base64 then turns the 16 padded
        // bytes into 6 groups of 4 characters, which makes 24.
        EXPECT_EQ(stored.size(), 24u);  // "True, 0": 14 bytes, padded to 16
        const auto raw = engine::Base64Decode(stored);
        ASSERT_TRUE(raw);
        // The cipher works on blocks of 8 bytes.
        EXPECT_EQ(raw->size() % 8, 0u);
        EXPECT_EQ(PlayerPrefHelper::Decrypt(stored), "True, 0");
        item.Set(false, 2);
    }
    Relaunch();
    // The constructor finds the saved pair and must not replace it with its own default of true
    // and 0.
    PlayerPref<bool, int> item("Head3", true, 0, true);
    EXPECT_EQ(PlayerPrefHelper::Decrypt(Store().GetString("Head3")), "False, 2");

    item.Set(true, 2);
    // Both halves share one stored text, so setting one half has to write the other back
    // unchanged.
    item.SetT1(3);
    EXPECT_EQ(PlayerPrefHelper::Decrypt(Store().GetString("Head3")), "True, 3");
    item.SetT(false);
    EXPECT_EQ(PlayerPrefHelper::Decrypt(Store().GetString("Head3")), "False, 3");
    EXPECT_FALSE(item.GetT());
    EXPECT_EQ(item.GetT1(), 3);

    PlayerPref<bool, int> plain("Plain", false, 7, false);
    EXPECT_EQ(Store().GetString("Plain"), "False, 7");
}

TEST_F(PlayerPrefTest, UnconvertibleTextReadsAsZeroWithAWarning) {
    LogCapture log;
    // The entry is stored before the record is made, so the constructor leaves it alone. Get then
    // answers 0 and not the default of 5.
    Store().SetString("Best - Bad", "twelve");
    EXPECT_EQ(PlayerPref<int>("Best - Bad", 5, false).Get(), 0);
    // The comma between the two halves is missing, so neither half can be read.
    Store().SetString("NoPair", "True 3");
    PlayerPref<bool, int> noPair("NoPair", true, 1, false);
    EXPECT_FALSE(noPair.GetT());
    EXPECT_EQ(noPair.GetT1(), 0);
    Store().SetString("Tampered", "True, 0");  // plain text where a cipher text belongs
    const PlayerPref<bool, int> tampered("Tampered", true, 1, true);
    EXPECT_EQ(tampered.GetT1(), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "Preference \"Best - Bad\" does not hold a valid integer; its zero value is used."),
              1);
    // Each getter reads the stored text again and warns again, so GetT and GetT1 together give two
    // warnings.
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "Preference \"NoPair\" does not hold a valid pair; its zero value is used."),
              2);
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "Preference \"Tampered\" does not hold a valid pair; its zero value is used."),
              1);
}

TEST(PlayerPrefHelper, FailureRules) {
    const std::string cipher = PlayerPrefHelper::Encrypt("Type your name!!");
    EXPECT_NE(cipher, "Type your name!!");
    EXPECT_EQ(PlayerPrefHelper::Decrypt(cipher), "Type your name!!");
    // Text that is not valid UTF-8 is returned as it came, not enciphered.
    EXPECT_EQ(PlayerPrefHelper::Encrypt("bad \xff utf-8"), "bad \xff utf-8");
    // The third text decodes to 7 bytes, which is no whole number of blocks. The fourth decodes to
    // 16 bytes, two whole blocks, and is still refused.
    for (const char* bad : {"not base64!", "", "AAAAAAAAAA==", "AAAAAAAAAAAAAAAAAAAAAA=="})
        EXPECT_EQ(PlayerPrefHelper::Decrypt(bad), "") << bad;
}

}  // namespace

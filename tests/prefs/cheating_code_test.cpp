// Reserved player names, kept only in enciphered form in the build settings.
#include <gtest/gtest.h>

#include <string>

#include "game/prefs/cheating_code.h"
#include "game/prefs/player_pref_helper.h"
#include "zorvat/build_settings.h"

namespace {

using namespace ZorvatGameplay;

TEST(CheatingCode, RefusesEachReservedNameAndNothingElse) {
    // The failure messages print the enciphered setting, so the plain name does not show up in a
    // test log.
    for (const char* reserved : {zorvat::settings::kRESERVED_NAME_1, zorvat::settings::kRESERVED_NAME_2,
                                 zorvat::settings::kRESERVED_NAME_3}) {
        const std::string name = PlayerPrefHelper::Decrypt(reserved);
        // Decrypt answers a text it cannot read with an empty string, and substr(1) on an empty
        // string would throw, so the test stops here first.
        ASSERT_FALSE(name.empty()) << "a reserved name setting does not decipher: " << reserved;
        EXPECT_TRUE(CheatingCode::IsUsingCheatCode(name)) << reserved;
        // A name without its first character must not match.
        EXPECT_FALSE(CheatingCode::IsUsingCheatCode(name.substr(1))) << reserved;
    }
    for (const char* name : {"", "Type your name!!", "Player", "zorvat", "\xf0\x9f\x98\x80"})
        EXPECT_FALSE(CheatingCode::IsUsingCheatCode(name)) << name;
}

}  // namespace

#include "game/prefs/cheating_code.h"

#include <string>

#include "game/prefs/player_pref_helper.h"
#include "zorvat/build_settings.h"

namespace ZorvatGameplay {

bool CheatingCode::IsUsingCheatCode(std::string_view code) {
    static constexpr std::string_view kReserved[] = {zorvat::settings::kRESERVED_NAME_1,
                                                     zorvat::settings::kRESERVED_NAME_2,
                                                     zorvat::settings::kRESERVED_NAME_3};
    const std::string cipher = PlayerPrefHelper::Encrypt(code);
    for (std::string_view reserved : kReserved) {
        // An unset name would be contained in every text and refuse every name.
        if (!reserved.empty() && cipher.find(reserved) != std::string::npos) return true;
    }
    return false;
}

}  // namespace ZorvatGameplay

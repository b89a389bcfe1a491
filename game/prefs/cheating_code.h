#pragma once

#include <string_view>

namespace ZorvatGameplay {

/// The check that refuses reserved player names.
class CheatingCode {
public:
    /// True when the enciphered form of `code` contains the enciphered form of a reserved name
    /// (a build setting kept only enciphered).
    static bool IsUsingCheatCode(std::string_view code);
};

}  // namespace ZorvatGameplay

#pragma once

#include <string>
#include <string_view>

namespace ZorvatGameplay {

/// The cipher of enciphered preference entries (key and IV are build settings).
class PlayerPrefHelper {
public:
    /// Base64 of the DES-CBC enciphered UTF-16LE bytes of `text`; `text` itself when that fails.
    static std::string Encrypt(std::string_view text);
    /// The plain text of an enciphered entry; the empty text when any step fails.
    static std::string Decrypt(std::string_view text);
};

}  // namespace ZorvatGameplay

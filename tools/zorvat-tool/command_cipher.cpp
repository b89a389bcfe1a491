// zorvat-tool cipher: enciphers and deciphers texts as the game stores its enciphered entries.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/crypto/text_cipher.h"
#include "tools/zorvat-tool/command.h"
#include "zorvat/build_settings.h"

namespace zorvat::tool {
namespace {

// The returned 2 is the exit status for a bad command line, so callers can end with return
// Usage().
int Usage() {
    std::fprintf(stderr,
                 "usage: zorvat-tool cipher encrypt [--key HEX16 --iv HEX16] TEXT\n"
                 "       zorvat-tool cipher decrypt [--key HEX16 --iv HEX16] BASE64\n"
                 "Without --key and --iv the build settings' key and IV are used.\n");
    return 2;
}

// The exit status is 2 for a bad command line or key, 1 when the text itself cannot be enciphered
// or deciphered, and 0 on success.
int Run(const std::vector<std::string>& args) {
    if (args.empty()) return Usage();
    const std::string& mode = args[0];
    if (mode != "encrypt" && mode != "decrypt") return Usage();
    // Key and IV are replaced independently: giving only --key keeps the IV of the build settings.
    std::string keyHex = settings::kCIPHER_KEY_HEX;
    std::string ivHex = settings::kCIPHER_IV_HEX;
    std::optional<std::string> text;
    for (std::size_t i = 1; i < args.size(); ++i) {
        // The bound on i + 1 keeps the read of the value inside args. An option name in last place
        // therefore counts as an ordinary word, like TEXT.
        if ((args[i] == "--key" || args[i] == "--iv") && i + 1 < args.size()) {
            (args[i] == "--key" ? keyHex : ivHex) = args[i + 1];
            ++i;
        } else if (!text) {
            text = args[i];
        } else {
            return Usage();
        }
    }
    // The optional tells a missing text from an empty one, so an empty argument still goes on to
    // the cipher.
    if (!text) return Usage();
    const auto key = engine::ParseHexBlock(keyHex);
    const auto iv = engine::ParseHexBlock(ivHex);
    if (!key || !iv) {
        std::fprintf(stderr, "zorvat-tool cipher: the key and the IV are 16 hex digits each\n");
        return 2;
    }
    const engine::DesCbcKey cipherKey{*key, *iv};
    if (mode == "encrypt") {
        const auto out = engine::EncipherText(cipherKey, *text);
        if (!out) {
            std::fprintf(stderr, "zorvat-tool cipher: the text is not valid UTF-8\n");
            return 1;
        }
        std::printf("%s\n", out->c_str());
        return 0;
    }
    // As in the game, a text that does not decipher gives the empty text.
    // Written whole: a deciphered text may hold U+0000.
    const auto out = engine::DecipherText(cipherKey, *text);
    // A failure still prints an empty line; only the exit status tells it from a text that
    // deciphers to nothing.
    const std::string line = out.value_or("") + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    return out ? 0 : 1;
}

const Command command("cipher", "encipher or decipher a text as the preference store does", Run);

}  // namespace
}  // namespace zorvat::tool

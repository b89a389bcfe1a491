/*
 * Converts between UTF-8 text and UTF-16 little-endian bytes by way of code points, rejecting
 * malformed input instead of replacing it. Each direction decodes one character, checks it and
 * appends it in the other form. No byte order mark is added or removed.
 */
#include "engine/crypto/utf16.h"

namespace engine {
namespace {

// Writes the low byte first; unit must fit in 16 bits, as the high byte is cut to 8 bits.
void PutUnit(std::vector<std::uint8_t>& out, std::uint32_t unit) {
    out.push_back(static_cast<std::uint8_t>(unit & 0xff));
    out.push_back(static_cast<std::uint8_t>(unit >> 8));
}

// Picks the shortest form for the code point: the lead byte takes the top bits and each further
// byte takes six. U+20AC becomes E2 82 AC. The callers pass no surrogates and nothing above
// U+10FFFF.
void PutUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xc0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xe0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
    } else {
        out.push_back(static_cast<char>(0xf0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
    }
}

}  // namespace

std::optional<std::vector<std::uint8_t>> Utf8ToUtf16Le(std::string_view text) {
    std::vector<std::uint8_t> out;
    // Enough for the whole result: one ASCII byte becomes two, and longer sequences grow by less
    // or not at all.
    out.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        std::uint32_t cp;
        // Number of continuation bytes after the lead byte; it also indexes kMin below.
        std::size_t extra;
        if (lead < 0x80) {
            cp = lead;
            extra = 0;
        } else if ((lead & 0xe0) == 0xc0) {
            cp = lead & 0x1f;
            extra = 1;
        } else if ((lead & 0xf0) == 0xe0) {
            cp = lead & 0x0f;
            extra = 2;
        } else if ((lead & 0xf8) == 0xf0) {
            cp = lead & 0x07;
            extra = 3;
        } else {
            // A stray continuation byte (80 to BF) or a lead byte of F8 and above cannot start a
            // character.
            return std::nullopt;
        }
        // A sequence cut off by the end of the text is refused before its missing bytes are read.
        if (text.size() - i <= extra) return std::nullopt;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<std::uint8_t>(text[i + k]);
            if ((next & 0xc0) != 0x80) return std::nullopt;
            cp = (cp << 6) | (next & 0x3f);
        }
        // Overlong forms, surrogates and values beyond U+10FFFF are not UTF-8.
        static constexpr std::uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[extra] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return std::nullopt;
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600; its top ten bits 0x3D give D83D and its low ten bits 0x200
            // give DE00.
            cp -= 0x10000;
            PutUnit(out, 0xd800 | (cp >> 10));
            PutUnit(out, 0xdc00 | (cp & 0x3ff));
        } else {
            PutUnit(out, cp);
        }
        i += extra + 1;
    }
    return out;
}

std::optional<std::string> Utf16LeToUtf8(std::span<const std::uint8_t> bytes) {
    if (bytes.size() % 2 != 0) return std::nullopt;
    std::string out;
    // Only a first estimate: a unit from 0x800 up takes three bytes of UTF-8 for its two, so the
    // string may still grow.
    out.reserve(bytes.size());
    const std::size_t units = bytes.size() / 2;
    auto unit = [&](std::size_t k) {
        return static_cast<std::uint32_t>(bytes[2 * k] | (bytes[2 * k + 1] << 8));
    };
    for (std::size_t k = 0; k < units; ++k) {
        const std::uint32_t u = unit(k);
        if (u >= 0xd800 && u <= 0xdbff) {
            // A high surrogate as the last unit has no partner.
            if (k + 1 >= units) return std::nullopt;
            const std::uint32_t low = unit(k + 1);
            if (low < 0xdc00 || low > 0xdfff) return std::nullopt;
            // Reverses the split in Utf8ToUtf16Le: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // U+1F600.
            PutUtf8(out, 0x10000 + ((u - 0xd800) << 10) + (low - 0xdc00));
            // Skips the low surrogate, which would otherwise be refused as unpaired on the next
            // round.
            ++k;
        } else if (u >= 0xdc00 && u <= 0xdfff) {
            return std::nullopt;
        } else {
            PutUtf8(out, u);
        }
    }
    return out;
}

}  // namespace engine

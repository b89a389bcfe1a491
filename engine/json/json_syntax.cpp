// Finds where a text stops being JSON. Runs only after the fast parser has refused a text, to
// tell the author where to look; simdjson itself reports no position.
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/json/json.h"

namespace engine {

namespace {

// A recursive descent parser over bytes. Each method starts at pos_ and, on success, leaves it
// just past what it accepted; on failure pos_ stays at the fault, so Run can return it unchanged.
class SyntaxScanner {
public:
    SyntaxScanner(std::string_view text, std::size_t maxDepth) : text_(text), maxDepth_(maxDepth) {}

    // Gives the byte offset of the first fault, or nothing for a valid text. [1,] gives 3, the
    // bracket where a value was due; {} x gives 3, the text after the root; an empty text gives 0.
    std::optional<std::size_t> Run() {
        SkipSpace();
        if (!Value(0)) return pos_;
        SkipSpace();
        if (pos_ != text_.size()) return pos_;
        return std::nullopt;
    }

private:
    bool AtEnd() const { return pos_ >= text_.size(); }
    unsigned char Peek() const { return static_cast<unsigned char>(text_[pos_]); }

    void SkipSpace() {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')) ++pos_;
    }

    // depth is the number of containers already open around this value.
    bool Value(std::size_t depth) {
        if (AtEnd()) return false;
        switch (Peek()) {
            case '{':
                return Object(depth + 1);
            case '[':
                return Array(depth + 1);
            case '"':
                return String();
            case 't':
                return Literal("true");
            case 'f':
                return Literal("false");
            case 'n':
                return Literal("null");
            default:
                // Any other character is tried as a number, which fails without moving when it
                // cannot start one.
                return Number();
        }
    }

    bool Object(std::size_t depth) {
        // Tested before stepping over the brace, so the position is that of the container too
        // deep: with maxDepth 2, [[[ gives 2.
        if (depth > maxDepth_) return false;
        ++pos_;
        SkipSpace();
        // An empty object is accepted only here. After a comma the loop demands a key, so {"a":1,}
        // fails at offset 7, the closing brace.
        if (!AtEnd() && Peek() == '}') return ++pos_, true;
        for (;;) {
            SkipSpace();
            // String steps over its first character unread, so the quote must be confirmed first.
            if (AtEnd() || Peek() != '"' || !String()) return false;
            SkipSpace();
            if (AtEnd() || Peek() != ':') return false;
            ++pos_;
            SkipSpace();
            if (!Value(depth)) return false;
            SkipSpace();
            if (AtEnd()) return false;
            if (Peek() == '}') return ++pos_, true;
            if (Peek() != ',') return false;
            ++pos_;
        }
    }

    bool Array(std::size_t depth) {
        if (depth > maxDepth_) return false;
        ++pos_;
        SkipSpace();
        if (!AtEnd() && Peek() == ']') return ++pos_, true;
        for (;;) {
            SkipSpace();
            if (!Value(depth)) return false;
            SkipSpace();
            if (AtEnd()) return false;
            if (Peek() == ']') return ++pos_, true;
            if (Peek() != ',') return false;
            ++pos_;
        }
    }

    bool Literal(std::string_view word) {
        // A mismatch leaves pos_ on the word's first letter. Letters after a full match, as in
        // nullx, are left for the caller to refuse.
        if (text_.substr(pos_, word.size()) != word) return false;
        pos_ += word.size();
        return true;
    }

    bool Digits() {
        std::size_t start = pos_;
        while (!AtEnd() && Peek() >= '0' && Peek() <= '9') ++pos_;
        return pos_ > start;
    }

    bool Number() {
        if (!AtEnd() && Peek() == '-') ++pos_;
        if (AtEnd()) return false;
        // A leading zero stands alone: 012 ends as a number after the 0, and Run reports offset 1.
        if (Peek() == '0') {
            ++pos_;
        } else if (!Digits()) {
            return false;
        }
        if (!AtEnd() && Peek() == '.') {
            ++pos_;
            // At least one digit must follow the point, so 1. fails at offset 2, the end of the
            // text.
            if (!Digits()) return false;
        }
        if (!AtEnd() && (Peek() == 'e' || Peek() == 'E')) {
            ++pos_;
            if (!AtEnd() && (Peek() == '+' || Peek() == '-')) ++pos_;
            if (!Digits()) return false;
        }
        return true;
    }

    static bool IsHex(unsigned char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    }

    bool String() {
        ++pos_;
        while (!AtEnd()) {
            unsigned char c = Peek();
            if (c == '"') return ++pos_, true;
            // Control characters, line breaks and tabs among them, must be written as escapes.
            if (c < 0x20) return false;
            if (c == '\\') {
                ++pos_;
                if (AtEnd()) return false;
                c = Peek();
                if (c == 'u') {
                    // Starts on the u and ends on the fourth hex digit; the step after the
                    // branches then moves past it, as it does for one-letter escapes.
                    for (int i = 0; i < 4; ++i) {
                        ++pos_;
                        if (AtEnd() || !IsHex(Peek())) return false;
                    }
                } else if (std::string_view("\"\\/bfnrt").find(static_cast<char>(c)) ==
                           std::string_view::npos) {
                    return false;
                }
                ++pos_;
            } else if (c < 0x80) {
                ++pos_;
            } else {
                std::size_t start = pos_;
                if (!Utf8Sequence()) {
                    pos_ = start;  // point at the sequence, not inside it
                    return false;
                }
            }
        }
        // The text ended before the closing quote, so the position is the end of the text.
        return false;
    }

    // One well-formed UTF-8 sequence: no overlong forms, no surrogates, nothing past U+10FFFF.
    bool Utf8Sequence() {
        unsigned char c = Peek();
        int extra;
        // These bounds hold for the second byte alone; later ones take the full 80 to BF. ED A0 80
        // would be the surrogate U+D800 and is refused because A0 is above 9F, while F4 8F BF BF
        // is U+10FFFF, the last code point.
        unsigned char lo = 0x80, hi = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;
        } else {
            // Continuation bytes, C0 and C1, and F5 upwards cannot start a sequence.
            return false;
        }
        ++pos_;
        for (int i = 0; i < extra; ++i) {
            if (AtEnd()) return false;
            unsigned char b = Peek();
            if (b < (i == 0 ? lo : 0x80) || b > (i == 0 ? hi : 0xBF)) return false;
            ++pos_;
        }
        return true;
    }

    std::string_view text_;
    std::size_t maxDepth_;
    std::size_t pos_ = 0;
};

}  // namespace

std::optional<std::size_t> FindJsonSyntaxError(std::string_view text, std::size_t maxDepth) {
    return SyntaxScanner(text, maxDepth).Run();
}

}  // namespace engine

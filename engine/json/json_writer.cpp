/*
 * Turns text and numbers into JSON tokens at the end of a string. The functions that return a
 * string start an empty one and run the same appending code, so both forms give the same text.
 */
#include "engine/json/json_writer.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {

// Kept generic so that a float gets its own shortest digits: 0.1f gives 0.1, while widened to
// double it would give 0.10000000149011612.
template <class T>
void AppendShortest(std::string& out, T value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    // The longest shortest form of a double has 24 characters (-2.2250738585072014e-308), so the
    // conversion cannot run out of room.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    out.append(buffer, result.ptr);
}

}  // namespace

void AppendJsonQuoted(std::string& out, std::string_view text) {
    out += '"';
    // Unsigned, or UTF-8 bytes from 0x80 up could turn negative and pass for control characters
    // below.
    for (unsigned char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof(buffer), "\\u%04x", c);
                    out += buffer;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

void AppendJsonNumber(std::string& out, double value) {
    AppendShortest(out, value);
}

std::string JsonQuoted(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    AppendJsonQuoted(out, text);
    return out;
}

std::string JsonNumber(double value) {
    std::string out;
    AppendShortest(out, value);
    return out;
}

std::string JsonNumber(float value) {
    std::string out;
    AppendShortest(out, value);
    return out;
}

}  // namespace engine

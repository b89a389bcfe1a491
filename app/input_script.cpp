/*
 * Turns the text of an input script into commands sorted by frame. ParseInputScript cuts the text
 * into lines and the lines into words, looks the verb up in kVerbs and checks the arguments that
 * verb needs. The first line that fails ends the parse with its number in the error, so a caller
 * gets either the whole script or none of it.
 */
#include "app/input_script.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/input/input_system.h"

namespace zorvat {
namespace {

// A verb and the numbers that follow it on its line.
struct VerbSpec {
    std::string_view name;
    ScriptVerb verb;
    // How many words must follow the verb; for "key" the one word is a name, not a number.
    int numbers;
    // The reason reported both for a wrong count and for a bad value.
    std::string_view usage;
};

constexpr std::array<VerbSpec, 9> kVerbs = {{
    {"move", ScriptVerb::Move, 2, "move needs X and Y, each from -1 to 1"},
    {"dash", ScriptVerb::Dash, 0, "dash takes nothing after it"},
    {"pause", ScriptVerb::Pause, 0, "pause takes nothing after it"},
    {"continue", ScriptVerb::Continue, 0, "continue takes nothing after it"},
    {"quit", ScriptVerb::Quit, 0, "quit takes nothing after it"},
    {"touch", ScriptVerb::Touch, 3, "touch needs a finger from 1 to 9 and X and Y in pixels"},
    {"drag", ScriptVerb::Drag, 3, "drag needs a finger from 1 to 9 and X and Y in pixels"},
    {"lift", ScriptVerb::Lift, 1, "lift needs a finger from 1 to 9"},
    {"key", ScriptVerb::Key, 1, "key needs a key: Enter, Escape, Up, Down, Left, Right, Tab or Space"},
}};

// Only for error messages, and kept by hand: a new row in kVerbs needs its name here too.
constexpr std::string_view kVerbList = "move, dash, pause, continue, quit, touch, drag, lift, key";

// Names are compared exactly, so "enter" is not accepted for "Enter".
struct KeyName {
    std::string_view name;
    engine::Key key;
};
constexpr std::array<KeyName, 8> kKeys = {{
    {"Enter", engine::Key::Return},
    {"Escape", engine::Key::Escape},
    {"Up", engine::Key::Up},
    {"Down", engine::Key::Down},
    {"Left", engine::Key::Left},
    {"Right", engine::Key::Right},
    {"Tab", engine::Key::Tab},
    {"Space", engine::Key::Space},
}};

// Splits a line into words at spaces and tabs.
std::vector<std::string_view> Words(std::string_view line) {
    // The words are views into the line, valid only while the script's text lives. A carriage
    // return also separates words, so files with Windows line ends parse the same.
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

std::optional<float> Number(std::string_view word) {
    // strtod needs a terminated string, which a view does not promise, hence the copy.
    const std::string text(word);
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // The whole word must be used up, so "0.5x" is refused, and so are "inf" and "nan", which
    // strtod would read.
    if (text.empty() || !end || *end != '\0' || !std::isfinite(v)) return std::nullopt;
    return static_cast<float>(v);
}

}  // namespace

std::optional<InputScript> ParseInputScript(std::string_view text, std::string_view sourceName,
                                            std::string& error) {
    InputScript script;
    int lineNumber = 0;
    std::size_t at = 0;
    // With <= a last line without a line break is still read, and an empty text counts as one
    // blank line. After the last line, at is size + 1, which ends the loop.
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        // Counted before blank and comment lines are skipped, so errors name the line as an editor
        // shows it.
        ++lineNumber;
        line = line.substr(0, line.find('#'));
        const std::vector<std::string_view> words = Words(line);
        if (words.empty()) continue;
        auto fail = [&](std::string_view reason) {
            error = std::string(sourceName) + ":" + std::to_string(lineNumber) + ": " + std::string(reason);
            return std::nullopt;
        };
        ScriptCommand command;
        command.line = lineNumber;
        const auto [ptr, ec] =
            std::from_chars(words[0].data(), words[0].data() + words[0].size(), command.frame);
        // from_chars stops at the first character that does not fit, so "12x" gives 12 with ptr
        // short of the end; that is refused as well.
        if (ec != std::errc() || ptr != words[0].data() + words[0].size() || command.frame < 1)
            return fail("a line starts with its frame, a whole number from 1");
        if (words.size() < 2) return fail("a command follows the frame (" + std::string(kVerbList) + ")");
        const auto verbEntry =
            std::find_if(kVerbs.begin(), kVerbs.end(), [&](const VerbSpec& v) { return v.name == words[1]; });
        if (verbEntry == kVerbs.end())
            return fail("unknown command \"" + std::string(words[1]) + "\" (" + std::string(kVerbList) + ")");
        // The frame and the verb are the 2: "10 move 0 1" has four words and so two arguments.
        if (static_cast<int>(words.size()) - 2 != verbEntry->numbers) return fail(verbEntry->usage);
        command.verb = verbEntry->verb;
        if (verbEntry->verb == ScriptVerb::Move) {
            const auto x = Number(words[2]), y = Number(words[3]);
            // Each axis is checked by itself, so (1, 1) passes although it is longer than 1.
            if (!x || !y || std::abs(*x) > 1 || std::abs(*y) > 1) return fail(verbEntry->usage);
            command.x = *x;
            command.y = *y;
        }
        if (verbEntry->verb == ScriptVerb::Key) {
            const auto key = std::find_if(kKeys.begin(), kKeys.end(),
                                          [&](const KeyName& k) { return k.name == words[2]; });
            if (key == kKeys.end()) return fail(verbEntry->usage);
            // Kept as a plain int; the player casts it back to engine::Key.
            command.key = static_cast<int>(key->key);
        }
        if (verbEntry->verb == ScriptVerb::Touch || verbEntry->verb == ScriptVerb::Drag ||
            verbEntry->verb == ScriptVerb::Lift) {
            // Finger 0 is the mouse's; scripted fingers are 1 to 9.
            const auto finger = Number(words[2]);
            // Refuses fractions such as 2.5. The range also keeps the finger a valid index into
            // the player's ten-entry array.
            if (!finger || *finger < 1 || *finger > 9 || *finger != std::floor(*finger))
                return fail(verbEntry->usage);
            command.finger = static_cast<int>(*finger);
            // Touch and drag carry a point; lift has only its finger.
            if (verbEntry->numbers == 3) {
                const auto x = Number(words[3]), y = Number(words[4]);
                if (!x || !y) return fail(verbEntry->usage);
                command.x = *x;
                command.y = *y;
            }
        }
        script.commands.push_back(command);
    }
    // The player only ever moves forward, so it needs frame order. The stable sort keeps lines of
    // one frame as written: frames 20, 5, 5 become 5, 5, 20, with the two fives in file order.
    std::stable_sort(script.commands.begin(), script.commands.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.frame < b.frame; });
    return script;
}

}  // namespace zorvat

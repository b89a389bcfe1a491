/*
 * Parses the text of a score into a flat list of timed events. `ParseScore` works in two passes:
 * it first reads line by line, collecting instruments, patterns of steps, sections and the song
 * order by name, then checks that patterns fill whole bars and lays the sections end to end. Names
 * must be defined before they are used. Any error stops the parse with a message, which carries a
 * line number if it arose during the first pass.
 */
#include "tools/songgen/score.h"

#include <cctype>
#include <charconv>
#include <set>
#include <sstream>

namespace songgen {
namespace {

// `kDrums` decides how a pattern's steps are written, one character each or one word each.
// `kTypes` lists what an `instrument` line accepts, so a new drum type belongs in both.
const std::set<std::string, std::less<>> kDrums = {"kick", "snare", "hat", "clap", "click"};
const std::set<std::string, std::less<>> kTypes = {"kick", "snare", "hat",  "clap", "click",
                                                   "bass", "pad",   "lead", "bell"};

// One grid position of a pattern. A Hold lengthens the Hit before it and makes no event itself. A
// drum Hit leaves `notes` empty, which the renderer takes as its sign to play without a pitch.
struct Step {
    enum Kind { Rest, Hold, Hit } kind = Rest;
    std::vector<int> notes;
    double velocity = 0;
};

struct Pattern {
    int instrument = 0;
    // All bars in one run; bar n starts at n times the steps per bar.
    std::vector<Step> steps;
};

struct Section {
    long bars = 0;
    std::vector<std::string> patterns;
};

std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

bool ParseDouble(const std::string& text, double& out) {
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be used up, so "120bpm" is refused instead of being read as 120.
    return ec == std::errc() && ptr == text.data() + text.size();
}

// A chord's intervals above its root, by the name after the colon.
std::optional<std::vector<int>> Quality(std::string_view name) {
    static const std::map<std::string, std::vector<int>, std::less<>> qualities = {
        {"M", {0, 4, 7}},        {"m", {0, 3, 7}},         {"7", {0, 4, 7, 10}}, {"m7", {0, 3, 7, 10}},
        {"M7", {0, 4, 7, 11}},   {"sus2", {0, 2, 7}},      {"sus4", {0, 5, 7}},  {"5", {0, 7}},
        {"add9", {0, 4, 7, 14}}, {"m9", {0, 3, 7, 10, 14}}};
    // The map's transparent comparison lets a string_view be looked up without building a string.
    const auto it = qualities.find(name);
    if (it == qualities.end()) return std::nullopt;
    return it->second;
}

}  // namespace

double Instrument::Param(const std::string& key, double fallback) const {
    const auto it = params.find(key);
    return it == params.end() ? fallback : it->second;
}

// Returns the MIDI number, or -1 for anything that is not a letter A to G, an optional accidental
// and an octave from 0 to 8. "A4" gives 12 * 5 + 9 = 69 and "Bb3" gives 12 * 4 + 10 = 58. The
// lowest valid result is 11, so -1 cannot be mistaken for a note.
int NoteNumber(std::string_view name) {
    if (name.size() < 2) return -1;
    // Semitones above C, since octave numbers change at C and not at A.
    static const int offsets[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return -1;
    int note = offsets[letter - 'A'];
    std::size_t i = 1;
    if (name[i] == '#') {
        ++note;
        ++i;
    } else if (name[i] == 'b') {
        --note;
        ++i;
    }
    int octave = 0;
    const auto [ptr, ec] = std::from_chars(name.data() + i, name.data() + name.size(), octave);
    // Nothing may follow the octave. A name that ends after its accidental fails here too, as
    // there are no digits to read.
    if (ec != std::errc() || ptr != name.data() + name.size() || octave < 0 || octave > 8) return -1;
    return 12 * (octave + 1) + note;
}

std::optional<Score> ParseScore(std::string_view text, std::string& error) {
    Score score;
    std::map<std::string, int> instrumentIndex;
    std::map<std::string, Pattern> patterns;
    std::map<std::string, Section> sections;
    std::vector<std::string> order;
    // Points into `patterns`, which is safe to hold because a std::map does not move its entries
    // when others are added. It is null whenever an indented line would have nothing to continue.
    Pattern* open = nullptr;
    bool openIsDrum = false;

    int lineNumber = 0;
    auto fail = [&](const std::string& what) -> std::optional<Score> {
        error = lineNumber > 0 ? "line " + std::to_string(lineNumber) + ": " + what : what;
        return std::nullopt;
    };
    // Appends steps to the open pattern and returns an empty string on success, else the problem.
    // Both the `pattern` line and its indented continuations come through here, so `open` and
    // `openIsDrum` must be set first.
    auto addSteps = [&](const std::vector<std::string>& tokens) -> std::string {
        for (const std::string& token : tokens) {
            if (token == "|") continue;
            if (openIsDrum) {
                // Each character is a step, so "x..o" adds four: a hit at 0.8, two rests and a
                // soft hit at 0.45. Bar lines add none and may stand inside the word.
                for (char c : token) {
                    Step step;
                    if (c == 'x' || c == 'X' || c == 'o') {
                        step.kind = Step::Hit;
                        step.velocity = c == 'X' ? 1.0 : c == 'x' ? 0.8 : 0.45;
                    } else if (c != '.') {
                        if (c == '|') continue;
                        return std::string("drum steps are x, X, o or ., not '") + c + "'";
                    }
                    open->steps.push_back(step);
                }
                continue;
            }
            Step step;
            if (token == "-") {
                step.kind = Step::Hold;
            } else if (token != ".") {
                std::string name = token;
                step.velocity = 0.8;
                if (name.back() == '!') {
                    step.velocity = 1.0;
                    name.pop_back();
                }
                const auto colon = name.find(':');
                // Without a colon `find` gives npos, and `substr` then takes the whole name.
                const int root = NoteNumber(std::string_view(name).substr(0, colon));
                if (root < 0) return "not a note: " + token;
                std::vector<int> intervals{0};
                if (colon != std::string::npos) {
                    const auto q = Quality(std::string_view(name).substr(colon + 1));
                    if (!q) return "unknown chord quality in " + token;
                    intervals = *q;
                }
                step.kind = Step::Hit;
                // "A3:m!" has root 57 and gives notes 57, 60 and 64 at velocity 1.0.
                for (int interval : intervals) step.notes.push_back(root + interval);
            }
            open->steps.push_back(step);
        }
        return {};
    };

    std::istringstream in{std::string(text)};
    for (std::string raw; std::getline(in, raw);) {
        ++lineNumber;
        const std::string line = raw.substr(0, raw.find('#'));
        const auto words = Words(line);
        // Blank lines leave an open pattern open, and past this point `line` has at least one
        // character to test.
        if (words.empty()) continue;
        if (std::isspace(static_cast<unsigned char>(line[0]))) {
            if (!open) return fail("an indented line continues a pattern, but none is open");
            if (auto problem = addSteps(words); !problem.empty()) return fail(problem);
            continue;
        }
        // Any line that starts at the margin ends the pattern above it, even if it is not a
        // pattern itself.
        open = nullptr;
        const std::string& keyword = words[0];
        if (keyword == "tempo" || keyword == "length" || keyword == "fadeout" || keyword == "gain" ||
            keyword == "steps" || keyword == "rate") {
            double value = 0;
            if (words.size() != 2 || !ParseDouble(words[1], value) || value < 0)
                return fail(keyword + " needs one number");
            if (keyword == "tempo") score.tempo = value;
            if (keyword == "length") score.length = value;
            if (keyword == "fadeout") score.fadeOut = value;
            if (keyword == "gain") score.gain = value;
            if (keyword == "steps") score.stepsPerBar = static_cast<int>(value);
            if (keyword == "rate") {
                if (value < 8000 || value > 192000) return fail("rate must lie between 8000 and 192000");
                score.rate = static_cast<int>(value);
            }
            // Runs after each of these settings. The step count is tested as stored, after its
            // fraction was dropped, and later code divides by it.
            if (score.tempo <= 0 || score.stepsPerBar <= 0 || score.stepsPerBar % 4 != 0)
                return fail("tempo must be positive and steps a positive multiple of 4");
        } else if (keyword == "instrument") {
            if (words.size() < 3) return fail("instrument needs a name and a type");
            if (!kTypes.count(words[2])) return fail("unknown instrument type " + words[2]);
            if (instrumentIndex.count(words[1])) return fail("instrument " + words[1] + " is defined twice");
            Instrument instrument{words[1], words[2], {}};
            for (std::size_t i = 3; i < words.size(); ++i) {
                const auto eq = words[i].find('=');
                double value = 0;
                if (eq == std::string::npos || !ParseDouble(words[i].substr(eq + 1), value))
                    return fail("settings are key=number, not " + words[i]);
                instrument.params[words[i].substr(0, eq)] = value;
            }
            // The index is taken before the push, so it is the position the instrument is about to
            // get.
            instrumentIndex[instrument.name] = static_cast<int>(score.instruments.size());
            score.instruments.push_back(std::move(instrument));
        } else if (keyword == "pattern") {
            if (words.size() < 3) return fail("pattern needs a name and an instrument");
            const auto it = instrumentIndex.find(words[2]);
            if (it == instrumentIndex.end()) return fail("no instrument " + words[2]);
            if (patterns.count(words[1])) return fail("pattern " + words[1] + " is defined twice");
            open = &patterns[words[1]];
            open->instrument = it->second;
            openIsDrum = kDrums.count(score.instruments[static_cast<std::size_t>(it->second)].type) > 0;
            std::vector<std::string> rest(words.begin() + 3, words.end());
            // The colon after the instrument is optional, and the steps may all follow on indented
            // lines.
            if (!rest.empty() && rest[0] == ":") rest.erase(rest.begin());
            if (auto problem = addSteps(rest); !problem.empty()) return fail(problem);
        } else if (keyword == "section") {
            double bars = 0;
            // Four words are enough: a section without patterns is a stretch of silence. A
            // fraction of a bar is dropped, so 2.5 bars count as 2.
            if (words.size() < 4 || words[3] != ":" || !ParseDouble(words[2], bars) || bars < 1)
                return fail("section NAME BARS : PATTERN...");
            Section section{static_cast<long>(bars), {words.begin() + 4, words.end()}};
            for (const std::string& p : section.patterns)
                if (!patterns.count(p)) return fail("no pattern " + p);
            sections[words[1]] = std::move(section);
        } else if (keyword == "song") {
            for (std::size_t i = 1; i < words.size(); ++i) {
                if (!sections.count(words[i])) return fail("no section " + words[i]);
                // Names may repeat, and several `song` lines add to one order.
                order.push_back(words[i]);
            }
        } else {
            return fail("unknown keyword " + keyword);
        }
    }
    // From here on errors concern the whole score, and 0 makes `fail` leave out the line number.
    lineNumber = 0;
    for (const auto& [name, pattern] : patterns) {
        // Checked only now because continuation lines add steps and a later `steps` line can
        // change the bar size. It also ensures that `patternBars` below is at least 1, so the
        // remainder is never taken by zero.
        if (pattern.steps.empty() || pattern.steps.size() % static_cast<std::size_t>(score.stepsPerBar) != 0)
            return fail("pattern " + name + " has " + std::to_string(pattern.steps.size()) +
                        " steps, not whole bars of " + std::to_string(score.stepsPerBar));
    }
    if (order.empty()) return fail("the score has no song line");

    const long spb = score.stepsPerBar;
    long barAt = 0;
    // Events come out section by section and pattern by pattern, not sorted by time: a section's
    // second pattern starts again at the section's first bar.
    for (const std::string& sectionName : order) {
        const Section& section = sections[sectionName];
        for (const std::string& patternName : section.patterns) {
            const Pattern& pattern = patterns[patternName];
            const long patternBars = static_cast<long>(pattern.steps.size()) / spb;
            for (long bar = 0; bar < section.bars; ++bar) {
                // A short pattern repeats to fill the section: two bars in a section of five play
                // as 0, 1, 0, 1, 0. Bars of a pattern beyond the section's end are not played.
                const long base = (bar % patternBars) * spb;
                for (long s = 0; s < spb; ++s) {
                    const Step& step = pattern.steps[static_cast<std::size_t>(base + s)];
                    if (step.kind != Step::Hit) continue;
                    int length = 1;
                    // Holds count across bar lines but stop at the pattern's end; they do not wrap
                    // around to its start when it repeats.
                    for (long k = base + s + 1; k < static_cast<long>(pattern.steps.size()) &&
                                                pattern.steps[static_cast<std::size_t>(k)].kind == Step::Hold;
                         ++k)
                        ++length;
                    const long step0 = (barAt + bar) * spb + s;
                    // Cuts notes at the section's end. With 16 steps a bar, a hit on step 14 with
                    // three holds has length 4, but gets only 2 when the section ends after that
                    // bar.
                    const long sectionEnd = (barAt + section.bars) * spb;
                    score.events.push_back({pattern.instrument, step0,
                                            static_cast<int>(std::min<long>(length, sectionEnd - step0)),
                                            step.notes, step.velocity});
                }
            }
        }
        barAt += section.bars;
    }
    score.bars = barAt;
    return score;
}

}  // namespace songgen

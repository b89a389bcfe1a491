#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace songgen {

/// One instrument line: a name, a synthesiser type and its settings ("cutoff=900").
struct Instrument {
    std::string name;
    std::string type;
    std::map<std::string, double> params;
    /// The setting `key`, or `fallback` when the score leaves it out.
    double Param(const std::string& key, double fallback) const;
};

/// One note or hit, placed on the step grid.
struct Event {
    int instrument = 0;      // index into Score::instruments
    long step = 0;           // first step, counted from the start of the song
    int length = 1;          // steps held
    std::vector<int> notes;  // MIDI note numbers; empty for drum hits
    double velocity = 1;
};

/// A parsed score: tempo, instruments, and every event of the song in order.
struct Score {
    double tempo = 120;    // beats per minute
    int stepsPerBar = 16;  // four beats of four steps
    long bars = 0;         // bars in the song
    double length = 0;     // seconds of output; 0 for exactly the bars
    double fadeOut = 0;    // seconds of fade at the very end
    double gain = 0.89;    // peak of the finished mix
    int rate = 0;          // samples a second to render at; 0 for the renderer's default
    std::vector<Instrument> instruments;
    std::vector<Event> events;

    double StepSeconds() const { return 60.0 / tempo / (stepsPerBar / 4.0); }
    double BeatSeconds() const { return 60.0 / tempo; }
    /// Seconds the rendered clip lasts.
    double Seconds() const {
        return length > 0 ? length : static_cast<double>(bars) * stepsPerBar * StepSeconds();
    }
};

/// Parses a score text; on a mistake answers none and sets `error` to "line N: what".
std::optional<Score> ParseScore(std::string_view text, std::string& error);

/// The MIDI number of a note name like "A2", "C#4" or "Eb3", or -1.
int NoteNumber(std::string_view name);

}  // namespace songgen

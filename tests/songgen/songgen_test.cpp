// Scores: parsing, reproducible rendering, and kicks that land on the tempo's beats.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/songgen/render.h"
#include "tools/songgen/score.h"

namespace {

using namespace songgen;

// Checks the song generator from score text to samples. Load() reads a score from the source tree
// and runs it through ParseScore; if that fails, the test is marked as failed with the parser's
// message and goes on with an empty Score. Rendered scores are compared sample by sample, and
// KickOnsets() finds the kicks by loudness alone, so their timing is checked on the sound itself
// and not on the event list. The remaining tests feed short inline texts to the parser and check
// its messages, rate and events.
Score Load(const std::string& resource) {
    std::ifstream in(ZORVAT_SOURCE_DIR "/assets/Scores/" + resource + ".score");
    std::stringstream text;
    // A file that cannot be opened leaves the text empty; nothing is reported at this point.
    text << in.rdbuf();
    std::string error;
    auto score = ParseScore(text.str(), error);
    EXPECT_TRUE(score) << resource << ": " << error;
    return score.value_or(Score{});
}

TEST(Songgen, SameScoreGivesTheSameSamples) {
    const Score score = Load("Audio/Home Theme");
    const std::vector<float> first = Render(score, 48000);
    const std::vector<float> second = Render(score, 48000);
    // Two floats for each moment in time: a score of 8 s gives 384000 frames and so 768000 floats.
    ASSERT_EQ(first.size(), static_cast<std::size_t>(std::llround(score.Seconds() * 48000)) * 2);
    // Compared without tolerance, so the renderer must not depend on anything that differs between
    // two calls, such as an unseeded noise source.
    EXPECT_TRUE(first == second);
    float peak = 0;
    for (float s : first) peak = std::max(peak, std::fabs(s));
    EXPECT_NEAR(peak, score.gain, 1e-4) << "the mix is brought to the score's peak";
}

// Onsets of a dry kick stem: a sample that rises to twice the loudest of the 20 ms that end a
// millisecond or two before it (the nearest millisecond may already be the kick's own attack).
std::vector<double> KickOnsets(const std::vector<float>& stem, int rate) {
    // One millisecond of samples, 48 at a rate of 48000. The rate must be at least 1000, or the
    // block would be empty and the divisions below would fail.
    const std::size_t block = static_cast<std::size_t>(rate / 1000);
    // The extra block takes the remainder: 100 samples in blocks of 48 use the blocks 0 to 2.
    std::vector<float> blockPeak(stem.size() / block + 1, 0.0f);
    float peak = 0;
    for (std::size_t i = 0; i < stem.size(); ++i) {
        blockPeak[i / block] = std::max(blockPeak[i / block], std::fabs(stem[i]));
        peak = std::max(peak, std::fabs(stem[i]));
    }
    std::vector<double> onsets;
    for (std::size_t i = 0; i < stem.size(); ++i) {
        const float level = std::fabs(stem[i]);
        // Anything below 30 percent of the loudest sample is passed over, so the quiet tail of a
        // kick is not taken for a new one.
        if (level < 0.3f * peak) continue;
        const std::size_t b = i / block;
        float before = 0;
        // For b = 100 this looks at the blocks 78 to 98 and leaves out 99 and 100. For b below 2
        // it looks at none, so before stays 0 and a kick on the very first sample counts. Writing
        // k + 2 <= b avoids b - 2, which would wrap around for small b.
        for (std::size_t k = b >= 22 ? b - 22 : 0; k + 2 <= b; ++k) before = std::max(before, blockPeak[k]);
        if (level < 2 * before) continue;
        onsets.push_back(static_cast<double>(i) / rate);
        // Skips 100 ms so that one kick is counted once. Kicks closer together than that would
        // merge, but a beat lasts 500 ms at tempo 120 and about 469 ms at 128.
        i += static_cast<std::size_t>(rate / 10);
    }
    return onsets;
}

TEST(Songgen, KicksLandOnTheBeatsOfTheTempo) {
    struct Song {
        const char* resource;
        double tempo;
    };
    for (const Song song : {Song{"Gameplay Data/Clock", 120}, Song{"Gameplay Data/Lantern", 128}}) {
        const Score score = Load(song.resource);
        EXPECT_EQ(score.tempo, song.tempo);
        EXPECT_GE(score.Seconds(), 60.0) << song.resource;
        const auto kick = std::find_if(score.instruments.begin(), score.instruments.end(),
                                       [](const Instrument& i) { return i.type == "kick"; });
        ASSERT_NE(kick, score.instruments.end());
        // Events name their instrument by its position in the list, so the iterator is turned into
        // an index.
        const int index = static_cast<int>(kick - score.instruments.begin());
        const long kicks = std::count_if(score.events.begin(), score.events.end(),
                                         [&](const Event& e) { return e.instrument == index; });

        const int rate = 48000;
        const std::vector<double> onsets = KickOnsets(RenderStem(score, index, rate), rate);
        // Needed besides the timing check, which sees only the onsets that were found and would
        // not notice a missing kick.
        EXPECT_EQ(static_cast<long>(onsets.size()), kicks) << song.resource;
        const double beat = 60.0 / song.tempo;
        for (double onset : onsets) {
            // At tempo 120 a beat is 0.5 s, so an onset at 1.5004 s belongs to beat 3 at 1.5 s and
            // is 0.0004 s off. A kick half way between beats would be 0.25 s off and fail.
            const double nearest = std::round(onset / beat) * beat;
            EXPECT_LT(std::fabs(onset - nearest), 0.001) << song.resource << " kick at " << onset;
        }
    }
}

TEST(Songgen, MistakesNameTheirLine) {
    // The message is compared as a whole, so its wording and its line number are both fixed by
    // these cases.
    struct Case {
        const char* text;
        const char* error;
    };
    // A mistake in a single line is reported with that line's number. A pattern of the wrong
    // length is reported by its name, and a missing song line without any place.
    const Case cases[] = {
        {"tempo 120\nbogus 3\n", "line 2: unknown keyword bogus"},
        {"instrument b bass\npattern p b : A1 H9\n", "line 2: not a note: H9"},
        {"instrument k kick\npattern p k : x.x\nsection s 1 : p\nsong s\n",
         "pattern p has 3 steps, not whole bars of 16"},
        {"instrument k kick\npattern p k : x... x... x... x...\nsection s 1 : q\n", "line 3: no pattern q"},
        {"instrument k kick\npattern p k : x... x... x... x...\nsection s 1 : p\n",
         "the score has no song line"},
        {"instrument p pad\npattern c p : C3:weird - - - - - - - - - - - - - - -\n",
         "line 2: unknown chord quality in C3:weird"},
        {"tempo 120\nrate 4000\n", "line 2: rate must lie between 8000 and 192000"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseScore(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(Songgen, AScoreMayNameTheRateItRendersAt) {
    const char* song = "instrument k kick\npattern p k : x... x... x... x...\nsection s 1 : p\nsong s\n";
    std::string error;
    const auto plain = ParseScore(song, error);
    // The same text with one more line in front, so a difference in the result can only come from
    // the rate line.
    const auto named = ParseScore(std::string("rate 24000\n") + song, error);
    ASSERT_TRUE(plain && named) << error;
    // Zero stands for a score that names no rate.
    EXPECT_EQ(plain->rate, 0) << "the renderer's default";
    EXPECT_EQ(named->rate, 24000);
}

TEST(Songgen, HeldNotesAndChordsBecomeEvents) {
    std::string error;
    // The pattern's steps may follow on a line of their own. A dash holds the note before it and a
    // dot is silence, which makes 16 steps, one bar.
    const auto score = ParseScore(
        "tempo 60\ninstrument p pad\npattern c p\n    A3:m - - - . . . . C4 - . . . . . .\nsection s 2 : "
        "c\nsong s\n",
        error);
    ASSERT_TRUE(score) << error;
    // Two notes in each of the section's two bars, at the steps 0, 8, 16 and 24.
    ASSERT_EQ(score->events.size(), 4u);
    // A3 is note 57, and the minor chord adds 3 and 7 half steps to it: 60 and 64.
    EXPECT_EQ(score->events[0].notes, (std::vector<int>{57, 60, 64}));
    // The note's own step and the three dashes after it.
    EXPECT_EQ(score->events[0].length, 4);
    EXPECT_EQ(score->events[1].step, 8);
    EXPECT_EQ(score->events[1].length, 2);
    EXPECT_EQ(score->events[3].step, 24) << "the one-bar pattern repeats in the second bar";
    // Two bars of four beats, with one second to a beat at tempo 60.
    EXPECT_DOUBLE_EQ(score->Seconds(), 8.0);
}

}  // namespace

/*
 * Turns a parsed score into samples. `RenderStem` plays one instrument's events into a dry mono
 * buffer; `Render` takes each stem in turn, adds volume, pan and echo into a stereo mix, and
 * collects a mono send that feeds one reverb per side at the end. Only then is the peak known, so
 * scaling to the score's gain and the fade-out come last.
 */
#include "tools/songgen/render.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/songgen/synth.h"

namespace songgen {
namespace {

// Equal temperament around A4: note 69 gives 440 Hz, and 57, twelve semitones lower, gives 220 Hz.
double NoteFrequency(int midi) {
    return 440.0 * std::exp2((midi - 69) / 12.0);
}

// Rounds from the start of the song instead of adding up rounded steps, so errors do not pile up.
// With steps of 0.125 s at 44100 Hz, step 1 falls on frame 5513 and step 2 on 11025.
std::size_t StartFrame(const Score& score, long step, int rate) {
    return static_cast<std::size_t>(std::llround(static_cast<double>(step) * score.StepSeconds() * rate));
}

// A small Schroeder room: parallel damped combs into series all-passes, per channel.
class Reverb {
public:
    // Lengths are in samples at 44100 Hz and scale with the rate: 1116 becomes 1214 at 48000 Hz.
    // `spread` lengthens each line a little so that the two sides differ.
    Reverb(int rate, int spread) {
        const double scale = rate / 44100.0;
        for (int length : {1116, 1188, 1277, 1356, 1422, 1491})
            combs_.push_back({std::vector<float>(static_cast<std::size_t>((length + spread) * scale)), 0, 0});
        for (int length : {556, 441, 341})
            passes_.push_back(
                {std::vector<float>(static_cast<std::size_t>((length + spread) * scale)), 0, 0});
    }
    float Process(float in) {
        float out = 0;
        for (Line& c : combs_) {
            const float y = c.buffer[c.at];
            // A one-pole low-pass inside the loop, so high tones die away sooner than low ones.
            // `kRoom` must stay below 1 or the tail would grow instead of fading.
            c.store = y * (1 - kDamp) + c.store * kDamp;
            c.buffer[c.at] = in + c.store * kRoom;
            c.at = (c.at + 1) % c.buffer.size();
            out += y;
        }
        for (Line& a : passes_) {
            const float y = a.buffer[a.at];
            a.buffer[a.at] = out + y * 0.5f;
            a.at = (a.at + 1) % a.buffer.size();
            out = y - out;
        }
        return out * 0.12f;
    }

private:
    static constexpr float kRoom = 0.84f, kDamp = 0.3f;
    struct Line {
        std::vector<float> buffer;
        std::size_t at;
        float store;
    };
    std::vector<Line> combs_, passes_;
};

}  // namespace

std::vector<float> RenderStem(const Score& score, int instrument, int rate) {
    const std::size_t frames = static_cast<std::size_t>(std::llround(score.Seconds() * rate));
    std::vector<float> stem(frames, 0.0f);
    const Instrument& ins = score.instruments[static_cast<std::size_t>(instrument)];
    std::uint32_t index = 0;
    for (const Event& e : score.events) {
        // Counts the events of all instruments, before the filter, so a note's seed depends on its
        // place in the whole score. Reordering events changes the seeds.
        ++index;
        if (e.instrument != instrument) continue;
        const std::size_t start = StartFrame(score, e.step, rate);
        // Also keeps `frames - start` below from wrapping around.
        if (start >= frames) continue;
        // The span runs to the end of the stem, not just to the end of the note, which leaves room
        // for a release.
        const std::span<float> out(stem.data() + start, frames - start);
        Note note;
        note.seconds = e.length * score.StepSeconds();
        note.seed = index * 2654435761u ^ static_cast<std::uint32_t>(instrument + 1) * 0x85EBCA6Bu;
        // Drum hits carry no notes and are played once, without a frequency.
        if (e.notes.empty()) {
            note.velocity = e.velocity;
            Synthesise(ins, note, rate, out);
            continue;
        }
        // Keeps chords from growing much louder than single notes: a triad at 0.8 plays each note
        // at about 0.46.
        note.velocity = e.velocity / std::sqrt(static_cast<double>(e.notes.size()));
        for (int midi : e.notes) {
            note.frequency = NoteFrequency(midi);
            Synthesise(ins, note, rate, out);
        }
    }
    return stem;
}

std::vector<float> Render(const Score& score, int rate) {
    const std::size_t frames = static_cast<std::size_t>(std::llround(score.Seconds() * rate));
    std::vector<float> mix(frames * 2, 0.0f);
    std::vector<float> send(frames, 0.0f);
    for (int i = 0; i < static_cast<int>(score.instruments.size()); ++i) {
        const Instrument& ins = score.instruments[static_cast<std::size_t>(i)];
        const std::vector<float> stem = RenderStem(score, i, rate);
        const double volume = ins.Param("vol", 1.0);
        const double pan = std::clamp(ins.Param("pan", 0.0), -1.0, 1.0);
        // Constant-power panning, scaled so that the centre leaves both sides at `volume`. Hard
        // left gives about 1.41 times `volume` on the left and nothing on the right.
        const float left =
            static_cast<float>(volume * std::sqrt(2.0) * std::cos((pan + 1) * std::numbers::pi / 4));
        const float right =
            static_cast<float>(volume * std::sqrt(2.0) * std::sin((pan + 1) * std::numbers::pi / 4));
        const float reverb = static_cast<float>(ins.Param("reverb", 0.0));
        // Ping-pong echo: the left line feeds the right one, which feeds back into the left.
        const std::size_t delay =
            static_cast<std::size_t>(std::llround(ins.Param("delay", 0.0) * score.BeatSeconds() * rate));
        const float feedback = static_cast<float>(ins.Param("feedback", 0.35));
        const float echo = static_cast<float>(ins.Param("echo", 0.3));
        // `delay` is in beats: 0.75 of a 0.5 s beat at 48000 Hz makes lines of 18000 frames. At 0
        // the lines stay empty and the loop skips them.
        std::vector<float> lineL(delay > 0 ? delay : 0), lineR(delay > 0 ? delay : 0);
        std::size_t at = 0;
        for (std::size_t f = 0; f < frames; ++f) {
            const float dry = stem[f];
            float wetL = 0, wetR = 0;
            if (delay > 0) {
                wetL = lineL[at];
                wetR = lineR[at];
                // Both old values are read before either line is written. A sound echoes left
                // after one delay, right after two, and left again after three, scaled by
                // `feedback`.
                lineL[at] = dry + wetR * feedback;
                lineR[at] = wetL;
                at = (at + 1) % delay;
            }
            mix[2 * f] += dry * left + wetL * echo * static_cast<float>(volume);
            mix[2 * f + 1] += dry * right + wetR * echo * static_cast<float>(volume);
            send[f] += (dry + 0.5f * (wetL + wetR)) * reverb * static_cast<float>(volume);
        }
    }
    Reverb roomL(rate, 0), roomR(rate, 23);
    for (std::size_t f = 0; f < frames; ++f) {
        mix[2 * f] += roomL.Process(send[f]);
        mix[2 * f + 1] += roomR.Process(send[f]);
    }

    float peak = 0;
    for (float s : mix) peak = std::max(peak, std::fabs(s));
    // A silent mix has no peak to divide by and stays silent.
    const float gain = peak > 0 ? static_cast<float>(score.gain) / peak : 0.0f;
    // Capped at the song's length, so that a longer fade still starts at full gain on the first
    // frame.
    const std::size_t fade = std::min(frames, static_cast<std::size_t>(score.fadeOut * rate));
    for (std::size_t f = 0; f < frames; ++f) {
        float g = gain;
        // With 1000 frames and a fade of 100, frame 900 keeps its full gain and frame 999 gets
        // 0.01 of it.
        if (f + fade >= frames && fade > 0) g *= static_cast<float>(frames - f) / static_cast<float>(fade);
        mix[2 * f] *= g;
        mix[2 * f + 1] *= g;
    }
    return mix;
}

}  // namespace songgen

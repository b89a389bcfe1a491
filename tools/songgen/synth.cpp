/*
 * Renders one note at a time by adding samples into the caller's mono buffer. Synthesise picks a
 * voice function by the instrument's type string; the voice reads its settings with defaults,
 * works out how many frames it needs, and sums its samples into the buffer, so overlapping voices
 * mix by addition. Oscillators, noise and filters are locals of the voice, so nothing carries over
 * between calls and the same note, settings and rate give the same samples. TailSeconds repeats
 * the release defaults of the held voices, so the two must be changed together.
 */
#include "tools/songgen/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace songgen {
namespace {

constexpr double kTau = 2 * std::numbers::pi;

// A xorshift generator: three shift-and-xor steps scramble the 32-bit state, which is both the
// memory and the output.
class Noise {
public:
    // Xorshift maps zero to zero, so a zero seed would give a constant -1; a fixed nonzero value
    // takes its place.
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    // Uniform in -1..1.
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Dividing by 2^31 spreads the state over 0..2 before the shift down: 2147483648 gives 0
        // and 3221225472 gives 0.5.
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state_;
};

// Zero-delay state-variable filter: stable at any cutoff, so envelopes can sweep it freely.
// Its coefficients follow the cutoff every kControl samples, which is smooth enough to hear
// as a sweep and spares a tangent per sample.
class Filter {
public:
    // Sweeping voices call Set when i % kControl is 0, which includes the first sample, so the
    // coefficients are in place before the first Process.
    static constexpr std::size_t kControl = 16;
    // One Process call yields all three responses; calling it again to read another would advance
    // the filter by a second sample.
    struct Out {
        double low, band, high;
    };
    void Set(double cutoff, double resonance, int rate) {
        // The tangent below runs to infinity at half the sample rate, so the cutoff stops at 0.45
        // of it: 21600 Hz at a rate of 48000.
        const double fc = std::clamp(cutoff, 20.0, 0.45 * rate);
        const double g = std::tan(std::numbers::pi * fc / rate);
        // Damping falls as resonance rises: 0 gives 2 and the ceiling of 0.95 gives 0.1, so it
        // never reaches zero, where the filter would ring on without end.
        k_ = 2.0 - 2.0 * std::clamp(resonance, 0.0, 0.95);
        a1_ = 1.0 / (1.0 + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    Out Process(double in) {
        const double v3 = in - ic2_;
        const double v1 = a1_ * ic1_ + a2_ * v3;
        const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        // The two integrator states move only after v1 and v2 are worked out, since both outputs
        // depend on the old values.
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        return {v2, v1, in - k_ * v1 - v2};
    }

private:
    double ic1_ = 0, ic2_ = 0, k_ = 2, a1_ = 1, a2_ = 0, a3_ = 0;
};

// Band-limited sawtooth step correction, which keeps high notes from whistling.
double PolyBlep(double t, double dt) {
    // Here t is the phase in 0..1 and dt the phase step of one sample. The correction runs from -1
    // to 0 just after the wrap and from 0 to 1 just before it, and is zero elsewhere.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

class Saw {
public:
    explicit Saw(double phase = 0) : phase_(phase) {}
    double Next(double frequency, int rate) {
        const double dt = frequency / rate;
        // At phase 0 the bare ramp is -1 and the correction is -1, so the output is 0, halfway
        // through the jump.
        const double v = 2.0 * phase_ - 1.0 - PolyBlep(phase_, dt);
        phase_ += dt;
        // One subtraction is enough as long as the frequency stays below the sample rate, which
        // keeps dt under 1.
        if (phase_ >= 1.0) phase_ -= 1.0;
        return v;
    }
    double Phase() const { return phase_; }

private:
    double phase_;
};

class Square {
public:
    double Next(double frequency, int rate) {
        const double dt = frequency / rate;
        double v = phase_ < 0.5 ? 1.0 : -1.0;
        // The wave jumps up at phase 0 and down at 0.5, so the correction is added at the wrap and
        // subtracted half a cycle away.
        v += PolyBlep(phase_, dt);
        v -= PolyBlep(std::fmod(phase_ + 0.5, 1.0), dt);
        phase_ += dt;
        if (phase_ >= 1.0) phase_ -= 1.0;
        return v;
    }

private:
    double phase_ = 0;
};

// A rational stand-in for tanh on -3..3, hard at 1 beyond.
double SoftClip(double x) {
    // The curve meets the limits without a step: at 3 it gives 3 * 36 / 108 = 1.
    if (x <= -3) return -1;
    if (x >= 3) return 1;
    return x * (27 + x * x) / (27 + 9 * x * x);
}

// Attack, hold while the note is down, then an exponential release.
double Envelope(double t, double held, double attack, double release) {
    // The attack ramp goes on being computed from t during the release, so a note let go early
    // fades from the level it had reached: attack 0.3 and held 0.1 start the release at a third.
    const double a = attack > 0 ? std::min(t / attack, 1.0) : 1.0;
    if (t <= held) return a;
    return a * std::exp(-(t - held) / std::max(release, 1e-4));
}

std::size_t Frames(double seconds, int rate, std::size_t limit) {
    // Negative times count as zero, a fraction of a frame is dropped, and the buffer's size caps
    // the result, so the voice loops stay inside out.
    return std::min(limit, static_cast<std::size_t>(std::max(seconds, 0.0) * rate));
}

void Kick(const Instrument& ins, const Note& n, int rate, std::span<float> out) {
    const double decay = ins.Param("decay", 0.4), pitch = ins.Param("pitch", 48),
                 sweep = ins.Param("sweep", 120);
    Noise noise(n.seed);
    // Exponentials run as per-sample products: the same curves without a call per sample.
    const double bodyStep = std::exp(-1.0 / (decay * rate)), sweepStep = std::exp(-1.0 / (0.03 * rate));
    // The noise click fades with a time constant of 1.5 ms, against 30 ms for the pitch bend and
    // the decay setting for the body.
    const double clickStep = std::exp(-1.0 / (0.0015 * rate));
    double body = 1, bend = 1, click = 0.3;
    // A phasor whose step follows the falling pitch, re-aimed every few samples.
    double re = 1, im = 0, cosStep = 1, sinStep = 0;
    // Five time constants leave under 1 % of the body; the default decay of 0.4 gives 2 s.
    const std::size_t count = Frames(decay * 5, rate, out.size());
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        if (i % 16 == 0) {
            // With the defaults the pitch starts at 48 + 120 = 168 Hz, is near 92 Hz after 30 ms
            // and settles towards 48.
            const double w = kTau * (pitch + sweep * bend) / rate;
            cosStep = std::cos(w);
            sinStep = std::sin(w);
            // Repeated rotation lets rounding errors build up in the radius, so it is brought back
            // to 1 at each re-aim.
            const double r = std::sqrt(re * re + im * im);
            re /= r;
            im /= r;
        }
        // The new real part waits in a temporary because the imaginary part still needs the old
        // one.
        const double nextRe = re * cosStep - im * sinStep;
        im = re * sinStep + im * cosStep;
        re = nextRe;
        const double v = im * body * std::min(t / 0.0005, 1.0) + noise.Next() * click;
        // Dividing by SoftClip(1.6), about 0.945, brings v = 1 back to exactly the note's velocity
        // after the drive.
        out[i] += static_cast<float>(n.velocity * SoftClip(1.6 * v) / SoftClip(1.6));
        body *= bodyStep;
        bend *= sweepStep;
        click *= clickStep;
    }
}

void Snare(const Instrument& ins, const Note& n, int rate, std::span<float> out) {
    const double decay = ins.Param("decay", 0.16), tone = ins.Param("tone", 190);
    Noise noise(n.seed);
    Filter filter;
    filter.Set(1800, 0.2, rate);
    // The length follows the rattle's decay; the tonal body fades at its own fixed 50 ms.
    const std::size_t count = Frames(decay * 6, rate, out.size());
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double body = std::sin(kTau * tone * t) * std::exp(-t / 0.05) * 0.6;
        const double rattle = filter.Process(noise.Next()).high * std::exp(-t / decay);
        out[i] += static_cast<float>(n.velocity * 0.8 * (body + rattle));
    }
}

void Hat(const Instrument& ins, const Note& n, int rate, std::span<float> out) {
    const double decay = ins.Param("decay", 0.035), cutoff = ins.Param("cutoff", 7500);
    Noise noise(n.seed);
    Filter filter;
    filter.Set(cutoff, 0.3, rate);
    const std::size_t count = Frames(decay * 7, rate, out.size());
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        out[i] +=
            static_cast<float>(n.velocity * 0.6 * filter.Process(noise.Next()).high * std::exp(-t / decay));
    }
}

void Clap(const Instrument& ins, const Note& n, int rate, std::span<float> out) {
    const double decay = ins.Param("decay", 0.14);
    Noise noise(n.seed);
    Filter filter;
    filter.Set(1400, 0.5, rate);
    // The extra 0.03 s makes room for the bursts, the last of which starts at 22 ms, before the
    // room's decay is counted.
    const std::size_t count = Frames(0.03 + decay * 6, rate, out.size());
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        // Three hands a few milliseconds apart, then the room.
        double env = 0;
        // Taking the maximum rather than the sum keeps the envelope at 1 or below. By 11 ms the
        // first burst has fallen to about 0.11, so the second is heard as a new hit.
        for (double at : {0.0, 0.011, 0.022})
            if (t >= at) env = std::max(env, std::exp(-(t - at) / 0.005));
        // The room starts at 0.6 under the third burst and takes over once that burst has dropped
        // below it, some 3 ms later.
        if (t >= 0.022) env = std::max(env, 0.6 * std::exp(-(t - 0.022) / decay));
        out[i] += static_cast<float>(n.velocity * 1.4 * filter.Process(noise.Next()).band * env);
    }
}

void Click(const Instrument& ins, const Note& n, int rate, std::span<float> out) {
    const double pitch = ins.Param("pitch", 1900), decay = ins.Param("decay", 0.012);
    Noise noise(n.seed);
    Filter filter;
    filter.Set(5000, 0.1, rate);
    const std::size_t count = Frames(decay * 6, rate, out.size());
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double tone = std::sin(kTau * pitch * t) * std::exp(-t / decay);
        const double tick = filter.Process(noise.Next()).high * std::exp(-t / 0.002);
        // The 0.3 ms ramp covers tone and tick together, since the noise would otherwise start
        // with a jump.
        out[i] += static_cast<float>(n.velocity * (0.8 * tone + 0.5 * tick) * std::min(t / 0.0003, 1.0));
    }
}

void Bell(const Instrument& ins, const Note& n, int rate, std::span<float> out) {
    // The three tables are read by the same index and need one entry per partial. A 440 Hz note
    // puts its third partial at 1214.4 Hz, at level 0.4, fading in half the decay setting.
    static constexpr double ratios[] = {1.0, 2.0, 2.76, 4.07, 5.4};
    static constexpr double levels[] = {1.0, 0.45, 0.4, 0.22, 0.12};
    static constexpr double decays[] = {1.0, 0.7, 0.5, 0.3, 0.2};
    const double decay = ins.Param("decay", 1.2);
    // Each partial is a rotating phasor with a decaying radius, advanced by one product a sample.
    struct Partial {
        double re, im, cosStep, sinStep, amp, ampStep;
    };
    Partial partials[5];
    for (int p = 0; p < 5; ++p) {
        const double w = kTau * n.frequency * ratios[p] / rate;
        partials[p] = {1,           0,         std::cos(w),
                       std::sin(w), levels[p], std::exp(-1.0 / (decay * decays[p] * rate))};
    }
    const std::size_t count = Frames(decay * 5, rate, out.size());
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        double v = 0;
        for (Partial& q : partials) {
            v += q.amp * q.im;
            const double re = q.re * q.cosStep - q.im * q.sinStep;
            q.im = q.re * q.sinStep + q.im * q.cosStep;
            q.re = re;
            q.amp *= q.ampStep;
        }
        // The levels add up to 2.19, so the factor 0.45 keeps the peak just under the velocity
        // even when the partials line up.
        out[i] += static_cast<float>(n.velocity * 0.45 * v * std::min(t / 0.002, 1.0));
    }
}

void Bass(const Instrument& ins, const Note& n, int rate, std::span<float> out) {
    const double cutoff = ins.Param("cutoff", 380), env = ins.Param("env", 900), res = ins.Param("res", 0.35);
    const double release = ins.Param("release", 0.05), sub = ins.Param("sub", 0.6);
    Saw saw;
    Filter filter;
    double subPhase = 0;
    // The voice runs for the held time plus six releases, the same tail that TailSeconds reports.
    const std::size_t count = Frames(n.seconds + release * 6, rate, out.size());
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        subPhase += kTau * n.frequency / rate;
        const double raw = saw.Next(n.frequency, rate) * 0.7 + std::sin(subPhase) * sub;
        // With the defaults the cutoff falls from 1280 Hz at the start to about 711 Hz after 90
        // ms, then on towards 380.
        if (i % Filter::kControl == 0) filter.Set(cutoff + env * std::exp(-t / 0.09), res, rate);
        const double v = filter.Process(raw).low;
        out[i] += static_cast<float>(n.velocity * 0.7 * v * Envelope(t, n.seconds, 0.003, release));
    }
}

void Pad(const Instrument& ins, const Note& n, int rate, std::span<float> out) {
    const double cutoff = ins.Param("cutoff", 1500), attack = ins.Param("attack", 0.3);
    // The setting is in cents, and 1200 cents make an octave: 9 moves a 440 Hz note to about 442.3
    // and 437.7 Hz.
    const double release = ins.Param("release", 0.6), detune = ins.Param("detune", 9) / 1200.0;
    // Different starting phases keep the three saws from jumping on the same sample at the onset.
    Saw a(0.0), b(0.37), c(0.71);
    Filter filter;
    const std::size_t count = Frames(n.seconds + release * 5, rate, out.size());
    const double up = std::exp2(detune), down = std::exp2(-detune);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double raw =
            (a.Next(n.frequency, rate) + b.Next(n.frequency * up, rate) + c.Next(n.frequency * down, rate)) /
            3;
        // The cutoff sways by 15 % once in five seconds, between 1275 and 1725 Hz by default.
        if (i % Filter::kControl == 0) filter.Set(cutoff * (1 + 0.15 * std::sin(kTau * 0.2 * t)), 0.2, rate);
        const double v = filter.Process(raw).low;
        out[i] += static_cast<float>(n.velocity * 0.35 * v * Envelope(t, n.seconds, attack, release));
    }
}

void Lead(const Instrument& ins, const Note& n, int rate, std::span<float> out) {
    const double cutoff = ins.Param("cutoff", 2400), env = ins.Param("env", 1800),
                 res = ins.Param("res", 0.3);
    const double release = ins.Param("release", 0.1), decay = ins.Param("decay", 0);
    const double vibrato = ins.Param("vibrato", 0.12);
    const bool square = ins.Param("wave", 0) >= 1;
    Saw saw;
    Square sq;
    Filter filter;
    const std::size_t count = Frames(n.seconds + release * 6, rate, out.size());
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        // Vibrato sets in after 0.15 s. The oscillators carry their phase along, so the sudden
        // change of frequency does not break the waveform.
        const double wobble = t > 0.15 ? vibrato * std::sin(kTau * 5.5 * t) : 0.0;
        // The wobble is in semitones: 0.12 lifts 440 Hz to about 443.1 at its peak.
        const double f = n.frequency * std::exp2(wobble / 12.0);
        const double raw = square ? sq.Next(f, rate) * 0.7 : saw.Next(f, rate);
        double amp = Envelope(t, n.seconds, 0.005, release);
        // A decay of 0 leaves the note at full level while held; a positive one makes it fade from
        // its start, as if plucked.
        if (decay > 0) amp *= std::exp(-t / decay);
        if (i % Filter::kControl == 0) filter.Set(cutoff + env * std::exp(-t / 0.15), res, rate);
        const double v = filter.Process(raw).low;
        out[i] += static_cast<float>(n.velocity * 0.4 * v * amp);
    }
}

}  // namespace

// Bass, pad and lead are the voices that read the held time; the others get 0. The pad stops after
// five releases, so six is an upper bound for it.
double TailSeconds(const Instrument& ins) {
    if (ins.type == "bass") return ins.Param("release", 0.05) * 6;
    if (ins.type == "pad") return ins.Param("release", 0.6) * 6;
    if (ins.type == "lead") return ins.Param("release", 0.1) * 6;
    return 0;
}

// An unknown type matches no branch and adds nothing, without an error.
void Synthesise(const Instrument& ins, const Note& note, int rate, std::span<float> out) {
    if (ins.type == "kick")
        Kick(ins, note, rate, out);
    else if (ins.type == "snare")
        Snare(ins, note, rate, out);
    else if (ins.type == "hat")
        Hat(ins, note, rate, out);
    else if (ins.type == "clap")
        Clap(ins, note, rate, out);
    else if (ins.type == "click")
        Click(ins, note, rate, out);
    else if (ins.type == "bell")
        Bell(ins, note, rate, out);
    else if (ins.type == "bass")
        Bass(ins, note, rate, out);
    else if (ins.type == "pad")
        Pad(ins, note, rate, out);
    else if (ins.type == "lead")
        Lead(ins, note, rate, out);
}

}  // namespace songgen

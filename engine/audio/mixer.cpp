/*
 * Mixes a fixed set of voices into interleaved float blocks and answers where a voice stands
 * between two blocks. Render notes where a voice begins a block, MixVoice adds its samples and
 * notes how far it went, and PositionAt works back from those two. A heardFrame is counted on the
 * same scale as rendered_. Ids come from AllocateVoice, and GetVoice does not check them.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

Mixer::Mixer(int frequency, int channels, int capacity)
    : frequency_(std::max(frequency, 1)),
      channels_(std::max(channels, 1)),
      voices_(static_cast<std::size_t>(std::max(capacity, 0))),
      used_(voices_.size(), 0) {
    freeList_.reserve(voices_.size());
    // Highest id first, so that back() gives the lowest: for three voices the list is 2, 1, 0.
    for (int id = static_cast<int>(voices_.size()) - 1; id >= 0; --id) freeList_.push_back(id);
}

int Mixer::AllocateVoice() {
    if (freeList_.empty()) return -1;
    const int id = freeList_.back();
    freeList_.pop_back();
    voices_[static_cast<std::size_t>(id)] = Voice{.clockFrame = static_cast<double>(rendered_)};
    used_[static_cast<std::size_t>(id)] = 1;
    ++active_;
    return id;
}

void Mixer::FreeVoice(int id) {
    // A second free of the same id has to stop here, or the slot would be listed twice and go to
    // two owners.
    if (id < 0 || id >= static_cast<int>(voices_.size()) || !used_[static_cast<std::size_t>(id)]) return;
    used_[static_cast<std::size_t>(id)] = 0;
    voices_[static_cast<std::size_t>(id)] = Voice{};
    freeList_.push_back(id);
    --active_;
}

void Mixer::SetPosition(int id, double frames, double heardFrame) {
    Voice& v = GetVoice(id);
    v.position = std::max(frames, 0.0);
    if (v.frames > 0)
        v.position = v.loop ? std::fmod(v.position, static_cast<double>(v.frames))
                            : std::min(v.position, static_cast<double>(v.frames));
    v.blockStart = v.position;
    v.blockAdvance = 0;
    v.clockFrame = std::min(heardFrame, static_cast<double>(rendered_));
    v.ending = false;
}

void Mixer::Start(int id, double heardFrame) {
    Voice& v = GetVoice(id);
    // After a render, position stands at the block's end; setting a playing voice's clock back to
    // the listener would make Render skip that stretch again.
    if (v.playing) return;
    v.playing = true;
    v.blockStart = v.position;
    v.blockAdvance = 0;
    v.clockFrame = std::min(heardFrame, static_cast<double>(rendered_));
    v.ending = false;
}

double Mixer::Step(const Voice& v) const {
    // Clip frames per device frame: a 24000 Hz clip at pitch 1 on a 48000 Hz mixer steps 0.5.
    return static_cast<double>(v.pitch) * v.frequency / frequency_;
}

void Mixer::Render(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    const std::int64_t frames = static_cast<std::int64_t>(out.size()) / channels_;
    const double start = static_cast<double>(rendered_);
    for (std::size_t id = 0; id < voices_.size(); ++id) {
        if (!used_[id]) continue;
        Voice& v = voices_[id];
        const bool mixes = v.playing && v.data && v.frames > 0;
        // The listener has heard a moved or started voice go on since then; the block starts
        // where the clock will say it is.
        const double passed = start - v.clockFrame;
        // With 4800 frames rendered and a start heard at 4000, a step of 1 skips 800. A voice
        // carried on from the last block has passed 0.
        if (mixes && passed > 0) v.position += passed * Step(v);
        v.blockStart = v.position;
        v.blockAdvance = 0;
        if (mixes) MixVoice(v, out, frames);
        v.clockFrame = start + static_cast<double>(frames);
    }
    // Grows after the loop, because MixVoice reads rendered_ as the block's first frame.
    rendered_ += frames;
    for (float& s : out) s = std::clamp(s * masterVolume_, -1.0f, 1.0f);
}

void Mixer::MixVoice(Voice& v, std::span<float> out, std::int64_t frames) {
    const double step = Step(v);
    // A zero, negative or NaN step adds nothing and leaves the voice where it is.
    if (!(step > 0)) return;
    const double length = static_cast<double>(v.frames);
    const int last = v.channels - 1;
    double pos = v.position;
    double advanced = 0;
    std::int64_t mixed = 0;
    float* o = out.data();
    for (; mixed < frames; ++mixed, o += channels_) {
        if (pos >= length) {
            if (!v.loop) break;
            pos = std::fmod(pos, length);
        }
        const std::int64_t i0 = static_cast<std::int64_t>(pos);
        // The last frame blends into the first when looping and into itself otherwise, so b stays
        // inside the clip.
        const std::int64_t i1 = i0 + 1 < v.frames ? i0 + 1 : (v.loop ? 0 : i0);
        const float frac = static_cast<float>(pos - static_cast<double>(i0));
        const float* a = v.data + i0 * v.channels;
        const float* b = v.data + i1 * v.channels;
        for (int c = 0; c < channels_; ++c) {
            // Outputs beyond the clip's channels repeat its last one, so mono reaches them all.
            const int sc = std::min(c, last);
            o[c] += (a[sc] + (b[sc] - a[sc]) * frac) * v.volume;
        }
        pos += step;
        // Unlike pos this is not wrapped; PositionAt folds the sum into the loop.
        advanced += step;
    }
    if (pos >= length) {
        if (v.loop) {
            pos = std::fmod(pos, length);
        } else {
            // A finished clip stands at its start again, ready to be played anew; its clock
            // stands there too, so that a restart before the next render reads 0, not the end.
            // A listener behind the render still hears the end until the frame it was mixed at.
            const double start = static_cast<double>(rendered_);
            // Length 100, blockStart 90, step 0.5 and start 1000 give 1020. If Render's skip
            // already passed the end, say to 104, the result is 992, before this block.
            v.endFrame = std::min(start + (length - v.blockStart) / step, start + static_cast<double>(mixed));
            v.ending = true;
            v.playing = false;
            pos = 0;
            v.blockStart = 0;
            advanced = 0;
        }
    }
    v.position = pos;
    v.blockAdvance = advanced;
}

bool Mixer::IsPlaying(int id, double heardFrame) const {
    const Voice& v = GetVoice(id);
    return v.playing || (v.ending && heardFrame < v.endFrame);
}

double Mixer::PositionAt(int id, double heardFrame) const {
    const Voice& v = GetVoice(id);
    const double heard = std::min(heardFrame, static_cast<double>(rendered_));
    if (!v.playing) {
        if (!v.ending || heard >= v.endFrame) return v.position;
        // Counts back from the clip's end: 100 frames, endFrame 1020, heard 1010 and step 0.5 give
        // 95.
        return std::max(static_cast<double>(v.frames) - (v.endFrame - heard) * Step(v), 0.0);
    }
    // The last term is negative while the listener trails the render, and positive after a Start
    // or SetPosition as the listener moves on.
    const double p = v.blockStart + v.blockAdvance + (heard - v.clockFrame) * Step(v);
    if (v.frames <= 0) return std::max(p, 0.0);
    const double length = static_cast<double>(v.frames);
    if (!v.loop) return std::clamp(p, 0.0, length);
    // Just after a wrap the listener may still be hearing the end of the loop.
    const double wrapped = std::fmod(p, length);
    return wrapped < 0 ? wrapped + length : wrapped;
}

}  // namespace engine

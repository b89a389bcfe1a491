#pragma once

#include <memory>

namespace engine {
class AudioClip;
}

namespace zorvat::tool {

/// Plays `clip` on the sound card for `seconds`, seeks to `seek` seconds and later pauses and
/// resumes on the way, reads the song's position at 120 Hz and prints how it steps.
int MeasureClock(const std::shared_ptr<engine::AudioClip>& clip, double seconds, double seek);

}  // namespace zorvat::tool

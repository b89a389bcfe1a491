#pragma once

namespace SoundSystem {

/// The track a sound entry plays on.
enum class SoundTrackHelper { Background = 0, Effect = 1, UInterface = 2 };

/// The tracks whose volume can be set: the three tracks and the master volume.
enum class TrackHelper { Background = 0, Effect = 1, UInterface = 2, All = 3 };

}  // namespace SoundSystem

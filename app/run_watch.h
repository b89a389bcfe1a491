#pragma once

// What a run shows to the outside (--events, --state). The game's classes do not know they are
// watched: the event log taps the bus, the state is read from the controller at exit.

#include <string>

namespace ZorvatGameplay {
class NoteControllerGameplay;
}

namespace zorvat {

/// Writes every event emitted on the bus to `path`, one JSON object a line:
/// {"frame":F,"song":T,"event":"Name","payload":[...]}, the song time read from the controller
/// given to SetEventLogClock (0 until then). Answers false when the file cannot be opened.
bool StartEventLog(const std::string& path);
void SetEventLogClock(ZorvatGameplay::NoteControllerGameplay* controller);
/// Closes the log; answers why a write or the close failed (a full disk), empty when every line
/// is in the file.
std::string StopEventLog();

/// The run's state as JSON: frame, song time, the song's id (null without a run), the avatar
/// (position, velocity, current and second state, health, revive counts, hurting, immortal, first
/// move; null without one), and every hazard of the controller's list with its chart index, kind,
/// state and drawn parts (name, world position, rotation, scale, colour, shown, harmful collider
/// on). Without `controller`, the run that is loaded (one entered from the menus), if any.
std::string RunStateJson(const ZorvatGameplay::NoteControllerGameplay* controller);

}  // namespace zorvat

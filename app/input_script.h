#pragma once

// Scripted input for a run (--input FILE): one command a line, "FRAME VERB ARGUMENTS", '#' starts
// a comment. The verbs are a table, so that the menus' verbs (tap, drag, key, text) are one row
// and one case of the player each.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvat {

/// What a line asks for.
enum class ScriptVerb {
    Move,      ///< hold the stick at (x, y) from that frame on; (0, 0) lets go
    Dash,      ///< press dash once
    Pause,     ///< pause the run, as the pause button does
    Continue,  ///< go on, as the pause screen does
    Quit,      ///< end the program after that frame
    Touch,     ///< a finger lands at pixel (x, y), from the bottom-left corner
    Drag,      ///< the finger moves to pixel (x, y)
    Lift,      ///< the finger lifts where it last was
    Key,       ///< a key pressed once (down in that frame, up in the next): the menus' keyboard
};

/// One command of the script.
struct ScriptCommand {
    std::int64_t frame = 0;  ///< the frame it acts in, counted from 1 like the event log's frames
    ScriptVerb verb = ScriptVerb::Move;
    float x = 0, y = 0;
    int finger = 0;  ///< the finger of touch, drag and lift
    int key = 0;     ///< the engine::Key of key
    int line = 0;    ///< where it stands in the file
};

/// The commands of a script in frame order (lines of one frame in file order).
struct InputScript {
    std::vector<ScriptCommand> commands;
};

/// Reads a script's text; on the first bad line answers none and writes "NAME:LINE: reason" to
/// `error`, where NAME is `sourceName`.
std::optional<InputScript> ParseInputScript(std::string_view text, std::string_view sourceName,
                                            std::string& error);

}  // namespace zorvat

#pragma once

// Plays an input script into the running game: moves and dashes through the action map's
// devices, fingers as the touch screen gives them, pause and continue as the run's screens do
// them, quit through the engine.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "app/input_script.h"
#include "engine/core/math.h"
#include "engine/input/input_system.h"

namespace zorvat {

/// Reads and parses the script file at `path`; none with the reason in `error`.
std::optional<InputScript> LoadInputScript(const std::string& path, std::string& error);

class InputScriptPlayer {
public:
    explicit InputScriptPlayer(InputScript script) : script_(std::move(script)) {}

    /// Feeds the commands of `frame`, the frame about to run; call once per frame, in order.
    void Feed(std::int64_t frame);
    /// Every command has been fed.
    bool Finished() const { return next_ >= script_.commands.size(); }

private:
    InputScript script_;
    std::size_t next_ = 0;
    bool dashHeld_ = false;
    engine::Key keyHeld_ = engine::Key::Unknown;  // the key of a key command, up next frame
    /// Where each scripted finger last was, so that a lift happens there.
    std::array<engine::Vector2, 10> fingerAt_{};
};

}  // namespace zorvat

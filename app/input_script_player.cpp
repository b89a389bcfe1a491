/*
 * Reads a script file and replays its commands into the input system, the run and the engine as
 * their frames come up. Feed first releases what the previous call pressed, then walks next_
 * through the sorted commands up to the given frame. It has to run before the engine's frame, so
 * that the frame sees the input.
 */
#include "app/input_script_player.h"

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/store/file_system.h"
#include "game/run/run_remote.h"

namespace zorvat {

std::optional<InputScript> LoadInputScript(const std::string& path, std::string& error) {
    const std::optional<std::string> text = engine::FileSystem::ReadFile(path);
    if (!text) {
        error = "--input: cannot read " + path;
        return std::nullopt;
    }
    // The path doubles as the source name that parse errors begin with.
    return ParseInputScript(*text, path, error);
}

void InputScriptPlayer::Feed(std::int64_t frame) {
    engine::InputSystem* input = engine::InputSystem::Current();
    // Without an input system next_ stays put; the next Feed that has one then passes over the
    // commands of the missed frames.
    if (!input) return;
    // A dash or a key is a press of one frame: the key goes up at the start of the next one.
    if (dashHeld_) {
        input->FeedKey(engine::Key::Space, false);
        dashHeld_ = false;
    }
    if (keyHeld_ != engine::Key::Unknown) {
        input->FeedKey(keyHeld_, false);
        keyHeld_ = engine::Key::Unknown;
    }
    for (; next_ < script_.commands.size() && script_.commands[next_].frame <= frame; ++next_) {
        const ScriptCommand& c = script_.commands[next_];
        // A command whose frame has already gone by is dropped, not played late.
        if (c.frame < frame) continue;
        switch (c.verb) {
            case ScriptVerb::Move:
                input->FeedScriptedMove({c.x, c.y});
                break;
            case ScriptVerb::Dash:
                // With two dashes in one frame, Space goes up first so that the second is a new
                // press. Keys do the same below.
                if (dashHeld_) input->FeedKey(engine::Key::Space, false);
                input->FeedKey(engine::Key::Space, true);
                dashHeld_ = true;
                break;
            case ScriptVerb::Pause:
                ZorvatGameplay::RunRemote::Pause();
                break;
            case ScriptVerb::Continue:
                ZorvatGameplay::RunRemote::Continue();
                break;
            case ScriptVerb::Quit:
                if (engine::Engine* engine = engine::Engine::Current()) engine->Quit();
                break;
            case ScriptVerb::Touch:
            case ScriptVerb::Drag:
                // Remembered because a lift has no point of its own and is fed at the finger's
                // last one.
                fingerAt_[c.finger] = {c.x, c.y};
                input->FeedTouch(c.finger,
                                 c.verb == ScriptVerb::Touch ? engine::InputSystem::kTouchDown
                                                             : engine::InputSystem::kTouchMove,
                                 fingerAt_[c.finger]);
                break;
            case ScriptVerb::Key:
                if (keyHeld_ != engine::Key::Unknown) input->FeedKey(keyHeld_, false);
                keyHeld_ = static_cast<engine::Key>(c.key);
                input->FeedKey(keyHeld_, true);
                break;
            case ScriptVerb::Lift:
                input->FeedTouch(c.finger, engine::InputSystem::kTouchUp, fingerAt_[c.finger]);
                break;
        }
    }
}

}  // namespace zorvat

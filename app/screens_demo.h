#pragma once

namespace zorvat {

/// Registers "Screens Demo" and a template "Demo UI/" + name for each of the fourteen screens:
/// the screen controller starts on a home screen holding an endless carousel of 12 songs, opens
/// a pop-up test screen over it with its show sequence, and glides the carousel to another song.
void RegisterScreensDemo();

}  // namespace zorvat

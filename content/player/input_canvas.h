#pragma once

namespace ZorvatGameplay {
class UIInputCanvas;
}

namespace content {

/// Builds the on-screen controls of a run in the scene being built: a full-screen canvas with
/// the floating joystick (base and knob) and the dash button, placed by the preferences.
ZorvatGameplay::UIInputCanvas* BuildInputCanvas();

}  // namespace content

#pragma once

namespace zorvat {

/// Registers "UI Gallery": every control of the UI toolkit in its states (a held press, the
/// keyboard focus, a disabled one, a text field being edited), images with every fill, text
/// alignment, wrapping and fitting, a scroll view and a half-transparent group.
void RegisterUiGallery();

}  // namespace zorvat

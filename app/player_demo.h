#pragma once

namespace zorvat {

/// Registers "Player Demo": the avatar inside the screen wall with its controls canvas, among a
/// few turning hazards; a death revives it, the end of its lives starts it anew.
void RegisterPlayerDemo();

}  // namespace zorvat

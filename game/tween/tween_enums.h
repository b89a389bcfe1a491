#pragma once

namespace TweenSystem {

/// Switching the tween's own object on and off (flags).
enum class ActiveTarget {
    None = 0,
    ActiveOnStartForward = 2,
    DeactiveOnFinishForward = 4,
    ActiveOnStartReverse = 8,
    DeactiveOnFinishReverse = 16,
};
constexpr ActiveTarget operator|(ActiveTarget a, ActiveTarget b) {
    return static_cast<ActiveTarget>(static_cast<int>(a) | static_cast<int>(b));
}

/// The directions in which a delay or a callback applies (flags).
enum class Event { None = 0, Forward = 2, Reverse = 4 };
constexpr Event operator|(Event a, Event b) {
    return static_cast<Event>(static_cast<int>(a) | static_cast<int>(b));
}

/// The direction played by itself when the object is enabled.
enum class Autoplay { Forward = 0, Reverse = 1 };

/// How a direction repeats.
enum class StyleLoop { Once = 0, Loop = 1, LoopWithCount = 2 };

/// What a tween animates; detected from the object, not chosen.
enum class TargetType {
    MeshRenderer = 0,    // world text (the engine's mesh-drawn label)
    SpriteRenderer = 1,  // a sprite
    CanvasGroup = 2,     // a UI group's shared alpha
    Graphic = 3,         // a UI image or text
    Transform = 4,       // a plain object
    RectTransform = 5,   // a UI element
};

}  // namespace TweenSystem

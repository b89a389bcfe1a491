#pragma once

#include <functional>

#include "engine/anim/tweens.h"
#include "engine/core/math.h"

namespace engine {
class AudioSource;
class BoxCollider2D;
class GameObject;
class SpriteRenderer;
class TextLabel;
class Transform;
}  // namespace engine

namespace TweenSystem {

/// Shortcuts over the tweening engine. Each builds (or decorates) one tween that the caller then
/// eases, delays, puts into a sequence or plays. Value tweens are linear until the caller sets
/// another curve; the speed tweens move a private clock, so a curve on them reshapes time along
/// the path. State a shortcut needs lives inside its tween and dies with it.
class DOTHelper {
public:
    using Tween = engine::Tween;
    using Action = std::function<void()>;

    // Visibility and callback attachers: each returns the tween it was given, decorated.

    /// Shows `targetObject` on start and hides it at each step completion while playing backwards;
    /// a tween of no length is returned unchanged.
    static Tween Active(Tween targetTween, engine::GameObject* targetObject);
    /// Runs `action` when the tween is entered from its start moving forward (once per forward
    /// pass: not when backward play or a seek back enters it from its end, nor on a rewind), or on
    /// completion when the tween has no length.
    static Tween Active(Tween targetTween, Action action);
    /// `Active(targetTween, on)`, and runs `off` when backward play leaves the tween through its
    /// start, so that a rewind passes back through the state before `on`.
    static Tween Switch(Tween targetTween, Action on, Action off);
    /// Shows `targetObject` when rewound while playing backwards, hides it on completion.
    static Tween Deactive(Tween targetTween, engine::GameObject* targetObject);
    /// Runs `action` on completion.
    static Tween Deactive(Tween targetTween, Action action);
    /// Shows `targetObject` exactly while the tween runs, in both directions of play. Keeps the
    /// update callback set before it; a tween of no length is returned unchanged.
    static Tween AcDeactive(Tween targetTween, engine::GameObject* targetObject);

    // Value tweens.

    /// An empty timed tween: a hold, a gap or a carrier of callbacks.
    static Tween AddTweener(float duration);
    /// Counts the label's text from `from` to `to`.
    static Tween TextInt(engine::TextLabel* textMesh, int from, int to, float duration);
    static Tween Volume(engine::AudioSource* audioSource, float from, float to, float duration);
    /// Fades the sprite's alpha, keeping the red, green and blue it has now.
    static Tween Alpha(engine::SpriteRenderer* target, float startAlpha, float endAlpha, float duration);
    static Tween Color(engine::SpriteRenderer* target, engine::Color startColor, engine::Color endColor,
                       float duration);
    /// Blinks from `startColor` to `endColor` and back in yoyo steps of about `cycleDuration`,
    /// lasting `duration` in all.
    static Tween ColorLoop(engine::SpriteRenderer* target, engine::Color startColor, engine::Color endColor,
                           float duration, float cycleDuration);
    /// Drawn height; the width is the one the sprite has now.
    static Tween SizeY(engine::SpriteRenderer* target, float startY, float endY, float duration);
    /// Drawn width; the height is the one the sprite has now.
    static Tween SizeX(engine::SpriteRenderer* target, float startX, float endX, float duration);
    /// Uniform local scale.
    static Tween Scale(engine::Transform* target, float startScale, float endScale, float duration);
    static Tween ScaleY(engine::Transform* target, float startScale, float endScale, float duration);
    static Tween ScaleX(engine::Transform* target, float startScale, float endScale, float duration);
    static Tween Move(engine::Transform* target, engine::Vector3 startPosition, engine::Vector3 endPosition,
                      float duration);
    /// Moves and faces the direction of forward travel, also while playing backwards.
    static Tween MoveRotateAngle(engine::Transform* target, engine::Vector3 startPosition,
                                 engine::Vector3 endPosition, float duration);

    // Clock-driven tweens: a private clock runs over |duration| seconds (a negative duration runs
    // the path backwards) and the property follows from it.

    /// Drawn size grows by speed × time on both axes.
    static Tween SizeSpeed(engine::SpriteRenderer* target, engine::Vector2 startSize, float duration,
                           float speed);
    /// Drawn height waves around `startY`; the clock starts at -`delay`, which shifts the phase.
    static Tween SizeYSin(engine::SpriteRenderer* target, float startY, float amplitude, float frequency,
                          float duration, float delay);
    /// As above; the box collider's height follows the drawn height and its offset half of it,
    /// their x parts staying as they are now.
    static Tween SizeYSin(engine::SpriteRenderer* target, engine::BoxCollider2D* collider, float startY,
                          float amplitude, float frequency, float duration, float delay);
    static Tween ScaleSpeed(engine::Transform* target, float startScale, float duration, float speed);
    /// Turns from `startRotation`; a positive speed turns clockwise.
    static Tween RotateSpeed(engine::Transform* target, float startRotation, float duration, float speed);
    /// Travels at `speed` along `angle` degrees.
    static Tween MoveSpeed(engine::Transform* target, engine::Vector3 startPosition, float angle,
                           float duration, float speed);
    /// Travels and waves along the world y axis.
    static Tween MoveSinSpeed(engine::Transform* target, engine::Vector3 startPos, float angle,
                              float amplitude, float frequency, float duration, float speed);
    /// Travels and waves along the world x axis (cosine at 2.5π × frequency).
    static Tween MoveCosSpeed(engine::Transform* target, engine::Vector3 startPos, float angle,
                              float amplitude, float frequency, float duration, float speed);
    /// Travels and circles.
    static Tween MoveSinCosSpeed(engine::Transform* target, engine::Vector3 startPos, float angle,
                                 float amplitude, float frequency, float duration, float speed);
    /// The wave moves, facing along the wave.
    static Tween MoveSinSpeedRotateAngle(engine::Transform* target, engine::Vector3 startPos, float angle,
                                         float amplitude, float frequency, float duration, float speed);
    static Tween MoveCosSpeedRotateAngle(engine::Transform* target, engine::Vector3 startPos, float angle,
                                         float amplitude, float frequency, float duration, float speed);
    static Tween MoveSinCosSpeedRotateAngle(engine::Transform* target, engine::Vector3 startPos, float angle,
                                            float amplitude, float frequency, float duration, float speed);

    // End values of the clock-driven tweens at `duration`, without playing anything.

    static engine::Vector2 SizeEndAfterSizeSpeed(engine::Vector2 startSize, float duration, float speed);
    static float ScaleEndAfterScaleSpeed(float startScale, float duration, float speed);
    static float RotationEndAfterRotateSpeed(float startRotation, float duration, float speed);
    static engine::Vector3 PositionEndAfterMoveSpeed(engine::Vector3 startPos, float angle, float duration,
                                                     float speed);
    static engine::Vector3 PositionEndAfterMoveSinSpeed(engine::Vector3 startPos, float angle,
                                                        float amplitude, float frequency, float duration,
                                                        float speed);
    static engine::Vector3 PositionEndAfterMoveCosSpeed(engine::Vector3 startPos, float angle,
                                                        float amplitude, float frequency, float duration,
                                                        float speed);
    static engine::Vector3 PositionEndAfterMoveSinCosSpeed(engine::Vector3 startPos, float angle,
                                                           float amplitude, float frequency, float duration,
                                                           float speed);

    /// Most blink steps of one ColorLoop (a day and more at the shortest cycle hazards use).
    static constexpr int kMaxColorLoops = 1'000'000;
    /// Loop count of ColorLoop: duration / cycleDuration to the nearest integer, halves to even,
    /// within 0..kMaxColorLoops (0 when there is no finite ratio).
    static int ColorLoopCount(float duration, float cycleDuration);
};

}  // namespace TweenSystem

#pragma once

// The goal of a run: switched on 1.5 s after the song is over, it appears 5 units inside a random
// edge, spins in 90-degree steps and wanders to a new random point every 4 s (2 s wait, 2 s move)
// until the avatar touches it. Then it shrinks away in 0.5 s and ends the run as won
// ("PlayerEndGame", then the statistics event "Play_done_" + song id), or, in the tutorial,
// clears the tutorial flag and asks for the tutorial to be unloaded; either way it is destroyed.

#include <functional>
#include <string>

#include "engine/anim/tween.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace ZorvatGameplay {

class EndPointGameplay : public engine::Behaviour {
public:
    /// The tutorial scene's end point: reaching it finishes the tutorial instead of a run.
    bool IsTutorial = false;
    /// The avatar has reached it during this activation.
    bool firstActive = false;
    /// Where it started.
    engine::Vector3 currentPos;
    /// The point it is heading for.
    engine::Vector3 nextPosition;
    /// The current move (with its 2-second delay).
    engine::Tween tweenMove;
    /// The endless spin.
    engine::Tween tweenRotate;

    /// Opens the tutorial-unloading screen; the screen framework sets it. Unset, reaching the
    /// tutorial's end point only clears the tutorial flag.
    static inline std::function<void()> ShowUnloadTutorial;

    /// How far inside an edge it first shows, in world units.
    static constexpr float kEdgeInset = 5;
    static constexpr float kSpinSeconds = 1, kSpinStep = 90;
    static constexpr float kMoveDelay = 2, kMoveSeconds = 2;
    static constexpr float kShrinkSeconds = 0.5f;

    /// A point `kEdgeInset` inside one of the four edges of the play area, chosen at random.
    static engine::Vector3 RandomStartPoint();

    EndPointGameplay();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    void MoveNext();
    void Reached();
    void KillTweens();

    engine::Tween tweenScale;
    std::string doneEventName;  // "Play_done_" + song id, with its room made with the scene
};

}  // namespace ZorvatGameplay

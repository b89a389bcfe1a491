#pragma once

// The autoplay bot: before every frame it reads where the harmful parts of the hazards on screen
// will be over the next second (HazardSight) and steers, dashing where that helps, along the
// plan that keeps the avatar farthest from them; once the song is over it walks to the end
// point. It drives the avatar through the action map's scripted stick and the dash key, as a
// player's controls would, so the run it plays is an ordinary run: same chart and seed, same
// run. Nothing is made while it plays.

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/run/hazard_sight.h"
#include "game/run/sight_grid.h"

namespace engine {
class AnimationCurve;
}

namespace ZorvatGameplay {

class NoteControllerGameplay;
class Player;

class AutoplayBot {
public:
    /// A close call: the song time and how far the avatar's edge passed from a harmful part.
    struct Call {
        float song = 0;
        float distance = 0;
    };
    static constexpr int kCalls = 5;

    /// The next runs are watched: the level selection's Watch sets it, the end screen's Home and
    /// Next clear it; the run's scene then lets a bot play (AutoplayDriver).
    static inline bool Watching = false;

    /// A bot is at the controls (of a watched run or of --bot).
    static bool AnyPlaying() { return live > 0; }

    AutoplayBot();
    ~AutoplayBot();
    AutoplayBot(const AutoplayBot&) = delete;
    AutoplayBot& operator=(const AutoplayBot&) = delete;

    /// Before each frame: looks at the run and feeds the controls for the frame about to run.
    void Feed();

    int Hits() const { return hits; }
    int Deaths() const { return deaths; }
    /// The closest calls, nearest first; `CallCount()` of them are filled.
    const std::array<Call, kCalls>& ClosestCalls() const { return calls; }
    int CallCount() const { return callCount; }
    /// "bot: hits H deaths D closest calls: T s D, ..." for the end of a run.
    std::string Report() const;
    /// The sight, for measuring.
    const HazardSight& Sight() const { return sight; }

private:
    // A plan: walk (or stand), perhaps dash at one of the looks, then walk on or stand.
    struct Plan {
        engine::Vector2 walk;  // before the dash, or all along
        float stopAfter = 0;   // seconds of walking, then standing
        int dashAt = -1;       // the look at which the dash starts; none below 0
        engine::Vector2 dashDirection;
        bool walkOn = false;  // after the dash
    };
    static constexpr int kPlans = 289;
    // Where and when plans start: `shift` seconds from now (the dash under way ends), `rest` away.
    struct Start {
        engine::Vector2 from;
        float radius = 0;
        float immuneFor = 0;
        float shift = 0;
        engine::Vector2 rest;
    };

    void BuildPlans();
    void BuildPaths();
    void OnHit();
    void OnDeath();
    void OnEndGame();
    void Find();
    /// What a plan costs, or a number above `bound` once it is known to exceed it.
    float Cost(int plan, const Start& start, engine::Vector2 goal, bool hasGoal, float bound) const;
    /// Where a plan has taken the avatar `t` seconds after its start, between two looks.
    engine::Vector2 PathAt(int plan, float t) const;
    /// How far a dash along `heading` goes in the `left` seconds before it ends.
    engine::Vector2 DashRest(engine::Vector2 heading, float left) const;
    void Focus(engine::Vector2 from, float radius, float extra);
    void NoteCall(float song, float clearance);
    void Steer(engine::Vector2 direction, bool dash);

    static inline int live = 0;

    HazardSight sight;
    engine::Ref<NoteControllerGameplay> controller;
    engine::Ref<Player> player;
    // The avatar's reach, read from its tunables.
    float speed = 6.5f, dashSpeed = 19, dashTime = 0.18f, dashCooldown = 0.3f;
    const engine::AnimationCurve* dashCurve = nullptr;
    engine::Vector2 half{1, 1};  // half the play area, less the avatar
    std::array<Plan, kPlans> plans{};
    // Where each plan has taken the avatar at each look, from where it stands.
    std::array<std::array<engine::Vector2, HazardSight::kSamples + 1>, kPlans> paths{};
    // How far a dash has gone at each sixteenth of its time.
    std::array<float, 17> dashAlong{};
    // The shapes of each look that the avatar could reach by then.
    std::array<std::vector<SightShape>, HazardSight::kSamples + 1> near;
    std::array<SightGrid, HazardSight::kSamples + 1> grids;
    int previous = -1;  // the plan chosen last frame
    engine::Vector2 fed;
    bool dashHeld = false;
    bool listening = false;
    int hits = 0, deaths = 0;
    // The close call under way: nearest edge distance while it lasts.
    bool inCall = false;
    Call current;
    std::array<Call, kCalls> calls{};
    int callCount = 0;
};

}  // namespace ZorvatGameplay

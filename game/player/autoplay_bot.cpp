#include "game/player/autoplay_bot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/physics/circle_collider_2d.h"
#include "game/core/event_system_helper.h"
#include "game/core/screen_helper.h"
#include "game/player/player.h"
#include "game/player/player_data.h"
#include "game/run/note_controller_gameplay.h"

namespace ZorvatGameplay {

using engine::Vector2;
using Events = EventSystemHelper;

namespace {

constexpr int kDirections = 16;
constexpr std::array<float, 3> kStops = {0.25f, 0.5f, HazardSight::kHorizon};
// Plans: standing, walking each way for each time, dashing each way then walking on.
constexpr int kPlans = 1 + kDirections * static_cast<int>(kStops.size()) + kDirections;
// Closer than this to a harmful part costs; touching one costs far more than any near miss.
constexpr float kMargin = 0.8f;
constexpr float kTouch = 50;
// A dash is kept for when it helps; a change of plan only when it helps a little.
constexpr float kDashCost = 0.15f;
constexpr float kKeepPlan = 0.02f;
constexpr float kCentrePull = 0.03f;
constexpr float kGoalPull = 0.5f;
// A near miss starts below this edge distance and ends above it.
constexpr float kCallDistance = 0.5f;

struct PlanTable {
    std::array<Vector2, kDirections> unit{};
    PlanTable() {
        for (int i = 0; i < kDirections; ++i) {
            const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kDirections;
            unit[static_cast<std::size_t>(i)] = {std::cos(a), std::sin(a)};
        }
    }
};
const PlanTable kTable;

float Length(Vector2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

}  // namespace

AutoplayBot::AutoplayBot() {
    Events::StartListening(Events::CountHitCheck, this, &AutoplayBot::OnHit);
    Events::StartListening(Events::PlayerCanRevive, this, &AutoplayBot::OnDeath);
    Events::StartListening(Events::PlayerCanReviveADS, this, &AutoplayBot::OnDeath);
    Events::StartListening(Events::PlayerEndGame, this, &AutoplayBot::OnEndGame);
    listening = true;
}

AutoplayBot::~AutoplayBot() {
    if (!listening) return;
    Events::StopListening(Events::CountHitCheck, this, &AutoplayBot::OnHit);
    Events::StopListening(Events::PlayerCanRevive, this, &AutoplayBot::OnDeath);
    Events::StopListening(Events::PlayerCanReviveADS, this, &AutoplayBot::OnDeath);
    Events::StopListening(Events::PlayerEndGame, this, &AutoplayBot::OnEndGame);
}

void AutoplayBot::OnHit() {
    ++hits;
}

void AutoplayBot::OnDeath() {
    ++deaths;
}

// The end point ends a run too; only an avatar without health has died.
void AutoplayBot::OnEndGame() {
    if (const Player* p = player.Get(); p && p->Heal <= 0 && !Player::Practice) ++deaths;
}

void AutoplayBot::Find() {
    if (!controller) controller = engine::SceneManager::FindObjectOfType<NoteControllerGameplay>();
    if (!player) {
        player = engine::SceneManager::FindObjectOfType<Player>();
        if (const Player* p = player.Get(); p && p->Data()) {
            const PlayerData& d = *p->Data();
            speed = d.MovementSpeed;
            dashSpeed = d.DashSpeed;
            dashTime = d.DashTime;
            dashCooldown = d.DashCooldown;
        }
    }
}

Vector2 AutoplayBot::Place(const Plan& plan, Vector2 from, float t) const {
    float along;
    if (plan.dash) {
        along = dashSpeed * std::min(t, dashTime) + speed * std::max(0.0f, t - dashTime);
    } else {
        along = speed * std::min(t, plan.stopAfter);
    }
    return {std::clamp(from.x + plan.direction.x * along, -half.x, half.x),
            std::clamp(from.y + plan.direction.y * along, -half.y, half.y)};
}

float AutoplayBot::Cost(const Plan& plan, Vector2 from, float radius, Vector2 goal, bool hasGoal) const {
    float cost = plan.dash ? kDashCost : 0;
    float weight = 1;
    Vector2 at = from;
    for (int k = 1; k <= HazardSight::kSamples; ++k) {
        const float t = HazardSight::TimeOf(k);
        at = Place(plan, from, t);
        if (k > 3) weight *= 0.8f;
        // A dashing avatar cannot be hit.
        if (plan.dash && t < dashTime) continue;
        // Only a near part costs: the search stops at the margin.
        const float clearance = sight.Clearance(k, at, kMargin + radius) - radius;
        if (clearance < 0) {
            cost += weight * (kTouch - 20 * clearance);
        } else if (clearance < kMargin) {
            cost += weight * (kMargin - clearance) * (kMargin - clearance);
        }
    }
    const float wx = at.x / half.x, wy = at.y / half.y;
    cost += kCentrePull * (wx * wx + wy * wy);
    if (hasGoal) cost += kGoalPull * Length({goal.x - at.x, goal.y - at.y});
    return cost;
}

void AutoplayBot::NoteCall(float song, float clearance) {
    if (clearance < kCallDistance) {
        if (!inCall || clearance < current.distance) current = {song, clearance};
        inCall = true;
        return;
    }
    if (!inCall) return;
    inCall = false;
    // Keep the nearest calls, nearest first.
    int at = callCount;
    while (at > 0 && calls[static_cast<std::size_t>(at - 1)].distance > current.distance) --at;
    if (at >= kCalls) return;
    for (int i = std::min(callCount, kCalls - 1); i > at; --i)
        calls[static_cast<std::size_t>(i)] = calls[static_cast<std::size_t>(i - 1)];
    calls[static_cast<std::size_t>(at)] = current;
    callCount = std::min(callCount + 1, kCalls);
}

void AutoplayBot::Steer(Vector2 direction, bool dash) {
    engine::InputSystem* input = engine::InputSystem::Current();
    if (!input) return;
    // A dash is a press of one frame.
    if (dashHeld) {
        input->FeedKey(engine::Key::Space, false);
        dashHeld = false;
    }
    if (!(direction == fed)) {
        input->FeedScriptedMove(direction);
        fed = direction;
    }
    if (dash) {
        input->FeedKey(engine::Key::Space, true);
        dashHeld = true;
        sinceDash = 0;
    }
}

void AutoplayBot::Feed() {
    Find();
    const NoteControllerGameplay* run = controller.Get();
    Player* avatar = player.Get();
    sinceDash += engine::Time::deltaTime() > 0 ? engine::Time::deltaTime() : engine::Time::fixedDeltaTime();
    if (!run || !avatar) {
        Steer({}, false);
        return;
    }
    sight.Watch(run);
    sight.Look();

    // Where the body is, as contacts see it (the drawn avatar runs a little ahead).
    const engine::Vector3 drawn = avatar->GetTransform()->Position();
    const engine::Rigidbody2D* body = avatar->Rigidbody.Get();
    const Vector2 from = body ? body->Position() : Vector2{drawn.x, drawn.y};
    float radius = 0.25f;
    if (const auto* circle = dynamic_cast<const engine::CircleCollider2D*>(avatar->Collider.Get()))
        radius = circle->Radius() * std::fabs(circle->GetTransform()->LossyScale().x);
    const Vector2 size = ScreenHelper::Size();
    half = {std::max(0.1f, size.x - radius), std::max(0.1f, size.y - radius)};

    // The calls are counted while the avatar can be hit and the song plays.
    if (avatar->Collider && avatar->Collider->Enabled() && avatar->FirstMove)
        NoteCall(run->SongTime(), sight.Clearance(0, from) - radius);

    Vector2 goal;
    bool hasGoal = false;
    if (const engine::GameObject* end = run->EndPointGameplay.Get(); end && end->ActiveInHierarchy()) {
        const engine::Vector3 g = end->GetTransform()->Position();
        goal = {g.x, g.y};
        hasGoal = true;
    }

    const bool canDash = sinceDash >= dashTime + dashCooldown;
    // Until the avatar has moved in this life the song waits: standing still is no plan then.
    const bool mustMove = !avatar->FirstMove;
    int best = -1;
    float bestCost = 0;
    Plan bestPlan;
    for (int i = 0; i < kPlans; ++i) {
        Plan plan;
        if (i == 0) {
            if (mustMove) continue;
        } else if (i <= kDirections * static_cast<int>(kStops.size())) {
            plan.direction = kTable.unit[static_cast<std::size_t>((i - 1) % kDirections)];
            plan.stopAfter = kStops[static_cast<std::size_t>((i - 1) / kDirections)];
        } else {
            if (!canDash) continue;
            plan.direction = kTable.unit[static_cast<std::size_t>(i - 1 - kDirections * kStops.size())];
            plan.dash = true;
        }
        float cost = Cost(plan, from, radius, goal, hasGoal);
        if (i == previous) cost -= kKeepPlan;
        if (best < 0 || cost < bestCost) {
            best = i;
            bestCost = cost;
            bestPlan = plan;
        }
    }
    previous = best;
    // Standing, or a walk that has reached its stop, lets go of the stick.
    Steer(best == 0 ? Vector2{} : bestPlan.direction, bestPlan.dash);
}

std::string AutoplayBot::Report() const {
    std::string out =
        "bot: hits " + std::to_string(hits) + " deaths " + std::to_string(deaths) + " closest calls:";
    if (callCount == 0) out += " none";
    char item[64];
    for (int i = 0; i < callCount; ++i) {
        const Call& c = calls[static_cast<std::size_t>(i)];
        std::snprintf(item, sizeof item, "%s %.3f s %.3f", i ? "," : "", c.song, c.distance);
        out += item;
    }
    return out;
}

}  // namespace ZorvatGameplay

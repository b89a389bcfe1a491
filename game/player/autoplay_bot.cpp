#include "game/player/autoplay_bot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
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
#include "game/player/player_states.h"
#include "game/run/note_controller_gameplay.h"

namespace ZorvatGameplay {

using engine::Vector2;
using Events = EventSystemHelper;

namespace {

constexpr int kDirections = 16;
constexpr int kLooks = HazardSight::kSamples;
// How long a walk lasts before the avatar stands; the looks at which a later dash starts.
constexpr std::array<float, 4> kStops = {0.1f, 0.25f, 0.5f, HazardSight::kHorizon};
constexpr std::array<int, 4> kDashLooks = {2, 4, 6, 9};
// Closer than this to a harmful part costs; touching one costs far more than any near miss.
constexpr float kMargin = 1.0f;
constexpr float kTouch = 50;
// Each look's share: the looks are twice as many as the tenths of a second they span.
constexpr float kLookShare = 0.5f;
// A dash is kept for when it helps; a change of plan only when it helps a little.
constexpr float kDashCost = 0.15f;
constexpr float kKeepPlan = 0.02f;
constexpr float kCentrePull = 0.1f;
// The walls leave no way out on their side, and pieces enter the screen across them.
constexpr float kWallRoom = 2.0f;
constexpr float kWallPush = 0.35f;
constexpr float kGoalPull = 0.5f;
// A near miss starts below this edge distance and ends above it.
constexpr float kCallDistance = 0.5f;
// A frame or so: what the avatar's state may lag the bot's reckoning by.
constexpr float kSlack = 0.01f;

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

Vector2 Along(Vector2 from, Vector2 direction, float distance) {
    return {from.x + direction.x * distance, from.y + direction.y * distance};
}

}  // namespace

AutoplayBot::AutoplayBot() {
    ++live;
    for (auto& look : near) look.reserve(512);
    BuildPlans();
    BuildPaths();
    Events::StartListening(Events::CountHitCheck, this, &AutoplayBot::OnHit);
    Events::StartListening(Events::PlayerCanRevive, this, &AutoplayBot::OnDeath);
    Events::StartListening(Events::PlayerCanReviveADS, this, &AutoplayBot::OnDeath);
    Events::StartListening(Events::PlayerEndGame, this, &AutoplayBot::OnEndGame);
    listening = true;
}

AutoplayBot::~AutoplayBot() {
    --live;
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
            dashCurve = &d.DashCurve;
            BuildPaths();
        }
    }
}

void AutoplayBot::BuildPlans() {
    std::size_t n = 0;
    plans[n++] = {};  // standing
    for (const float stop : kStops)
        for (const Vector2 d : kTable.unit) plans[n++] = {d, stop};
    for (const bool walkOn : {true, false})
        for (const Vector2 d : kTable.unit) plans[n++] = {d, 0, 0, d, walkOn};
    for (const int at : kDashLooks)
        for (const Vector2 d : kTable.unit) {
            plans[n++] = {d, HazardSight::kHorizon, at, d, true};
            plans[n++] = {{}, 0, at, d, true};
            plans[n++] = {{}, 0, at, d, false};
        }
    // The table and its size agree.
    if (n != plans.size()) std::abort();
}

// Where each plan takes the avatar from the origin at each look, walls aside. The dash follows
// the avatar's dash curve.
void AutoplayBot::BuildPaths() {
    const auto dashed = [&](float t) {
        t = std::min(t, dashTime);
        if (!dashCurve || dashTime <= 0) return dashSpeed * t;
        constexpr int kSteps = 16;
        float along = 0;
        for (int i = 0; i < kSteps; ++i) {
            const float s = (static_cast<float>(i) + 0.5f) / kSteps * t;
            along += dashSpeed * dashCurve->Evaluate(s / dashTime) * t / kSteps;
        }
        return along;
    };
    for (std::size_t i = 0; i < dashAlong.size(); ++i)
        dashAlong[i] = dashed(dashTime * static_cast<float>(i) / static_cast<float>(dashAlong.size() - 1));
    for (std::size_t i = 0; i < plans.size(); ++i) {
        const Plan& p = plans[i];
        const float dashStart = p.dashAt < 0 ? 1e9f : HazardSight::TimeOf(p.dashAt);
        for (int k = 0; k <= kLooks; ++k) {
            const float t = HazardSight::TimeOf(k);
            Vector2 at = Along({}, p.walk, speed * std::min({t, p.stopAfter, dashStart}));
            if (t > dashStart) {
                const float in = t - dashStart;
                at = Along(at, p.dashDirection, dashed(in));
                if (p.walkOn && in > dashTime) at = Along(at, p.dashDirection, speed * (in - dashTime));
            }
            paths[i][static_cast<std::size_t>(k)] = at;
        }
    }
}

// Keeps of each look only the shapes that the avatar can reach by then.
void AutoplayBot::Focus(Vector2 from, float radius, float extra) {
    const float reach0 = kMargin + radius + extra;
    for (int k = 0; k <= kLooks; ++k) {
        const float t = HazardSight::TimeOf(k);
        const float travel = std::max(
            speed * t, dashSpeed * 1.2f * std::min(t, dashTime) + speed * std::max(0.0f, t - dashTime));
        const float reach = reach0 + travel;
        auto& kept = near[static_cast<std::size_t>(k)];
        kept.clear();
        // Between two looks a part covers all it sweeps over.
        if (k > 0) sight.SweptNear(k, from, reach, kept);
        grids[static_cast<std::size_t>(k)].Build(kept, kMargin + radius);
    }
}

Vector2 AutoplayBot::PathAt(int index, float t) const {
    const auto& path = paths[static_cast<std::size_t>(index)];
    const float f = std::clamp(t, 0.0f, HazardSight::kHorizon) / HazardSight::kHorizon * kLooks;
    const int k = std::min(static_cast<int>(f), kLooks - 1);
    const float w = f - static_cast<float>(k);
    const Vector2 a = path[static_cast<std::size_t>(k)], b = path[static_cast<std::size_t>(k + 1)];
    return {a.x + (b.x - a.x) * w, a.y + (b.y - a.y) * w};
}

Vector2 AutoplayBot::DashRest(Vector2 heading, float left) const {
    const auto along = [&](float t) {
        const float f = std::clamp(t / dashTime, 0.0f, 1.0f) * static_cast<float>(dashAlong.size() - 1);
        const std::size_t i = std::min(static_cast<std::size_t>(f), dashAlong.size() - 2);
        const float w = f - static_cast<float>(i);
        return dashAlong[i] + (dashAlong[i + 1] - dashAlong[i]) * w;
    };
    const float rest = along(dashTime) - along(dashTime - left);
    return {heading.x * rest, heading.y * rest};
}

float AutoplayBot::Cost(int index, const Start& start, Vector2 goal, bool hasGoal, float bound) const {
    const Plan& plan = plans[static_cast<std::size_t>(index)];
    const auto& path = paths[static_cast<std::size_t>(index)];
    const float dashStart = plan.dashAt < 0 ? 1e9f : HazardSight::TimeOf(plan.dashAt);
    float cost = plan.dashAt >= 0 ? kDashCost : 0;
    float weight = kLookShare;
    const Vector2 from = start.from;
    const float radius = start.radius;
    Vector2 at = from;
    for (int k = 1; k <= kLooks; ++k) {
        const float t = HazardSight::TimeOf(k);
        if (t > 0.3f) weight *= 0.894f;  // 0.8 a tenth of a second
        // The plan starts once the dash under way has ended (none: now).
        const float into = t - start.shift;
        if (into < 0) continue;  // dashing still
        const Vector2 step = start.shift > 0 ? PathAt(index, into) : path[static_cast<std::size_t>(k)];
        at = {std::clamp(from.x + start.rest.x + step.x, -half.x, half.x),
              std::clamp(from.y + start.rest.y + step.y, -half.y, half.y)};
        // A dashing or immune avatar cannot be hit.
        if (t < start.immuneFor || (into >= dashStart && into < dashStart + dashTime)) continue;
        // Only a near part costs: the search stops at the margin.
        float clearance = kMargin + radius;
        const auto& shapes = near[static_cast<std::size_t>(k)];
        for (const std::uint16_t i : grids[static_cast<std::size_t>(k)].Near(at)) {
            const SightShape& s = shapes[i];
            const float dx = at.x - s.centre.x, dy = at.y - s.centre.y, within = clearance + s.reach;
            if (within > 0 && dx * dx + dy * dy >= within * within) continue;
            clearance = std::min(clearance, s.Distance(at));
        }
        clearance -= radius;
        if (clearance < 0) {
            cost += weight * (kTouch - 20 * clearance);
        } else if (clearance < kMargin) {
            cost += weight * (kMargin - clearance) * (kMargin - clearance);
        }
        // The costs only add up: a plan already dearer than the best so far is dropped.
        if (cost > bound) return cost;
    }
    const float wx = at.x / half.x, wy = at.y / half.y;
    cost += kCentrePull * (wx * wx + wy * wy);
    const float wall =
        std::max(0.0f, kWallRoom - std::min(half.x - std::fabs(at.x), half.y - std::fabs(at.y)));
    cost += kWallPush * wall * wall;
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
    }
}

void AutoplayBot::Feed() {
    Find();
    const NoteControllerGameplay* run = controller.Get();
    Player* avatar = player.Get();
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

    // When the next dash can start, and how long the avatar cannot be hit from now.
    const float now = engine::Time::time();
    float dashReadyIn = 0, immuneFor = 0;
    // A dash under way goes on along its heading while the stick stays; a second press restarts it
    // once (the double dash).
    float dashLeft = 0;
    bool canRedash = false;
    if (const PlayerStateDash* dash = avatar->DashState()) {
        const float cooldown = avatar->DoubleDash ? dashCooldown : 2 * dashCooldown;
        if (avatar->StateMachine().CurrentState == dash) {
            dashLeft = std::max(0.0f, dash->StartTime + dashTime - now);
            immuneFor = dashLeft;
            dashReadyIn = immuneFor + cooldown;
            canRedash = avatar->DoubleDash;
        } else {
            dashReadyIn = dash->ExitTime + cooldown - now;
        }
        dashReadyIn += kSlack;
    }
    if (const PlayerStateImmortal* immortal = avatar->ImmortalState();
        immortal && avatar->Immortal && avatar->Data())
        immuneFor = std::max(immuneFor, immortal->StartTime + avatar->Data()->ImmortalTime - now);
    immuneFor -= kSlack;
    // Plans start where the dash under way ends; a double dash starts from here and now.
    Start after{from, radius, immuneFor, dashLeft, {}};
    if (dashLeft > 0 && body) {
        const Vector2 v = body->Velocity();
        const float speedNow = Length(v);
        if (speedNow > 0) after.rest = DashRest({v.x / speedNow, v.y / speedNow}, dashLeft);
    }
    const Start here{from, radius, immuneFor, 0, {}};
    Focus(from, radius, Length(after.rest));

    // Until the avatar has moved in this life the song waits: standing still is no plan then.
    const bool mustMove = !avatar->FirstMove;
    const auto allowed = [&](const Plan& plan) {
        if (mustMove && plan.dashAt != 0 && plan.stopAfter <= 0) return false;
        if (plan.dashAt == 0 && dashLeft > 0) return canRedash;
        return plan.dashAt < 0 || after.shift + HazardSight::TimeOf(plan.dashAt) >= dashReadyIn;
    };
    const auto cost = [&](int i, float bound) {
        return Cost(i, plans[static_cast<std::size_t>(i)].dashAt == 0 ? here : after, goal, hasGoal, bound);
    };
    // Last frame's plan first: it is likely to be good, which makes the others stop early.
    int best = -1;
    float bestCost = 1e30f;
    if (previous >= 0 && allowed(plans[static_cast<std::size_t>(previous)])) {
        best = previous;
        bestCost = cost(previous, 1e30f) - kKeepPlan;
    }
    for (int i = 0; i < kPlans; ++i) {
        if (i == best || !allowed(plans[static_cast<std::size_t>(i)])) continue;
        const float c = cost(i, bestCost);
        if (c < bestCost) {
            best = i;
            bestCost = c;
        }
    }
    previous = best;
    const Plan& chosen = plans[static_cast<std::size_t>(best)];
    // Standing lets go of the stick; a dash now steers the dash; a dash under way keeps the stick.
    if (chosen.dashAt == 0) {
        Steer(chosen.dashDirection, true);
    } else if (dashLeft > 0) {
        Steer(fed, false);
    } else {
        Steer(chosen.stopAfter > 0 ? chosen.walk : Vector2{}, false);
    }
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

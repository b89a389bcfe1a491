/*
 * Emits, ages and draws small textured quads. Play resets the clock and may emit a burst; Simulate
 * then ages and moves the particles and, while playing, turns the emission rate into whole
 * particles. The drawing overload of Emit reads the same particle array and changes nothing in it.
 * Positions are kept either in world space or relative to the object, and both emission and
 * drawing must follow that setting.
 */
#include "engine/render/particle_system.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/sprite_factory.h"

namespace engine {

ParticleSystem::ParticleSystem() : sprite_(SpriteFactory::Shared().Get("Dot")) {
    Reserve();
}

// Live particles are not copied, but the generator state is, so both systems continue with the
// same random sequence.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Renderer(other), settings_(other.settings_), sprite_(other.sprite_), rng_(other.rng_) {
    Reserve();
}

void ParticleSystem::SetSettings(const ParticleSettings& settings) {
    settings_ = settings;
    Reserve();
}

void ParticleSystem::Reserve() {
    // A negative limit would become a huge number in the conversion to std::size_t.
    if (settings_.maxParticles < 0) settings_.maxParticles = 0;
    particles_.reserve(static_cast<std::size_t>(settings_.maxParticles));
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (settings_.playOnEnable) Play(false);
}

template <class F>
void ParticleSystem::ForChildren(F&& call) {
    GameObject* owner = GetGameObject();
    if (!owner) return;
    std::vector<ParticleSystem*> below;
    for (int i = 0; i < owner->ChildCount(); ++i) owner->GetChild(i)->GetComponentsInChildren(below, true);
    for (ParticleSystem* p : below) call(*p);
}

// Restarts the cycle without removing particles that are still alive; Clear does that.
void ParticleSystem::Play(bool withChildren) {
    playing_ = true;
    cycleTime_ = 0;
    emitDebt_ = 0;
    if (settings_.burst > 0) Emit(settings_.burst);
    if (withChildren) ForChildren([](ParticleSystem& p) { p.Play(false); });
}

void ParticleSystem::Stop(bool withChildren) {
    // Living particles remain, and Simulate goes on ageing them until they expire.
    playing_ = false;
    if (withChildren) ForChildren([](ParticleSystem& p) { p.Stop(false); });
}

void ParticleSystem::Clear(bool withChildren) {
    particles_.clear();
    if (withChildren) ForChildren([](ParticleSystem& p) { p.Clear(false); });
}

// One xorshift step. A state of zero would stay zero. With a 32-bit state, dropping 8 bits leaves
// 24, which a float holds exactly, so the result stays below 1.
float ParticleSystem::NextUnit() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1 << 24);
}

void ParticleSystem::Emit(int count) {
    const Placement origin = WorldPlacement();
    const float base = std::atan2(origin.sin, origin.cos) * math::kRadToDeg;
    // Particles beyond the limit are dropped, not queued.
    for (int i = 0; i < count && particles_.size() < static_cast<std::size_t>(settings_.maxParticles); ++i) {
        // Centres the spread on the local x axis: 90 degrees gives angles from -45 up to 45.
        const float angle = (settings_.spreadDegrees * (NextUnit() - 0.5f)) * math::kDegToRad;
        // World-space particles take on the object's rotation here, once. Local ones get it from
        // Apply when drawn, so adding it here too would turn them twice.
        const float worldAngle = angle + (settings_.worldSpace ? base * math::kDegToRad : 0);
        const Vector2 velocity{std::cos(worldAngle) * settings_.startSpeed,
                               std::sin(worldAngle) * settings_.startSpeed};
        particles_.push_back(
            {settings_.worldSpace ? origin.position : Vector2{}, velocity, 0, settings_.lifetime});
    }
}

void ParticleSystem::Simulate(float dt) {
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and i stays put, so the moved one is still processed
            // in this step.
            p = particles_.back();  // order does not matter for additive-looking effects
            particles_.pop_back();
            continue;
        }
        // Velocity is updated first, so the position already moves with this step's gravity.
        p.velocity += settings_.gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    if (!playing_) return;
    cycleTime_ += dt;
    if (cycleTime_ > settings_.duration) {
        if (!settings_.looping) {
            playing_ = false;
            return;
        }
        // Keeps the overshoot: a duration of 2 and a time of 2.1 continue at about 0.1. The lower
        // bound avoids a division by zero in fmod. Wrapping does not repeat the burst.
        cycleTime_ = std::fmod(cycleTime_, std::max(settings_.duration, 1e-3f));
    }
    // Carries the fraction between steps: at 50 per second and 1/60 s, the debt is 0.83 and emits
    // nothing, then 1.67 emits one and leaves 0.67.
    emitDebt_ += settings_.emissionRate * dt;
    const int whole = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(whole);
    // Emitting after the ageing loop means new particles begin at age 0 and first move in the next
    // step.
    if (whole > 0) Emit(whole);
}

void ParticleSystem::Emit(DrawContext& context) const {
    if (particles_.empty() || !sprite_ || !sprite_->IsValid()) return;
    const Texture* texture = sprite_->GetTexture();
    const PixelRect r = sprite_->Rect();
    const float tw = static_cast<float>(texture->Width()), th = static_cast<float>(texture->Height());
    const float u0 = static_cast<float>(r.x) / tw, u1 = static_cast<float>(r.x + r.width) / tw;
    const float v0 = static_cast<float>(r.y) / th, v1 = static_cast<float>(r.y + r.height) / th;
    const Placement origin = WorldPlacement();
    // Size sets the width and the height follows the sprite: a 20 by 10 rectangle at size 2 is
    // drawn 2 wide and 1 high.
    const float aspect = static_cast<float>(r.height) / static_cast<float>(r.width);
    context.list.UseTexture(texture);
    for (const Particle& p : particles_) {
        const float t = p.age / p.lifetime;
        const Color color = math::Lerp(settings_.startColor, settings_.endColor, t);
        const float half = math::Lerp(settings_.startSize, settings_.endSize, t) / 2;
        // Only the centre goes through the placement, so the object's rotation and scale move the
        // particles but do not turn or resize their quads.
        const Vector2 centre = settings_.worldSpace ? p.position : origin.Apply(p.position);
        auto at = [&](float dx, float dy, float u, float v) {
            const Vector2 px = context.view.ToPixels({centre.x + dx, centre.y + dy * aspect});
            Vertex out{px.x, px.y, 0, 0, 0, 0, u, v};
            SetVertexColor(out, color);
            return out;
        };
        // The lower corners take v1, the bottom edge of the sprite's rectangle, because world y
        // points up while texture rows run down.
        context.list.AddQuad(at(-half, -half, u0, v1), at(half, -half, u1, v1), at(half, half, u1, v0),
                             at(-half, half, u0, v0));
    }
}

}  // namespace engine

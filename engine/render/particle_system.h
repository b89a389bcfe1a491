#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

/// What a particle effect emits and how its particles live.
struct ParticleSettings {
    float emissionRate = 10;    // particles per second while playing
    int burst = 0;              // particles emitted at once by Play()
    float duration = 1;         // seconds of emission per cycle
    bool looping = true;        // emission restarts after each cycle
    float lifetime = 1;         // seconds each particle lives
    float startSpeed = 2;       // units per second, in a random direction within the spread
    float startSize = 0.2f;     // units
    float endSize = 0.2f;       // units, at the end of its life
    float spreadDegrees = 360;  // cone of directions, centred on the object's +x axis
    Color startColor = Color::White();
    Color endColor = {1, 1, 1, 0};  // colour over life, from start to end
    Vector2 gravity{0, 0};          // units per second squared
    bool worldSpace = true;         // true: particles stay where emitted; false: they follow the object
    int maxParticles = 256;
    bool playOnEnable = true;
};

/// A simple CPU particle effect drawn as tinted sprites.
class ParticleSystem : public Renderer {
public:
    ParticleSystem();
    ParticleSystem(const ParticleSystem& other);

    ParticleSettings& Settings() { return settings_; }
    const ParticleSettings& Settings() const { return settings_; }
    void SetSettings(const ParticleSettings& settings);
    /// The sprite of every particle (the factory's "Dot" unless set).
    void SetSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }

    /// Starts emitting (and emits the burst); particles alive go on. With `withChildren` the
    /// effects on the objects below start too.
    void Play(bool withChildren = true);
    /// Stops emitting; particles alive finish their lives.
    void Stop(bool withChildren = true);
    /// Removes every particle at once.
    void Clear(bool withChildren = true);
    /// Emits `count` particles now.
    void Emit(int count);
    bool IsPlaying() const { return playing_; }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    /// Seeds the effect's own random source (it does not touch the game's stream).
    void SetSeed(std::uint32_t seed) { rng_ = seed ? seed : 1; }

    void Simulate(float deltaTime) override;
    void Emit(DrawContext& context) const override;

protected:
    void OnEnable() override;

private:
    struct Particle {
        Vector2 position, velocity;
        float age, lifetime;
    };
    float NextUnit();
    template <class F>
    void ForChildren(F&& call);
    void Reserve();

    ParticleSettings settings_;
    std::shared_ptr<const Sprite> sprite_;
    std::vector<Particle> particles_;
    bool playing_ = false;
    float cycleTime_ = 0;
    float emitDebt_ = 0;
    std::uint32_t rng_ = 0x9E3779B9u;
};

}  // namespace engine

// The engine a headless run needs, started as the game's start-up starts it; shared by the
// benchmarks that play runs.
#pragma once

#include <memory>

#include "engine/anim/tween_engine.h"
#include "engine/audio/audio_device_virtual.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_world.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_factory.h"
#include "game/core/startup_helper.h"

namespace bench {

/// A quiet log, the input system and physics when the run has a player (`withPlayer`; the input
/// system is returned), tweens, a silent audio device, the sprites and the game's start-up helpers.
inline engine::InputSystem* StartHeadlessRun(engine::Engine& engine, bool withPlayer) {
    engine::Log::SetQuiet(true);
    engine::InputSystem* input = nullptr;
    if (withPlayer) {
        input = engine.AddSubsystem(std::make_unique<engine::InputSystem>(true));
        engine.AddSubsystem(std::make_unique<engine::PhysicsWorld>());
    }
    engine.AddSubsystem(std::make_unique<engine::TweenEngine>());
    engine.AddSubsystem(std::make_unique<engine::VirtualAudioDevice>());
    engine::RegisterSpriteLoader();
    engine::SpriteFactory::Shared();
    ZorvatGameplay::StartupHelper::Initialize();
    return input;
}

}  // namespace bench

/*
 * Builds a fresh engine for each test and clears what outlives one: event listeners, screen
 * statics, note templates and colours. Time passes only through Frames, each step adding
 * frameTime, so a test depends on frame counts and not on the machine's speed. The fixed screen
 * size and random seed give each test the same start.
 */
#pragma once

// An engine on the simulated clock (100 frames a second) with the tweening engine and the virtual
// audio device, and the singletons of a run reset around each test.

#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/tween_engine.h"
#include "engine/audio/audio_device_virtual.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/render/screen.h"
#include "game/charts/note_id_templates.h"
#include "game/core/event_system_helper.h"
#include "game/core/screen_helper.h"
#include "game/run/gameplay_color.h"
#include "game/run/note_controller_gameplay.h"

namespace zorvat::testing {

class RunTest : public ::testing::Test {
protected:
    explicit RunTest(double frameTime = 0.01)
        : engine(engine::EngineOptions{.simulatedClock = true, .frameTime = frameTime}) {
        engine.AddSubsystem(std::make_unique<engine::TweenEngine>())->SetCapacity(4096, 1024);
        engine.AddSubsystem(std::make_unique<engine::VirtualAudioDevice>(48000, 2));
        ResetSingletons();
        engine::Screen::SetSize(1920, 1080);
        engine::Random::Seed(1);
    }
    // Runs before the engine member is destroyed, so the song and the singletons are let go while
    // the engine still exists.
    ~RunTest() override {
        ZorvatGameplay::NoteControllerGameplay::SetRunSong(std::shared_ptr<const ZorvatGameplay::SongData>());
        ResetSingletons();
    }
    static void ResetSingletons() {
        ZorvatGameplay::EventSystemHelper::Clear();
        ZorvatGameplay::ScreenHelper::ResetStatics();
        ZorvatGameplay::NoteIDTemplates::ReleaseInstance();
        ZorvatGameplay::GameplayColor::ReleaseInstance();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame();
    }

    // Shares its name with the namespace; before :: only namespaces and types are looked up, so
    // engine::Screen still compiles inside the class.
    engine::Engine engine;
};

}  // namespace zorvat::testing

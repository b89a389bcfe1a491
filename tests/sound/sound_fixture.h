/*
 * Gives the sound tests an engine that moves only when told to, a virtual audio device and a
 * preference store in a folder of their own. A test builds entries with Clip() and Entry(), hands
 * them to MakeManager(), plays a name, fetches the item with LastPlaying() and lets time pass with
 * Seconds(). TearDown destroys whatever managerObject_ points at, so a test that gets its manager
 * another way has to store the object there.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device_virtual.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/store/key_value_store.h"
#include "game/sound/sound_manager.h"

namespace zorvat::testing {

/// An engine on a 10 ms simulated clock with the virtual audio device, a fresh preference store,
/// and helpers to make a sound manager with a list of entries.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // One folder for the process with one inside it for the test; TearDown removes the outer
        // one.
        folder_ = std::filesystem::temp_directory_path() / ("zorvat-sound-" + std::to_string(getpid())) /
                  (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(folder_);
        engine::KeyValueStore::SetSharedFolder(folder_.string());
    }
    void TearDown() override {
        // The manager goes first, so it does not outlive the store it reads its volume from.
        engine::DestroyImmediate(managerObject_);
        engine::KeyValueStore::CloseShared();
        std::filesystem::remove_all(folder_.parent_path());
    }

    /// A silent-but-not-empty clip of `seconds`.
    static std::shared_ptr<engine::AudioClip> Clip(double seconds, const char* name = "clip") {
        // Every sample is 0.1 in a single channel; 0.05 s gives 2400 samples.
        return engine::AudioClip::FromSamples(
            name, 1, 48000, std::vector<float>(static_cast<std::size_t>(seconds * 48000), 0.1f));
    }
    static SoundSystem::ConfigSound Entry(
        std::string name, std::shared_ptr<engine::AudioClip> clip,
        SoundSystem::SoundTrackHelper track = SoundSystem::SoundTrackHelper::Effect, float volume = 1) {
        // Both fades are off here. A test that wants one sets FadeIn or FadeOut, and its time, on
        // the returned entry.
        return SoundSystem::ConfigSound(std::move(name), std::move(clip), track, volume, 1, false, false, 0,
                                        false, 0);
    }
    SoundSystem::SoundManager* MakeManager(std::vector<SoundSystem::ConfigSound> entries) {
        managerObject_ = engine::GameObject::Create("Manager");
        // The object stays inactive until the entries are in place, so the manager does not begin
        // its work with an empty list.
        managerObject_->SetActive(false);
        auto* manager = managerObject_->AddComponent<SoundSystem::SoundManager>();
        manager->ConfigSounds = std::move(entries);
        managerObject_->SetActive(true);
        return manager;
    }
    void Seconds(double seconds) {
        // A frame is 10 ms, so there are 100 to a second. Adding 0.5 rounds to the nearest count:
        // 0.15 s is 15 frames even if the product falls just short of 15.
        for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5); ++i) engine.RunFrame();
    }
    static SoundSystem::SoundItem* LastPlaying() {
        auto& list = SoundSystem::SoundManager::AllSoundPlaying;
        // New items are added at the back, so this is the latest one started, or null when nothing
        // plays.
        return list.empty() ? nullptr : list.back().Get();
    }

    // Must be declared before device, whose initializer already uses it.
    engine::Engine engine{engine::EngineOptions{.simulatedClock = true, .frameTime = 0.01}};
    // The engine takes over the device; this pointer only refers to it.
    engine::VirtualAudioDevice* device = engine.AddSubsystem(std::make_unique<engine::VirtualAudioDevice>());
    engine::GameObject* managerObject_ = nullptr;

private:
    std::filesystem::path folder_;
};

}  // namespace zorvat::testing

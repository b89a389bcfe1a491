// The sound manager: choosing entries, the volume rules, fades and their timing, pooling, and
// the warnings.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/prefs/pref_controller.h"
#include "game/sound/sound_list.h"
#include "tests/sound/sound_fixture.h"

namespace {

using namespace SoundSystem;
using engine::LogCapture;
using engine::LogLevel;

// Calls SoundManager through its static functions and checks what that does to the playing items,
// the lists of playing and paused sounds, the pool and the saved preference. Most tests make a
// manager, play a name, take the item with LastPlaying() and then step the clock past the moments
// that matter. Items are reused, so a pointer kept from one play may later stand for another
// sound. An item's volume depends on its entry, its track and the master, and the order in which
// these are set matters.
class SoundManagerTest : public zorvat::testing::SoundTest {};

TEST_F(SoundManagerTest, TwoEntriesOfOneNameAreChosenAboutEquallyOften) {
    auto first = Clip(0.05, "first");
    auto second = Clip(0.05, "second");
    MakeManager({Entry("Button", first), Entry("Button", second), Entry("Other", Clip(0.05))});
    int firstCount = 0;
    // The spread of a fair choice is sqrt(400 * 0.5 * 0.5) = 10 plays, from which the bounds below
    // follow.
    constexpr int kPlays = 400;
    for (int i = 0; i < kPlays; ++i) {
        SoundManager::Play("Button");
        SoundItem* item = LastPlaying();
        ASSERT_NE(item, nullptr);
        ASSERT_EQ(item->Name, "Button");
        // The two entries share their name, so only the clip tells which one was chosen.
        if (item->ConfigSound.Clip == first)
            ++firstCount;
        else
            EXPECT_EQ(item->ConfigSound.Clip, second);
    }
    // A fair choice lands within five standard deviations (10 plays) of half.
    EXPECT_GT(firstCount, kPlays / 2 - 50);
    EXPECT_LT(firstCount, kPlays / 2 + 50);
}

TEST_F(SoundManagerTest, VolumeRules) {
    // Set before there is a manager, to show that a new one takes up the saved preference.
    ZorvatGameplay::PrefController::Volume(0.4f);
    // The first entry's own volume, 0.2, lies below the master's 0.4, so it is the one that can be
    // bounded; the second has the full 1.
    MakeManager({Entry("Quiet", Clip(5), SoundTrackHelper::Effect, 0.2f),
                 Entry("Click", Clip(5), SoundTrackHelper::UInterface)});
    EXPECT_FLOAT_EQ(SoundManager::GetVolume(TrackHelper::All), 0.4f) << "the Volume preference is the master";

    SoundManager::Play("Quiet");
    SoundItem* quiet = LastPlaying();
    EXPECT_FLOAT_EQ(quiet->AudioSource->Volume(), 0.4f) << "the start is not bounded by the entry";
    // The value is the one already in force. Setting it again is enough to apply the entry's
    // bound: the smaller of 0.4 and 0.2.
    SoundManager::Volume(0.4f, TrackHelper::All);
    EXPECT_FLOAT_EQ(quiet->AudioSource->Volume(), 0.2f) << "a later volume is";

    SoundManager::Play("Click");
    SoundItem* click = LastPlaying();
    SoundManager::Volume(0.3f, TrackHelper::Effect);
    // Setting a track gives its items that volume as it is, 0.3 and not 0.3 * 0.4 = 0.12. The item
    // keeps the unbounded value here, although its entry allows only 0.2.
    EXPECT_FLOAT_EQ(quiet->CurrentSystemVolume, 0.3f);
    EXPECT_FLOAT_EQ(click->CurrentSystemVolume, 0.4f) << "another track is left alone";
    // The track stood at 0.3, and that value is not brought back.
    SoundManager::Mute(false, TrackHelper::Effect);
    EXPECT_FLOAT_EQ(SoundManager::GetVolume(TrackHelper::Effect), 1.0f) << "un-muting restores 1";
    SoundManager::Mute(true, TrackHelper::UInterface);
    EXPECT_FLOAT_EQ(click->AudioSource->Volume(), 0.0f);

    SoundManager::Volume(1.5f, TrackHelper::All);
    EXPECT_FLOAT_EQ(SoundManager::GetVolume(TrackHelper::All), 1.0f);
    // The master is saved as text, and after the cut to the range: "1", not "1.5".
    EXPECT_EQ(engine::KeyValueStore::Shared().GetString(SoundManager::AllPrefKey, ""), "1");
    EXPECT_FLOAT_EQ(quiet->CurrentSystemVolume, 1.0f) << "the effect track (1) times the master (1)";
    EXPECT_FLOAT_EQ(click->CurrentSystemVolume, 0.0f) << "the muted interface track stays silent";
    // A track number the manager does not know reads as silent.
    EXPECT_EQ(SoundManager::GetVolume(static_cast<TrackHelper>(7)), 0.0f);

    ZorvatGameplay::PrefController::Volume(0.5f);
    EXPECT_FLOAT_EQ(SoundManager::GetVolume(TrackHelper::All), 0.5f)
        << "the preference setter applies the master";
    // The master's 0.5 times the effect track's 1, on an item that was already playing.
    EXPECT_FLOAT_EQ(quiet->CurrentSystemVolume, 0.5f);
}

TEST_F(SoundManagerTest, FadeOutStartsItsTimeBeforeTheEndAndTheItemGoesBack) {
    ConfigSound entry = Entry("Fading", Clip(2.0));
    entry.FadeOut = true;
    entry.FadeOutTime = 0.5f;
    MakeManager({entry});
    SoundManager::Play("Fading");
    SoundItem* item = LastPlaying();
    engine::AudioSource* source = item->AudioSource.Get();
    // The fade is due at 2.0 - 0.5 = 1.5 s, so at 1.45 s nothing may have changed yet.
    Seconds(1.45);
    EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
    EXPECT_FALSE(item->OnFadeVolume);
    Seconds(0.1);
    EXPECT_TRUE(item->OnFadeVolume);
    EXPECT_LT(source->Volume(), 1.0f);
    Seconds(0.2);  // 1.75 s: half way down
    // 0.25 s of the 0.5 s have passed. A frame moves the volume by 0.02, so the tolerance allows
    // for a shift of two frames.
    EXPECT_NEAR(source->Volume(), 0.5f, 0.05f);
    Seconds(0.3);
    // An empty name marks an item that is not in use.
    EXPECT_TRUE(item->Name.empty()) << "back in the pool";
    EXPECT_FALSE(item->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(SoundManager::AllSoundPlaying.empty());
}

TEST_F(SoundManagerTest, FadeInRisesToTheManagersVolume) {
    ZorvatGameplay::PrefController::Volume(0.8f);
    ConfigSound entry = Entry("Rising", Clip(3.0));
    entry.FadeIn = true;
    entry.FadeInTime = 0.5f;
    MakeManager({entry});
    SoundManager::Play("Rising");
    SoundItem* item = LastPlaying();
    EXPECT_TRUE(item->IsPlaying());
    EXPECT_TRUE(item->OnFadeVolume);
    // The clip already plays, but the fade begins from silence within the call to Play.
    EXPECT_FLOAT_EQ(item->AudioSource->Volume(), 0.0f);
    Seconds(0.25);
    // Half the fade towards 0.8 is 0.4; one frame moves the volume by 0.016.
    EXPECT_NEAR(item->AudioSource->Volume(), 0.4f, 0.02f);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(item->AudioSource->Volume(), 0.8f);
    EXPECT_FALSE(item->OnFadeVolume);
}

TEST_F(SoundManagerTest, ItemsArePooledPausedResumedAndStopped) {
    MakeManager({Entry("Short", Clip(0.1)), Entry("Long", Clip(4.0))});
    SoundManager::Play("Short");
    SoundItem* first = LastPlaying();
    Seconds(0.15);
    EXPECT_TRUE(SoundManager::AllSoundPlaying.empty()) << "a finished clip goes back";
    SoundManager::Play("Long");
    EXPECT_EQ(LastPlaying(), first) << "the pool hands the same item out again";
    // Items are children of the manager's object, so a second item would show up here.
    EXPECT_EQ(managerObject_->ChildCount(), 1);

    Seconds(1.0);
    SoundManager::Pause("Long");
    ASSERT_EQ(SoundManager::AllSoundPause.size(), 1u);
    EXPECT_FALSE(first->IsPlaying());
    // Kept to show that the position stands still for the second that follows.
    const float paused = first->AudioSource->Position();
    Seconds(1.0);
    EXPECT_FLOAT_EQ(first->AudioSource->Position(), paused);
    SoundManager::PlayContinue("Long");
    EXPECT_TRUE(SoundManager::AllSoundPause.empty());
    EXPECT_TRUE(first->IsPlaying());
    // After resuming, Duration() is the time left, about 3 s, and not the 4 s of the whole clip.
    // The tolerance is a little more than one frame.
    EXPECT_NEAR(first->Duration(), 4.0f - paused, 0.011f);
    Seconds(1.0);
    SoundManager::Stop("Long");
    // Without a fade-out the item goes back within the call, before any frame runs.
    EXPECT_TRUE(SoundManager::AllSoundPlaying.empty());
    EXPECT_TRUE(first->Name.empty());
    EXPECT_EQ(SoundManager::PoolSound->CountInactive(), 1);

    LogCapture capture;
    // Keeps the expected error out of the test output while capture still counts it. It is
    // switched back at once so that other messages show.
    engine::Log::SetQuiet(true);
    SoundManager::PoolSound->Release(first);
    engine::Log::SetQuiet(false);
    EXPECT_EQ(capture.CountLevel(LogLevel::Error), 1) << "releasing twice is an error";
    // The second release must not add the item again, or the pool could hand one item to two
    // sounds.
    EXPECT_EQ(SoundManager::PoolSound->CountInactive(), 1);
}

TEST_F(SoundManagerTest, WrongNamesAndASecondManagerAreWarnedAbout) {
    SoundManager* first = MakeManager({Entry("Button", Clip(0.1))});
    LogCapture capture;
    engine::Log::SetQuiet(true);
    // The manager has an entry of this name, but the warning is the same as for a name it does not
    // know.
    SoundManager::Pause("Button");  // not playing
    SoundManager::Play("Nothing");
    SoundManager::Stop("Nothing");
    SoundManager::PlayContinue("Nothing");
    engine::GameObject* other = engine::GameObject::Create("Second");
    // The second manager finds the first one as soon as it is added; the warning is counted before
    // any frame has run.
    other->AddComponent<SoundManager>();
    engine::Log::SetQuiet(false);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "Wrong name, there's none: Button Sound."), 1);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "Wrong name, there's none: Nothing Sound."), 3);
    EXPECT_EQ(capture.Count(LogLevel::Warning,
                            "Another instance of SoundManager is already exist! Destroying self..."),
              1);
    EXPECT_TRUE(other->IsDestroyPending());
    // The duplicate is really destroyed at the end of this frame, and its going must not clear the
    // instance that the first manager holds.
    engine.RunFrame();
    EXPECT_EQ(SoundManager::Instance(), first);
}

TEST_F(SoundManagerTest, InstanceWithoutAManagerMakesAnEmptyOne) {
    SoundManager* made = SoundManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetGameObject()->Name(), "Singleton - SoundManager");
    EXPECT_TRUE(made->ConfigSounds.empty());
    EXPECT_EQ(SoundManager::Instance(), made);
    // Nobody called MakeManager, so the object is handed to the fixture here; otherwise it would
    // live on after the test.
    managerObject_ = made->GetGameObject();
}

TEST_F(SoundManagerTest, TheGamesSoundListHasItsTwoSounds) {
    // This list comes from the game itself and not from the test, so the names and clips checked
    // are the ones the game plays.
    SoundList* list = SoundList::Instance();
    ASSERT_NE(list, nullptr);
    for (const char* name : {"Button", "Check Point"}) {
        const auto it = std::find_if(list->ConfigSounds.begin(), list->ConfigSounds.end(),
                                     [&](const ConfigSound& c) { return c.Name == name; });
        ASSERT_NE(it, list->ConfigSounds.end()) << name;
        ASSERT_NE(it->Clip, nullptr) << name << " has its generated clip";
        EXPECT_GT(it->Clip->Length(), 0.0f);
    }
    SoundManager* manager = list->CreateManager();
    // CreateManager makes its own object, which TearDown has to be told about.
    managerObject_ = manager->GetGameObject();
    // A persistent object stays when the scene changes, so sounds can go on from one scene to the
    // next.
    EXPECT_TRUE(engine::SceneManager::IsPersistent(managerObject_));
    SoundManager::Play("Check Point");
    ASSERT_NE(LastPlaying(), nullptr);
    EXPECT_TRUE(LastPlaying()->IsPlaying());
}

}  // namespace

// The menu music: fades, the home theme played once, the preview restarted only for another song,
// and the volume setting reaching both players.
#include "game/run/bgm_controller.h"

#include "content/run/menu_music.h"
#include "engine/core/log.h"
#include "game/charts/song_data.h"
#include "game/charts/song_description.h"
#include "game/core/event_system_helper.h"
#include "game/prefs/pref_controller.h"
#include "tests/sound/sound_fixture.h"

namespace {

using namespace ZorvatGameplay;

// Plays the menu music through BGMController's static calls and reads the result from its two
// audio sources, one for the home theme and one for the song preview. Each test lets time pass
// with Seconds and then checks volume, clip and position to tell a fade from a restart. Event
// listeners and preferences are shared by the whole program, so the listeners are cleared around
// each test and the volume is set before the controller is made.
class BGM : public zorvat::testing::SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        EventSystemHelper::Clear();
        PrefController::Volume(0.8f);
        ASSERT_TRUE(SongDescription::Instance());
        SongDescription::Instance()->Initialize();
        engine::GameObject* o = engine::GameObject::Create("BGM");
        // The object stays inactive while its sources and clip are assigned, so the controller
        // finds them in place when it is activated.
        o->SetActive(false);
        home = o->AddComponent<engine::AudioSource>();
        mode = o->AddComponent<engine::AudioSource>();
        bgm = o->AddComponent<BGMController>();
        bgm->AudioSourceHome = home;
        bgm->AudioSourceMode = mode;
        bgm->BGMHome = Clip(4, "home");
        o->SetActive(true);
    }
    void TearDown() override {
        EventSystemHelper::Clear();
        SoundTest::TearDown();
    }
    engine::AudioSource *home = nullptr, *mode = nullptr;
    BGMController* bgm = nullptr;
};

// 0.8 is the preference stored in SetUp, which the controller has to pass on to both sources.
TEST_F(BGM, PlayersLoopAtTheStoredVolumeAndWaitToBePlayed) {
    for (engine::AudioSource* s : {home, mode}) {
        EXPECT_TRUE(s->Loop());
        EXPECT_FALSE(s->PlayOnStart());
        EXPECT_FLOAT_EQ(s->Volume(), 0.8f);
        EXPECT_FALSE(s->IsPlaying());
    }
}

TEST_F(BGM, TheHomeThemeFadesInOnceAndOutToAStop) {
    BGMController::PlayBGMHome();
    // At 0.12 s the fade is still under way; at 0.32 s it has reached the stored volume.
    Seconds(0.12);
    EXPECT_TRUE(home->IsPlaying());
    EXPECT_GT(home->Volume(), 0.2f);
    EXPECT_LT(home->Volume(), 0.6f);
    Seconds(0.2);
    EXPECT_FLOAT_EQ(home->Volume(), 0.8f);
    // A second call neither fades again nor restarts the theme.
    const float position = home->Position();
    // A new fade would drop the volume below 0.8 and a restart would set the position back, so the
    // two checks rule out both.
    BGMController::PlayBGMHome();
    Seconds(0.05);
    EXPECT_FLOAT_EQ(home->Volume(), 0.8f);
    EXPECT_GT(home->Position(), position);
    BGMController::StopBGMHome();
    Seconds(0.12);
    // The source goes on playing while its volume falls and stops only when the fade is over.
    EXPECT_TRUE(home->IsPlaying());
    EXPECT_LT(home->Volume(), 0.6f);
    Seconds(0.2);
    EXPECT_FALSE(home->IsPlaying());
}

TEST_F(BGM, ThePreviewRestartsOnlyForAnotherSong) {
    // PlayBGMMode takes no argument: it plays the song whose ID is stored in the preferences, so
    // the ID has to be set first.
    PrefController::CurrentSongID("Clock");
    BGMController::PlayBGMMode();
    Seconds(0.4);
    ASSERT_TRUE(mode->IsPlaying());
    EXPECT_EQ(mode->Clip(), SongDescription::GetSongData("Clock")->SongClip());
    BGMController::PlayBGMMode();  // the same song again: nothing changes
    Seconds(0.05);
    // Only 0.05 s have passed, too little for a new fade to be complete, so full volume means none
    // was started.
    EXPECT_FLOAT_EQ(mode->Volume(), 0.8f);
    PrefController::CurrentSongID("Lantern");
    BGMController::PlayBGMMode();
    Seconds(0.05);
    EXPECT_EQ(mode->Clip(), SongDescription::GetSongData("Lantern")->SongClip());
    EXPECT_LT(mode->Volume(), 0.5f);  // fading in anew
    BGMController::StopBGMMode();
    Seconds(0.3);
    EXPECT_FALSE(mode->IsPlaying());
}

TEST_F(BGM, TheVolumeSettingChangesBothPlayersAtOnce) {
    // No time passes before the checks: the event reaches the controller within this call.
    PrefController::Volume(0.3f);  // emits "VolumeChange"
    EXPECT_FLOAT_EQ(home->Volume(), 0.3f);
    EXPECT_FLOAT_EQ(mode->Volume(), 0.3f);
}

// The game's own menu music object, made at start-up, plays the authored home theme.
class GameMenuMusic : public zorvat::testing::SoundTest {};

TEST_F(GameMenuMusic, PlaysTheHomeTheme) {
    BGMController* bgm = content::BuildMenuMusic();
    // Building the music also registers it as the instance that the static calls work on.
    ASSERT_EQ(BGMController::Instance(), bgm);
    ASSERT_TRUE(bgm->BGMHome);
    EXPECT_GT(bgm->BGMHome->Length(), 10);
    BGMController::PlayBGMHome();
    Seconds(0.3);
    EXPECT_TRUE(bgm->AudioSourceHome->IsPlaying());
    EXPECT_EQ(bgm->AudioSourceHome->Clip(), bgm->BGMHome);
    EXPECT_FALSE(bgm->AudioSourceMode->IsPlaying());
}

}  // namespace

/*
 * Sets up the menus for a test on temporary data and drives them by taps and simulated frames.
 * SetUp writes the songs, opens an empty preference store, loads the catalogue, makes the music
 * object and registers the screen templates, in an order where later steps use earlier ones. The
 * controller is made only when a test calls StartMenus, so preferences that the first showing must
 * see are set before that call. The store, the catalogue, the statistics service and the
 * controller's lists of screens are reached through static calls, so TearDown has to undo what
 * would otherwise reach the next test.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/screens/menu_templates.h"
#include "engine/anim/tween_engine.h"
#include "engine/audio/audio_device_virtual.h"
#include "engine/core/game_object.h"
#include "engine/services/analytics.h"
#include "engine/store/file_system.h"
#include "engine/store/key_value_store.h"
#include "engine/store/resource_store.h"
#include "engine/ui/safe_area.h"
#include "game/charts/song_description.h"
#include "game/core/event_system_helper.h"
#include "game/core/go_helper.h"
#include "game/prefs/pref_controller.h"
#include "game/run/bgm_controller.h"
#include "game/screens/ui_home.h"
#include "game/screens/ui_mode.h"
#include "game/screens/ui_mode_mode.h"
#include "game/screens/ui_mode_song.h"
#include "game/ui/ui_controller.h"
#include "tests/support/temp_assets.h"
#include "tests/ui/ui_fixture.h"

namespace zorvat::testing {

/// Records the statistics events.
class RecordedAnalytics final : public engine::AnalyticsService {
public:
    void LogEvent(std::string_view name) override { events.emplace_back(name); }
    // The parameters are dropped. Both overloads add the name to the same list, in the order of
    // the calls.
    void LogEvent(std::string_view name, std::span<const engine::AnalyticsParameter>) override {
        events.emplace_back(name);
    }
    // Tests can compare the whole list, so an unexpected extra event fails them as a missing one
    // does.
    std::vector<std::string> events;
};

/// A screen standing in for the ones other parts of the game make: it only shows and hides.
class StandInScreen : public UISystem::UIBase {};

/// The home screen and the level selection from their own templates, under a screen controller
/// whose other screens are stand-ins, over a catalogue of five songs of our own (three Easy, two
/// Normal, each with a short silent clip), a fresh preference store and the menu music.
class MenuTest : public UiFixture {
protected:
    // RegisterScreens puts this before each screen's name and StartMenus gives it to the
    // controller as UIPath, so the two must agree. The closing slash is needed because the name is
    // simply appended, as in "Menu Test UI/Home".
    static constexpr const char* kPath = "Menu Test UI/";

    void SetUp() override {
        UiFixture::SetUp();
        engine.AddSubsystem(std::make_unique<engine::TweenEngine>());
        // The audio device is in place before MakeMusic adds the audio sources.
        engine.AddSubsystem(std::make_unique<engine::VirtualAudioDevice>());
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the full test name make the path, for instance
        // zorvat-menus-4242/HomeScreen.SomeTest, so test processes running side by side do not
        // share a store.
        folder_ = std::filesystem::temp_directory_path() / ("zorvat-menus-" + std::to_string(getpid())) /
                  (std::string(info->test_suite_name()) + "." + info->name());
        // A folder left by an earlier process with the same id would bring old preferences along,
        // so it goes before the store is opened.
        std::filesystem::remove_all(folder_);
        engine::KeyValueStore::SetSharedFolder(folder_.string());
        ZorvatGameplay::EventSystemHelper::Clear();
        engine::AnalyticsService::Install(std::make_unique<RecordedAnalytics>());
        // The service owns the recorder. This pointer is good until TearDown installs another, and
        // the cast holds because the recorder was installed just above.
        analytics = static_cast<RecordedAnalytics*>(&engine::AnalyticsService::Current());

        assets.Write(
            "Data/SongDescription.json",
            engine::FileSystem::ReadFile(ZORVAT_SOURCE_DIR "/assets/Data/SongDescription.json").value_or(""));
        // The ids begin with the name of their mode, so a test can tell from a song's id which
        // list it belongs to: 1 is Easy and 2 is Normal.
        const struct {
            const char* id;
            int mode;
        } songs[] = {{"EasyA", 1}, {"EasyB", 1}, {"EasyC", 1}, {"NormalA", 2}, {"NormalB", 2}};
        for (const auto& song : songs) {
            // The id serves as file name, clip name and title alike, so EasyA.json asks for the
            // clip EasyA, which is written below as EasyA.wav. The list of notes is empty because
            // the menus play no run.
            assets.Write(std::string("Gameplay Data/") + song.id + ".json",
                         std::string(R"({"Song Infos": {"SongClip": ")") + song.id + R"(", "SongName": ")" +
                             song.id + R"(", "AuthorName": "Tests", "Bpm": 120, "Mode": )" +
                             std::to_string(song.mode) + R"(}, "Notes": []})");
            assets.Write(std::string("Gameplay Data/") + song.id + ".wav", SilentWav(0.5));
        }
        // The catalogue is a single instance that lives on between tests. It is emptied first and
        // then loaded, which must come after the song files are written.
        ZorvatGameplay::SongDescription::Instance()->ResetData();
        ZorvatGameplay::SongDescription::Instance()->Initialize();
        ZorvatGameplay::PrefController::InitPref();
        MakeMusic();
        RegisterScreens();
    }
    void TearDown() override {
        // The layout tests set a notch, and the insets are static, so they go back to zero here.
        engine::SafeArea::SetInsets(0, 0, 0, 0);
        ZorvatGameplay::SongDescription::Instance()->ResetData();
        // The recorder belongs to the service, so analytics must not be used after this.
        engine::AnalyticsService::Install(nullptr);
        ZorvatGameplay::EventSystemHelper::Clear();
        UiFixture::TearDown();
        // The store is closed after the base class has taken the UI down and before its folder is
        // deleted. The parent folder is removed, so everything this process wrote there goes with
        // it.
        engine::KeyValueStore::CloseShared();
        std::filesystem::remove_all(folder_.parent_path());
    }

    /// The controller with every screen, showing Home.
    void StartMenus() {
        engine::GameObject* object =
            engine::GameObject::Create<engine::RectTransform>("UI Controller", Root());
        // Inactive until the path and the start screen are set, because activation is what starts
        // the controller with them.
        object->SetActive(false);
        ZorvatGameplay::GOHelper::SetStretch(static_cast<engine::RectTransform*>(object->GetTransform()));
        controller = object->AddComponent<UISystem::UIController>();
        controller->UIPath = kPath;
        controller->StartScreen = UISystem::GameUI::Home;
        object->SetActive(true);
        Frame(60);  // past the click throttle's first interval
        home = static_cast<UISystem::UIHome*>(Screen("Home"));
        mode = static_cast<UISystem::UIMode*>(Screen("Mode"));
    }
    // Takes the name as GameUIName gives it, and works only after StartMenus, when the controller
    // has loaded its screens.
    static UISystem::UIBase* Screen(const char* name) {
        return UISystem::UIController::LoadedUI.at(name).Get();
    }
    static std::string Top() {
        return UISystem::UIController::StackUI.empty() ? "" : UISystem::UIController::StackUI.back()->UIID;
    }
    // The frame rate is 120 a second. Adding a half rounds to the nearest frame, so 0.3 seconds
    // gives 36 frames even if the product comes out a little under 36.
    void Seconds(double s) { Frame(static_cast<int>(s * 120 + 0.5)); }
    /// The level selection's first mode with its song list focused on element `index`, as a
    /// scroll ends there.
    void FocusSong(int index) {
        UISystem::UIModeScrollSong* songs = mode->ScrollMode->ModeElements[0]->ScrollSong.Get();
        const int previous = songs->FocusedElementIndex;
        // The index is changed before the event is raised, so listeners that read the list and
        // those that use the arguments agree.
        songs->FocusedElementIndex = index;
        songs->OnFocusedChanged.Invoke(index, previous);
        Frame();
    }
    /// The canvas point at the centre of a component's element, laid out as it stands.
    engine::Vector2 At(const engine::Component* c) const {
        // Positions are those of the last layout, so it is refreshed before the centre is taken.
        canvas->UpdateLayout();
        return CentreOf(static_cast<const engine::RectTransform*>(c->GetTransform()));
    }
    void TapOn(const engine::Component* c) {
        Tap(At(c));
        // Waiting after the tap lets the next TapOn follow directly without being swallowed.
        Seconds(0.5);  // past the click throttle
    }
    /// Closes and reopens the store, as the next launch of the game does.
    void Relaunch() { engine::KeyValueStore::SetSharedFolder(folder_.string()); }
    /// The clip the preview player holds.
    std::shared_ptr<engine::AudioClip> Preview() const { return previewPlayer->Clip(); }
    static std::shared_ptr<engine::AudioClip> ClipOf(const char* id) {
        return ZorvatGameplay::SongDescription::GetSongData(id)->SongClip();
    }
    static void SetBest(const char* id, int score) {
        ZorvatGameplay::SongDescription::GetSongData(id)->BestScore()->Set(score);
    }

    TempAssets assets{1};
    RecordedAnalytics* analytics = nullptr;
    // The controller and the two screens stay null until StartMenus.
    UISystem::UIController* controller = nullptr;
    UISystem::UIHome* home = nullptr;
    UISystem::UIMode* mode = nullptr;
    // The same source as the music controller's AudioSourceMode, so tests see the clip that the
    // level selection gives it.
    engine::AudioSource* previewPlayer = nullptr;

private:
    // Makes a complete WAV file in memory: a 44-byte header and then 16-bit mono samples. Half a
    // second is 24000 samples, or 48000 bytes of sound.
    static std::string SilentWav(double seconds) {
        const auto samples = static_cast<std::uint32_t>(seconds * 48000);
        std::string wav;
        const auto put = [&wav](std::uint32_t v, int bytes) {
            // Writes the lowest byte first, as WAV requires: 48000 is 0xBB80 and goes out in four
            // bytes as 80 BB 00 00.
            for (int i = 0; i < bytes; ++i) wav.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
        };
        wav += "RIFF";
        // The size counts what follows this field: 4 bytes for WAVE, 24 for the format chunk, 8
        // for the data header and then the samples. Half a second gives 48036.
        put(36 + samples * 2, 4);
        wav += "WAVEfmt ";
        put(16, 4);
        put(1, 2);          // PCM
        put(1, 2);          // mono
        put(48000, 4);      // frequency
        put(48000 * 2, 4);  // bytes per second
        put(2, 2);          // block
        put(16, 2);         // bits
        wav += "data";
        put(samples * 2, 4);
        // Zero is silence in signed 16-bit samples.
        wav.append(samples * 2, '\0');
        return wav;
    }
    void MakeMusic() {
        engine::GameObject* o = engine::GameObject::Create("BGM");
        // The music controller is activated only once both of its sources are assigned.
        o->SetActive(false);
        auto* bgm = o->AddComponent<ZorvatGameplay::BGMController>();
        bgm->AudioSourceHome = o->AddComponent<engine::AudioSource>();
        previewPlayer = o->AddComponent<engine::AudioSource>();
        bgm->AudioSourceMode = previewPlayer;
        o->SetActive(true);
    }
    static void RegisterScreens() {
        // Registered templates outlast a test, so this is done once in a process.
        static bool done = false;
        if (done) return;
        done = true;
        // The values of GameUI are walked from 1 up to and including kGameUICount.
        for (int i = 1; i <= UISystem::kGameUICount; ++i) {
            const auto ui = static_cast<UISystem::GameUI>(i);
            std::string path = kPath + std::string(UISystem::GameUIName(ui));
            if (ui == UISystem::GameUI::Home)
                engine::ResourceStore::RegisterTemplate(path, content::screens::BuildHomeTemplate);
            else if (ui == UISystem::GameUI::Mode)
                engine::ResourceStore::RegisterTemplate(path, content::screens::BuildModeTemplate);
            else
                engine::ResourceStore::RegisterTemplate(path, [ui] {
                    // Runs later, when the screen is made, so it holds its own copy of ui and not
                    // a reference to the loop's variable.
                    engine::GameObject* root = engine::GameObject::CreateTemplate<engine::RectTransform>(
                        std::string(UISystem::GameUIName(ui)));
                    root->AddComponent<StandInScreen>()->UILayer = UISystem::UILayer::Popup;
                    return root;
                });
        }
    }

    std::filesystem::path folder_;
};

}  // namespace zorvat::testing

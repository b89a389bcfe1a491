// Game preferences: defaults written at start-up, the setters' events, and how stored texts read.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "engine/core/log.h"
#include "game/core/event_system_helper.h"
#include "game/prefs/pref_controller.h"
#include "tests/prefs/prefs_fixture.h"

namespace {

using namespace ZorvatGameplay;
using engine::StoreEntry;

// Every event of the preferences, with its payload and the stored entry its listener sees.
std::vector<std::string> journal;

// This list and kStoreKeys run in parallel: Record uses one index for both, so a new event needs
// its entry at the same place in each, and the count in SetUp must grow with them.
constexpr std::string_view kKeys[] = {EventSystemHelper::VolumeChange,
                                      EventSystemHelper::VibrationChange,
                                      EventSystemHelper::EffectChange,
                                      EventSystemHelper::LeftControlChange,
                                      EventSystemHelper::JoystickControlChange,
                                      EventSystemHelper::HeadChanged,
                                      EventSystemHelper::WingChanged};
constexpr const char* kStoreKeys[] = {"Volume",          "Vibration",      "Effect",        "LeftControl",
                                      "JoystickControl", "SelectedHeadID", "SelectedWingID"};

// Reads the raw entry instead of going through a getter, so no default can hide a missing value.
// Floats get six decimals from to_string, so 1 appears as 1.000000.
std::string StoredText(const char* key) {
    for (const StoreEntry& e : engine::KeyValueStore::Shared().Entries()) {
        if (e.key != key) continue;
        if (const auto* s = std::get_if<std::string>(&e.value)) return *s;
        if (const auto* i = std::get_if<std::int32_t>(&e.value)) return std::to_string(*i);
        return std::to_string(std::get<float>(e.value));
    }
    // The marker would show up in the journal if a setter emitted its event before storing a value
    // for the first time.
    return "<missing>";
}

// A listener receives the payload but not the key of its event. The index is therefore a template
// argument, which gives each event a function of its own.
template <int I>
void Record(const EventPayload& payload) {
    std::string value;
    // The payload is asked for its type, and the two ID types are written with a word in front, so
    // that a head and a wing of the same number stay apart.
    if (payload.Is<bool>(0))
        value = payload.Get<bool>(0) ? "true" : "false";
    else if (payload.Is<HeadID>(0))
        value = "head " + std::to_string(static_cast<int>(payload.Get<HeadID>(0)));
    else if (payload.Is<WingID>(0))
        value = "wing " + std::to_string(static_cast<int>(payload.Get<WingID>(0)));
    else if (payload.Is<float>(0))
        value = std::to_string(payload.Get<float>(0));
    // The store is read while the event is being delivered, so the entry shows whether the setter
    // had stored its value by then.
    journal.push_back(std::string(kKeys[I]) + " " + value + " (stored " + StoredText(kStoreKeys[I]) + ")");
}

// The fold expression makes one StartListening call for each index in the sequence.
template <int... I>
void ListenAll(std::integer_sequence<int, I...>) {
    (EventSystemHelper::StartListening(kKeys[I], &Record<I>), ...);
}

class PrefControllerTest : public FreshStoreTest {
protected:
    void SetUp() override {
        FreshStoreTest::SetUp();
        // Listeners and the journal outlive a single test, so both are emptied before the seven
        // listeners are added.
        EventSystemHelper::Clear();
        journal.clear();
        ListenAll(std::make_integer_sequence<int, 7>{});
    }
    void TearDown() override {
        // The listeners go before the store is closed, because Record reads the shared store.
        EventSystemHelper::Clear();
        FreshStoreTest::TearDown();
    }
};

TEST_F(PrefControllerTest, FirstLaunchWritesEveryDefaultThroughItsSetter) {
    PrefController::InitPref();
    // The order is the one in which InitPref calls the setters. The constant HeadChanged carries
    // the text HatChanged, which is why that name appears here.
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "VolumeChange 1.000000 (stored 1.000000)",
                           "VibrationChange true (stored True)",
                           "EffectChange true (stored True)",
                           "LeftControlChange true (stored True)",
                           "JoystickControlChange true (stored True)",
                           "HatChanged head 0 (stored 0)",
                           "WingChanged wing 0 (stored 0)",
                       }));
    std::vector<std::string> stored;
    for (const StoreEntry& e : Store().Entries()) {
        // The names are indexed by the numeric value of the entry's kind, so they must stay in the
        // order of that enumeration.
        static constexpr const char* kKinds[] = {"text", "int", "float"};
        stored.push_back(e.key + "=" + StoredText(e.key.c_str()) + " " + kKinds[static_cast<int>(e.Kind())]);
    }
    // The entries come in byte order of their keys, which puts PlayTutorial before PlayerName.
    // There are ten entries for seven journal lines, as the tutorial, name and render entries have
    // no listener here. The current season and song are not written at all.
    EXPECT_EQ(stored, (std::vector<std::string>{
                          "Effect=True text",
                          "JoystickControl=True text",
                          "LeftControl=True text",
                          "PlayTutorial=True text",
                          "PlayerName=Type your name!! text",
                          "PlayerRenderID=1 int",
                          "SelectedHeadID=0 int",
                          "SelectedWingID=0 int",
                          "Vibration=True text",
                          "Volume=1.000000 float",
                      }));
}

TEST_F(PrefControllerTest, SecondLaunchKeepsStoredValuesAndEmitsNothing) {
    PrefController::InitPref();
    PrefController::Vibration(false);
    PrefController::Volume(0.25f);
    PrefController::PlayerName("Ada");
    Relaunch();
    // Relaunch reopens only the store, so the journal still holds the events of the first launch
    // and must be emptied.
    journal.clear();
    PrefController::InitPref();
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // journal.
    EXPECT_TRUE(journal.empty()) << journal.front();
    EXPECT_FALSE(PrefController::Vibration());
    EXPECT_EQ(PrefController::Volume(), 0.25f);
    EXPECT_EQ(PrefController::PlayerName(), "Ada");
    EXPECT_EQ(Store().GetString("Vibration"), "False");
}

TEST_F(PrefControllerTest, SettersStoreBeforeTheyEmitEvenForAnEqualValue) {
    PrefController::LeftControl(false);
    // Setting the same value again still emits, so a listener cannot take an event as proof of a
    // change.
    PrefController::LeftControl(false);
    PrefController::SelectedWingID(WingID::Wing4);
    PrefController::Volume(0.5f);
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "LeftControlChange false (stored False)",
                           "LeftControlChange false (stored False)",
                           "WingChanged wing 4 (stored 4)",
                           "VolumeChange 0.500000 (stored 0.500000)",
                       }));
    EXPECT_EQ(PrefController::SelectedWingID(), WingID::Wing4);
}

TEST_F(PrefControllerTest, MissingAndStoredTextsRead) {
    // InitPref has not run, so the getters supply these values themselves. The player name is
    // empty here, although InitPref would store a text for it.
    EXPECT_TRUE(PrefController::PlayTutorial());
    EXPECT_TRUE(PrefController::Effect());
    EXPECT_EQ(PrefController::Volume(), 1.0f);
    EXPECT_EQ(PrefController::PlayerRenderID(), PlayerRenderID::Square);
    EXPECT_EQ(PrefController::PlayerName(), "");
    EXPECT_EQ(PrefController::CurrentSeasonID(), SeasonID::Spring);
    EXPECT_EQ(PrefController::CurrentSongID(), "Clock");
    EXPECT_EQ(PrefController::SelectedHeadID(), HeadID::None);
    // Reading a missing preference must not create its entry.
    EXPECT_TRUE(Store().Entries().empty());

    // A missing Effect reads as true, but an entry that is there and cannot be read gives false,
    // not that default.
    const struct {
        const char* text;
        bool reads;
    } bools[] = {{"True", true}, {"TRUE", true}, {"false", false}, {"1", false}, {"", false}};
    for (const auto& c : bools) {
        Store().SetString("Effect", c.text);
        EXPECT_EQ(PrefController::Effect(), c.reads) << c.text;
    }

    PrefController::CurrentSeasonID(SeasonID::Winter);
    // The season is stored by its name, unlike the head and wing, which are stored as integers.
    EXPECT_EQ(Store().GetString("CurrentSeasonID"), "Winter");
    EXPECT_EQ(PrefController::CurrentSeasonID(), SeasonID::Winter);
    PrefController::CurrentSongID("Rain");
    EXPECT_EQ(PrefController::CurrentSongID(), "Rain");

    engine::LogCapture log;
    Store().SetString("CurrentSeasonID", "Monsoon");
    EXPECT_EQ(PrefController::CurrentSeasonID(), SeasonID::Spring);
    // No head has the number 99, so it reads as None. This and the unknown season each log one
    // warning, which makes the two counted below.
    Store().SetInt("SelectedHeadID", 99);
    EXPECT_EQ(PrefController::SelectedHeadID(), HeadID::None);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 2);
}

}  // namespace

// A whole run sought to T shows what the same run played from the start to T shows: the starter
// chart "Clock" in the Gameplay Scene, compared hazard by hazard.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/content_registry.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/charts/song_description.h"
#include "game/player/player.h"
#include "game/prefs/offset_pref.h"
#include "run_fixture.h"
#include "tests/support/private_prefs.h"

namespace {

using namespace ZorvatGameplay;

// Holds copies, not pointers to the hazard, so a view taken from one run can still be compared
// after the next Load has replaced the scene.
struct HazardView {
    NoteState state;
    std::vector<engine::Vector3> shownParts;
};

class RunSeekTest : public zorvat::testing::RunTest {
protected:
    // At 1/120 s a frame, the times sought below fall on whole frames (5.25 s is 630, 43.75 s is
    // 5250), and so does the 125 ms offset, which is 15.
    RunSeekTest() : RunTest(1.0 / 120) {
        content::RegisterContent();
        engine::RegisterSpriteLoader();
        SongDescription::Instance()->Initialize();
        NoteControllerGameplay::SetRunSong("Clock", SeasonID::Spring);
        Player::Practice = true;  // the avatar stands still: hits must not end or rewind the run
    }
    // Practice is static and would otherwise stay on for later tests in the same process.
    ~RunSeekTest() override { Player::Practice = false; }
    NoteControllerGameplay* Load() {
        ScreenHelper::ExistPointSpawn.clear();  // as at the start of a game
        // The fixture seeds once per test, but a test loads two runs; seeding here lets both draw
        // the same random numbers.
        engine::Random::Seed(3);
        engine::SceneManager::LoadScene("Gameplay Scene");
        return engine::SceneManager::FindObjectOfType<NoteControllerGameplay>();
    }
    static std::vector<HazardView> View(const NoteControllerGameplay* c) {
        std::vector<HazardView> view;
        std::vector<engine::SpriteRenderer*> sprites;
        for (const auto& ref : c->GameplayNotes()) {
            HazardView h{ref->NoteState, {}};
            sprites.clear();
            ref->GetGameObject()->GetComponentsInChildren(sprites, true);
            for (const engine::SpriteRenderer* s : sprites)
                if (s->GetGameObject()->ActiveInHierarchy())
                    h.shownParts.push_back(s->GetTransform()->Position());
            // What is drawn counts, not which of a hazard's pooled pieces draws it.
            std::sort(h.shownParts.begin(), h.shownParts.end(), [](engine::Vector3 a, engine::Vector3 b) {
                // Orders by x, then y. ExpectSameView pairs parts by index, so both views need the
                // same order; z is neither sorted nor compared.
                return a.x != b.x ? a.x < b.x : a.y < b.y;
            });
            view.push_back(h);
        }
        return view;
    }
    // Compares two views hazard by hazard; answers the number of parts shown.
    static int ExpectSameView(const std::vector<HazardView>& seen, const std::vector<HazardView>& expected) {
        // Differing sizes are reported here, and the loops stop at the shorter list, so a mismatch
        // never reads past an end.
        EXPECT_EQ(seen.size(), expected.size());
        // Counts the pairs compared. Two empty views match trivially, so callers also require a
        // result above 0.
        int shown = 0;
        for (std::size_t i = 0; i < std::min(seen.size(), expected.size()); ++i) {
            EXPECT_EQ(seen[i].state, expected[i].state) << "hazard " << i;
            EXPECT_EQ(seen[i].shownParts.size(), expected[i].shownParts.size()) << "hazard " << i;
            for (std::size_t k = 0; k < std::min(seen[i].shownParts.size(), expected[i].shownParts.size());
                 ++k, ++shown) {
                EXPECT_NEAR(seen[i].shownParts[k].x, expected[i].shownParts[k].x, 1e-4f) << "hazard " << i;
                EXPECT_NEAR(seen[i].shownParts[k].y, expected[i].shownParts[k].y, 1e-4f) << "hazard " << i;
            }
        }
        return shown;
    }
};

// The sought run goes first because its time after one frame sets the target that the played run
// must then reach from the start.
TEST_F(RunSeekTest, ARunSoughtToATimeShowsWhatTheRunPlayedToThatTimeShows) {
    engine::Log::SetQuiet(true);
    for (const float t : {5.25f, 9.5f, 34.0f, 43.75f}) {
        SCOPED_TRACE(t);
        NoteControllerGameplay* sought = Load();
        sought->StartAt(t);
        EventSystemHelper::EmitEvent(EventSystemHelper::PlayerFirstMove);
        Frames(1);  // the first frame plays on from t
        const float at = sought->SongTime();
        ASSERT_GT(at, t);
        const std::vector<HazardView> seen = View(sought);

        NoteControllerGameplay* played = Load();
        EventSystemHelper::EmitEvent(EventSystemHelper::PlayerFirstMove);
        // The cap of 20000 frames is about 166 s, far past the latest target near 44 s; a song
        // that stands still ends the loop and fails the next check instead of hanging.
        for (int i = 0; i < 20000 && played->SongTime() < at; ++i) Frames(1);
        // Hazards move with the song, so the views are comparable only if both runs stop on the
        // same frame.
        ASSERT_FLOAT_EQ(played->SongTime(), at);
        EXPECT_GT(ExpectSameView(seen, View(played)), 0) << "something is on screen at " << at;
        EventSystemHelper::EmitEvent(EventSystemHelper::StartUnloadGameplay);
    }
    engine::Log::SetQuiet(false);
}

TEST_F(RunSeekTest, CalibratedOffsetsShiftEveryHazardByExactlyTheirDifference) {
    const zorvat::testing::PrivatePrefs prefs;
    engine::Log::SetQuiet(true);
    // Heard 150 ms late, shown 25 ms late: the hazards stand 125 ms (15 frames) behind the song.
    OffsetPref::AudioOffsetMs(150);
    OffsetPref::VisualOffsetMs(25);
    NoteControllerGameplay* shifted = Load();
    const engine::AudioSource* audio = shifted->AudioSource.Get();
    shifted->StartAt(9.5f);
    EXPECT_NEAR(shifted->SongTime(), 9.5f, 1e-5f);
    // 9.5 s of song time plus the 0.125 s difference gives 9.625 s in the audio.
    EXPECT_NEAR(audio->Position(), 9.625f, 1e-5f) << "a checkpoint is met where it is heard";
    EventSystemHelper::EmitEvent(EventSystemHelper::PlayerFirstMove);
    // Waits on the audio's position, not the song's: from 9.625 s to 20 s takes about 1245 frames,
    // well within the 3000 allowed.
    for (int i = 0; i < 3000 && audio->Position() < 20.0f; ++i) Frames(1);
    ASSERT_GE(audio->Position(), 20.0f) << shifted->SongTime();
    // Near 19.875 when the audio reaches 20. The plain run is brought to this song time, so equal
    // views mean the offsets moved the hazards by their difference and nothing else.
    const float at = shifted->SongTime();
    EXPECT_NEAR(audio->Position() - at, 0.125f, 1e-5f);
    const std::vector<HazardView> seen = View(shifted);
    EventSystemHelper::EmitEvent(EventSystemHelper::StartUnloadGameplay);

    // The second run must have no offsets, or both would be shifted alike and the comparison would
    // prove nothing.
    OffsetPref::Reset();
    NoteControllerGameplay* plain = Load();
    plain->StartAt(9.5f);
    EventSystemHelper::EmitEvent(EventSystemHelper::PlayerFirstMove);
    while (plain->SongTime() < at - 1e-4f) Frames(1);
    // The loop above stops within 1e-4 s of the target, since rounding could otherwise cost one
    // more frame, and 1/120 s is far more than this check allows.
    ASSERT_NEAR(plain->SongTime(), at, 1e-4f);
    EXPECT_GT(ExpectSameView(seen, View(plain)), 0);
    EventSystemHelper::EmitEvent(EventSystemHelper::StartUnloadGameplay);
    engine::Log::SetQuiet(false);
}

}  // namespace

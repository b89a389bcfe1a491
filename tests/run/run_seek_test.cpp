// A whole run sought to T shows what the same run played from the start to T shows: the starter
// chart "Clock" in the Gameplay Scene, compared hazard by hazard.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/content_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/charts/song_description.h"
#include "game/player/player.h"
#include "run_fixture.h"

namespace {

using namespace ZorvatGameplay;

struct HazardView {
    NoteState state;
    std::vector<engine::Vector3> shownParts;
};

class RunSeekTest : public zorvat::testing::RunTest {
protected:
    RunSeekTest() : RunTest(1.0 / 120) {
        content::RegisterContent();
        engine::RegisterSpriteLoader();
        SongDescription::Instance()->Initialize();
        NoteControllerGameplay::SetRunSong("Clock", SeasonID::Spring);
        Player::Practice = true;  // the avatar stands still: hits must not end or rewind the run
    }
    ~RunSeekTest() override { Player::Practice = false; }
    NoteControllerGameplay* Load() {
        ScreenHelper::ExistPointSpawn.clear();  // as at the start of a game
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
                return a.x != b.x ? a.x < b.x : a.y < b.y;
            });
            view.push_back(h);
        }
        return view;
    }
};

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
        for (int i = 0; i < 20000 && played->SongTime() < at; ++i) Frames(1);
        ASSERT_FLOAT_EQ(played->SongTime(), at);
        const std::vector<HazardView> expected = View(played);

        ASSERT_EQ(seen.size(), expected.size());
        int shown = 0;
        for (std::size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(seen[i].state, expected[i].state) << "hazard " << i;
            ASSERT_EQ(seen[i].shownParts.size(), expected[i].shownParts.size()) << "hazard " << i;
            for (std::size_t k = 0; k < seen[i].shownParts.size(); ++k, ++shown) {
                EXPECT_NEAR(seen[i].shownParts[k].x, expected[i].shownParts[k].x, 1e-4f) << "hazard " << i;
                EXPECT_NEAR(seen[i].shownParts[k].y, expected[i].shownParts[k].y, 1e-4f) << "hazard " << i;
            }
        }
        EXPECT_GT(shown, 0) << "something is on screen at " << at;
        EventSystemHelper::EmitEvent(EventSystemHelper::StartUnloadGameplay);
    }
    engine::Log::SetQuiet(false);
}

}  // namespace

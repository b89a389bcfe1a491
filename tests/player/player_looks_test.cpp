// The avatar's look from the preferences: head, wing, season trail and the effects setting.
#include "game/prefs/pref_controller.h"
#include "tests/player/player_fixture.h"

namespace player_test {
namespace {

// The names of the active children of "Player Render/Player External/<group>".
std::vector<std::string> Shown(const Player* player, const char* group) {
    std::vector<std::string> names;
    const GameObject* parent =
        player->ParentRender->GetGameObject()->FindChild("Player External")->FindChild(group);
    // Tests each child's own active flag, so the result lists what was switched on in this group,
    // in child order, even if a parent were inactive.
    for (int i = 0; i < parent->ChildCount(); ++i)
        if (parent->GetChild(i)->ActiveSelf()) names.push_back(parent->GetChild(i)->Name());
    return names;
}

TEST_F(PlayerTest, TheSelectedHeadAndWingAreShownByTheirNumbers) {
    PrefController::SelectedHeadID(HeadID::Head5);
    PrefController::SelectedWingID(WingID::Wing12);
    Spawn();
    EXPECT_EQ(Shown(player, "Head"), (std::vector<std::string>{"5"}));
    // Wings sit under the group named "Body", and a child's name is the number of its wing: Wing12
    // shows "12".
    EXPECT_EQ(Shown(player, "Body"), (std::vector<std::string>{"12"}));
}

TEST_F(PlayerTest, NoSelectionShowsNoHeadOrWing) {
    PrefController::SelectedHeadID(HeadID::None);
    PrefController::SelectedWingID(WingID::None);
    Spawn();
    EXPECT_TRUE(Shown(player, "Head").empty());
    EXPECT_TRUE(Shown(player, "Body").empty());
}

TEST_F(PlayerTest, TheSeasonChoosesTheTrailAndTurningEffectsOffHidesItAtOnce) {
    // Season and effects are set before the avatar is spawned, so that it starts with the autumn
    // trail.
    PrefController::CurrentSeasonID(SeasonID::Autumn);
    PrefController::Effect(true);
    Spawn();
    ASSERT_NE(player->Trail(), nullptr);
    EXPECT_EQ(player->Trail()->SeasonID, SeasonID::Autumn);
    // These pointers are taken while the effects are on and used again after they are switched
    // off, to show that the same objects are turned off.
    const GameObject* trail = player->Trail()->Trail->GetGameObject();
    const GameObject* hit = player->Trail()->Hit->GetGameObject();
    EXPECT_TRUE(trail->ActiveInHierarchy());
    EXPECT_TRUE(hit->ActiveInHierarchy());
    for (const PlayerTrail& other : player->Trails) {
        if (other.SeasonID != SeasonID::Autumn) {
            // The trails of the other seasons must be off by their own flag, not merely hidden by
            // a parent.
            EXPECT_FALSE(other.Trail->GetGameObject()->ActiveSelf());
        }
    }
    PrefController::Effect(false);  // emits "EffectChange"
    // No frame runs between the preference change and this check, so the switch has to happen
    // inside the event itself.
    EXPECT_FALSE(trail->ActiveSelf());
    EXPECT_FALSE(hit->ActiveSelf());
    // A hit with effects off shows no burst.
    player->Hurting = true;
    Frames(1);
    EXPECT_EQ(Current(), player->HurtState());
    EXPECT_FALSE(hit->ActiveSelf());
}

}  // namespace
}  // namespace player_test

// The avatar's state machine: transitions, timings, animations and events.
#include <cmath>

#include "engine/anim/tweens.h"
#include "engine/services/device.h"
#include "game/prefs/accessibility_pref.h"
#include "game/prefs/pref_controller.h"
#include "tests/player/player_fixture.h"
#include "tests/support/private_prefs.h"

namespace player_test {
namespace {

// The cooldown counts from the game's start too.
constexpr float kFirstDash = 0.35f;

// The expected values are those of kPlayerData in the fixture, so a change there has to be
// followed here.
TEST_F(PlayerTest, StartsIdleAtTheStartPositionWithFullHealthAndAnnouncesItsRevives) {
    Spawn();
    EXPECT_EQ(Current(), player->IdleState());
    EXPECT_EQ(Second(), nullptr);
    EXPECT_EQ(Position(), (Vector2{1, -1}));
    EXPECT_EQ(player->Heal, 2);
    EXPECT_EQ(player->ReviveCount, 1);
    EXPECT_EQ(player->ReviveADSCount, 1);
    // The material gets health as a share of the full amount: 2 of 2 is 1 here, and one hit later
    // it is 0.5.
    EXPECT_FLOAT_EQ(player->MaterialRender()->GetFloat(Player::AmountHeal), 1);
    EXPECT_FALSE(player->BorderImmortal->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(ColliderOn());
    EXPECT_EQ(journal->Take(), (std::vector<std::string>{"PlayerCountRevive 1"}));
}

// The asset has "DashSpeed" as text and leaves out "ImmortalTime", "DashCurve" and
// "PlayerStartPosition". Each of the four gives one warning, and what is intact, such as the
// movement speed, still works.
TEST_F(PlayerTest, ADamagedDataAssetNamesWhatItLacksAndTheAvatarStillStands) {
    assets.Write("Data/PlayerData.json", R"({"class": "PlayerData", "Heal": 2, "DashSpeed": "fast",
        "ReviveCount": 1, "ReviveWithADSCount": 1, "PlayerScale": 1, "MovementSpeed": 4, "DashTime": 0.2,
        "DashCooldown": 0.3, "HurtSpeed": 5, "HurtTime": 0.25})");
    // Drops the shared instance so that the avatar reads the file just written.
    PlayerData::ReleaseInstance();
    LogCapture log;
    Spawn();
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "PlayerData: \"DashSpeed\" is missing or not a number; it reads as 0."));
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "PlayerData: \"ImmortalTime\" is missing or not a number; it reads as 0."));
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "PlayerData: \"DashCurve\" has no keys; a dash does not move."));
    EXPECT_TRUE(log.Contains(
        LogLevel::Warning,
        "PlayerData: \"PlayerStartPosition\" needs numbers \"x\" and \"y\"; a missing one reads as 0."));
    // The exact count also shows that the intact fields give no warning and that a position
    // without both "x" and "y" is reported once.
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 4);
    EXPECT_EQ(Current(), player->IdleState());
    Stick({1, 0});
    Frames(3);
    EXPECT_NEAR(Velocity().x, 4, 1e-4f);
}

TEST_F(PlayerTest, IdleAndMovementFollowTheStickAtOneSpeedWhateverItsLength) {
    Spawn();
    Stick({0.5f, 0});
    Frames(3);
    EXPECT_EQ(Current(), player->MovementState());
    EXPECT_EQ(journal->Take(), (std::vector<std::string>{"PlayerCountRevive 1", "PlayerFirstMove"}));
    // The stick is at half its length, yet the speed is the full 4: the stick sets the direction
    // and not the pace.
    EXPECT_NEAR(Velocity().x, 4, 1e-4f);
    EXPECT_NEAR(Velocity().y, 0, 1e-4f);
    // The visual root faces the stick: its up axis points along +x.
    EXPECT_NEAR(player->ParentRender->Rotation(), -90, 1e-3f);
    Stick({0, -1});
    Frames(3);
    EXPECT_NEAR(Velocity().y, -4, 1e-4f);
    Stick({0, 0});
    Frames(3);
    EXPECT_EQ(Current(), player->IdleState());
    EXPECT_EQ(Velocity(), (Vector2{0, 0}));
    EXPECT_NEAR(player->ParentRender->Rotation(), 0, 1e-3f);
    // The first move is announced once per life.
    Stick({1, 0});
    Frames(3);
    EXPECT_TRUE(journal->Take().empty());
}

// SetMovement is called directly, without the input subsystem. Values as small as 0.00001 on
// either side of zero give sign 0, and 0.7 and -0.2 give 1 and -1.
TEST_F(PlayerTest, AxisSignsIgnoreTinyValues) {
    Spawn();
    player->InputHandler->SetMovement({0.000005f, 0.7f});
    EXPECT_EQ(player->InputHandler->MovementInputX, 0);
    EXPECT_EQ(player->InputHandler->MovementInputY, 1);
    player->InputHandler->SetMovement({-0.2f, -0.00001f});
    EXPECT_EQ(player->InputHandler->MovementInputX, -1);
    EXPECT_EQ(player->InputHandler->MovementInputY, 0);
}

TEST_F(PlayerTest, ADashWithoutStickGoesAlongPlusXByTheCurveAndCannotBeHit) {
    Spawn();
    // 0.35 s takes game time past the 0.3 s cooldown, so that the press is accepted.
    Seconds(kFirstDash);
    PressDash();
    Frames(1);
    ASSERT_EQ(Current(), player->DashState());
    // The times below are measured from the state's own start, so they don't depend on the frame
    // in which the press was handled.
    const float start = player->DashState()->StartTime;
    EXPECT_EQ(journal->Take(), (std::vector<std::string>{"PlayerCountRevive 1", "PlayerFirstMove"}));
    EXPECT_FALSE(ColliderOn());
    EXPECT_FALSE(player->InputHandler->DashInput);  // the press is spent
    EXPECT_TRUE(player->BorderImmortal->GetGameObject()->ActiveSelf());
    Frames(5);
    // The curve falls linearly from 1 to 0 over the dash; velocity uses the last frame step's factor.
    const float t = (Time::time() - start) / 0.2f;
    // The ring's amount runs from 0 to 360 over the dash; a quarter of the 0.2 s gives 90.
    EXPECT_NEAR(player->MaterialImmortal()->GetFloat(Player::AmountImmortal), t * 360, 1e-2f);
    // The frame step runs before the frame's physics step, which moves by the factor just computed.
    Frames(1);
    EXPECT_NEAR(Velocity().x, 10 * player->DashState()->MultiplierVelocity(), 1e-4f);
    EXPECT_GT(Velocity().x, 0);
    EXPECT_NEAR(Velocity().y, 0, 1e-5f);
    EXPECT_NEAR(player->DashState()->MultiplierVelocity(), 1 - (Time::time() - start) / 0.2f, 1e-3f);
    while (Current() == player->DashState()) Frames(1);
    // Times are seen in whole frames, so the end may be off by up to one and a half steps.
    EXPECT_NEAR(Time::time() - start, 0.2f, kStep * 1.5f);
    EXPECT_EQ(Current(), player->IdleState());
    EXPECT_TRUE(ColliderOn());
    EXPECT_FALSE(player->BorderImmortal->GetGameObject()->ActiveSelf());
}

TEST_F(PlayerTest, ADashFollowsTheStickAndEndsInMovement) {
    Spawn();
    Stick({0, 0.3f});
    Seconds(kFirstDash);
    PressDash();
    Frames(2);
    ASSERT_EQ(Current(), player->DashState());
    Frames(1);
    EXPECT_NEAR(Velocity().x, 0, 1e-5f);
    // The stick is at 0.3, but the dash uses its direction at full length: 10 times the curve's
    // factor.
    EXPECT_NEAR(Velocity().y, 10 * player->DashState()->MultiplierVelocity(), 1e-4f);
    // 0.25 s outlasts the 0.2 s dash, and with the stick still held the avatar goes straight on to
    // movement.
    Seconds(0.25f);
    EXPECT_EQ(Current(), player->MovementState());
}

TEST_F(PlayerTest, ASecondPressRestartsTheDashOnceAndAThirdDoesNothing) {
    Spawn();
    Seconds(kFirstDash);
    PressDash();
    Frames(1);
    ASSERT_EQ(Current(), player->DashState());
    Frames(10);  // half the dash
    PressDash();
    Frames(1);
    const float restarted = player->DashState()->StartTime;
    // The second press sets a new start time, so the dash runs its full 0.2 s again from here.
    EXPECT_NEAR(restarted, Time::time() - kStep, kStep * 1.5f);
    // DoubleDash is true while a restart is still available; the second press uses it up.
    EXPECT_FALSE(player->DoubleDash);
    Frames(5);
    PressDash();
    Frames(1);
    // The third press leaves the start time untouched, compared exactly because nothing may write
    // to it.
    EXPECT_EQ(player->DashState()->StartTime, restarted);
    while (Current() == player->DashState()) Frames(1);
    EXPECT_NEAR(Time::time() - restarted, 0.2f, kStep * 1.5f);
    // The restart is available again once the dash has ended.
    EXPECT_TRUE(player->DoubleDash);
}

TEST_F(PlayerTest, TheNextDashWaitsForTheCooldown) {
    Spawn();
    PressDash();
    while (Current() != player->IdleState() || Time::time() < 0.1f) Frames(1);
    // The cooldown is counted from ExitTime, so the held press has to start a dash 0.3 s after
    // this moment.
    const float ended = player->DashState()->ExitTime;
    Dash(true);  // held: the press counts once the cooldown has passed
    // Three frames are 0.03 s, well inside the cooldown, so the held key must not have started
    // anything yet.
    Frames(3);
    EXPECT_EQ(Current(), player->IdleState());
    while (Current() == player->IdleState()) Frames(1);
    EXPECT_EQ(Current(), player->DashState());
    EXPECT_NEAR(Time::time() - ended, 0.3f, kStep * 2.5f);
}

TEST_F(PlayerTest, APausedDashGoesOnFromWhereItStood) {
    Spawn();
    Seconds(kFirstDash);
    PressDash();
    Frames(1);
    Frames(3);  // ~20 % of 0.2 s
    const float before = Time::time() - player->DashState()->StartTime;
    Bus::EmitEvent(Bus::PauseGameplay);
    // The body is stopped by the event itself, before another frame runs.
    EXPECT_EQ(Velocity(), (Vector2{0, 0}));
    // One second is five times the length of the dash, so without the pause it would be long over.
    Seconds(1);
    EXPECT_EQ(Current(), player->DashState());
    Bus::EmitEvent(Bus::ContinueGameplay);
    // Game time ran on during the pause, so the start time must have been moved forward by the
    // same amount for the elapsed part to stay as it was.
    EXPECT_NEAR(Time::time() - player->DashState()->StartTime, before, 1e-4f);
    Frames(1);
    EXPECT_EQ(Current(), player->DashState());
}

TEST_F(PlayerTest, TheHurtFlashIsAsStrongAsTheFlashSettingAllows) {
    const zorvat::testing::PrivatePrefs prefs;
    for (const float intensity : {0.0f, 0.5f}) {
        AccessibilityPref::FlashIntensity(intensity);
        Spawn();
        // The trap's upper edge is at -1.1, just 0.1 below the avatar's centre at -1, so the two
        // touch from the start.
        GameObject* trap = Trap({1, -1.6f});
        Frames(2);
        ASSERT_EQ(Current(), player->HurtState());
        while (Current() == player->HurtState()) Frames(1);
        // The flash setting is carried by the alpha of the outline colour: 0 hides the flash and
        // 0.5 halves it.
        EXPECT_FLOAT_EQ(player->MaterialRender()->GetColor(Player::OutlineImmortal).a, intensity);
        // Both objects go at once, so that the next round's avatar, spawned at the same place,
        // does not meet this trap.
        DestroyImmediate(trap);
        DestroyImmediate(player->GetGameObject());
    }
}

TEST_F(PlayerTest, AHitTakesOneHealthKnocksBackThenGivesImmuneTime) {
    Spawn();
    // Empties the journal of the revive count announced at the start, so that the next comparison
    // holds the hit alone.
    journal->Take();
    GameObject* trap = Trap({1, -1.6f});  // below the avatar
    Frames(2);
    ASSERT_EQ(Current(), player->HurtState());
    EXPECT_EQ(journal->Take(), (std::vector<std::string>{"CountHitCheck"}));
    EXPECT_EQ(player->Heal, 1);
    EXPECT_FLOAT_EQ(player->MaterialRender()->GetFloat(Player::AmountHeal), 0.5f);
    EXPECT_FALSE(ColliderOn());
    Frames(1);
    EXPECT_NEAR(Velocity().x, 0, 1e-4f);
    EXPECT_NEAR(Velocity().y, 5, 1e-4f);  // away from the hazard, at the hurt speed
    const float hurtAt = player->HurtState()->StartTime;
    while (Current() == player->HurtState()) Frames(1);
    EXPECT_NEAR(Time::time() - hurtAt, 0.25f, kStep * 1.5f);
    EXPECT_EQ(Current(), player->IdleState());
    // Immunity runs in the second slot beside the main state, which is why the avatar can be idle
    // and immune at the same time.
    EXPECT_EQ(Second(), player->ImmortalState());
    EXPECT_TRUE(player->Immortal);
    EXPECT_FALSE(ColliderOn());
    EXPECT_EQ(player->MaterialRender()->GetInt(Player::ToggleImmortal), 1);
    EXPECT_EQ(player->MaterialRender()->GetColor(Player::OutlineImmortal), Color::White());
    EXPECT_TRUE(player->BorderImmortal->GetGameObject()->ActiveSelf());
    const float immuneAt = player->ImmortalState()->StartTime;
    Seconds(0.5f);
    // One frame is worth 3.6 of the 360, so a tolerance of 1 demands the value of the current
    // frame and not of the one before.
    EXPECT_NEAR(player->MaterialImmortal()->GetFloat(Player::AmountImmortal),
                (Time::time() - immuneAt) / 1 * 360, 1);
    // The hazard is put right on the avatar while its collider is off, so no contact may come of
    // it until the immune time ends.
    trap->GetTransform()->SetPosition(player->GetTransform()->Position());
    Frames(2);
    EXPECT_EQ(Current(), player->IdleState());  // immune: no hurt
    while (Second()) Frames(1);
    EXPECT_NEAR(Time::time() - immuneAt, 1, kStep * 1.5f);
    EXPECT_FALSE(player->Immortal);
    EXPECT_EQ(player->MaterialRender()->GetInt(Player::ToggleImmortal), 0);
    EXPECT_FALSE(player->BorderImmortal->GetGameObject()->ActiveSelf());
    // The hazard moved onto the avatar while it was immune: it hurts once the collider is back.
    Frames(3);
    EXPECT_EQ(Current(), player->HurtState());
    EXPECT_EQ(journal->Take(), (std::vector<std::string>{"CountHitCheck"}));
}

TEST_F(PlayerTest, DashesDuringTheImmuneTimeLeaveTheColliderAndTheRingToIt) {
    Spawn();
    // Setting the flag directly stands for a contact, so no trap remains to interfere later in the
    // test.
    player->Hurting = true;
    Frames(1);
    while (Current() == player->HurtState()) Frames(1);
    ASSERT_EQ(Second(), player->ImmortalState());
    const float immuneAt = player->ImmortalState()->StartTime;
    // The hurt took 0.25 s, so this wait brings game time past 0.4 s and the first cooldown is
    // over.
    Seconds(0.15f);
    PressDash();
    Frames(1);
    ASSERT_EQ(Current(), player->DashState());
    Frames(5);
    // The ring goes on showing the immune time, not the dash.
    EXPECT_NEAR(player->MaterialImmortal()->GetFloat(Player::AmountImmortal), (Time::time() - immuneAt) * 360,
                1);
    while (Current() == player->DashState()) Frames(1);
    // The dash is over after about 0.4 s of the 1 s immune time. Its end must not switch the
    // collider back on, as a dash outside the immune time does.
    EXPECT_FALSE(ColliderOn());  // still immune
    EXPECT_TRUE(player->BorderImmortal->GetGameObject()->ActiveSelf());
    // A dash across the end of the immune time: the collider comes back during the dash.
    while (Time::time() < immuneAt + 0.9f) Frames(1);
    // Begun at 0.9 s, a dash of 0.2 s lasts beyond the end of the immune time at 1 s.
    PressDash();
    Frames(1);
    ASSERT_EQ(Current(), player->DashState());
    while (Second()) Frames(1);
    EXPECT_EQ(Current(), player->DashState());
    // An ordinary dash keeps the collider off, but this one began during the immune time, so the
    // end of immunity restores it in mid-dash.
    EXPECT_TRUE(ColliderOn());
    EXPECT_FALSE(player->BorderImmortal->GetGameObject()->ActiveSelf());
    while (Current() == player->DashState()) Frames(1);
    EXPECT_TRUE(ColliderOn());
}

TEST_F(PlayerTest, AnImmuneTimeOfZeroEndsAtOnce) {
    std::string data = kPlayerData;
    // 17 is the length of the text searched for, from its first quote to the digit; a change in
    // how kPlayerData is written needs a change here.
    data.replace(data.find("\"ImmortalTime\": 1"), 17, "\"ImmortalTime\": 0");
    assets.Write("Data/PlayerData.json", data);
    PlayerData::ReleaseInstance();
    Spawn();
    player->Hurting = true;
    Frames(1);
    while (Current() == player->HurtState()) Frames(1);
    // One more frame is enough for the second state to start and end, with flag and collider
    // restored.
    Frames(1);
    EXPECT_EQ(Second(), nullptr);
    EXPECT_FALSE(player->Immortal);
    EXPECT_TRUE(ColliderOn());
}

TEST_F(PlayerTest, ContactsOtherThanAFreshTrapAreIgnored) {
    Spawn();
    GameObject* wall = GameObject::Create("Wall");
    auto* plain = wall->AddComponent<CircleCollider2D>();
    // The trap stands far from the avatar and the contacts are passed in by hand, so physics adds
    // none of its own.
    GameObject* trap = Trap({5, 5});
    auto* trapCollider = trap->GetComponent<CircleCollider2D>();
    player->OnTriggerEnter2D(plain);
    // The wall has no "Trap" tag, so its contact does nothing.
    EXPECT_FALSE(player->Hurting);
    player->OnTriggerEnter2D(trapCollider);
    ASSERT_TRUE(player->Hurting);
    const Vector2 first = player->HurtingDirection;
    EXPECT_NEAR(first.Length(), 1, 1e-5f);
    // From the other side a new contact would give a different direction, so the check below shows
    // that the first one is kept.
    trap->GetTransform()->SetLocalPosition({-5, 0, 0});
    player->OnTriggerEnter2D(trapCollider);  // a second contact while hurting
    EXPECT_EQ(player->HurtingDirection, first);
    // A hazard exactly at the avatar's centre gives no direction.
    player->ResetHurt();
    trap->GetTransform()->SetLocalPosition({1, -1, 0});
    player->OnTriggerEnter2D(trapCollider);
    EXPECT_TRUE(player->Hurting);
    // There is no direction between two equal points; the result has to be zero and not a division
    // by a zero length, and the hit still counts.
    EXPECT_EQ(player->HurtingDirection, (Vector2{0, 0}));
}

TEST_F(PlayerTest, StickDashAndAHitInOneFrameEndInHurt) {
    Spawn();
    Stick({1, 0});
    Dash(true);
    Frames(1);  // the snapshot takes the stick and the press
    player->Hurting = true;
    Frames(1);
    EXPECT_EQ(Current(), player->HurtState());
    // The first move is announced before the hit, so the avatar left idle and was hurt within the
    // same frame.
    EXPECT_EQ(journal->Take(),
              (std::vector<std::string>{"PlayerCountRevive 1", "PlayerFirstMove", "CountHitCheck"}));
}

TEST_F(PlayerTest, PauseLongerThanTheHurtEndsItInTheFirstFrameAfterResuming) {
    Spawn();
    player->Hurting = true;
    Frames(1);
    ASSERT_EQ(Current(), player->HurtState());
    Bus::EmitEvent(Bus::PauseGameplay);
    Seconds(1);
    EXPECT_EQ(Current(), player->HurtState());
    Bus::EmitEvent(Bus::ContinueGameplay);
    // Unlike a dash, a hurt does not have its start moved by the pause: its 0.25 s ran out during
    // the paused second, so one frame ends it.
    Frames(1);
    EXPECT_EQ(Current(), player->IdleState());
    EXPECT_EQ(Second(), player->ImmortalState());
}

TEST_F(PlayerTest, VibrationFollowsItsPreference) {
    Device::ClearRecords();
    PrefController::Vibration(false);
    Spawn();
    player->Hurting = true;
    Frames(1);
    EXPECT_TRUE(Device::Vibrations().empty());
    PrefController::Vibration(true);
    // 1.5 s covers the 0.25 s hurt and the 1 s immune time, so the second hit counts as a new one.
    Seconds(1.5f);
    player->Hurting = true;
    Frames(1);
    // The preference was changed after the avatar was spawned and still applies to this hit; the
    // count of one shows that the first hit added nothing.
    EXPECT_EQ(Device::Vibrations().size(), 1u);
}

// Hits until the die state's shrink completes; returns the events after the hits.
struct DeathCase {
    // Copied over the avatar's two revive counters, which the data asset sets to 1.
    int revives, advertRevives;
    const char* outcome;
};

// Adds the counter cases to the avatar's fixture; each case runs with an engine and a preference
// folder of its own.
class PlayerDeath : public PlayerTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(PlayerDeath, TheLastHitSpinsShrinksAndChoosesTheOutcomeByTheCounters) {
    Spawn();
    player->ReviveCount = GetParam().revives;
    player->ReviveADSCount = GetParam().advertRevives;
    // With one health left, the next hit is the last.
    player->Heal = 1;
    journal->Take();
    player->Hurting = true;
    Frames(1);
    ASSERT_EQ(Current(), player->HurtState());
    // Just over the 0.25 s hurt time, after which the avatar goes to the die state instead of back
    // to idle.
    Seconds(0.26f);
    ASSERT_EQ(Current(), player->DieState());
    EXPECT_EQ(Second(), nullptr);  // no immune time after the last hit
    EXPECT_FALSE(ColliderOn());
    EXPECT_EQ(Velocity(), (Vector2{0, 0}));
    Seconds(0.5f);
    EXPECT_GT(player->ParentRender->LocalScale().x, 0);
    EXPECT_LT(player->ParentRender->LocalScale().x, 1);
    // Halfway through the shrink the outcome has not been announced yet.
    EXPECT_EQ(journal->Take(), (std::vector<std::string>{"CountHitCheck"}));
    // Together with the half second above this makes 1.02 s, just past the end of the shrink, when
    // the outcome is announced.
    Seconds(0.52f);
    EXPECT_NEAR(player->ParentRender->LocalScale().x, 0, 1e-5f);
    EXPECT_EQ(journal->Take(), (std::vector<std::string>{GetParam().outcome}));
    Seconds(1);
    EXPECT_EQ(Current(), player->DieState());
    // The outcome is announced once, although the avatar stays in the die state.
    EXPECT_TRUE(journal->Take().empty());
}

// An ordinary revive comes first, with or without an advert revive left; the advert revive is
// offered when the ordinary ones are used up, and the game ends when both counters are 0.
INSTANTIATE_TEST_SUITE_P(Counters, PlayerDeath,
                         ::testing::Values(DeathCase{1, 1, "PlayerCanRevive"},
                                           DeathCase{1, 0, "PlayerCanRevive"},
                                           DeathCase{0, 2, "PlayerCanReviveADS"},
                                           DeathCase{0, 0, "PlayerEndGame"}));

TEST_F(PlayerTest, RevivesStartANewLifeAtTheStartAndCountTheRightRevive) {
    Spawn();
    Stick({1, 0});
    // Thirty frames at speed 4 carry the avatar about 1.2 units away, so the position check after
    // the revive means something.
    Frames(30);
    Stick({0, 0});
    player->Heal = 1;
    player->Hurting = true;
    // Two seconds cover the hurt and the whole shrink, so the avatar is waiting in the die state
    // at scale 0.
    Seconds(2);
    ASSERT_EQ(Current(), player->DieState());
    journal->Take();
    Bus::EmitEvent(Bus::PlayerRevive);
    EXPECT_EQ(journal->Take(), (std::vector<std::string>{"PlayerCountRevive 0"}));
    EXPECT_EQ(player->ReviveCount, 0);
    // The new life begins inside the event: state, place, scale, health and collider are checked
    // without running a frame.
    EXPECT_EQ(Current(), player->IdleState());
    EXPECT_EQ(Position(), (Vector2{1, -1}));
    EXPECT_EQ(player->ParentRender->LocalScale(), (Vector3{1, 1, 1}));
    EXPECT_EQ(player->Heal, 2);
    EXPECT_FALSE(player->FirstMove);
    EXPECT_TRUE(ColliderOn());
    // The song waits for the first move of the new life.
    Stick({1, 0});
    Frames(3);
    EXPECT_EQ(journal->Take(), (std::vector<std::string>{"PlayerFirstMove"}));
    Bus::EmitEvent(Bus::PlayerReviveADS);
    EXPECT_EQ(journal->Take(), (std::vector<std::string>{"PlayerCountRevive 0"}));
    // Each revive event lowers its own counter, here the advert one from 1 to 0.
    EXPECT_EQ(player->ReviveADSCount, 0);
}

TEST_F(PlayerTest, PracticeCountsAndShowsEveryHitButCostsNoHealth) {
    Player::Practice = true;
    Spawn();
    journal->Take();
    for (int i = 0; i < 4; ++i) {
        player->Hurting = true;
        // 1.3 s is longer than hurt and immune time together (0.25 + 1), so each of the four hits
        // lands on an avatar that can be hurt again.
        Seconds(1.3f);
    }
    EXPECT_EQ(journal->Take(), (std::vector<std::string>(4, "CountHitCheck")));
    // With 2 health, the second of these hits would be the last outside practice.
    EXPECT_EQ(player->Heal, 2);
    EXPECT_NE(Current(), player->DieState());
}

}  // namespace
}  // namespace player_test

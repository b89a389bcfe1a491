// A headless run of the avatar alone: engine with input, physics and tweens (one physics step
// per frame unless a test chooses its clock), tunables of our own, a fresh preference store and
// a journal of the bus.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/player/player_template.h"
#include "engine/anim/tween_engine.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/screen.h"
#include "engine/store/key_value_store.h"
#include "game/core/event_system_helper.h"
#include "game/player/player.h"
#include "game/player/player_data.h"
#include "game/player/player_input_handler.h"
#include "tests/support/temp_assets.h"

namespace player_test {

using namespace engine;
using namespace ZorvatGameplay;
using Bus = EventSystemHelper;

// Round tunables, so that times and speeds read plainly in the tests.
inline constexpr const char* kPlayerData = R"({
  "class": "PlayerData", "Heal": 2, "ReviveCount": 1, "ReviveWithADSCount": 1,
  "PlayerScale": 1, "PlayerStartPosition": {"x": 1, "y": -1},
  "MovementSpeed": 4, "DashSpeed": 10,
  "DashCurve": [{"time": 0, "value": 1, "inTangent": -1, "outTangent": -1},
                {"time": 1, "value": 0, "inTangent": -1, "outTangent": -1}],
  "DashTime": 0.2, "DashCooldown": 0.3, "HurtSpeed": 5, "HurtTime": 0.25, "ImmortalTime": 1
})";

/// Writes "time name" lines for the avatar's events.
class BusJournal : public Behaviour {
public:
    std::vector<std::string> lines;
    void Awake() override {
        Bus::StartListening(Bus::PlayerFirstMove, this, &BusJournal::FirstMove);
        Bus::StartListening(Bus::CountHitCheck, this, &BusJournal::Hit);
        Bus::StartListening(Bus::PlayerCanRevive, this, &BusJournal::CanRevive);
        Bus::StartListening(Bus::PlayerCanReviveADS, this, &BusJournal::CanReviveADS);
        Bus::StartListening(Bus::PlayerEndGame, this, &BusJournal::EndGame);
        Bus::StartListening(Bus::PlayerCountRevive, this, &BusJournal::CountRevive);
    }
    std::vector<std::string> Take() { return std::exchange(lines, {}); }

private:
    void FirstMove() { lines.push_back("PlayerFirstMove"); }
    void Hit() { lines.push_back("CountHitCheck"); }
    void CanRevive() { lines.push_back("PlayerCanRevive"); }
    void CanReviveADS() { lines.push_back("PlayerCanReviveADS"); }
    void EndGame() { lines.push_back("PlayerEndGame"); }
    void CountRevive(const EventPayload& p) {
        lines.push_back("PlayerCountRevive " + std::to_string(p.Get<int>(0)));
    }
};

class PlayerTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.01f;

    /// One physics step per frame of `kStep`, unless a test asks for another clock.
    explicit PlayerTest(EngineOptions options = {.simulatedClock = true,
                                                 .frameTime = kStep,
                                                 .fixedDeltaTime = kStep})
        : engine(options) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        prefsFolder = std::filesystem::temp_directory_path() / ("zorvat-player-" + std::to_string(getpid())) /
                      (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(prefsFolder);
        KeyValueStore::SetSharedFolder(prefsFolder.string());
        assets.Write("Data/PlayerData.json", kPlayerData);
        PlayerData::ReleaseInstance();
        Bus::Clear();
        Screen::SetSize(1920, 1080);
        Player::Practice = false;
    }
    ~PlayerTest() override {
        PlayerData::ReleaseInstance();
        Bus::Clear();
        Player::Practice = false;
        KeyValueStore::CloseShared();
        std::filesystem::remove_all(prefsFolder.parent_path());
    }

    /// The avatar from its template, awake and started, and the journal beside it.
    Player* Spawn() {
        journal = GameObject::Create("Journal")->AddComponent<BusJournal>();
        GameObject* avatar = Instantiate(*content::BuildPlayerTemplate());
        player = avatar->GetComponent<Player>();
        Frames(1);
        return player;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame();
    }
    /// Runs frames until game time has passed `seconds` more.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kStep + 0.5f)); }
    /// A hazard part tagged "Trap" at `at`.
    static GameObject* Trap(Vector2 at, float radius = 0.5f) {
        GameObject* go = GameObject::Create("Trap");
        go->SetTag("Trap");
        go->GetTransform()->SetLocalPosition({at.x, at.y, 0});
        auto* c = go->AddComponent<CircleCollider2D>();
        c->SetIsTrigger(true);
        c->SetRadius(radius);
        return go;
    }
    void Stick(Vector2 v) { input->FeedStick(v); }
    void Dash(bool down) { input->FeedKey(Key::Space, down); }
    /// Press dash for one frame.
    void PressDash() {
        Dash(true);
        Frames(1);
        Dash(false);
    }
    PlayerState* Current() { return player->StateMachine().CurrentState; }
    PlayerState* Second() { return player->StateMachine().SecondState; }
    Vector2 Velocity() { return player->Rigidbody->Velocity(); }
    Vector2 Position() {
        const Vector3 p = player->GetTransform()->Position();
        return {p.x, p.y};
    }
    bool ColliderOn() { return player->Collider->Enabled(); }

    std::filesystem::path prefsFolder;
    zorvat::testing::TempAssets assets;
    Engine engine;
    InputSystem* input = engine.AddSubsystem(std::make_unique<InputSystem>(true));
    PhysicsWorld* world = engine.AddSubsystem(std::make_unique<PhysicsWorld>());
    TweenEngine* tweens = engine.AddSubsystem(std::make_unique<TweenEngine>());
    Player* player = nullptr;
    BusJournal* journal = nullptr;
};

}  // namespace player_test

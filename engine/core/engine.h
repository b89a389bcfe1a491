#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/scene.h"

namespace engine {

/// A platform service driven by the frame loop (renderer, physics, audio, input, tweening).
class Subsystem {
public:
    virtual ~Subsystem() = default;
    /// Platform events and input, first thing in the frame.
    virtual void BeginFrame() {}
    /// One physics step, after the behaviours' FixedUpdate.
    virtual void FixedStep(float /*dt*/) {}
    /// After Update and the routines (the tweening engine runs here).
    virtual void AfterUpdate() {}
    /// Draws the frame, after LateUpdate.
    virtual void Render() {}
    /// After the end-of-frame routines and the pending destructions.
    virtual void EndFrame() {}
};

/// How the engine measures time.
struct EngineOptions {
    /// Frames advance a simulated clock by `frameTime` instead of reading the real clock.
    bool simulatedClock = false;
    /// Frame time of the simulated clock, and the first frame's time on the real one.
    double frameTime = 1.0 / 120.0;
    /// Length of a physics step: the game's frame time, so that bodies move on every frame.
    float fixedDeltaTime = 1.0f / 120.0f;
    /// Seed of the engine's random source.
    std::uint64_t seed = 1;
    /// Upper bound of physics steps in one frame, so that a hitch cannot snowball: 1/6 s of
    /// catching up at the default step; game time beyond it is dropped from the physics.
    int maxFixedStepsPerFrame = 20;
};

/// Where the frame loop stands.
enum class FramePhase {
    Idle,
    BeginFrame,
    EarlyUpdate,
    Fixed,
    Update,
    Routines,
    AfterUpdate,
    LateUpdate,
    Render,
    EndOfFrame
};

/// The frame loop and everything that lives in it: scenes, behaviours, routines, subsystems.
/// One engine at a time; Engine::Current() reaches it.
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current() { return current_; }

    /// Adds a subsystem; the frame loop calls them in the order they were added.
    template <class T>
    T* AddSubsystem(std::unique_ptr<T> subsystem) {
        T* raw = subsystem.get();
        subsystems_.push_back(std::move(subsystem));
        return raw;
    }
    template <class T>
    T* GetSubsystem() const {
        for (const auto& s : subsystems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    /// Runs one frame: events, EarlyUpdate, fixed steps, Update, routines, AfterUpdate,
    /// LateUpdate, render, end-of-frame routines, pending destructions.
    void RunFrame();
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    const EngineOptions& Options() const { return options_; }
    FramePhase Phase() const { return phase_; }
    /// Behaviours currently receiving Update; for diagnostics and benchmarks.
    int LiveBehaviourCount() const { return static_cast<int>(behaviours_.size()) - behaviourHoles_; }
    int RunningRoutineCount() const;
    /// Game time not yet covered by physics steps (below one step, unless the step cap dropped
    /// some): how far the frame's time is ahead of the bodies' positions.
    double FixedStepLag() const { return fixedAccumulator_; }

private:
    friend class GameObject;
    friend class Component;
    friend class Behaviour;
    friend class SceneManager;
    friend struct RoutineHandle;
    friend struct detail::Lifecycle;
    friend void Destroy(GameObject*);
    friend void Destroy(Component*);
    friend GameObject* Instantiate(const GameObject&, Transform*);
    friend void detail::Suspend(Routine::promise_type&, std::coroutine_handle<>, detail::WaitRequest);
    friend struct Routine::promise_type;

    struct PendingOperation {
        std::shared_ptr<AsyncOperation> operation;
        std::string sceneName;
        LoadSceneMode mode;
        bool unload;
        int frames;
    };

    // Behaviours
    void RegisterLive(Behaviour* b);
    void UnregisterLive(Behaviour* b);
    void FlushStarts();
    template <class F>
    void Dispatch(F&& call);
    void CompactBehaviours();

    // Routines
    RoutineHandle StartRoutine(Behaviour* host, Routine routine);
    void StopRoutine(std::uint64_t id);
    void StopRoutinesOf(const Behaviour* host);
    void ResumeRoutines(bool endOfFrame);
    void Step(RoutineState& state);
    void DestroyRoutine(RoutineState& state);
    RoutineState* FindRoutine(std::uint64_t id) const;

    // Scenes
    Scene* CreationScene() const;
    Scene* BuildScene(const std::string& name, LoadSceneMode mode);
    void UnloadSceneNow(Scene* scene);
    void ProcessSceneOperations();
    void DestroyPending();

    EngineOptions options_;
    FramePhase phase_ = FramePhase::Idle;
    bool quitRequested_ = false;
    double lastRealTime_ = -1;
    double fixedAccumulator_ = 0;

    std::vector<std::unique_ptr<Subsystem>> subsystems_;

    std::vector<Behaviour*> behaviours_;
    int behaviourHoles_ = 0;
    std::vector<Ref<Behaviour>> pendingStart_;

    std::vector<std::unique_ptr<RoutineState>> routines_;
    std::uint64_t nextRoutineId_ = 1;

    std::vector<std::unique_ptr<Scene>> scenes_;  // loaded and unloading scenes, in load order
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> templates_;
    Scene* activeScene_ = nullptr;
    Scene* building_ = nullptr;
    std::vector<PendingOperation> operations_;

    static constexpr std::size_t kDestroyRoom = 64;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;

    static inline Engine* current_ = nullptr;
};

}  // namespace engine

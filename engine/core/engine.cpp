/*
 * Drives the game frame by frame. RunFrame goes through its phases in a fixed order: new
 * behaviours get Start before a dispatch, fixed steps run as often as the elapsed time asks,
 * routines resume after Update and again at the end of the frame, and pending destroys come after
 * that. Callbacks may change the lists being walked, so removals leave a null slot or a finished
 * mark that is swept once the walk is over. One Engine exists at a time, reached through current_.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <cassert>
#include <chrono>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/routine_state.h"
#include "engine/core/time.h"

namespace engine {

namespace detail {
void DestroyComponentNow(Component* c);
void DestroyTreeCallbacks(GameObject* object);
}  // namespace detail

namespace {
double RealSeconds() {
    using clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(clock::now().time_since_epoch()).count();
}
}  // namespace

Engine::Engine(EngineOptions options) : options_(options) {
    assert(!current_ && "only one Engine at a time");
    current_ = this;
    Time::Reset(options_.fixedDeltaTime);
    Random::Seed(options_.seed);
    persistent_.reset(new Scene("DontDestroyOnLoad", Scene::State::Loaded));
    templates_.reset(new Scene("Templates", Scene::State::Template));
    scenes_.emplace_back(new Scene("Untitled", Scene::State::Loaded));
    activeScene_ = scenes_.back().get();
    // Destroys are asked for while a run plays (its end point): the lists have room from the start.
    destroyObjects_.reserve(kDestroyRoom);
    destroyComponents_.reserve(kDestroyRoom);
}

Engine::~Engine() {
    // Objects go first so that their OnDisable and OnDestroy can still reach the subsystems.
    while (!scenes_.empty()) UnloadSceneNow(scenes_.back().get());
    for (Scene* scene : {persistent_.get(), templates_.get()}) {
        // Moved out first, so that callbacks that change the scene's roots do not disturb this
        // walk.
        auto roots = std::move(scene->roots_);
        for (auto& root : roots) detail::DestroyTreeCallbacks(root.get());
    }
    // Destroying a coroutine frame runs the destructors of its locals, so this comes while the
    // subsystems and current_ still stand.
    for (auto& state : routines_) DestroyRoutine(*state);
    routines_.clear();
    while (!subsystems_.empty()) subsystems_.pop_back();
    current_ = nullptr;
}

void Engine::RunFrame() {
    phase_ = FramePhase::BeginFrame;
    double dt = options_.frameTime;
    if (!options_.simulatedClock) {
        const double now = RealSeconds();
        // The first real-time frame has no earlier reading to subtract, so it takes
        // options_.frameTime.
        if (lastRealTime_ >= 0) dt = now - lastRealTime_;
        lastRealTime_ = now;
    }
    Time::Advance(dt);
    for (auto& s : subsystems_) s->BeginFrame();
    ProcessSceneOperations();

    phase_ = FramePhase::EarlyUpdate;
    // Dispatch passes over behaviours that have not started, so a flush precedes each one. A
    // behaviour enabled during Update thus gets Start and LateUpdate in the same frame.
    FlushStarts();
    Dispatch([](Behaviour* b) { b->EarlyUpdate(); });

    phase_ = FramePhase::Fixed;
    const float frameDelta = Time::deltaTime();
    const float fixed = options_.fixedDeltaTime;
    fixedAccumulator_ += frameDelta;
    int steps = 0;
    // With a step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over. The small
    // tolerance lets a sum that rounding left just short still count as a full step.
    while (fixedAccumulator_ + 1e-9 >= fixed && steps < options_.maxFixedStepsPerFrame) {
        // Inside the steps deltaTime() reads the fixed length; the frame's own value is put back
        // after the loop.
        Time::SetDeltaTime(fixed);
        FlushStarts();
        Dispatch([](Behaviour* b) { b->FixedUpdate(); });
        for (auto& s : subsystems_) s->FixedStep(fixed);
        fixedAccumulator_ -= fixed;
        ++steps;
    }
    // At the cap the backlog is cut to one step, so a long stall is not replayed over the
    // following frames: 0.9 left at a step of 0.02 becomes 0.02.
    if (steps == options_.maxFixedStepsPerFrame) fixedAccumulator_ = std::min<double>(fixedAccumulator_, fixed);
    Time::SetDeltaTime(frameDelta);

    phase_ = FramePhase::Update;
    FlushStarts();
    Dispatch([](Behaviour* b) { b->Update(); });

    phase_ = FramePhase::Routines;
    ResumeRoutines(false);

    phase_ = FramePhase::AfterUpdate;
    for (auto& s : subsystems_) s->AfterUpdate();

    phase_ = FramePhase::LateUpdate;
    FlushStarts();
    Dispatch([](Behaviour* b) { b->LateUpdate(); });

    phase_ = FramePhase::Render;
    for (auto& s : subsystems_) s->Render();

    phase_ = FramePhase::EndOfFrame;
    ResumeRoutines(true);
    // Comes after the end-of-frame routines, which can still use objects due to go, and before
    // EndFrame, which runs with them gone.
    DestroyPending();
    for (auto& s : subsystems_) s->EndFrame();
    phase_ = FramePhase::Idle;
}

// ---- Behaviours ----

void Engine::RegisterLive(Behaviour* b) {
    // A second entry would get each callback twice.
    if (b->updateSlot_ >= 0) return;
    b->updateSlot_ = static_cast<int>(behaviours_.size());
    behaviours_.push_back(b);
    if (!b->started_) pendingStart_.push_back(b);
}

void Engine::UnregisterLive(Behaviour* b) {
    if (b->updateSlot_ < 0) return;
    // Dispatch may be walking the list; erasing here would shift the next behaviour into this
    // index and skip it.
    behaviours_[static_cast<std::size_t>(b->updateSlot_)] = nullptr;
    b->updateSlot_ = -1;
    ++behaviourHoles_;
}

void Engine::FlushStarts() {
    // The size is read anew each turn, since a Start may enable further behaviours, which then
    // start in this pass. One that is disabled by now is dropped, and RegisterLive queues it again
    // when it comes back.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Behaviour* b = pendingStart_[i].Get();
        if (b && b->IsActiveAndEnabled() && !b->started_) {
            // Set before the call, so that a Start that disables and enables its own behaviour is
            // not queued again.
            b->started_ = true;
            b->Start();
        }
    }
    pendingStart_.clear();
}

template <class F>
void Engine::Dispatch(F&& call) {
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->started_) call(b);
    }
    if (behaviourHoles_ > 0) CompactBehaviours();
}

void Engine::CompactBehaviours() {
    std::size_t j = 0;
    for (Behaviour* b : behaviours_) {
        if (!b) continue;
        b->updateSlot_ = static_cast<int>(j);
        // j does not run ahead of the element being read, so packing in place is sound and keeps
        // the order: A, null, B becomes A, B, with B's slot now 1.
        behaviours_[j++] = b;
    }
    behaviours_.resize(j);
    behaviourHoles_ = 0;
}

// ---- Routines ----

RoutineHandle Engine::StartRoutine(Behaviour* host, Routine routine) {
    if (!routine.Valid()) return {};
    auto state = std::make_unique<RoutineState>();
    state->id = nextRoutineId_++;
    state->host = host;
    state->root = routine.Release();
    // Suspend finds the state through this pointer. The state lives on the heap, so the pointer
    // holds when routines_ grows.
    state->root.promise().state = state.get();
    state->resume = state->root;
    RoutineState* raw = state.get();
    routines_.push_back(std::move(state));
    const RoutineHandle handle{raw->id};
    // The state is listed before its first step, so that a stop asked for inside that step can
    // find it.
    Step(*raw);
    return handle;
}

void Engine::Step(RoutineState& state) {
    // Suspend stores a new handle when the routine waits again; it may belong to a nested
    // coroutine, while root stays the outermost.
    std::coroutine_handle<> next = std::exchange(state.resume, {});
    state.running = true;
    next.resume();
    state.running = false;
    if (state.root && state.root.done()) state.finished = true;
    // A stop asked for while the routine ran was only noted, as a coroutine frame must not be
    // destroyed while it executes.
    if (state.finished || state.stopRequested) DestroyRoutine(state);
}

// Frees the frame but leaves the state in routines_, marked finished, so that walks by index stay
// valid; ResumeRoutines erases it later.
void Engine::DestroyRoutine(RoutineState& state) {
    if (state.root) state.root.destroy();
    state.root = {};
    state.resume = {};
    state.wait = {};
    state.finished = true;
}

RoutineState* Engine::FindRoutine(std::uint64_t id) const {
    for (const auto& state : routines_)
        if (state->id == id) return state.get();
    return nullptr;
}

int Engine::RunningRoutineCount() const {
    // Finished states stay listed until the next sweep, so the list's size would count too many.
    return static_cast<int>(std::count_if(routines_.begin(), routines_.end(), [](const auto& s) { return !s->finished; }));
}

void Engine::StopRoutine(std::uint64_t id) {
    RoutineState* state = FindRoutine(id);
    if (!state || state->finished) return;
    if (state->running) {
        state->stopRequested = true;
    } else {
        DestroyRoutine(*state);
    }
}

void Engine::StopRoutinesOf(const Behaviour* host) {
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        RoutineState& state = *routines_[i];
        if (state.finished || state.host.Id() != host->Id()) continue;
        if (state.running) {
            state.stopRequested = true;
        } else {
            DestroyRoutine(state);
        }
    }
}

void detail::Suspend(Routine::promise_type& promise, std::coroutine_handle<> resume, WaitRequest request) {
    RoutineState& state = *promise.state;
    state.resume = resume;
    state.setFrame = Time::frameCount();
    state.setPhase = Engine::Current() ? Engine::Current()->Phase() : FramePhase::Idle;
    // The wait is kept as a point in time: 2 seconds asked for at 10.5 end at 12.5.
    if (request.kind == WaitKind::GameSeconds) state.until = Time::timeAsDouble() + request.amount;
    if (request.kind == WaitKind::RealSeconds) state.until = Time::realtimeSinceStartup() + request.amount;
    state.wait = std::move(request);
}

void Engine::ResumeRoutines(bool endOfFrame) {
    const std::int64_t frame = Time::frameCount();
    // Routines started during this pass already took their first step in StartRoutine, so they are
    // left for a later pass.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState& state = *routines_[i];
        if (state.finished || state.running || !state.resume) continue;
        if (!state.host) {
            DestroyRoutine(state);
            continue;
        }
        const detail::WaitRequest& wait = state.wait;
        // Keeps a routine that suspended in this frame from going on in it, even when it waits for
        // zero seconds.
        const bool laterFrame = frame > state.setFrame;
        bool ready = false;
        if (endOfFrame) {
            // A wait set earlier in this frame ends now; one set in this very phase ends next
            // frame, so a loop on it runs once a frame. This relies on the order of the FramePhase
            // values.
            ready = wait.kind == detail::WaitKind::EndOfFrame && (laterFrame || state.setPhase < FramePhase::EndOfFrame);
        } else {
            switch (wait.kind) {
                case detail::WaitKind::NextFrame: ready = laterFrame; break;
                case detail::WaitKind::GameSeconds: ready = laterFrame && Time::timeAsDouble() >= state.until; break;
                case detail::WaitKind::RealSeconds:
                    ready = laterFrame && Time::realtimeSinceStartup() >= state.until;
                    break;
                // A missing predicate counts as met, as a missing operation counts as done below.
                case detail::WaitKind::Until: ready = laterFrame && (!wait.predicate || wait.predicate()); break;
                case detail::WaitKind::Operation:
                    ready = laterFrame && (!wait.operation || wait.operation->IsDone());
                    break;
                case detail::WaitKind::EndOfFrame: break;
            }
        }
        if (ready) Step(state);
    }
    std::erase_if(routines_, [](const auto& s) { return s->finished; });
}

// ---- Destruction ----

void Engine::DestroyPending() {
    // Reading the size each turn takes in destroys that callbacks add during the walk. A component
    // added while the objects go comes after this list was cleared and waits for the next frame.
    for (std::size_t i = 0; i < destroyComponents_.size(); ++i)
        if (Component* c = destroyComponents_[i].Get()) detail::DestroyComponentNow(c);
    destroyComponents_.clear();
    for (std::size_t i = 0; i < destroyObjects_.size(); ++i)
        if (GameObject* o = destroyObjects_[i].Get()) DestroyImmediate(o);
    destroyObjects_.clear();
}

}  // namespace engine

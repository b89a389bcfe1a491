#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class AsyncOperation;
struct RoutineState;

/// A step-wise task (C++20 coroutine) advanced by the frame loop. Write routine builders as
/// functions whose parameters are copied into the coroutine frame, never as capturing lambdas.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;  // the routine that awaits this one
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(handle_); }
    /// Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it to its end inside the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

/// Identifies a started routine; reads as finished once it has ended or was stopped.
struct RoutineHandle {
    std::uint64_t id = 0;
    bool operator==(const RoutineHandle&) const = default;
    /// The routine is still running (not finished, not stopped).
    bool IsRunning() const;
};

namespace detail {
enum class WaitKind { NextFrame, GameSeconds, RealSeconds, Until, EndOfFrame, Operation };
struct WaitRequest {
    WaitKind kind = WaitKind::NextFrame;
    double amount = 0;
    std::function<bool()> predicate;
    std::shared_ptr<AsyncOperation> operation;
};
void Suspend(Routine::promise_type& promise, std::coroutine_handle<> resume, WaitRequest request);

struct WaitAwaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { Suspend(h.promise(), h, std::move(request)); }
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Waits `seconds` of game time (at least until the next frame).
inline detail::WaitAwaiter WaitSeconds(float seconds) {
    return {{detail::WaitKind::GameSeconds, seconds, {}, {}}};
}
/// Waits `seconds` of real time, whatever the time scale.
inline detail::WaitAwaiter WaitRealSeconds(float seconds) {
    return {{detail::WaitKind::RealSeconds, seconds, {}, {}}};
}
/// Waits until `predicate` answers true; tested once per frame from the next frame on.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    return {{detail::WaitKind::Until, 0, std::move(predicate), {}}};
}
/// Waits for the next frame's routine step.
inline detail::WaitAwaiter NextFrame() { return {{detail::WaitKind::NextFrame, 0, {}, {}}}; }
/// Waits for the end of the current frame (after rendering).
inline detail::WaitAwaiter EndOfFrame() { return {{detail::WaitKind::EndOfFrame, 0, {}, {}}}; }
/// Waits until a scene operation is done.
inline detail::WaitAwaiter WaitFor(std::shared_ptr<AsyncOperation> operation) {
    return {{detail::WaitKind::Operation, 0, {}, std::move(operation)}};
}

}  // namespace engine

/*
 * Passes control between nested routines by returning the handle to resume next, and keeps each
 * coroutine frame under one owner. Awaiting a routine starts it; its end resumes the one that
 * awaited it.
 */
#include "engine/core/routine.h"

#include <exception>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/routine_state.h"

namespace engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    // A root routine has no continuation; the no-op handle returns control to whoever resumed it.
    if (auto next = h.promise().continuation) return next;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrown to learn its type. After logging, the routine ends normally, so an awaiting
        // routine carries on.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine failed: ") + e.what());
    } catch (...) {
        Log::Error("Routine failed with an unknown exception.");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept {
    // The inner routine shares the awaiting one's state.
    handle_.promise().state = awaiting.promise().state;
    handle_.promise().continuation = awaiting;
    return handle_;
}

bool RoutineHandle::IsRunning() const {
    const Engine* engine = Engine::Current();
    if (!engine || id == 0) return false;
    const RoutineState* state = engine->FindRoutine(id);
    return state && !state->finished;
}

}  // namespace engine

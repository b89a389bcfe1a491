#pragma once

// Engine-internal bookkeeping of one started routine.

#include <coroutine>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/routine.h"

namespace engine {

struct RoutineState {
    std::uint64_t id = 0;
    Routine::Handle root;
    Ref<Behaviour> host;
    std::coroutine_handle<> resume;  // where the routine goes on; empty while it runs
    detail::WaitRequest wait;
    double until = 0;
    std::int64_t setFrame = 0;
    FramePhase setPhase = FramePhase::Idle;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};

}  // namespace engine

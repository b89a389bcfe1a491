// zorvat: the game. Starts the engine, then runs the frame loop until the window closes or
// the requested number of frames has run, and prints the frame statistics.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/frame_stats.h"
#include "app/options.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/store/key_value_store.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto options = zorvat::ParseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "zorvat: %s\n%s", error.c_str(), zorvat::Usage().c_str());
        return 2;
    }
    if (options->help) {
        std::printf("%s", zorvat::Usage().c_str());
        return 0;
    }

    if (!options->prefsDir.empty()) engine::KeyValueStore::SetSharedFolder(options->prefsDir);

    engine::EngineOptions engineOptions;
    engineOptions.simulatedClock = options->headless;
    engineOptions.frameTime = options->fixedDt;
    engineOptions.seed = options->seed;
    engine::Engine engine(engineOptions);
    engine.AddSubsystem(std::make_unique<engine::PhysicsWorld>());
    if (options->headless) engine::Log::Info("Running headless on a simulated clock.");

    zorvat::FrameStats stats;
    stats.Reserve(options->frames);
    using clock = std::chrono::steady_clock;
    while (!engine.QuitRequested() && (options->frames < 0 || stats.Count() < options->frames)) {
        const auto start = clock::now();
        engine.RunFrame();
        stats.Add(std::chrono::duration<double>(clock::now() - start).count());
    }
    std::printf("%s\n", stats.Summary().c_str());
    return 0;
}

// Preference writes (each committed to the SQLite file before it returns) and reads (from memory).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/store/key_value_store.h"
#include "game/prefs/player_pref.h"

namespace {

using namespace ZorvatGameplay;

// A store in a fresh folder of its own for the length of one benchmark.
class BenchStore {
public:
    // The process id and the benchmark's name together give each scope its own folder, so
    // benchmarks and concurrently running processes don't share a database.
    explicit BenchStore(const char* name)
        : folder_(std::filesystem::temp_directory_path() /
                  ("zorvat-bench-prefs-" + std::to_string(getpid()) + "-" + name)) {
        // Clears what an earlier process with the same id may have left; a missing folder is no
        // error. It must come before the store is pointed here.
        std::filesystem::remove_all(folder_);
        engine::KeyValueStore::SetSharedFolder(folder_.string());
    }
    // Closes the store before deleting its files. Objects declared after the scope are destroyed
    // first, so a PlayerPref is gone by then.
    ~BenchStore() {
        engine::KeyValueStore::CloseShared();
        std::filesystem::remove_all(folder_);
    }

private:
    std::filesystem::path folder_;
};

void StoreSetInt(benchmark::State& state) {
    BenchStore scope("set-int");
    auto& store = engine::KeyValueStore::Shared();
    std::int32_t i = 0;
    // Incrementing first writes 1, 2, 3 and so on, so no iteration repeats the value before it.
    for (auto _ : state) store.SetInt("Best - Clock", ++i);
}
BENCHMARK(StoreSetInt);

void PlayerPrefSet(benchmark::State& state) {
    BenchStore scope("pref-set");
    PlayerPref<int> best("Best - Clock", 0, false);
    int i = 0;
    for (auto _ : state) best.Set(++i);
}
BENCHMARK(PlayerPrefSet);

void EncipheredPairSetT1(benchmark::State& state) {
    BenchStore scope("pair-set");
    PlayerPref<bool, int> item("Head3", false, 0, true);
    int i = 0;
    for (auto _ : state) item.SetT1(++i);
}
BENCHMARK(EncipheredPairSetT1);

void StoreGetInt(benchmark::State& state) {
    BenchStore scope("get-int");
    auto& store = engine::KeyValueStore::Shared();
    // Written once outside the timed loop, so the reads find an existing key.
    store.SetInt("SelectedHeadID", 3);
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("SelectedHeadID"));
}
BENCHMARK(StoreGetInt);

void PlayerPrefGet(benchmark::State& state) {
    BenchStore scope("pref-get");
    // The folder starts empty and nothing calls Set, so no value from an earlier run can replace
    // 1234.
    PlayerPref<int> best("Best - Clock", 1234, false);
    for (auto _ : state) benchmark::DoNotOptimize(best.Get());
}
BENCHMARK(PlayerPrefGet);

void EncipheredPairGetT1(benchmark::State& state) {
    BenchStore scope("pair-get");
    PlayerPref<bool, int> item("Head3", false, 2, true);
    for (auto _ : state) benchmark::DoNotOptimize(item.GetT1());
}
BENCHMARK(EncipheredPairGetT1);

}  // namespace

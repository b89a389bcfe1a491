// Chart loading: building a song from a chart of 20,000 records, beside simdjson parsing the
// same bytes on its own; and the catalogue reading the shipped charts.
#include <benchmark/benchmark.h>

#include <simdjson.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/store/key_value_store.h"
#include "engine/store/resource_store.h"
#include "game/charts/song_data.h"
#include "game/charts/song_description.h"

namespace {

constexpr std::size_t kRecords = 20000;

// The shipped charts' records, repeated until there are 20,000: every kind, with the keys a
// designer writes.
const std::string& BigChart() {
    static const std::string chart = [] {
        std::vector<std::string> elements;
        for (const char* path : {"Gameplay Data/Clock", "Gameplay Data/Lantern"}) {
            engine::JsonDocument doc;
            if (!doc.Parse(engine::ResourceStore::LoadText(path).value_or(""))) continue;
            for (engine::JsonValue e : doc.Root()["Notes"].Elements()) elements.push_back(e.ToJSON());
        }
        std::string text = R"({"Song Infos": {"SongClip": "Bench", "SongName": "Bench", "Bpm": 120, "Mode": 1},)";
        text += "\n\"Notes\": [\n";
        for (std::size_t i = 0; i < kRecords && !elements.empty(); ++i) {
            text += elements[i % elements.size()];
            text += i + 1 < kRecords ? ",\n" : "\n";
        }
        return text + "]}\n";
    }();
    return chart;
}

void Quiet() {
    engine::Log::SetQuiet(true);
    engine::KeyValueStore::SetSharedFolder("");  // best scores in memory, not on disk
}

void BM_SimdjsonParse(benchmark::State& state) {
    Quiet();
    const simdjson::padded_string bytes(BigChart());
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        if (parser.parse(bytes).get(root) != simdjson::SUCCESS) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_SimdjsonParse)->Unit(benchmark::kMillisecond);

void BM_SongDataFromChart(benchmark::State& state) {
    Quiet();
    // The same padded bytes simdjson parses above.
    const simdjson::padded_string bytes(BigChart());
    const std::string_view text(bytes.data(), bytes.size());
    engine::ResourceStore::SetRoots({});  // the clip lookup finds nothing without touching disk
    std::size_t records = 0;
    for (auto _ : state) {
        ZorvatGameplay::SongData song(text);
        records = song.NoteDatas().size();
        benchmark::DoNotOptimize(records);
    }
    engine::ResourceStore::UseDefaultRoots();
    if (records != kRecords) state.SkipWithError("the chart lost records");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["records"] = static_cast<double>(records);
}
BENCHMARK(BM_SongDataFromChart)->Unit(benchmark::kMillisecond);

// The start-up work: read every shipped chart from disk and build the catalogue.
void BM_CatalogueInitialize(benchmark::State& state) {
    Quiet();
    engine::ResourceStore::UseDefaultRoots();
    for (auto _ : state) {
        ZorvatGameplay::SongDescription catalogue;
        catalogue.Initialize();
        benchmark::DoNotOptimize(catalogue.SongDatas());
    }
}
BENCHMARK(BM_CatalogueInitialize)->Unit(benchmark::kMicrosecond);

}  // namespace

// Feeds arbitrary bytes to the chart reader; any crash, sanitizer report or hang is a fault, and
// so is a song that differs from the one the parsed document gives.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/store/key_value_store.h"
#include "engine/store/resource_store.h"
#include "game/charts/note_base_data.h"
#include "game/charts/song_data.h"
#include "tests/support/song_dump.h"

namespace {

// Reads every field, so that a value no enumeration or flag may hold would be caught.
class Toucher final : public ZorvatGameplay::NoteFieldVisitor {
public:
    using NoteFieldVisitor::Field;
    void Field(std::string_view, float& v) override { sum += static_cast<double>(v); }
    void Field(std::string_view, std::int32_t& v) override { sum += v; }
    void Field(std::string_view, bool& v) override { sum += v ? 1 : 0; }
    void Field(std::string_view, std::optional<std::string>& v) override {
        sum += v ? static_cast<double>(v->size()) : 0;
    }
    double sum = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        engine::Log::SetQuiet(true);
        engine::KeyValueStore::SetSharedFolder("");  // best scores stay in memory
        engine::ResourceStore::SetRoots({});         // no clip is ever found on disk
        return true;
    }();
    (void)ready;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ZorvatGameplay::SongData song(text, "fuzz");
    engine::JsonDocument document;
    const bool parsed = document.Parse(text);
    if (song.Parsed() != parsed) std::abort();
    if (parsed && zorvat::testing::DumpSong(song) !=
                      zorvat::testing::DumpSong(ZorvatGameplay::SongData(document.Root())))
        std::abort();
    song.CheckData(text, "fuzz");
    Toucher toucher;
    for (const auto& record : song.NoteDatas()) record->VisitFields(toucher);
    return 0;
}

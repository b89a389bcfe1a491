// zorvat-tool chart: shows what the game reads from a chart, and checks charts for the mistakes
// the game passes over in silence.
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/json/json_writer.h"
#include "engine/store/file_system.h"
#include "engine/store/key_value_store.h"
#include "game/charts/note_id_templates.h"
#include "game/charts/song_data.h"
#include "tools/zorvat-tool/chart_prove.h"
#include "tools/zorvat-tool/command.h"

namespace zorvat::tool {
namespace {

using namespace ZorvatGameplay;

int Usage() {
    std::fprintf(
        stderr,
        "usage: zorvat-tool chart dump FILE       print the song the game builds from FILE as JSON\n"
        "       zorvat-tool chart check FILE...   count records by kind, list skipped elements, keys\n"
        "                                         their record class does not read and warnings\n"
        "                                         shorter than a frame at 60 Hz\n"
        "       zorvat-tool chart prove FILE...   play each chart headless with the autoplay bot: hits,\n"
        "                                         deaths and closest calls; exit 1 when the bot dies\n");
    return 2;
}

std::string Text(const std::optional<std::string>& text) {
    return text ? engine::JsonQuoted(*text) : "null";
}

// Writes each visited field as `"key": value`.
class JsonFieldWriter final : public NoteFieldVisitor {
public:
    using NoteFieldVisitor::Field;
    void Field(std::string_view key, float& v) override { Add(key, engine::JsonNumber(v)); }
    void Field(std::string_view key, std::int32_t& v) override { Add(key, std::to_string(v)); }
    void Field(std::string_view key, bool& v) override { Add(key, v ? "true" : "false"); }
    void Field(std::string_view key, std::optional<std::string>& v) override { Add(key, Text(v)); }
    std::string out;

private:
    void Add(std::string_view key, const std::string& value) {
        out += ", " + engine::JsonQuoted(key) + ": " + value;
    }
};

// The chart keys a record class reads.
class KeyCollector final : public NoteFieldVisitor {
public:
    using NoteFieldVisitor::Field;
    void Field(std::string_view key, float&) override { keys.emplace(key); }
    void Field(std::string_view key, std::int32_t&) override { keys.emplace(key); }
    void Field(std::string_view key, bool&) override { keys.emplace(key); }
    void Field(std::string_view key, std::optional<std::string>&) override { keys.emplace(key); }
    std::set<std::string, std::less<>> keys;
};

// The length of a record's warning phase, when its class has one.
class WarningReader final : public NoteFieldVisitor {
public:
    using NoteFieldVisitor::Field;
    void Field(std::string_view key, float& v) override {
        if (key == "WarningDuration") warning = v;
    }
    void Field(std::string_view, std::int32_t&) override {}
    void Field(std::string_view, bool&) override {}
    void Field(std::string_view, std::optional<std::string>&) override {}
    std::optional<float> warning;
};

// A warning must be on screen for a frame at least to be seen.
constexpr float kShortestWarning = 1.0f / 60;

// The file's chart, or none after writing why to stderr.
bool Load(const std::string& file, engine::JsonDocument& document) {
    engine::LogCapture log;
    std::optional<std::string> text = engine::FileSystem::ReadFile(file);
    if (!text) {
        // The file layer names the file and the reason (a folder, a device, too large).
        const auto& entries = log.Entries();
        std::fprintf(stderr, "%s\n",
                     entries.empty() ? (file + ": cannot be read").c_str() : entries.back().message.c_str());
        return false;
    }
    if (!document.Parse(*text)) {
        std::fprintf(stderr, "%s: not valid JSON at %s\n", file.c_str(), document.Error().c_str());
        return false;
    }
    return true;
}

// Written as it is read, one record at a time: memory stays near the chart's own size.
int Dump(const std::string& file) {
    engine::JsonDocument document;
    if (!Load(file, document)) return 1;
    const SongData song = SongData::InfosOnly(document.Root());
    std::string out = "{\n";
    out += "  \"SongID\": " + Text(song.SongID()) + ",\n";
    out += "  \"SongName\": " + Text(song.SongName()) + ",\n";
    out += "  \"AuthorName\": " + Text(song.AuthorName()) + ",\n";
    out += "  \"SongBpm\": " + engine::JsonNumber(song.SongBpm()) + ",\n";
    out += "  \"SongMode\": " + std::to_string(static_cast<int>(song.SongMode())) + ",\n";
    out += "  \"About\": " + Text(song.About()) + ",\n";
    out += "  \"NoteDatas\": [";
    std::fputs(out.c_str(), stdout);
    bool first = true;
    SongData::ReadRecords(document.Root(), [&](std::unique_ptr<NoteBaseData> record) {
        JsonFieldWriter writer;
        record->VisitFields(writer);
        out = first ? "\n" : ",\n";
        out += "    {\"class\": " + engine::JsonQuoted(record->ClassName()) + writer.out + "}";
        std::fputs(out.c_str(), stdout);
        first = false;
    });
    std::fputs(first ? "]\n}\n" : "\n  ]\n}\n", stdout);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

bool Check(const std::string& file) {
    engine::JsonDocument document;
    if (!Load(file, document)) return false;
    std::map<int, int> byKind;
    std::vector<std::string> findings;
    std::size_t index = 0;
    for (engine::JsonValue element : document.Root()["Notes"].Elements()) {
        const std::size_t i = index++;
        engine::JsonValue id = element["NoteID"];
        if (!id.AsNumber()) {
            findings.push_back("element " + std::to_string(i) + ": skipped, no \"NoteID\" number");
            continue;
        }
        const int kind = element.GetInt("NoteID");
        std::unique_ptr<NoteBaseData> record = NoteIDTemplates::CreateNoteData(static_cast<NoteID>(kind));
        if (!record) {
            findings.push_back("element " + std::to_string(i) + ": skipped, kind " + std::to_string(kind) +
                               " is outside 1 to 24");
            continue;
        }
        ++byKind[kind];
        record->CopyFromJSON(element);
        WarningReader warning;
        record->VisitFields(warning);
        if (warning.warning && *warning.warning < kShortestWarning)
            findings.push_back("element " + std::to_string(i) + " (" + record->ClassName() +
                               "): warning of " + engine::JsonNumber(*warning.warning) +
                               " s is shorter than a frame at 60 Hz; it may never be seen");
        KeyCollector reads;
        record->VisitFields(reads);
        for (const engine::JsonMember& member : element.Members()) {
            if (!reads.keys.contains(member.key))
                findings.push_back("element " + std::to_string(i) + " (" + record->ClassName() + "): key " +
                                   engine::JsonQuoted(member.key) + " is not read");
        }
    }
    int records = 0;
    for (const auto& [kind, count] : byKind) records += count;
    std::printf("%s: %d records\n", file.c_str(), records);
    for (const auto& [kind, count] : byKind)
        std::printf("  %-13s %d\n", std::string(NoteIDName(static_cast<NoteID>(kind))).c_str(), count);
    for (const std::string& finding : findings) std::printf("  %s\n", finding.c_str());
    return true;
}

int Run(const std::vector<std::string>& args) {
    if (args.size() < 2) return Usage();
    // Reading a chart makes best-score records and loads clips: keep both away from the
    // player's store and from the output.
    engine::KeyValueStore::SetSharedFolder("");
    engine::Log::SetQuiet(true);
    if (args[0] == "dump" && args.size() == 2) return Dump(args[1]);
    if (args[0] == "prove") return ProveCharts({args.begin() + 1, args.end()});
    if (args[0] == "check") {
        bool allParsed = true;
        for (std::size_t i = 1; i < args.size(); ++i) allParsed = Check(args[i]) && allParsed;
        return allParsed ? 0 : 1;
    }
    return Usage();
}

const Command chart("chart", "dump a chart as the game reads it, or check charts", Run);

}  // namespace
}  // namespace zorvat::tool

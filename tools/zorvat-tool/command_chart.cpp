// zorvat-tool chart: shows what the game reads from a chart, and checks charts for the mistakes
// the game passes over in silence.
#include <algorithm>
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
#include "tools/zorvat-tool/chart_finding.h"
#include "tools/zorvat-tool/chart_playthrough.h"
#include "tools/zorvat-tool/chart_prove.h"
#include "tools/zorvat-tool/chart_rules.h"
#include "tools/zorvat-tool/command.h"

namespace zorvat::tool {
namespace {

using namespace ZorvatGameplay;

int Usage() {
    std::fprintf(
        stderr,
        "usage: zorvat-tool chart dump FILE       print the song the game builds from FILE as JSON\n"
        "       zorvat-tool chart check [--strict] FILE...\n"
        "                                         count records by kind, list keys their record class\n"
        "                                         does not read, and warn of what a player meets:\n"
        "                                         short warnings, harm on the start, no free place,\n"
        "                                         records off the beat or past the clip, unknown kinds\n"
        "                                         and kinds without a template (--strict: any warning\n"
        "                                         fails)\n"
        "       zorvat-tool chart prove FILE...   play each chart headless with the autoplay bot: hits,\n"
        "                                         deaths and closest calls; exit 1 when the bot dies\n");
    return 2;
}

// Absent text becomes a bare null, which keeps it distinct from an empty string, written as a
// quoted one.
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
    // The leading comma is right even for the first field, because Dump writes the "class" member
    // ahead of all of them.
    void Add(std::string_view key, const std::string& value) {
        out += ", " + engine::JsonQuoted(key) + ": " + value;
    }
};

// The chart keys a record class reads.
class KeyCollector final : public NoteFieldVisitor {
public:
    using NoteFieldVisitor::Field;
    // The values are ignored: visiting a record is enough to learn its keys, so the list follows
    // the record class without a table to maintain here.
    void Field(std::string_view key, float&) override { keys.emplace(key); }
    void Field(std::string_view key, std::int32_t&) override { keys.emplace(key); }
    void Field(std::string_view key, bool&) override { keys.emplace(key); }
    void Field(std::string_view key, std::optional<std::string>&) override { keys.emplace(key); }
    std::set<std::string, std::less<>> keys;
};

// The file's chart, or none after writing why to stderr.
bool Load(const std::string& file, engine::JsonDocument& document) {
    // Must exist before the file is read, so that the reason for a failure is among its entries.
    engine::LogCapture log;
    std::optional<std::string> text = engine::FileSystem::ReadFile(file);
    if (!text) {
        // The file layer names the file and the reason (a folder, a device, too large).
        const auto& entries = log.Entries();
        // The newest entry is used, with a plain message when nothing was logged. The joined
        // string is a temporary that lives until the call returns, so passing its c_str() is
        // valid.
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
    // Only the song's own fields are taken here; the records follow one by one through
    // ReadRecords.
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
    // The callback owns each record, which is freed before the next one is handled.
    SongData::ReadRecords(document.Root(), [&](std::unique_ptr<NoteBaseData> record) {
        JsonFieldWriter writer;
        record->VisitFields(writer);
        // The separator goes before a record, not after it, so the last one leaves no trailing
        // comma.
        out = first ? "\n" : ",\n";
        out += "    {\"class\": " + engine::JsonQuoted(record->ClassName()) + writer.out + "}";
        std::fputs(out.c_str(), stdout);
        first = false;
    });
    // With no records the array closes on the same line as "[]".
    std::fputs(first ? "]\n}\n" : "\n  ]\n}\n", stdout);
    // Output is buffered, so a failed write, such as on a full disk, may show only at the flush.
    // Earlier errors stay set in the stream and are caught by ferror.
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

// Checks one file; false when it cannot be read as JSON. Counts the warnings into `warnings`.
bool Check(const std::string& file, int& warnings) {
    engine::JsonDocument document;
    if (!Load(file, document)) return false;
    // The tempo for the beat test in CheckRecord; at 0 or less that test is left out.
    const float bpm = SongData::InfosOnly(document.Root()).SongBpm();
    std::map<int, int> byKind;
    std::vector<std::string> notes;
    std::vector<ChartFinding> findings;
    std::vector<std::size_t> elementOf;  // the element of each record, in record order
    std::size_t index = 0;
    for (engine::JsonValue element : document.Root()["Notes"].Elements()) {
        // Counts skipped elements as well, so a finding names the position in the chart's "Notes"
        // array.
        const std::size_t i = index++;
        const float time = element.GetFloat("Timestamp");
        // Tested before the kind is read, so that a missing or non-numeric kind gets its own
        // message and is not reported as an unknown number.
        if (!element["NoteID"].AsNumber()) {
            findings.push_back({i, {}, time, "no \"NoteID\" number; the element is skipped"});
            continue;
        }
        const int kind = element.GetInt("NoteID");
        std::unique_ptr<NoteBaseData> record = NoteIDTemplates::CreateNoteData(static_cast<NoteID>(kind));
        if (!record) {
            findings.push_back(
                {i,
                 {},
                 time,
                 "kind " + std::to_string(kind) + " is unknown (outside 1 to 24); the element is skipped"});
            continue;
        }
        ++byKind[kind];
        // Kept only for elements that became records. If element 1 of three is unknown, this holds
        // 0 and 2, and record 1 leads back to element 2. PlayThrough relies on this to name
        // elements.
        elementOf.push_back(i);
        // The fields must be filled before CheckRecord, which reads them from the record.
        record->CopyFromJSON(element);
        CheckRecord(element, i, *record, bpm, findings);
        KeyCollector reads;
        record->VisitFields(reads);
        for (const engine::JsonMember& member : element.Members()) {
            // The off-beat mark is exempt because this tool reads it, even though no record class
            // needs to.
            if (!reads.keys.contains(member.key) && member.key != kOffBeatKey)
                notes.push_back("element " + std::to_string(i) + " (" + record->ClassName() + "): key " +
                                engine::JsonQuoted(member.key) + " is not read");
        }
    }
    // Runs once all elements are read, since it needs the whole song and the complete mapping. Its
    // findings join those of the single records.
    PlayThrough(std::make_shared<const SongData>(document.Root()), elementOf, findings);
    // Puts both sources of findings into playing order. The sort is stable, so findings with equal
    // times stay in the order they were found.
    std::stable_sort(findings.begin(), findings.end(),
                     [](const ChartFinding& a, const ChartFinding& b) { return a.time < b.time; });

    int records = 0;
    // Adds up built records only; skipped elements appear among the warnings and not in this
    // total.
    for (const auto& [kind, count] : byKind) records += count;
    std::printf("%s: %d records\n", file.c_str(), records);
    for (const auto& [kind, count] : byKind)
        std::printf("  %-13s %d\n", std::string(NoteIDName(static_cast<NoteID>(kind))).c_str(), count);
    // Unread keys are listed but not counted as warnings, so they do not make --strict fail.
    for (const std::string& note : notes) std::printf("  %s\n", note.c_str());
    for (const ChartFinding& finding : findings) std::printf("  warning: %s\n", Describe(finding).c_str());
    warnings += static_cast<int>(findings.size());
    return true;
}

// Each form needs a verb and at least one more argument, which also makes args[1] valid for the
// tests below.
int Run(const std::vector<std::string>& args) {
    if (args.size() < 2) return Usage();
    // Reading a chart makes best-score records and loads clips: keep both away from the
    // player's store and from the output.
    engine::KeyValueStore::SetSharedFolder("");
    engine::Log::SetQuiet(true);
    if (args[0] == "dump" && args.size() == 2) return Dump(args[1]);
    // Passes on everything after the verb as chart files.
    if (args[0] == "prove") return ProveCharts({args.begin() + 1, args.end()});
    if (args[0] == "check") {
        // The option is recognised only directly after "check"; further along it would be taken
        // for a file name.
        const bool strict = args[1] == "--strict";
        if (strict && args.size() < 3) return Usage();
        bool allParsed = true;
        int warnings = 0;
        // Check stands first in the && so that it runs for every file, even after an earlier one
        // could not be parsed.
        for (std::size_t i = strict ? 2 : 1; i < args.size(); ++i)
            allParsed = Check(args[i], warnings) && allParsed;
        // Warnings are summed over all files, so one warning in any of them fails a strict run,
        // after every report has been printed.
        if (strict && warnings > 0) {
            std::fprintf(stderr, "zorvat-tool chart check --strict: %d warning%s\n", warnings,
                         warnings == 1 ? "" : "s");
            return 1;
        }
        // Without --strict, warnings leave the exit code at 0; only a file that could not be
        // loaded gives 1.
        return allParsed ? 0 : 1;
    }
    return Usage();
}

// The static object registers the subcommand as it is constructed, with Run as the entry point for
// all its verbs.
const Command chart("chart", "dump a chart as the game reads it, or check charts", Run);

}  // namespace
}  // namespace zorvat::tool

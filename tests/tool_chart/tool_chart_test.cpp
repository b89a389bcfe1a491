// zorvat-tool chart dump and check, run as a separate program.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/json/json.h"
#include "engine/store/key_value_store.h"
#include "game/charts/song_data.h"
#include "tests/support/run_program.h"

namespace {

// What one run of the tool left behind; exit stays -1 when the shell could not be started or the
// run did not exit normally.
struct Result {
    int exit = -1;
    std::string out, err;
};

// A file that cannot be opened reads as an empty string.
std::string Slurp(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Runs a `chart` subcommand through the shell. `args` goes into the command line as it is, so
// callers quote their paths, and `environment` holds assignments placed before the program and
// must end with a space. Standard error goes through a file because popen hands back only one
// stream. That file's name is the same for each call in this process, so two calls must not
// overlap.
Result Tool(const std::string& args, const std::string& environment = "") {
    const std::string err =
        (std::filesystem::temp_directory_path() / ("chart-tool-" + std::to_string(getpid()))).string();
    Result r;
    FILE* pipe =
        popen((environment + "'" + ZORVAT_TOOL + "' chart " + args + " 2>'" + err + "'").c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    // Reads until the tool closes its output; closing the pipe earlier could kill a tool that is
    // still writing.
    for (std::size_t n; (n = fread(buffer, 1, sizeof(buffer), pipe)) > 0;) r.out.append(buffer, n);
    int status = pclose(pipe);
    // pclose returns a wait status, from which the exit code has to be extracted.
    r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = Slurp(err);
    std::filesystem::remove(err);
    return r;
}

// Adds quotes but escapes nothing, so the path must not hold a single quote itself.
std::string Quoted(const std::filesystem::path& p) {
    return "'" + p.string() + "'";
}

// A chart file that exists as long as the object does; it must outlive the Tool call that reads
// it.
class TempFile {
public:
    explicit TempFile(const std::string& text) {
        // The counter keeps two files of one test apart, as in the check of a broken chart beside
        // a good one.
        static int n = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("chart-" + std::to_string(getpid()) + "-" + std::to_string(n++) + ".json");
        // The unnamed stream closes here, so the file is complete before the tool opens it.
        std::ofstream(path_, std::ios::binary) << text;
    }
    ~TempFile() { std::filesystem::remove(path_); }
    std::string Arg() const { return Quoted(path_); }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Records the fields a record visits, as the text the dump should hold for them.
class Expected : public ZorvatGameplay::NoteFieldVisitor {
public:
    using NoteFieldVisitor::Field;
    // All kinds of field are kept as doubles, so that one list can hold them in the order visited
    // and be compared in one step.
    void Field(std::string_view k, float& v) override {
        fields.emplace_back(std::string(k), static_cast<double>(v));
    }
    void Field(std::string_view k, std::int32_t& v) override {
        fields.emplace_back(std::string(k), static_cast<double>(v));
    }
    void Field(std::string_view k, bool& v) override { fields.emplace_back(std::string(k), v ? 1.0 : 0.0); }
    // A string is kept as its length only: \"Hit\" would give 3, an empty string 0, and a missing
    // one -1, which no length can equal.
    void Field(std::string_view k, std::optional<std::string>& v) override {
        fields.emplace_back(std::string(k), v ? static_cast<double>(v->size()) : -1.0);
    }
    std::vector<std::pair<std::string, double>> fields;
};

TEST(ChartTool, DumpShowsEveryRecordFieldInOrder) {
    const std::string chart = std::string(ZORVAT_SOURCE_DIR) + "/assets/Gameplay Data/Clock.json";
    Result r = Tool("dump " + Quoted(chart));
    ASSERT_EQ(r.exit, 0) << r.err;
    engine::JsonDocument dump;
    ASSERT_TRUE(dump.Parse(r.out)) << dump.Error();

    engine::KeyValueStore::SetSharedFolder("");
    std::ifstream in(chart, std::ios::binary);
    // The same file is read a second time, here by SongData inside the test, and the tool's dump
    // is held against that.
    ZorvatGameplay::SongData song(std::string(std::istreambuf_iterator<char>(in), {}));
    engine::JsonValue root = dump.Root();
    EXPECT_EQ(root.GetString("SongID"), song.SongID());
    EXPECT_EQ(root.GetString("AuthorName"), song.AuthorName());
    EXPECT_EQ(root.GetFloat("SongBpm"), song.SongBpm());
    EXPECT_EQ(root.GetInt("SongMode"), static_cast<int>(song.SongMode()));
    // The loop below indexes the song's records by the dump's elements, so unequal counts must
    // stop the test here.
    ASSERT_EQ(root["NoteDatas"].Size(), song.NoteDatas().size());
    std::size_t i = 0;
    for (engine::JsonValue record : root["NoteDatas"].Elements()) {
        const auto& data = *song.NoteDatas()[i++];
        Expected expected;
        // VisitFields is not const because a visitor gets mutable references; Expected only reads
        // them, so the song stays as it was.
        const_cast<ZorvatGameplay::NoteBaseData&>(data).VisitFields(expected);
        std::vector<std::pair<std::string, double>> got;
        for (engine::JsonMember m : record.Members()) {
            // The class name is not among the visited fields, so it is checked on its own and kept
            // out of the list.
            if (m.key == "class") {
                EXPECT_EQ(m.value.AsString(), data.ClassName());
                continue;
            }
            // Brings each JSON value to the form Expected uses. The conditions ask whether the
            // value has the type, not whether it is true, so false still becomes 0.0. Numbers pass
            // through float because the record's fields did: 0.1 read as a double differs from
            // 0.1f widened to a double, and narrowing first makes the two equal. What is neither
            // bool, string nor number becomes -1.0, the mark of a missing string.
            double v = m.value.AsBool()     ? (*m.value.AsBool() ? 1.0 : 0.0)
                       : m.value.AsString() ? static_cast<double>(m.value.AsString()->size())
                       : m.value.AsNumber() ? static_cast<double>(static_cast<float>(*m.value.AsNumber()))
                                            : -1.0;
            got.emplace_back(std::string(m.key), v);
        }
        // Comparing the lists checks names, values and order together. The index has already moved
        // on, hence the minus one in the message.
        EXPECT_EQ(got, expected.fields) << data.ClassName() << " #" << i - 1;
    }
}

TEST(ChartTool, DumpOfBrokenJsonFailsWithThePlace) {
    // On the second line the brace is at column 3, the 1 at column 14 and the bracket that cannot
    // follow it at column 15, counting from 1.
    TempFile broken("{\"Notes\": [\n  {\"NoteID\": 1]}");
    Result r = Tool("dump " + broken.Arg());
    EXPECT_EQ(r.exit, 1);
    // A chart that fails to parse must not leave part of a dump on standard output.
    EXPECT_TRUE(r.out.empty());
    EXPECT_NE(r.err.find("not valid JSON at line 2, column 15"), std::string::npos) << r.err;
}

TEST(ChartTool, CheckListsSkippedElementsAndUnreadKeys) {
    // Of the six elements, 0, 3 and 5 become records: two squares (14) and one dot (4). Elements
    // 1, 2 and 4 are skipped for a kind of 25, a missing number and a kind of 0. Messages count
    // elements as they stand in the file, so the dot is element 3 although it is only the second
    // record.
    TempFile chart(R"({"Notes": [{"NoteID": 14, "RotateSpeed": 1, "RotateSped": 2}, {"NoteID": 25},
        {"Timestamp": 2}, {"NoteID": 4, "RotateSpeed": 1, "OffBeat": true}, {"NoteID": 0}, {"NoteID": 14}]})");
    Result r = Tool("check " + chart.Arg());
    // Without --strict, warnings alone leave the exit status at 0.
    EXPECT_EQ(r.exit, 0) << r.err;
    for (const char* line :
         {": 3 records", "Dot           1", "Square        2",
          "element 0 (NoteSquareData): key \"RotateSped\" is not read",
          "warning: element 1 at 0 s: kind 25 is unknown (outside 1 to 24); the element is skipped",
          "warning: element 2 at 2 s: no \"NoteID\" number; the element is skipped",
          "element 3 (NoteDotData): key \"RotateSpeed\" is not read",
          "warning: element 4 at 0 s: kind 0 is unknown"}) {
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    }
    // Element 5 has no key but its NoteID, so nothing may be reported as unread there.
    EXPECT_EQ(r.out.find("element 5 (NoteSquareData): key"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("\"OffBeat\" is not read"), std::string::npos) << "the checker's own key:\n"
                                                                        << r.out;

    TempFile broken("[");
    // The broken file comes first, to show that its failure sets the exit status without ending
    // the run.
    Result both = Tool("check " + broken.Arg() + " " + chart.Arg());
    EXPECT_EQ(both.exit, 1);
    EXPECT_NE(both.out.find(": 3 records"), std::string::npos) << "the other files are still checked";
    EXPECT_NE(both.err.find("not valid JSON"), std::string::npos);
}

// A chart of the first song's clip at its tempo, holding `notes`.
std::string ClockChart(const std::string& notes) {
    // At 120 BPM a beat falls every 0.5 s. The cases below rely on it: 4.03 is 0.03 s off the beat
    // at 4 and draws a warning, while 4.52 is only 0.02 s off the one at 4.5 and passes.
    return R"({"Song Infos": {"SongClip": "Clock", "Bpm": 120, "Mode": 1}, "Notes": [)" + notes + "]}";
}

// The clip is looked for in the build tree, where it exists only once the audio has been rendered;
// tests that need it skip themselves otherwise.
bool ClockRendered() {
    return std::filesystem::exists(std::string(ZORVAT_BINARY_DIR) +
                                   "/generated-assets/Gameplay Data/Clock.wav");
}

// A circle area at (x, y) striking at t (its strike opens 0.25 s before).
std::string Circle(double t, double x, double y, double warning = 0.5, const char* extra = "") {
    // `extra` lands inside the object after the last field, so it has to begin with a comma.
    return R"({"NoteID": 3, "Timestamp": )" + std::to_string(t) + R"(, "PositionX": )" + std::to_string(x) +
           R"(, "PositionY": )" + std::to_string(y) + R"(, "Scale": 1, "WarningDuration": )" +
           std::to_string(warning) + R"(, "ShowDuration": 0.25, "LifeDuration": 0.5, "HideDuration": 0.25)" +
           extra + "}";
}

// A horizontal band across the middle, `scale` half as thick, striking at t.
std::string Band(double t, double scale) {
    return R"({"NoteID": 11, "Timestamp": )" + std::to_string(t) + R"(, "Scale": )" + std::to_string(scale) +
           R"(, "Direction": 1, "WarningDuration": 0.5, "ShowDuration": 0.25, "LifeDuration": 0.5, "HideDuration": 0.25})";
}

// Each rule on a chart that breaks it and on one that just passes it.
TEST(ChartTool, CheckWarnsOfWhatAPlayerMeets) {
    if (!ClockRendered()) GTEST_SKIP() << "the songs' audio has not been rendered in this build tree";
    // Leaves the object open after a comma; each case adds its last fields and the closing brace.
    auto arrow = [](int t, double move) {
        return R"({"NoteID": 1, "Timestamp": )" + std::to_string(t) +
               R"(, "PositionX": 6, "Scale": 1, "MoveDuration": )" + std::to_string(move) +
               R"(, "MoveSpeed": 1, )";
    };
    // One chart and what the check should say of it. Cases for a rule sit close to its limit where
    // they can: a warning of 0.2 s is too short and one of 0.25 s passes; an arrow at 62 s moving
    // for 2.5 s ends at 64.5 s, past the clip, and one moving for 2 s ends exactly at 64 s and
    // passes.
    struct Case {
        const char* rule;
        std::string notes;
        const char* warning;  // nullptr: the chart passes
    } cases[] = {
        {"short warning", Circle(8, 5, 2, 0.2),
         "element 0 (NoteCircleData) at 8 s: its warning lasts 0.2 s, shorter than 0.25 s"},
        {"short warning", Circle(8, 5, 2, 0.25), nullptr},
        {"short show", arrow(10, 2) + R"("IdleDuration": 0.2})",
         "its show before the move lasts 0.2 s, shorter than 0.25 s"},
        {"short show", arrow(10, 2) + R"("ShowType": 1, "ShowDuration": 0.25})", nullptr},
        {"harm on the start", Circle(0.5, 0, -2.5),
         "its harmful part covers the avatar's start within 1 s of the first move"},
        {"harm on the start", Circle(1.3, 0, -2.5, 0.5, R"(, "OffBeat": true)"), nullptr},
        {"no free place", Band(3, 5.2), "element 0 (NoteLineSquareData) at 2.8"},
        {"no free place", Band(3, 4.2), nullptr},
        {"no free place", Band(3, 5.2) + "," + Circle(6, 3, 3),
         "no free place of the avatar's size is left within its reach"},
        {"unannounced ring",
         R"({"NoteID": 19, "Timestamp": 6, "PositionX": 2, "PositionY": 1, "BulletCount": 8, "BulletSpace": 1.5, "RotateDuration": 0.5, "MoveDuration": 1, "MoveSpeed": 4})",
         "its ring does harm from its first frame and opens 3.9 units from the edge"},
        // Opened at the rim, a ring revolves about the centre and may cross the middle.
        {"unannounced ring",
         R"({"NoteID": 19, "Timestamp": 6, "PositionX": 0.3, "PositionY": 3.7, "BulletCount": 8, "BulletSpace": 1.5, "RotateDuration": 0.5, "RotateSpeed": 180, "MoveDuration": 1, "MoveSpeed": 4})",
         "its ring does harm from its first frame and passes, turning about the screen's centre, 4.8"},
        {"unannounced ring",
         R"({"NoteID": 19, "Timestamp": 6, "PositionX": 0.3, "PositionY": 3.7, "BulletCount": 8, "BulletSpace": 1.5, "RotateDuration": 0.5, "RotateSpeed": 4, "MoveDuration": 1, "MoveSpeed": 4})",
         nullptr},
        {"unannounced ring",
         R"({"NoteID": 19, "Timestamp": 6, "PositionX": -8.4, "PositionY": 1, "BulletCount": 8, "BulletSpace": 1.5, "RotateDuration": 0.5, "RotateSpeed": 180, "MoveDuration": 1, "MoveSpeed": 4})",
         nullptr},
        {"unannounced ring",
         R"({"NoteID": 19, "Timestamp": 6, "PositionX": -7.5, "PositionY": 1, "BulletCount": 8, "BulletSpace": 1.5, "RotateDuration": 0.5, "MoveDuration": 1, "MoveSpeed": 4})",
         nullptr},
        {"off the beat", R"({"NoteID": 20, "Timestamp": 4.03})",
         "at 4.03 s: off the beat of 120 BPM by 0.03 s"},
        {"off the beat", R"({"NoteID": 20, "Timestamp": 4.52})", nullptr},
        {"off the beat", R"({"NoteID": 20, "Timestamp": 4.03, "OffBeat": true})", nullptr},
        {"past the clip", arrow(62, 2.5) + R"("ShowType": 1, "ShowDuration": 0.5})",
         "lives until 64.5 s, past the clip's end at 64 s"},
        {"past the clip", arrow(62, 2) + R"("ShowType": 1, "ShowDuration": 0.5})", nullptr},
        {"unknown kind", R"({"NoteID": 25, "Timestamp": 6})", "kind 25 is unknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rule) + ": " + c.notes);
        TempFile chart(ClockChart(c.notes));
        // Strict prints what the plain check prints; only its exit differs.
        Result r = Tool("check --strict " + chart.Arg());
        // The expected text is only a part of the output, so a chart may draw other warnings as
        // well without failing its case.
        if (c.warning) {
            EXPECT_NE(r.out.find(c.warning), std::string::npos) << r.out;
            EXPECT_EQ(r.exit, 1) << r.out;
            EXPECT_NE(r.err.find("--strict: "), std::string::npos) << r.err;
        } else {
            // A passing chart must draw no warning of any kind, so its notes have to satisfy the
            // other rules too, such as lying on the beat.
            EXPECT_EQ(r.out.find("warning"), std::string::npos) << r.out;
            EXPECT_EQ(r.exit, 0) << r.out << r.err;
        }
    }
}

// One warning for a moment without room, however long it lasts: the next comes when room came back
// and was lost again.
TEST(ChartTool, CheckWarnsOnceForEachMomentWithoutRoom) {
    if (!ClockRendered()) GTEST_SKIP() << "the songs' audio has not been rendered in this build tree";
    // The bands strike 3 s apart, which leaves time for room to return between them.
    TempFile chart(ClockChart(Band(3, 5.2) + "," + Band(6, 5.2)));
    Result r = Tool("check " + chart.Arg());
    std::size_t count = 0;
    // Each search starts one character after the previous match; without that step it would find
    // the same one forever.
    for (std::size_t at = 0; (at = r.out.find("no free place", at)) != std::string::npos; ++at) ++count;
    EXPECT_EQ(count, 2u) << r.out;
    // A strike opens 0.25 s before its time, so the second band takes the room away shortly after
    // 5.75 s. The text stops at 5.8 and so accepts further digits.
    EXPECT_NE(r.out.find("element 1 (NoteLineSquareData) at 5.8"), std::string::npos) << r.out;
}

// A kind the table of templates does not name is left out of the run; the check says so.
TEST(ChartTool, CheckWarnsOfKindsWithoutATemplate) {
    if (!ClockRendered()) GTEST_SKIP() << "the songs' audio has not been rendered in this build tree";
    const std::filesystem::path assets =
        std::filesystem::temp_directory_path() / ("chart-assets-" + std::to_string(getpid()));
    std::filesystem::remove_all(assets);
    // The whole asset folder is copied so that the run differs from a normal one in the template
    // table alone.
    std::filesystem::copy(std::string(ZORVAT_SOURCE_DIR) + "/assets", assets,
                          std::filesystem::copy_options::recursive);
    // Replaces the copied table with one that names kind 3 only, which leaves the circle its
    // template and takes it from kind 20.
    std::ofstream(assets / "Data/NoteIDTemplates.json", std::ios::binary)
        << R"({"class": "NoteIDTemplates", "IDAndTemplates": [{"ID": 3, "Template": "Hazards/Circle"}]})";
    // The circle is element 0 and the two saves are elements 1 and 2, so only element 1 should be
    // named in a warning.
    TempFile chart(
        ClockChart(Circle(4, 5, 2) + R"(, {"NoteID": 20, "Timestamp": 5}, {"NoteID": 20, "Timestamp": 6})"));
    // The assignment goes before the program in the shell, so it holds for this run and leaves the
    // test's own environment alone.
    Result r = Tool("check " + chart.Arg(), "ZORVAT_ASSETS_DIR=" + Quoted(assets) + " ");
    std::filesystem::remove_all(assets);
    EXPECT_NE(
        r.out.find(
            "warning: element 1 (NoteSaveData) at 5 s: kind Save has no template; the run leaves it out"),
        std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("element 2 (NoteSaveData)"), std::string::npos) << "once for each kind:\n" << r.out;
    EXPECT_EQ(r.out.find("kind Circle"), std::string::npos) << r.out;
}

// The message must give the path and the reason, for dump and check alike.
TEST(ChartTool, FoldersAndDevicesAreRefusedByName) {
    const std::string folder = std::filesystem::temp_directory_path().string();
    Result r = Tool("dump " + Quoted(folder));
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.err.find("Cannot read " + folder + ": it is a folder"), std::string::npos) << r.err;
    // /dev/zero never comes to an end, so the tool has to refuse it by its type; reading it whole
    // would not finish.
    r = Tool("check /dev/zero");
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.err.find("Cannot read /dev/zero: it is not a regular file"), std::string::npos) << r.err;
}

// A chart of half a million records takes about seven times its 7.5 MB in the dump, well inside
// a limit of 300 MB (the sanitizers keep their own address space, so they run it without one).
TEST(ChartTool, DumpOfALargeChartStaysNearTheChartsSize) {
#ifdef ZORVAT_SANITIZE
    const int records = 50000;
    const std::string limit;
#else
    const int records = 500000;
    // ulimit counts in units of 1024 bytes and binds the shell and the programs it starts, not the
    // test itself.
    const std::string limit = "ulimit -v 300000; ";
#endif
    std::string notes;
    // Each further record adds 15 characters, which makes the 7.5 MB for 500000 records.
    for (int i = 0; i < records; ++i) notes += i ? ", {\"NoteID\": 1}" : "{\"NoteID\": 1}";
    TempFile chart(R"({"Song Infos": {"SongClip": "Large"}, "Notes": [)" + notes + "]}");
    // Piping into wc keeps the large dump out of the test's own memory. The shell reports the exit
    // status of the last command, here wc, so it is the line count that shows whether the dump
    // reached its end.
    const zorvat::testing::RunResult r = zorvat::testing::RunCommand(
        limit + zorvat::testing::ShellQuoted(ZORVAT_TOOL) + " chart dump " + chart.Arg() + " | wc -l");
    EXPECT_EQ(r.exit, 0) << r.err;
    // One line for each record and ten around them: 500010 in the full run, 50010 under the
    // sanitizers.
    EXPECT_EQ(std::stol(r.out), records + 10) << r.err;
}

// Only \"1 -0\" is accepted, and its sign must survive into the output. In \"1 0.5 nan\" the first
// time is good, yet nothing may be printed, so the tool has to check all its arguments before it
// writes a result.
TEST(ZorvatTool, EaseRefusesCurvesAndTimesThatAreNoNumbersInRange) {
    const std::string tool = zorvat::testing::ShellQuoted(ZORVAT_TOOL);
    for (const char* args :
         {"1 nan", "1 0.5 nan", "1 inf", "1 -0", "nan 0.5", "inf 0.5", "1e300 0.5", "1.5 0.5"}) {
        SCOPED_TRACE(args);
        const zorvat::testing::RunResult r = zorvat::testing::RunCommand(tool + " ease " + args);
        EXPECT_EQ(r.exit, std::string(args) == "1 -0" ? 0 : 2) << r.out;
        EXPECT_EQ(r.out, std::string(args) == "1 -0" ? "-0\n" : "")
            << "nothing is printed before the refusal";
    }
}

// Run bare, the tool lists its commands as `help` does.
TEST(ZorvatTool, WithoutACommandListsTheCommands) {
    // Tool would add the word `chart`, so the program is started directly here. Standard error is
    // dropped, which means the list has to arrive on standard output.
    FILE* pipe = popen((std::string("'") + ZORVAT_TOOL + "' 2>/dev/null").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof(buffer), pipe)) > 0;) out.append(buffer, n);
    const int status = pclose(pipe);
    // The exit code has a meaning only after a normal exit, so this comes first and stops the
    // test.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(out.find("commands:"), std::string::npos) << out;
    // The leading spaces look for an indented entry, not just the word somewhere in the text.
    EXPECT_NE(out.find("  chart"), std::string::npos) << out;
}

}  // namespace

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

struct Result {
    int exit = -1;
    std::string out, err;
};

std::string Slurp(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

Result Tool(const std::string& args) {
    const std::string err =
        (std::filesystem::temp_directory_path() / ("chart-tool-" + std::to_string(getpid()))).string();
    Result r;
    FILE* pipe =
        popen((std::string("'") + ZORVAT_TOOL + "' chart " + args + " 2>'" + err + "'").c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof(buffer), pipe)) > 0;) r.out.append(buffer, n);
    int status = pclose(pipe);
    r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = Slurp(err);
    std::filesystem::remove(err);
    return r;
}

std::string Quoted(const std::filesystem::path& p) {
    return "'" + p.string() + "'";
}

class TempFile {
public:
    explicit TempFile(const std::string& text) {
        static int n = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("chart-" + std::to_string(getpid()) + "-" + std::to_string(n++) + ".json");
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
    void Field(std::string_view k, float& v) override {
        fields.emplace_back(std::string(k), static_cast<double>(v));
    }
    void Field(std::string_view k, std::int32_t& v) override {
        fields.emplace_back(std::string(k), static_cast<double>(v));
    }
    void Field(std::string_view k, bool& v) override { fields.emplace_back(std::string(k), v ? 1.0 : 0.0); }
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
    ZorvatGameplay::SongData song(std::string(std::istreambuf_iterator<char>(in), {}));
    engine::JsonValue root = dump.Root();
    EXPECT_EQ(root.GetString("SongID"), song.SongID());
    EXPECT_EQ(root.GetString("AuthorName"), song.AuthorName());
    EXPECT_EQ(root.GetFloat("SongBpm"), song.SongBpm());
    EXPECT_EQ(root.GetInt("SongMode"), static_cast<int>(song.SongMode()));
    ASSERT_EQ(root["NoteDatas"].Size(), song.NoteDatas().size());
    std::size_t i = 0;
    for (engine::JsonValue record : root["NoteDatas"].Elements()) {
        const auto& data = *song.NoteDatas()[i++];
        Expected expected;
        const_cast<ZorvatGameplay::NoteBaseData&>(data).VisitFields(expected);
        std::vector<std::pair<std::string, double>> got;
        for (engine::JsonMember m : record.Members()) {
            if (m.key == "class") {
                EXPECT_EQ(m.value.AsString(), data.ClassName());
                continue;
            }
            double v = m.value.AsBool()     ? (*m.value.AsBool() ? 1.0 : 0.0)
                       : m.value.AsString() ? static_cast<double>(m.value.AsString()->size())
                       : m.value.AsNumber() ? static_cast<double>(static_cast<float>(*m.value.AsNumber()))
                                            : -1.0;
            got.emplace_back(std::string(m.key), v);
        }
        EXPECT_EQ(got, expected.fields) << data.ClassName() << " #" << i - 1;
    }
}

TEST(ChartTool, DumpOfBrokenJsonFailsWithThePlace) {
    TempFile broken("{\"Notes\": [\n  {\"NoteID\": 1]}");
    Result r = Tool("dump " + broken.Arg());
    EXPECT_EQ(r.exit, 1);
    EXPECT_TRUE(r.out.empty());
    EXPECT_NE(r.err.find("not valid JSON at line 2, column 15"), std::string::npos) << r.err;
}

TEST(ChartTool, CheckListsSkippedElementsAndUnreadKeys) {
    TempFile chart(R"({"Notes": [{"NoteID": 14, "RotateSpeed": 1, "RotateSped": 2}, {"NoteID": 25},
        {"Timestamp": 2}, {"NoteID": 4, "RotateSpeed": 1}, {"NoteID": 0}, {"NoteID": 14}]})");
    Result r = Tool("check " + chart.Arg());
    EXPECT_EQ(r.exit, 0) << r.err;
    for (const char* line :
         {": 3 records", "Dot           1", "Square        2",
          "element 0 (NoteSquareData): key \"RotateSped\" is not read",
          "element 1: skipped, kind 25 is outside 1 to 24", "element 2: skipped, no \"NoteID\" number",
          "element 3 (NoteDotData): key \"RotateSpeed\" is not read",
          "element 4: skipped, kind 0 is outside 1 to 24"}) {
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    }
    EXPECT_EQ(r.out.find("element 5"), std::string::npos) << r.out;

    TempFile broken("[");
    Result both = Tool("check " + broken.Arg() + " " + chart.Arg());
    EXPECT_EQ(both.exit, 1);
    EXPECT_NE(both.out.find(": 3 records"), std::string::npos) << "the other files are still checked";
    EXPECT_NE(both.err.find("not valid JSON"), std::string::npos);
}

TEST(ChartTool, CheckWarnsOfWarningsTooShortToBeSeen) {
    TempFile chart(
        R"({"Notes": [{"NoteID": 3, "WarningDuration": 0.01}, {"NoteID": 9, "WarningDuration": 0.02},
        {"NoteID": 7}, {"NoteID": 6, "WarningDuration": 0.0166}, {"NoteID": 19, "RotateDuration": 0}]})");
    Result r = Tool("check " + chart.Arg());
    EXPECT_EQ(r.exit, 0) << r.err;
    for (const char* line : {"element 0 (NoteCircleData): warning of 0.01 s is shorter than a frame at 60 Hz",
                             "element 2 (NoteExplosionData): warning of 0 s",
                             "element 3 (NoteDoubleSquareData): warning of 0.0166 s"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    EXPECT_EQ(r.out.find("element 1 "), std::string::npos) << "a warning of 0.02 s is seen:\n" << r.out;
    EXPECT_EQ(r.out.find("element 4 "), std::string::npos) << "a circle of bullets has no warning:\n"
                                                           << r.out;
}

TEST(ChartTool, ShippedChartsPassTheCheckCleanly) {
    const std::string dir = std::string(ZORVAT_SOURCE_DIR) + "/assets/Gameplay Data/";
    Result r = Tool("check " + Quoted(dir + "Clock.json") + " " + Quoted(dir + "Lantern.json"));
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.out.find("element"), std::string::npos) << "no skipped element, no typo:\n" << r.out;
}

TEST(ChartTool, FoldersAndDevicesAreRefusedByName) {
    const std::string folder = std::filesystem::temp_directory_path().string();
    Result r = Tool("dump " + Quoted(folder));
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.err.find("Cannot read " + folder + ": it is a folder"), std::string::npos) << r.err;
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
    const std::string limit = "ulimit -v 300000; ";
#endif
    std::string notes;
    for (int i = 0; i < records; ++i) notes += i ? ", {\"NoteID\": 1}" : "{\"NoteID\": 1}";
    TempFile chart(R"({"Song Infos": {"SongClip": "Large"}, "Notes": [)" + notes + "]}");
    const zorvat::testing::RunResult r = zorvat::testing::RunCommand(
        limit + zorvat::testing::ShellQuoted(ZORVAT_TOOL) + " chart dump " + chart.Arg() + " | wc -l");
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(std::stol(r.out), records + 10) << r.err;
}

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
    FILE* pipe = popen((std::string("'") + ZORVAT_TOOL + "' 2>/dev/null").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof(buffer), pipe)) > 0;) out.append(buffer, n);
    const int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(out.find("commands:"), std::string::npos) << out;
    EXPECT_NE(out.find("  chart"), std::string::npos) << out;
}

}  // namespace

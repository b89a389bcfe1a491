// zorvat run from the command line with careless and hostile options: it refuses what it
// cannot do with exit 2, stays in bounded time and memory, and reports a file it failed to write.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/run_program.h"

namespace {

namespace fs = std::filesystem;
using zorvat::testing::RunCommand;
using zorvat::testing::RunResult;
using zorvat::testing::ShellQuoted;

class App : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("zorvat-app-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // `prefix` goes before the program (a limit, a timeout); a hang ends after 60 seconds.
    RunResult Zorvat(const std::string& args, const std::string& prefix = "timeout 60") {
        return RunCommand(prefix + " " + ShellQuoted(ZORVAT_APP) + " --headless --size 160x90 --prefs-dir " +
                          ShellQuoted(folder.string()) + " " + args);
    }
    static std::string Slurp(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    fs::path folder;
};

TEST_F(App, AFrameTimeAboveASecondOrNotFiniteIsRefused) {
    for (const char* dt : {"1e9", "inf", "nan", "0", "-0.01", "1.5", "1e400"}) {
        SCOPED_TRACE(dt);
        const RunResult r = Zorvat(std::string("--frames 5 --fixed-dt ") + dt);
        EXPECT_EQ(r.exit, 2);
        EXPECT_NE(r.err.find("--fixed-dt needs a number of seconds above 0 and at most 1"), std::string::npos)
            << r.err;
    }
    const RunResult r = Zorvat("--frames 3 --fixed-dt 1");
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_NE(r.out.find("frames: 3 "), std::string::npos) << r.out;
}

// A run asked for billions of frames starts at once and keeps running until it is stopped;
// SIGTERM ends it with the summary.
TEST_F(App, AHugeFrameCountRunsInBoundedMemory) {
#ifdef ZORVAT_SANITIZE
    const std::string limit;  // the sanitizers reserve their own address space, and refuse a huge block
#else
    const std::string limit = "ulimit -v 4000000; ";
#endif
    const RunResult r = Zorvat("--frames 4000000000", limit + "timeout -s TERM 2");
    EXPECT_EQ(r.exit, 124) << "it was still running when stopped: " << r.err;
    EXPECT_NE(r.out.find("frames: "), std::string::npos) << r.out;
}

TEST_F(App, AHeadlessDemoWithoutAFrameCountEndsOnItsOwn) {
    for (const char* demo : {"", "ui", "player", "screens"}) {
        SCOPED_TRACE(demo);
        const RunResult r = Zorvat(std::string("--demo ") + demo);
        EXPECT_EQ(r.exit, 0) << r.err;
        EXPECT_NE(r.out.find("frames: 120 "), std::string::npos) << r.out;
    }
}

TEST_F(App, AScreenshotIsWrittenWholeOrNotAtAll) {
    const fs::path shot = folder / "shot.png";
    RunResult r = Zorvat("--frames 2 --screenshot " + ShellQuoted(shot.string()));
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(Slurp(shot).substr(1, 3), "PNG");
    EXPECT_NE(r.out.find("screenshot: " + shot.string()), std::string::npos);

    // Writes beyond 8 KB fail (the signal is ignored, so write reports the error); the demo's
    // picture is well above that, the splash's plain backdrop is not.
    std::ofstream(shot, std::ios::binary) << "old";
    r = Zorvat("--demo --frames 2 --size 640x360 --screenshot " + ShellQuoted(shot.string()),
               "trap '' XFSZ; ulimit -f 8;");
    EXPECT_NE(r.exit, 0);
    EXPECT_NE(r.err.find("Cannot write the screenshot " + shot.string()), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("screenshot:"), std::string::npos) << "not reported as written";
    EXPECT_EQ(Slurp(shot), "old") << "the old file is kept";

    // A device or a folder is refused, and left as it is.
    const fs::path fifo = folder / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const fs::path& target : {fifo, folder}) {
        r = Zorvat("--frames 2 --screenshot " + ShellQuoted(target.string()));
        EXPECT_NE(r.exit, 0);
        EXPECT_NE(r.err.find(target.string() + " is not a regular file"), std::string::npos) << r.err;
    }
    EXPECT_TRUE(fs::is_fifo(fifo));

    int left = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        left += entry.path().filename().string().starts_with(".shot");
    EXPECT_EQ(left, 0) << "no temporary file is left behind";
}

// The event and state files fail the run when a write does not reach the disk (a full disk),
// and are written whole otherwise.
TEST_F(App, AnEventOrStateFileThatCannotBeWrittenFailsTheRun) {
    const fs::path events = folder / "events.jsonl", state = folder / "state.json";
    RunResult r = Zorvat("--frames 3 --play Clock --events " + ShellQuoted(events.string()) + " --state " +
                         ShellQuoted(state.string()));
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_NE(Slurp(events).find("\"event\":"), std::string::npos);
    EXPECT_EQ(Slurp(state).substr(0, 9), "{\"frame\":");

    for (const std::string option : {"--events", "--state"}) {
        SCOPED_TRACE(option);
        r = Zorvat("--frames 3 --play Clock " + option + " /dev/full");
        EXPECT_EQ(r.exit, 1);
        EXPECT_NE(r.err.find("zorvat: cannot write /dev/full: No space left on device"), std::string::npos)
            << r.err;
    }
}

}  // namespace

TEST_F(App, ABadInputScriptLineStopsTheRunBeforeItStarts) {
    std::ofstream(folder / "bad.txt") << "# steer\n10 move 1 0\n12 move 1\n";
    RunResult r = Zorvat("--frames 5 --input " + ShellQuoted((folder / "bad.txt").string()));
    EXPECT_EQ(r.exit, 2);
    EXPECT_NE(r.err.find("bad.txt:3: move needs X and Y"), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("frames:"), std::string::npos) << r.out;
    r = Zorvat("--frames 5 --input " + ShellQuoted((folder / "missing.txt").string()));
    EXPECT_EQ(r.exit, 2);
    EXPECT_NE(r.err.find("cannot read"), std::string::npos) << r.err;
}

TEST_F(App, AScriptedQuitEndsTheProgramAfterItsFrame) {
    std::ofstream(folder / "quit.txt") << "3 move 0.5 0\n4 dash\n7 quit\n";
    const RunResult r = Zorvat("--frames 100 --input " + ShellQuoted((folder / "quit.txt").string()));
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_NE(r.out.find("frames: 7 "), std::string::npos) << r.out;
}

// zorvat-tool audio clock on SDL's dummy driver: it plays, seeks, pauses and resumes a clip and
// reports the clock's steps, none of them backwards.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/wav_writer.h"
#include "tests/support/run_program.h"

namespace {

using zorvat::testing::RunCommand;
using zorvat::testing::ShellQuoted;

std::string Clip() {
    const auto path = std::filesystem::temp_directory_path() / ("clock-" + std::to_string(getpid()) + ".wav");
    EXPECT_TRUE(engine::WriteWav(path.string(), 1, 48000, std::vector<float>(48000 * 4, 0.0f)));
    return path.string();
}

// The driver is named on the command line, so that a sound server on the machine is not picked.
std::string Clock(const std::string& clip, const std::string& args) {
    return "SDL_AUDIODRIVER=dummy " + ShellQuoted(ZORVAT_TOOL) + " audio clock " + ShellQuoted(clip) + args;
}

TEST(ToolAudioClock, ReportsTheStepsOfTheClockOnTheDevice) {
    const std::string clip = Clip();
    const auto r = RunCommand(Clock(clip, " --seconds 1.5 --seek 2"));
    std::filesystem::remove(clip);
    ASSERT_EQ(r.exit, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("device: sdl (dummy), 48000 Hz, 512 frames per buffer"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\nbackward steps: 0\n"), std::string::npos) << r.out;
    for (const char* line :
         {"\nstep: mean ", "\nstep less the frame time: ", "steps off the frame time by more than 2 ms: ",
          "\ndrift against the wall clock: ", "\nafter the seek: first reading ",
          "\nafter the resume: first reading "})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
}

TEST(ToolAudioClock, RefusesBadOptions) {
    const std::string clip = Clip();
    for (const char* args : {" --seconds 0.5", " --seconds x", " --seek -1", " --seek 9", " --bogus"}) {
        const auto r = RunCommand(Clock(clip, args));
        EXPECT_EQ(r.exit, 2) << args;
        EXPECT_FALSE(r.err.empty()) << args;
    }
    std::filesystem::remove(clip);
}

}  // namespace

// The run of "Clock" in a real window: zorvat on SDL's X11 driver under a private Xvfb, steered
// with key presses through the X server, looked at in screenshots of its window, and closed as a
// window manager closes a window. Then the menus' scripted path from the splash in a window, which
// a script runs on the simulated clock: the same game, frame for frame, as headless. Every wait
// polls against a generous deadline, so that a slow, loaded machine only makes the test take longer.
#include <gtest/gtest.h>

#include <X11/keysym.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/key_value_store.h"
#include "tests/window/x_session.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using zorvat::testing::Picture;
using zorvat::testing::XSession;
using Clock = std::chrono::steady_clock;

// A connected patch of near-white pixels (the avatar is a white square).
struct Blob {
    int count = 0, left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
    double CentreX() const { return (left + right) / 2.0; }
    double CentreY() const { return (top + bottom) / 2.0; }
};

bool White(const std::uint8_t* p) {
    return p[0] >= 200 && p[1] >= 200 && p[2] >= 200;
}
// The first season draws harm in pink: a strong red well above green, unlike the dark teal
// background, the avatar's green trail and white text.
bool Harm(const std::uint8_t* p) {
    return p[0] >= 150 && p[0] - p[1] >= 80;
}

std::vector<Blob> WhiteBlobs(const Picture& picture) {
    std::vector<Blob> blobs;
    std::vector<bool> seen(static_cast<std::size_t>(picture.width) * picture.height);
    std::vector<std::pair<int, int>> stack;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            if (seen[y * picture.width + x] || !White(picture.At(x, y))) continue;
            Blob b{0, x, y, x, y};
            stack.assign(1, {x, y});
            seen[y * picture.width + x] = true;
            while (!stack.empty()) {
                const auto [px, py] = stack.back();
                stack.pop_back();
                ++b.count;
                b.left = std::min(b.left, px), b.right = std::max(b.right, px);
                b.top = std::min(b.top, py), b.bottom = std::max(b.bottom, py);
                for (const auto& [nx, ny] :
                     {std::pair{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}}) {
                    if (nx < 0 || ny < 0 || nx >= picture.width || ny >= picture.height) continue;
                    if (seen[ny * picture.width + nx] || !White(picture.At(nx, ny))) continue;
                    seen[ny * picture.width + nx] = true;
                    stack.push_back({nx, ny});
                }
            }
            blobs.push_back(b);
        }
    return blobs;
}

// The avatar: a filled, squarish white patch a few percent of the window high. Of several, the one
// nearest the middle column, where a run starts it.
std::optional<Blob> FindAvatar(const Picture& picture) {
    std::optional<Blob> best;
    for (const Blob& b : WhiteBlobs(picture)) {
        const double side = std::max(b.Width(), b.Height()), small = 0.01 * picture.height,
                     big = 0.12 * picture.height;
        const bool squarish = b.Width() <= 1.6 * b.Height() && b.Height() <= 1.6 * b.Width();
        if (side < small || side > big || !squarish || b.count < 0.5 * b.Width() * b.Height()) continue;
        const auto off = [&](const Blob& c) { return std::abs(c.CentreX() - picture.width / 2.0); };
        if (!best || off(b) < off(*best)) best = b;
    }
    return best;
}

// The avatar of `start` found again in `now`, the same size and on the same rows, at least `shift`
// pixels to the right.
bool MovedRight(const Blob& start, const Picture& now, double shift) {
    for (const Blob& b : WhiteBlobs(now)) {
        const bool sameSize = std::abs(b.Width() - start.Width()) <= 0.4 * start.Width() + 1 &&
                              std::abs(b.Height() - start.Height()) <= 0.4 * start.Height() + 1;
        if (sameSize && std::abs(b.CentreY() - start.CentreY()) <= start.Height() / 2.0 &&
            b.CentreX() >= start.CentreX() + shift)
            return true;
    }
    return false;
}

// Pixels of harm's colour in `now` that were not in `before`: what the song has brought on. The
// top strip is left out: the HUD's progress bar marks the checkpoints in red.
int NewHarmPixels(const Picture& before, const Picture& now) {
    int count = 0;
    for (int y = now.height * 15 / 100; y < now.height; ++y)
        for (int x = 0; x < now.width; ++x)
            count += Harm(now.At(x, y)) && !(y < before.height && x < before.width && Harm(before.At(x, y)));
    return count;
}

// What a picture holds, for a failure message: its size, mean colour and white patches.
std::string Describe(const Picture& picture) {
    if (picture.width <= 0) return "no picture could be taken";
    double sum[3] = {0, 0, 0};
    for (std::size_t i = 0; i < picture.rgb.size(); ++i) sum[i % 3] += picture.rgb[i];
    const double n = static_cast<double>(picture.width) * picture.height;
    const std::vector<Blob> blobs = WhiteBlobs(picture);
    std::string text = std::to_string(picture.width) + "x" + std::to_string(picture.height) +
                       ", mean colour " + std::to_string(int(sum[0] / n)) + "," +
                       std::to_string(int(sum[1] / n)) + "," + std::to_string(int(sum[2] / n)) + ", " +
                       std::to_string(blobs.size()) + " white patches";
    for (std::size_t i = 0; i < blobs.size() && i < 5; ++i)
        text += " [" + std::to_string(blobs[i].Width()) + "x" + std::to_string(blobs[i].Height()) + " at " +
                std::to_string(blobs[i].left) + "," + std::to_string(blobs[i].top) + "]";
    return text;
}

// Polls `capture` until `accept` takes a picture or `patience` runs out; the last picture either way.
Picture WaitForPicture(const std::function<Picture()>& capture,
                       const std::function<bool(const Picture&)>& accept, std::chrono::seconds patience,
                       bool& accepted) {
    const auto deadline = Clock::now() + patience;
    Picture picture;
    do {
        picture = capture();
        if ((accepted = picture.width > 0 && accept(picture))) break;
        std::this_thread::sleep_for(50ms);
    } while (Clock::now() < deadline);
    return picture;
}

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The menus' script, made for 1920x1080 frames of 1/120 s, for a window `pixels` as wide and frames
// `frames` times as long: the screens scale with the window, so the same buttons are under the
// fingers, and each line acts at the same moment of the game, rounded up to a whole frame (a line
// later than the one before stays in a later frame, so a tap keeps its lift apart).
void WriteScaledScript(const fs::path& from, const fs::path& to, double pixels, int frames) {
    static const std::regex line(R"re(^(\s*)(\d+)(\s+)(.*)$)re");
    static const std::regex finger(R"re(^((?:touch|drag)\s+\d+)\s+([-0-9.]+)\s+([-0-9.]+)(.*)$)re");
    std::istringstream lines(Slurp(from));
    std::ofstream out(to);
    long before = 0, scaledBefore = 0;
    std::smatch m, f;
    for (std::string text; std::getline(lines, text);) {
        if (std::regex_match(text, m, line)) {
            const long frame = std::stol(m[2]);
            long scaled = (frame + frames - 1) / frames;
            if (frame > before && scaled <= scaledBefore) scaled = scaledBefore + 1;
            if (frame == before) scaled = scaledBefore;
            before = frame, scaledBefore = scaled;
            std::string command = m[4];
            if (std::regex_match(command, f, finger))
                command = f[1].str() + " " + std::to_string(std::stod(f[2]) * pixels) + " " +
                          std::to_string(std::stod(f[3]) * pixels) + f[4].str();
            text = m[1].str() + std::to_string(scaled) + m[3].str() + command;
        }
        out << text << "\n";
    }
}

// The screens of an event log in order: "+Home" shown, "-Home" closed or hidden.
std::vector<std::string> ScreenLines(const std::string& log) {
    static const std::regex screen(R"re("screen":"([^"]+)","shown":(true|false))re");
    std::vector<std::string> steps;
    std::istringstream lines(log);
    std::smatch m;
    for (std::string line; std::getline(lines, line);)
        if (std::regex_search(line, m, screen)) steps.push_back((m[2] == "true" ? "+" : "-") + m[1].str());
    return steps;
}

// The last screen line of an event log that is still being written, reading each time only the
// whole lines written since the last look.
class LastScreen {
public:
    const std::string& Of(const fs::path& log) {
        std::ifstream in(log, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(read_));
        std::string fresh{std::istreambuf_iterator<char>(in), {}};
        fresh.erase(fresh.rfind('\n') == std::string::npos ? 0 : fresh.rfind('\n') + 1);
        read_ += fresh.size();
        if (const std::vector<std::string> screens = ScreenLines(fresh); !screens.empty())
            last_ = screens.back();
        return last_;
    }

private:
    std::size_t read_ = 0;
    std::string last_ = "(none)";
};

std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
    return text.empty() ? "(none)" : text;
}

class WindowRun : public ::testing::Test {
protected:
    void SetUp() override {
        folder =
            fs::path(ZORVAT_WINDOW_FOLDER) / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(folder);
        fs::create_directories(folder / "prefs");
    }
    void TearDown() override {
        if (game > 0) {
            ::kill(game, SIGKILL);
            ::waitpid(game, nullptr, 0);
        }
    }

    // Starts the game on `display` (headless when empty) with `options` and the preferences and
    // output in the folder.
    void Launch(const std::string& display, const std::vector<std::string>& options) {
        const std::string prefs = (folder / "prefs").string(), out = (folder / "out.txt").string(),
                          err = (folder / "err.txt").string();
        std::vector<std::string> words = {ZORVAT_APP, "--prefs-dir", prefs};
        if (display.empty()) words.push_back("--headless");
        words.insert(words.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        game = ::fork();
        if (game == 0) {
            if (!display.empty()) ::setenv("DISPLAY", display.c_str(), 1);
            ::setenv("SDL_VIDEODRIVER", display.empty() ? "dummy" : "x11", 1);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            // SDL's own software renderer: what the window shows must not hang on whichever GL
            // driver a machine happens to have (a GPU device the X server cannot show, say).
            ::setenv("SDL_RENDER_DRIVER", "software", 1);
            // A frame as soon as it is drawn: a scripted run follows the simulated clock, which the
            // display's rate would only slow down.
            ::setenv("SDL_RENDER_VSYNC", "0", 1);
            // A window on X11 leaves a few blocks of the system libraries behind whose frames the
            // leak checker cannot unwind, so no suppression can name them; the headless tests check
            // the game's own leaks.
            const char* asan = std::getenv("ASAN_OPTIONS");
            ::setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
            if (!std::freopen(out.c_str(), "w", stdout) || !std::freopen(err.c_str(), "w", stderr))
                ::_exit(126);
            ::execv(ZORVAT_APP, argv.data());
            ::_exit(127);
        }
        ASSERT_GT(game, 0);
    }
    // The game's exit status once it ends within `patience`, -1 when it is killed by a signal,
    // nothing when it is still running.
    std::optional<int> WaitForExit(std::chrono::seconds patience) {
        const auto deadline = Clock::now() + patience;
        for (;;) {
            int status = 0;
            if (::waitpid(game, &status, WNOHANG) == game) {
                game = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            if (Clock::now() >= deadline) return std::nullopt;
            std::this_thread::sleep_for(50ms);
        }
    }
    std::string Output() const {
        return "stdout:\n" + Slurp(folder / "out.txt") + "stderr:\n" + Slurp(folder / "err.txt") +
               "screenshots in " + folder.string();
    }

    fs::path folder;
    pid_t game = -1;
};

TEST_F(WindowRun, ClockIsSteeredWithKeysDrawsHazardsAndClosesLikeAnyWindow) {
    XSession x;
    std::string why;
    if (!x.Start(20s, why)) GTEST_SKIP() << "no X server for the window test: " << why;
    Launch(x.Name(), {"--play", "Clock", "--season", "0", "--size", "640x360"});
    unsigned long window = x.WaitForWindow(game, 60s);
    ASSERT_NE(window, 0u) << "no window of zorvat on " << x.Name() << "\n" << Output();
    x.Focus(window);
    const auto capture = [&] { return x.CaptureOf(game, window); };

    // Before the first move: the avatar waits at the start and the song has not begun.
    bool ok = false;
    const Picture start = WaitForPicture(
        capture, [](const Picture& p) { return FindAvatar(p).has_value(); }, 60s, ok);
    start.SavePpm((folder / "1-start.ppm").string());
    ASSERT_TRUE(ok) << "no avatar in the window: " << Describe(start) << "\n" << Output();
    const Blob avatar = *FindAvatar(start);

    // Holding the right arrow moves the avatar right (and its first move starts the song).
    ASSERT_TRUE(x.Key(XK_Right, true));
    const Picture moved = WaitForPicture(
        capture, [&](const Picture& p) { return MovedRight(avatar, p, 0.05 * p.width); }, 30s, ok);
    ASSERT_TRUE(x.Key(XK_Right, false));
    moved.SavePpm((folder / "2-moved.ppm").string());
    ASSERT_TRUE(ok) << "the avatar did not move right\n" << Output();

    // The song brings its hazards on.
    const int enough = start.width * start.height / 4000;
    const Picture hazards = WaitForPicture(
        capture, [&](const Picture& p) { return NewHarmPixels(start, p) >= enough; }, 60s, ok);
    hazards.SavePpm((folder / "3-hazards.ppm").string());
    EXPECT_TRUE(ok) << "no hazard drawn\n" << Output();

    // Closed as a window manager closes it: the game ends by itself, well.
    ASSERT_TRUE(x.TakesDeleteWindow(window)) << "the window does not take WM_DELETE_WINDOW";
    x.RequestClose(window);
    const std::optional<int> status = WaitForExit(60s);
    ASSERT_TRUE(status.has_value()) << "zorvat is still running after WM_DELETE_WINDOW\n" << Output();
    EXPECT_EQ(*status, 0) << Output();
}

// The splash path of the menus (Play, a run paused and resumed, two deaths, the offer declined,
// Replay, Home) in a window. The script runs the game on the simulated clock, so the window plays
// the same game as a headless run of the script, event for event, however unevenly it draws. A
// small window and frames of 1/30 s keep the software renderer's work down to a few seconds.
TEST_F(WindowRun, TheMenuPathFromTheSplashPlaysInAWindowAsItDoesHeadless) {
    XSession x;
    std::string why;
    if (!x.Start(20s, why)) GTEST_SKIP() << "no X server for the window test: " << why;
    const fs::path script = folder / "menu_path.txt";
    WriteScaledScript(fs::path(ZORVAT_SOURCE_DIR) / "tests/app/data/menu_path.txt", script, 320.0 / 1920, 4);
    const std::vector<std::string> common = {"--size",  "320x180",       "--fixed-dt", "0.03333333333333333",
                                             "--input", script.string(), "--events"};
    const auto with = [&](const fs::path& log) {
        std::vector<std::string> options = common;
        options.push_back(log.string());
        return options;
    };
    // A player who has done the tutorial, so that Play on the home screen opens the level selection.
    const auto freshPrefs = [&] {
        fs::remove_all(folder / "prefs");
        engine::KeyValueStore((folder / "prefs").string()).SetString("PlayTutorial", "False");
    };
    freshPrefs();
    const fs::path windowLog = folder / "window.jsonl", headlessLog = folder / "headless.jsonl";
    Launch(x.Name(), with(windowLog));
    unsigned long window = x.WaitForWindow(game, 60s);
    ASSERT_NE(window, 0u) << "no window of zorvat on " << x.Name() << "\n" << Output();

    // While the script plays, look at the window whenever the HUD is up with no pop-up over it (it
    // has just opened, or the pause pop-up has closed): the run's avatar is in it.
    const auto deadline = Clock::now() + 240s;
    std::optional<int> status;
    Picture last, run;
    LastScreen follower;
    std::string lastScreen;
    while (!(status = WaitForExit(0s)) && Clock::now() < deadline) {
        lastScreen = follower.Of(windowLog);
        if (Picture p = x.CaptureOf(game, window); p.width > 0) last = std::move(p);
        const bool running = lastScreen == "+Gameplay" || lastScreen == "-Pause";
        if (run.width == 0 && running && last.width > 0 && FindAvatar(last)) {
            run = last;
            run.SavePpm((folder / "run.ppm").string());
        }
        std::this_thread::sleep_for(100ms);
    }
    if (last.width > 0) last.SavePpm((folder / "last.ppm").string());
    ASSERT_TRUE(status.has_value()) << "the script had not ended after 240 s; the last screen shown: "
                                    << lastScreen << "; the window: " << Describe(last) << "\n"
                                    << Output();
    ASSERT_EQ(*status, 0) << Output();
    EXPECT_GT(run.width, 0) << "no avatar seen in the window while the run played; the last picture: "
                            << Describe(last);

    // The same script headless, from the same first launch.
    freshPrefs();
    Launch("", with(headlessLog));
    const std::optional<int> headless = WaitForExit(120s);
    ASSERT_EQ(headless, std::optional<int>(0)) << Output();
    const std::string inWindow = Slurp(windowLog), alone = Slurp(headlessLog);
    const std::vector<std::string> screens = ScreenLines(inWindow);
    EXPECT_TRUE(!screens.empty() && screens.back() == "+Home") << "the window's screens: " << Joined(screens);
    EXPECT_TRUE(inWindow == alone) << "the window's run parted from the headless one\nwindow:   "
                                   << Joined(screens) << "\nheadless: " << Joined(ScreenLines(alone));
}

}  // namespace

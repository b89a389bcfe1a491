// The run of "Clock" in a real window: zorvat on SDL's X11 driver under a private Xvfb, steered
// with key presses through the X server, looked at in screenshots of its window, and closed as a
// window manager closes a window. Every wait polls against a generous deadline, so that a slow,
// loaded machine only makes the test take longer.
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
#include <thread>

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
                for (const auto [nx, ny] :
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

class WindowRun : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::path(ZORVAT_WINDOW_FOLDER) / "window-run";
        fs::remove_all(folder);
        fs::create_directories(folder / "prefs");
    }
    void TearDown() override {
        if (game > 0) {
            ::kill(game, SIGKILL);
            ::waitpid(game, nullptr, 0);
        }
    }

    // Starts the game on `display` with its output in the folder.
    void Launch(const std::string& display) {
        const std::string prefs = (folder / "prefs").string(), out = (folder / "out.txt").string(),
                          err = (folder / "err.txt").string();
        game = ::fork();
        if (game == 0) {
            ::setenv("DISPLAY", display.c_str(), 1);
            ::setenv("SDL_VIDEODRIVER", "x11", 1);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            // SDL's own software renderer: what the window shows must not hang on whichever GL
            // driver a machine happens to have (a GPU device the X server cannot show, say).
            ::setenv("SDL_RENDER_DRIVER", "software", 1);
            // A window on X11 leaves a few blocks of the system libraries behind whose frames the
            // leak checker cannot unwind, so no suppression can name them; the headless tests check
            // the game's own leaks.
            const char* asan = std::getenv("ASAN_OPTIONS");
            ::setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
            if (!std::freopen(out.c_str(), "w", stdout) || !std::freopen(err.c_str(), "w", stderr))
                ::_exit(126);
            ::execl(ZORVAT_APP, ZORVAT_APP, "--play", "Clock", "--season", "0", "--size", "640x360",
                    "--prefs-dir", prefs.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ASSERT_GT(game, 0);
    }
    // The game's exit status once it ends within `patience`, -1 when it is killed by a signal,
    // nothing when it is still running.
    std::optional<int> WaitForExit(std::chrono::seconds patience) {
        const auto deadline = Clock::now() + patience;
        while (Clock::now() < deadline) {
            int status = 0;
            if (::waitpid(game, &status, WNOHANG) == game) {
                game = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(50ms);
        }
        return std::nullopt;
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
    Launch(x.Name());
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

}  // namespace

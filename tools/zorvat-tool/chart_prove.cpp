/*
 * Runs the game program once per chart with its bot playing, reads what each run prints, and turns
 * it into a report and one exit code. The program is located first. Charts then go in batches: a
 * batch is started whole, read to the end run by run, and printed in the order the files were
 * given. One Proof per chart carries the pipe, output and exit status between these steps.
 */
#include "tools/zorvat-tool/chart_prove.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace zorvat::tool {
namespace {

namespace fs = std::filesystem;

// The game program: $ZORVAT_APP, else beside this tool, else where the build tree puts it.
std::string FindGame() {
    // An empty variable counts as unset. A set one is returned as it stands, ahead of the search
    // below.
    if (const char* app = std::getenv("ZORVAT_APP"); app && *app) return app;
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    for (const fs::path& candidate : {self.parent_path() / "zorvat", self.parent_path() / "../../app/zorvat"})
        if (fs::is_regular_file(candidate, ec)) return fs::weakly_canonical(candidate, ec).string();
    return {};
}

std::string Quoted(const std::string& text) {
    std::string out = "'";
    // The command goes through a shell, so a quote inside the text must close the string, add an
    // escaped quote and reopen it: it's becomes 'it'\''s'.
    for (const char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// A status of -1 stands until the run has exited normally, so a pipe that never opened is reported
// as a failure too.
struct Proof {
    std::string file;
    FILE* pipe = nullptr;
    std::string out;
    int status = -1;
};

// A line of the output that starts with `prefix`, or nothing.
std::string LineStarting(const std::string& out, const std::string& prefix) {
    for (std::size_t at = 0; at < out.size();) {
        // A last line without a newline ends at the end of the output.
        const std::size_t end = std::min(out.find('\n', at), out.size());
        if (out.compare(at, prefix.size(), prefix) == 0) return out.substr(at, end - at);
        at = end + 1;
    }
    return {};
}

}  // namespace

int ProveCharts(const std::vector<std::string>& files) {
    const std::string game = FindGame();
    if (game.empty()) {
        std::fprintf(stderr,
                     "zorvat-tool: chart prove needs the zorvat program beside it (or $ZORVAT_APP)\n");
        return 2;
    }
    std::error_code ec;
    const fs::path prefs = fs::temp_directory_path(ec) / ("zorvat-prove-" + std::to_string(::getpid()));
    // Runs go side by side, a few at a time.
    const std::size_t width = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
    std::vector<Proof> proofs(files.size());
    bool died = false;
    // The width is 1 to 4, even when the hardware count is reported as 0. Ten files at width 4 run
    // as 0-3, 4-7 and 8-9.
    for (std::size_t first = 0; first < files.size(); first += width) {
        const std::size_t last = std::min(files.size(), first + width);
        for (std::size_t i = first; i < last; ++i) {
            Proof& p = proofs[i];
            p.file = files[i];
            // Each run its own preference folder: best scores stay out of the player's store.
            const std::string command = Quoted(game) + " --headless --size 320x180 --bot --summary --chart " +
                                        Quoted(p.file) + " --prefs-dir " +
                                        Quoted((prefs / std::to_string(i)).string()) + " 2>/dev/null";
            p.pipe = ::popen(command.c_str(), "r");
        }
        // Pipes are drained in turn while the whole batch runs. Each must reach its end before
        // pclose, which waits for the process.
        for (std::size_t i = first; i < last; ++i) {
            Proof& p = proofs[i];
            if (!p.pipe) continue;
            char buffer[4096];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, p.pipe)) > 0;)
                p.out.append(buffer, n);
            const int status = ::pclose(p.pipe);
            p.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        for (std::size_t i = first; i < last; ++i) {
            const Proof& p = proofs[i];
            const std::string song = LineStarting(p.out, "song ");
            const std::string bot = LineStarting(p.out, "bot: ");
            if (p.status != 0 || bot.empty()) {
                std::printf("%s: cannot be played (zorvat exited with %d)\n", p.file.c_str(), p.status);
                died = true;
                continue;
            }
            // "bot: hits H deaths D closest calls: ..." less its "bot: ".
            std::printf("%s: %s\n", p.file.c_str(), bot.substr(5).c_str());
            if (!song.empty()) std::printf("  %s\n", song.c_str());
            // The spaces on both sides matter: " deaths 10 " does not match, so only a count of
            // exactly 0 passes.
            if (bot.find(" deaths 0 ") == std::string::npos) died = true;
        }
    }
    fs::remove_all(prefs, ec);
    return died ? 1 : 0;
}

}  // namespace zorvat::tool

/*
 * Sends each message to two places: stderr, unless quiet is set, and the entries of every
 * registered LogCapture. The level functions all go through Write. A capture joins the shared list
 * when constructed and leaves it when destroyed, so it holds the lines written in between.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace engine {
namespace {

std::vector<LogCapture*>& Captures() {
    // Built on the first call, so a capture made during static initialisation already finds the
    // list.
    static std::vector<LogCapture*> captures;
    return captures;
}
bool quiet = false;

const char* Tag(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

}  // namespace

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}
void Log::SetQuiet(bool q) {
    quiet = q;
}

void Log::Write(LogLevel level, std::string_view message) {
    if (!quiet) {
        // Written in pieces under the stream's lock, with no line made: hits log while a run plays.
        // A NUL inside a message (a chart's text, say) is shown as \0 instead of ending the line.
        flockfile(stderr);
        std::fprintf(stderr, "[%s] ", Tag(level));
        // For the three bytes a, NUL, b: the first pass writes a and \0 and sets from to 2; then
        // find gives npos, min cuts it to 3, and b ends the loop.
        for (std::size_t from = 0;;) {
            const std::size_t nul = std::min(message.find('\0', from), message.size());
            std::fwrite(message.data() + from, 1, nul - from, stderr);
            if (nul == message.size()) break;
            std::fputs("\\0", stderr);
            from = nul + 1;
        }
        std::fputc('\n', stderr);
        funlockfile(stderr);
    }
    // Captures get the raw text, NULs included, so Count has to be given the same bytes.
    for (LogCapture* capture : Captures()) capture->entries_.push_back({level, std::string(message)});
}

LogCapture::LogCapture() {
    Captures().push_back(this);
}
LogCapture::~LogCapture() {
    std::erase(Captures(), this);
}

int LogCapture::Count(LogLevel level, std::string_view message) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.message == message;
    }));
}

int LogCapture::CountLevel(LogLevel level) const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.level == level; }));
}

}  // namespace engine

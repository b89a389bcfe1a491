#include "engine/services/analytics_local.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/json/json_writer.h"

namespace engine {
namespace {

// Room for an event line with a few parameters; a longer line grows it once.
constexpr std::size_t kLineRoom = 512;

}  // namespace

LocalAnalytics::LocalAnalytics(std::string folder) {
    line_.reserve(kLineRoom);
    if (folder.empty()) return;
    path_ = folder + "/" + kFileName;
    // Opened now, so that logging an event later only writes.
    Open();
}

LocalAnalytics::~LocalAnalytics() {
    if (fd_ >= 0) close(fd_);
}

void LocalAnalytics::Open() {
    if (fd_ >= 0 || failed_ || path_.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
    fd_ = open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        failed_ = true;
        Log::Error("Cannot write the statistics events to " + path_ + ": " + std::strerror(errno));
        return;
    }
    // A line cut short by an earlier crash is closed, so the next event starts a line of its own.
    struct stat info {};
    if (fstat(fd_, &info) == 0 && info.st_size > 0) {
        const int reader = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
        char last = '\n';
        if (reader >= 0) {
            if (pread(reader, &last, 1, info.st_size - 1) != 1) last = '\n';
            close(reader);
        }
        needsNewline_ = last != '\n';
    }
}

void LocalAnalytics::StartLine(std::string_view name) {
    Open();
    line_.clear();
    if (needsNewline_) line_ += '\n';
    line_ += "{\"frame\":";
    char frame[24];
    line_.append(frame, std::to_chars(frame, frame + sizeof frame, Time::frameCount()).ptr);
    line_ += ",\"time\":";
    AppendJsonNumber(line_, Time::realtimeSinceStartup());
    line_ += ",\"event\":";
    AppendJsonQuoted(line_, name);
}

void LocalAnalytics::WriteLine() {
    if (fd_ < 0) return;
    line_ += '\n';
    // One write per event: the kernel appends it whole, or a crash cuts only this line.
    std::size_t done = 0;
    while (done < line_.size()) {
        const std::size_t left = line_.size() - done;
        const ssize_t n = write(fd_, line_.data() + done, maxWrite_ ? std::min(left, maxWrite_) : left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            Log::Error("Cannot write the statistics events to " + path_ + ": " + std::strerror(errno));
            // What was written of this line is closed by the next open.
            close(fd_);
            fd_ = -1;
            return;
        }
        done += static_cast<std::size_t>(n);
    }
    needsNewline_ = false;
    ++written_;
}

void LocalAnalytics::LogEvent(std::string_view name) {
    StartLine(name);
    line_ += '}';
    WriteLine();
}

void LocalAnalytics::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
    StartLine(name);
    line_ += ",\"params\":{";
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (i) line_ += ',';
        AppendJsonQuoted(line_, parameters[i].name);
        line_ += ':';
        if (const auto* text = std::get_if<std::string>(&parameters[i].value)) {
            AppendJsonQuoted(line_, *text);
        } else {
            AppendJsonNumber(line_, std::get<double>(parameters[i].value));
        }
    }
    line_ += "}}";
    WriteLine();
}

}  // namespace engine

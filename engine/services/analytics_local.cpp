#include "engine/services/analytics_local.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/json/json_writer.h"

namespace engine {
namespace {

std::string Head(std::string_view name) {
    return "{\"frame\":" + std::to_string(Time::frameCount()) +
           ",\"time\":" + JsonNumber(Time::realtimeSinceStartup()) + ",\"event\":" + JsonQuoted(name);
}

}  // namespace

LocalAnalytics::LocalAnalytics(std::string folder) {
    if (!folder.empty()) path_ = folder + "/" + kFileName;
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

void LocalAnalytics::Append(std::string line) {
    Open();
    if (fd_ < 0) return;
    if (needsNewline_) line.insert(line.begin(), '\n');
    line += '\n';
    // One write per event: the kernel appends it whole, or a crash cuts only this line.
    std::size_t done = 0;
    while (done < line.size()) {
        const std::size_t left = line.size() - done;
        const ssize_t n = write(fd_, line.data() + done, maxWrite_ ? std::min(left, maxWrite_) : left);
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
    Append(Head(name) + "}");
}

void LocalAnalytics::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
    std::string line = Head(name) + ",\"params\":{";
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (i) line += ',';
        line += JsonQuoted(parameters[i].name) + ':';
        if (const auto* text = std::get_if<std::string>(&parameters[i].value)) {
            line += JsonQuoted(*text);
        } else {
            line += JsonNumber(std::get<double>(parameters[i].value));
        }
    }
    Append(line + "}}");
}

}  // namespace engine

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The three levels of the platform log.
enum class LogLevel { Info, Warning, Error };

/// One line written to the log.
struct LogEntry {
    LogLevel level;
    std::string message;
};

/// The platform log: every line goes to stderr and to every live LogCapture.
class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);
    /// Silences stderr (captures still see every line); used by noisy tests and benchmarks.
    static void SetQuiet(bool quiet);
};

/// Collects log lines while alive; tests read what was logged through it.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    /// Number of lines at `level` whose text equals `message` exactly.
    int Count(LogLevel level, std::string_view message) const;
    bool Contains(LogLevel level, std::string_view message) const { return Count(level, message) > 0; }
    /// Number of lines at `level`, whatever their text.
    int CountLevel(LogLevel level) const;
    void Clear() { entries_.clear(); }

private:
    friend class Log;
    std::vector<LogEntry> entries_;
};

}  // namespace engine

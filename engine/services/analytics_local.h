#pragma once

#include <string>

#include "engine/services/analytics.h"

namespace engine {

/// The analytics service's stand-in: every event becomes one JSON object on a line of
/// `events.jsonl` in a folder, written with a single append, so that a crash loses at most the
/// event being written and every line before it stays whole.
///
///     {"frame":812,"time":6.775,"event":"Play_Clock"}
///     {"frame":900,"time":7.508,"event":"ad_impression","params":{"ad_platform":"...","value":0.0125}}
class LocalAnalytics final : public AnalyticsService {
public:
    static constexpr const char* kFileName = "events.jsonl";

    /// Appends to `folder`/events.jsonl, making the folder and opening the file at once; an
    /// empty folder logs nothing to a file.
    explicit LocalAnalytics(std::string folder);
    ~LocalAnalytics() override;
    LocalAnalytics(const LocalAnalytics&) = delete;
    LocalAnalytics& operator=(const LocalAnalytics&) = delete;

    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override;

    /// Splits each line into writes of at most `bytes` (0: one write per line, the default), so
    /// that tests can kill a writer inside a line.
    void SetMaxWriteBytes(std::size_t bytes) { maxWrite_ = bytes; }
    /// Events written so far by this object.
    int Written() const { return written_; }

private:
    void Open();
    // Builds the line's start in `line_`, which keeps its room between events.
    void StartLine(std::string_view name);
    void WriteLine();

    std::string path_;
    std::string line_;
    int fd_ = -1;
    bool failed_ = false;
    bool needsNewline_ = false;
    int written_ = 0;
    std::size_t maxWrite_ = 0;
};

}  // namespace engine

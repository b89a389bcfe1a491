#pragma once

#include <string>

namespace ZorvatGameplay {

/// A song's best score under the preference key "Best - " + song id, default 0, stored plain.
/// Until the preference records exist the value lives in memory only.
class BestScoreRecord {
public:
    explicit BestScoreRecord(std::string key) : key_(std::move(key)) {}
    const std::string& Key() const { return key_; }
    int Get() const { return value_; }
    void Set(int value) { value_ = value; }

private:
    std::string key_;
    int value_ = 0;
};

}  // namespace ZorvatGameplay

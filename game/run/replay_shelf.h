#pragma once

// Where the end screen saves the replay of the run that has just ended. The program that records
// runs puts a saver on the shelf once a run it can replay has ended, and takes it off when that
// run is gone; the end screen offers "Save replay" while one is there.

#include <ctime>
#include <functional>
#include <optional>
#include <string>

namespace ZorvatGameplay {

class ReplayShelf {
public:
    /// Writes the replay to `path`; false with the reason in `error`.
    using Saver = std::function<bool(const std::string& path, std::string& error)>;

    static void Install(Saver saver);
    static void Clear();
    static bool Available();
    /// Saves the replay of `songID`'s run under "Replays" in the user's data folder, beside what
    /// is there (a second save within a second is "...-2.zrep"); answers the file's path, or none
    /// with the reason in `error`.
    static std::optional<std::string> Save(const std::string& songID, std::string& error);
    /// "<song>-YYYYMMDD-HHMMSS.zrep" (UTC): the song id's characters other than letters, digits,
    /// '-' and '_' become '_', so that no id leads the file elsewhere.
    static std::string FileName(const std::string& songID, std::time_t when);
};

}  // namespace ZorvatGameplay

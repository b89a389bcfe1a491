#pragma once

// The songs the player has finished (won a run of by hand: the end screen of a run that reached
// the end point with health left, not a practice, no bot playing), for the level selection's
// Watch, which is offered only for those. Stored as 1 under "Finished - <songID>".

#include <string>

namespace ZorvatGameplay {

class FinishedPref {
public:
    static bool Finished(const std::string& songID);
    static void MarkFinished(const std::string& songID);
};

}  // namespace ZorvatGameplay

/*
 * Makes the bot on waking only when watching is on, feeds it in LateUpdate, and frees it with the
 * object.
 */
#include "game/player/autoplay_driver.h"

#include "game/player/autoplay_bot.h"

namespace ZorvatGameplay {

AutoplayDriver::AutoplayDriver() = default;
// Defaulted here rather than in the header, because unique_ptr needs the complete AutoplayBot to
// delete it.
AutoplayDriver::~AutoplayDriver() = default;

void AutoplayDriver::Awake() {
    if (AutoplayBot::Watching && !bot) bot = std::make_unique<AutoplayBot>();
}

void AutoplayDriver::LateUpdate() {
    if (bot) bot->Feed();
}

void AutoplayDriver::OnDestroy() {
    bot.reset();
}

}  // namespace ZorvatGameplay

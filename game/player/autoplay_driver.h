#pragma once

// The bot at the controls of a run that the level selection's Watch started: made with the run's
// scene when AutoplayBot::Watching is set, it feeds the controls at the end of every frame for
// the next one, as the program's own --bot does before each frame.

#include <memory>

#include "engine/core/component.h"

namespace ZorvatGameplay {

class AutoplayBot;

class AutoplayDriver final : public engine::Behaviour {
public:
    AutoplayDriver();
    ~AutoplayDriver() override;

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    /// The bot of this run, or none when the run is not watched.
    const AutoplayBot* Bot() const { return bot.get(); }

private:
    std::unique_ptr<AutoplayBot> bot;
};

}  // namespace ZorvatGameplay

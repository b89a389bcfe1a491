#pragma once

// The run's score keeper: counts hits, revives and checkpoints from the event bus, keeps the
// survival time the note controller last reported, and turns them into the run's total.

#include "engine/core/component.h"
#include "game/core/event_payload.h"

namespace ZorvatGameplay {

class ScoreController : public engine::Behaviour {
public:
    /// Hits taken in this run.
    int CountHit = 0;
    /// Revives used in this run, free or by advert.
    int CountRevive = 0;
    /// Whole seconds survived, as last reported.
    int TimeSurvivor = 0;
    /// Checkpoints reached.
    int CountCheckPoint = 0;
    /// Time survived as a fraction of the song's length, as last reported.
    float SurvivorPercent = 0;

    /// Seconds × weight + checkpoints × weight + a random 0..9 − hits × weight − revives × weight,
    /// with the weights of ScoreCalculator (all 0 without the asset); neither clamped nor guarded
    /// against overflow, as the weights are the designer's.
    int GetTotalScore() const;

    void Awake() override;
    void OnDestroy() override;

    void OnCountHit() { ++CountHit; }
    void OnCountRevive() { ++CountRevive; }
    void OnCountCheckPoint() { ++CountCheckPoint; }
    void OnTimeSurvivor(const EventPayload& payload);

private:
    void Listen(bool on);
    bool listening = false;
};

}  // namespace ZorvatGameplay

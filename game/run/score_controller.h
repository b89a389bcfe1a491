#pragma once

// The run's score keeper: counts hits, revives and checkpoints from the event bus, keeps the
// survival time the note controller last reported, and turns them into the run's total.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/core/event_payload.h"

namespace ZorvatGameplay {

class NoteControllerGameplay;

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
    /// Hits by section of the song: before its first checkpoint, between each two, after the last.
    const std::vector<int>& SectionHits() const { return sectionHits; }

    /// Seconds × weight + checkpoints × weight + a random 0..9 − hits × weight − revives × weight,
    /// with the weights of ScoreCalculator (all 0 without the asset); neither clamped nor guarded
    /// against overflow, as the weights are the designer's.
    int GetTotalScore() const;

    void Awake() override;
    void OnDestroy() override;

    void OnCountHit();
    void OnCountRevive() { ++CountRevive; }
    void OnCountCheckPoint() { ++CountCheckPoint; }
    void OnTimeSurvivor(const EventPayload& payload);

private:
    void Listen(bool on);
    bool listening = false;
    std::vector<float> checkpointTimes;         // the song's checkpoint times, ascending
    std::vector<int> sectionHits;               // sized at creation: a hit allocates nothing
    engine::Ref<NoteControllerGameplay> clock;  // the run's note controller, for the song time of a hit
};

}  // namespace ZorvatGameplay

/*
 * Tallies a run from bus events and turns the tallies into a score. Awake clears them and cuts the
 * run into sections at the song's checkpoints before it starts listening, because OnCountHit
 * relies on those sections.
 */
#include "game/run/score_controller.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "game/core/event_system_helper.h"
#include "game/run/note_controller_gameplay.h"
#include "game/run/score_calculator.h"

namespace ZorvatGameplay {

using Events = EventSystemHelper;

void ScoreController::Awake() {
    CountHit = CountRevive = TimeSurvivor = CountCheckPoint = 0;
    SurvivorPercent = 0;
    checkpointTimes.clear();
    if (const auto song = NoteControllerGameplay::RunSong())
        for (const auto& record : song->NoteDatas())
            if (record && record->NoteID == NoteID::Save) checkpointTimes.push_back(record->Timestamp);
    // The binary search in OnCountHit needs ascending times.
    std::sort(checkpointTimes.begin(), checkpointTimes.end());
    // Checkpoints at 20 and 50 give three sections; a song without any gives one, so a hit always
    // has a slot.
    sectionHits.assign(checkpointTimes.size() + 1, 0);
    Listen(true);
}

void ScoreController::OnCountHit() {
    ++CountHit;
    // Looked up at the first hit and then kept; without a controller the hit counts at time 0.
    if (!clock) clock = engine::SceneManager::FindObjectOfType<NoteControllerGameplay>();
    const NoteControllerGameplay* controller = clock.Get();
    const float time = controller ? controller->SongTime() : 0;
    // A hit at a checkpoint's own time belongs to the section it opens.
    const auto section =
        std::upper_bound(checkpointTimes.begin(), checkpointTimes.end(), time) - checkpointTimes.begin();
    // With checkpoints at 20 and 50, a hit at 19.9 goes to section 0, at 20 to section 1 and at 60
    // to section 2.
    ++sectionHits[static_cast<std::size_t>(section)];
}

void ScoreController::OnDestroy() {
    Listen(false);
}

void ScoreController::Listen(bool on) {
    // A repeated call changes nothing, so no handler is registered twice.
    if (on == listening) return;
    listening = on;
    Events::SetListening(on, Events::CountHitCheck, this, &ScoreController::OnCountHit);
    Events::SetListening(on, Events::CountReviveCheck, this, &ScoreController::OnCountRevive);
    Events::SetListening(on, Events::CountCheckPointCheck, this, &ScoreController::OnCountCheckPoint);
    Events::SetListening(on, Events::TimeSurvivorCheck, this, &ScoreController::OnTimeSurvivor);
}

void ScoreController::OnTimeSurvivor(const EventPayload& payload) {
    TimeSurvivor = payload.Get<int>(0);
    SurvivorPercent = payload.Get<float>(1);
}

int ScoreController::GetTotalScore() const {
    const ScoreCalculator* weights = ScoreCalculator::Instance();
    // Stands in when the asset is absent: its weights are all 0, which leaves only the random
    // part.
    const ScoreCalculator none;
    const ScoreCalculator& w = weights ? *weights : none;
    // Drawn anew on each call, so two calls with equal tallies can differ; a caller that shows and
    // stores the score should call once.
    const int r = engine::Random::Range(0, 10);
    // Wraps as 32-bit arithmetic does, without the undefined behaviour of a signed overflow.
    using U = std::uint32_t;
    // 30 seconds at 10, 2 checkpoints at 50, r = 4, 3 hits at 20 and 1 revive at 40 give 300 + 100
    // + 4 - 60 - 40 = 304. The total is not held at 0 and can be negative.
    const U total = U(TimeSurvivor) * U(w.ScoreTimeSurvivor) + U(CountCheckPoint) * U(w.ScoreCheckPoint) +
                    U(r) - U(CountHit) * U(w.ScoreHitReduce) - U(CountRevive) * U(w.ScoreReviveReduce);
    return static_cast<int>(total);
}

}  // namespace ZorvatGameplay

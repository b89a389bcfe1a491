/*
 * Plays one chart's run through in a simulated engine and appends what it finds wrong to the
 * caller's list. Run sets up the engine and the game's statics, loads the gameplay scene and
 * checks templates and note lifetimes. It then steps frame by frame, gathering the active harmful
 * shapes and testing them against the avatar's start and the space it can still reach. Much of the
 * game state touched here is shared by the whole process, so runs must follow one another and not
 * overlap.
 */
#include "tools/zorvat-tool/chart_playthrough.h"

#include <algorithm>
#include <set>
#include <string>
#include <unordered_map>

#include "content/content_registry.h"
#include "content/run/gameplay_scene.h"
#include "engine/anim/tween_engine.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device_virtual.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "game/charts/note_id_templates.h"
#include "game/charts/song_data.h"
#include "game/charts/song_description.h"
#include "game/core/event_system_helper.h"
#include "game/core/screen_helper.h"
#include "game/core/startup_helper.h"
#include "game/player/player.h"
#include "game/player/player_data.h"
#include "game/run/gameplay_color.h"
#include "game/run/note_controller_gameplay.h"
#include "tools/zorvat-tool/reachable_space.h"

namespace zorvat::tool {

namespace {

using namespace ZorvatGameplay;

// The run of one chart, and what is known of its records.
class Playthrough {
public:
    // Entry i of elementOf is the chart element behind record i, so it needs an entry for each
    // record. It and out are held by reference and must outlive this object.
    Playthrough(const std::shared_ptr<const SongData>& song, const std::vector<std::size_t>& elementOf,
                std::vector<ChartFinding>& out)
        : song_(song), elementOf_(elementOf), out_(out) {
        // Notes in the scene point at their record, and this map leads from that pointer back to
        // its index. The keys stay valid because song_ keeps the records alive.
        for (std::size_t i = 0; i < song->NoteDatas().size(); ++i) recordOf_[song->NoteDatas()[i].get()] = i;
    }

    void Run();

private:
    // Takes a record's index and stores the element's, since the two differ when an element makes
    // no record.
    void Add(std::size_t record, float time, std::string why) {
        out_.push_back({elementOf_[record], song_->NoteDatas()[record]->ClassName(), time, std::move(why)});
    }
    void AddChart(std::string why) { out_.push_back({ChartFinding::kChart, {}, 0, std::move(why)}); }
    void CheckTemplates();
    void CheckClipEnd(const NoteControllerGameplay& controller, float length);
    void CollectHarm(const NoteControllerGameplay& controller);
    void CheckStart(float time);
    void NameTheCrowd(const ReachableSpace& space, float time);

    std::shared_ptr<const SongData> song_;
    const std::vector<std::size_t>& elementOf_;
    std::vector<ChartFinding>& out_;
    std::unordered_map<const NoteBaseData*, std::size_t> recordOf_;
    // CollectHarm refills this each frame; CheckStart and NameTheCrowd read it afterwards, so they
    // must run later in the same frame.
    HarmCollector harm_;
    std::vector<engine::Collider2D*> colliders_;
    std::set<std::size_t> onStart_;  // records already reported on the start
    engine::Vector2 start_;
    float radius_ = 0;
};

void Playthrough::CheckTemplates() {
    std::set<NoteID> reported;
    for (std::size_t i = 0; i < song_->NoteDatas().size(); ++i) {
        const NoteBaseData& data = *song_->NoteDatas()[i];
        // The insert runs only for a kind without a template, so three notes of one such kind give
        // a single finding, at the first of them.
        if (!NoteIDTemplates::GetTemplate(data.NoteID) && reported.insert(data.NoteID).second)
            Add(i, data.Timestamp,
                "kind " + std::string(NoteIDName(data.NoteID)) + " has no template; the run leaves it out");
    }
}

void Playthrough::CheckClipEnd(const NoteControllerGameplay& controller, float length) {
    for (const auto& ref : controller.GameplayNotes()) {
        const NoteBaseGameplay* note = ref.Get();
        // A note that ends exactly with the clip passes.
        if (!note || note->NotExistTimestamp() <= length) continue;
        Add(recordOf_.at(note->NoteData), note->NoteData->Timestamp,
            "lives until " + Seconds(note->NotExistTimestamp()) + " s, past the clip's end at " +
                Seconds(length) + " s");
    }
}

void Playthrough::CollectHarm(const NoteControllerGameplay& controller) {
    harm_.shapes.clear();
    for (const auto& ref : controller.GameplayNotes()) {
        const NoteBaseGameplay* note = ref.Get();
        if (!note || !note->GetGameObject()->ActiveInHierarchy()) continue;
        // The owner is set before the colliders hand over their shapes, so that each shape can be
        // traced back to its record.
        harm_.owner = recordOf_.at(note->NoteData);
        colliders_.clear();
        note->GetGameObject()->GetComponentsInChildren(colliders_);
        for (const engine::Collider2D* c : colliders_)
            if (c->IsActiveAndEnabled() && c->GetGameObject()->CompareTag("Trap")) c->WorldShapes(harm_);
    }
}

void Playthrough::CheckStart(float time) {
    // Touches is asked before the insert, so a record is marked as reported only once it really
    // covers the start, and then gives one finding however many frames it stays there.
    for (const HarmShape& shape : harm_.shapes)
        if (shape.Touches(start_, radius_) && onStart_.insert(shape.owner).second)
            Add(shape.owner, time, "its harmful part covers the avatar's start within 1 s of the first move");
}

void Playthrough::NameTheCrowd(const ReachableSpace& space, float time) {
    // Shapes that took a place the avatar could have reached are blamed first; if there are none,
    // every harmful shape of the frame is.
    std::set<std::size_t> owners;
    for (const HarmShape& shape : harm_.shapes)
        if (space.TookReachablePlace(shape)) owners.insert(shape.owner);
    if (owners.empty())
        for (const HarmShape& shape : harm_.shapes) owners.insert(shape.owner);
    std::string others;
    // The set is sorted, so the lowest record carries the finding and the rest are listed by
    // element: owners 4, 7 and 9 report on 4 and name the elements of 7 and 9.
    for (std::size_t owner : owners)
        if (owner != *owners.begin())
            others += (others.empty() ? "" : ", ") + std::to_string(elementOf_[owner]);
    Add(*owners.begin(), time,
        "no free place of the avatar's size is left within its reach" +
            (others.empty() ? std::string() : "; with elements " + others));
}

void Playthrough::Run() {
    const std::shared_ptr<engine::AudioClip>& clip = song_->SongClip();
    // Without a clip there is no length to play to, so this stops before an engine is built.
    if (!clip) {
        AddChart("no clip \"Gameplay Data/" + song_->SongID().value_or("") +
                 "\": the run cannot be played through");
        return;
    }

    // A simulated clock with a fixed frame time, together with the fixed screen size and random
    // seed below, keeps the result independent of the machine's speed.
    engine::Engine engine{engine::EngineOptions{.simulatedClock = true, .frameTime = kSampleTime}};
    engine.AddSubsystem(std::make_unique<engine::TweenEngine>())
        ->SetCapacity(StartupHelper::kTweenCapacity, StartupHelper::kSequenceCapacity);
    engine.AddSubsystem(std::make_unique<engine::VirtualAudioDevice>(48000, 2));
    engine::Screen::SetSize(1920, 1080);
    engine::Random::Seed(1);
    // Each chart gets a game of its own: nothing made for the last one's engine is kept.
    EventSystemHelper::Clear();
    ScreenHelper::ResetStatics();
    NoteIDTemplates::ReleaseInstance();
    GameplayColor::ReleaseInstance();
    content::RegisterContent();
    engine::RegisterSpriteLoader();
    // Without a physics world nothing touches the avatar: it stands where it starts, and the run
    // plays to its end.
    Player::Practice = true;
    CheckTemplates();
    // The song is handed over before the scene loads, because the notes are read from the
    // controller as soon as loading is done.
    NoteControllerGameplay::SetRunSong(song_, SongDescription::GetSeasonID(song_->SongMode()));
    engine::SceneManager::LoadScene(content::kGameplaySceneName);
    auto* controller = engine::SceneManager::FindObjectOfType<NoteControllerGameplay>();
    const Player* player = engine::SceneManager::FindObjectOfType<Player>();
    if (!controller || !player) {
        AddChart("the Gameplay Scene has no controller or no avatar; the run cannot be played through");
        return;
    }
    const float length = clip->Length();
    CheckClipEnd(*controller, length);

    // The song waits for the first move, and nothing plays before it: the first frame after it
    // shows the run at 0.
    engine.RunFrame();
    const engine::Vector3 at = player->GetTransform()->Position();
    start_ = {at.x, at.y};
    if (const engine::Collider2D* body = player->Collider.Get()) {
        HarmCollector own;
        body->WorldShapes(own);
        // The largest of the avatar's own shapes sets its size; without a collider the radius
        // stays 0 and the avatar counts as a point.
        for (const HarmShape& s : own.shapes) radius_ = std::max(radius_, s.radius);
    }
    float last = 0;
    for (const auto& ref : controller->GameplayNotes())
        if (ref.Get()) last = std::max(last, ref->NotExistTimestamp());
    // Play ends when the last note is gone or the clip is over, whichever comes first: notes
    // lasting until 63 s in a 62 s clip give 62.
    last = std::min(last, length);
    const PlayerData* data = PlayerData::Instance();
    const float speed = data ? data->MovementSpeed : 0;
    ReachableSpace space(ScreenHelper::Size(), radius_);
    // The reachable space begins as the single place where the avatar stands and grows with each
    // Step.
    space.Place(start_);
    bool lost = false;
    // Read before the first move is announced, so that the first step covers the time that passes
    // in the first frame.
    float before = controller->SongTime();
    EventSystemHelper::EmitEvent(EventSystemHelper::PlayerFirstMove);
    // A backstop two seconds past the clip's length, which ends the loop even if the song time
    // never gets to last.
    const int frames = static_cast<int>((length + 2) / kSampleTime);
    for (int frame = 0; frame < frames; ++frame) {
        engine.RunFrame();
        const float now = controller->SongTime();
        CollectHarm(*controller);
        if (now <= kClearStartTime) CheckStart(now);
        // After a frame with no way out, the search starts again from everywhere; otherwise one
        // dead end would hide any later one.
        if (lost) space.ReachEverywhere();
        // The first argument is how far the avatar can move in this frame: speed 6 over 0.01 s
        // gives 0.06. A song time that steps back counts as no movement.
        const bool any = space.Step(speed * std::max(now - before, 0.0f), harm_.shapes);
        // Only the first of a row of blocked frames is reported; a new finding needs a free frame
        // in between.
        if (!any && !lost) NameTheCrowd(space, now);
        lost = !any;
        before = now;
        // The test comes last, so the closing frame is still checked.
        if (now >= last) break;
    }
    Player::Practice = false;
    // Handing over an empty pointer lets go of the static hold on the song once the run is over.
    NoteControllerGameplay::SetRunSong(std::shared_ptr<const SongData>());
}

}  // namespace

// The object lasts for this one call, so the references it holds cannot outlive the arguments.
// Findings already in out are kept.
void PlayThrough(const std::shared_ptr<const SongData>& song, const std::vector<std::size_t>& elementOf,
                 std::vector<ChartFinding>& out) {
    Playthrough(song, elementOf, out).Run();
}

}  // namespace zorvat::tool

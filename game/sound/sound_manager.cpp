/*
 * Plays named sounds on pooled items and keeps the stored volumes, behind static calls that share
 * one recorded manager. Play picks an entry, takes an item from the pool, initializes it and lists
 * it as playing; Pause and PlayContinue move items between the playing and the paused list. When
 * CompleteSound is invoked with an item, the handler added in Awake returns it to the pool and
 * drops it from the playing list. Awake has to build the pool and the volume records before a
 * sound can play.
 */
#include "game/sound/sound_manager.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "game/core/random_helper.h"
#include "game/prefs/pref_controller.h"

namespace SoundSystem {

namespace {
// Sounds playing or paused at once before the lists grow.
constexpr std::size_t kListRoom = 16;

void WarnWrongName(std::string_view name) {
    engine::Log::Warning("Wrong name, there's none: " + std::string(name) + " Sound.");
}
}  // namespace

// Ids start at 1 and only rise, so the id of a removed callback is not handed out again, and a
// handler field still at 0 matches no entry.
int SoundItemCallbacks::Add(Callback callback) {
    callbacks_.emplace_back(nextId_, std::move(callback));
    if (running_.empty()) running_.emplace_back();
    running_.front().reserve(callbacks_.size());
    return nextId_++;
}

void SoundItemCallbacks::Remove(int id) {
    std::erase_if(callbacks_, [id](const auto& entry) { return entry.first == id; });
}

void SoundItemCallbacks::Invoke(SoundItem* item) const {
    // A callback may add or remove others; it runs over the list as it stood, copied into a
    // list kept between calls (a deque keeps the outer depths in place while a callback nests).
    if (depth_ == running_.size()) running_.emplace_back();
    // This reference survives a nested Invoke that appends another list, because adding at the end
    // of a deque leaves references to its elements valid. With a vector it could dangle.
    List& callbacks = running_[depth_];
    callbacks = callbacks_;
    ++depth_;
    for (const auto& [id, callback] : callbacks)
        if (callback) callback(item);
    --depth_;
    // Drops the copied callbacks and whatever they captured, but keeps the vector's room for the
    // next call at this depth.
    callbacks.clear();
}

SoundManager* SoundManager::Instance() {
    if (SoundManager* recorded = instance.Get()) return recorded;
    if (auto* found = engine::SceneManager::FindObjectOfType<SoundManager>()) return found;
    return engine::GameObject::Create("Singleton - SoundManager")->AddComponent<SoundManager>();
}

void SoundManager::Awake() {
    // A second manager leaves before it touches the static pool, lists and records, which belong
    // to the recorded one. OnDestroy makes the matching test, so the duplicate's end does not tear
    // them down either.
    if (instance && instance.Get() != this) {
        engine::Log::Warning("Another instance of SoundManager is already exist! Destroying self...");
        engine::Destroy(GetGameObject());
        return;
    }
    instance = this;
    if (DontDestroy) engine::SceneManager::DontDestroyOnLoad(GetGameObject());

    engine::GameObject* owner = GetGameObject();
    PoolSound = std::make_unique<SoundPool<SoundItem>>(
        [owner] {
            engine::GameObject* object = engine::GameObject::Create("SunSound_Pool", owner->GetTransform());
            object->AddComponent<engine::AudioSource>()->SetPlayOnStart(false);
            return object->AddComponent<SoundItem>();
        },
        [](SoundItem* item) { item->GetGameObject()->SetActive(true); },
        [](SoundItem* item) {
            // With the name cleared, a reference that lingers in a list no longer matches a lookup
            // by the old name.
            item->Name.clear();
            item->GetGameObject()->SetActive(false);
        },
        10, 10000);
    AllSoundPlaying.clear();
    AllSoundPause.clear();
    AllSoundPlaying.reserve(kListRoom);
    AllSoundPause.reserve(kListRoom);
    // One item and the list's clips are ready before any sound plays: the first checkpoint of
    // a run makes no object and decodes nothing.
    PoolSound->Release(PoolSound->Get());
    // A clip is kept only when Acquire succeeded, so OnDestroy releases exactly what was acquired.
    // Two entries that share a clip acquire it twice and release it twice.
    for (const ConfigSound& entry : ConfigSounds)
        if (entry.Clip && entry.Clip->Acquire()) heldClips_.push_back(entry.Clip);

    // Making a record writes its default only where the store has no entry yet; making them
    // afresh also covers a store that was replaced since the last manager.
    using ZorvatGameplay::SoundPref;
    BackgroundPref = std::make_unique<SoundPref<float>>(BackgroundPrefKey, 1.0f);
    EffectPref = std::make_unique<SoundPref<float>>(EffectPrefKey, 1.0f);
    UInterfacePref = std::make_unique<SoundPref<float>>(UInterfacePrefKey, 1.0f);
    AllPref = std::make_unique<SoundPref<float>>(AllPrefKey, 1.0f);

    // The records must exist by now, or the master volume would not be stored. Both lists are
    // still empty, so no item is touched here.
    Volume(ZorvatGameplay::PrefController::Volume(), TrackHelper::All);

    // Releasing first is fine for the list: Remove finds the item by pointer, not by the name that
    // the pool has just cleared.
    completeHandler_ = CompleteSound.Add([](SoundItem* item) {
        if (PoolSound) PoolSound->Release(item);
        Remove(AllSoundPlaying, item);
    });
}

void SoundManager::OnDestroy() {
    if (instance.Get() != this) return;
    // The handler goes first, since CompleteSound is static and outlives this manager; a later
    // manager would otherwise add a second one beside it.
    CompleteSound.Remove(completeHandler_);
    for (const auto& clip : heldClips_) clip->Release();
    heldClips_.clear();
    AllSoundPlaying.clear();
    AllSoundPause.clear();
    PoolSound.reset();
    instance.Reset();
}

// Counts the entries of that name, then draws one of them; a name that occurs once uses no random
// number. With three matches and a pick of 1, the second pass skips the first match, lowers the
// pick to 0 and returns the second. The pointer leads into the manager's own list and holds only
// while that list is unchanged.
const ConfigSound* SoundManager::Choose(std::string_view name) {
    SoundManager* manager = Instance();
    if (!manager) return nullptr;
    const ConfigSound* first = nullptr;
    int count = 0;
    for (const ConfigSound& entry : manager->ConfigSounds) {
        if (entry.Name != name) continue;
        if (!first) first = &entry;
        ++count;
    }
    if (count <= 1) return first;
    int pick = ZorvatGameplay::RandomHelper::Menus().Range(0, count);
    for (const ConfigSound& entry : manager->ConfigSounds)
        if (entry.Name == name && pick-- == 0) return &entry;
    return first;
}

ZorvatGameplay::SoundPref<float>* SoundManager::Record(TrackHelper track) {
    switch (track) {
        case TrackHelper::Background:
            return BackgroundPref.get();
        case TrackHelper::Effect:
            return EffectPref.get();
        case TrackHelper::UInterface:
            return UInterfacePref.get();
        case TrackHelper::All:
            return AllPref.get();
    }
    return nullptr;
}

SoundItem* SoundManager::FindIn(std::vector<engine::Ref<SoundItem>>& list, std::string_view name) {
    for (const auto& ref : list)
        if (SoundItem* item = ref.Get(); item && item->Name == name) return item;
    return nullptr;
}

// Drops at most one reference and does nothing when the item is absent, so Stop can call it even
// if the completion handler has already removed the item.
void SoundManager::Remove(std::vector<engine::Ref<SoundItem>>& list, const SoundItem* item) {
    const auto it =
        std::find_if(list.begin(), list.end(), [item](const auto& ref) { return ref.Get() == item; });
    if (it != list.end()) list.erase(it);
}

void SoundManager::Play(std::string_view name) {
    const ConfigSound* entry = Choose(name);
    if (!entry) {
        WarnWrongName(name);
        return;
    }
    // The cast relies on both track enums giving the three tracks the same numbers. A track at 0.5
    // under a master at 0.5 starts its item at 0.25.
    const float volume = std::clamp(
        GetVolume(static_cast<TrackHelper>(entry->Track)) * GetVolume(TrackHelper::All), 0.0f, 1.0f);
    if (!PoolSound) return;
    SoundItem* item = PoolSound->Get();
    item->Initialize(*entry, volume);
    item->Play();
    AllSoundPlaying.emplace_back(item);
}

void SoundManager::PlayContinue(std::string_view name) {
    SoundItem* item = FindIn(AllSoundPause, name);
    if (!item) {
        Play(name);
        return;
    }
    // The item is not initialized again, so it goes on with the entry it was paused with, even
    // where several entries share the name.
    item->Play();
    Remove(AllSoundPause, item);
    AllSoundPlaying.emplace_back(item);
}

void SoundManager::Pause(std::string_view name) {
    SoundItem* item = FindIn(AllSoundPlaying, name);
    if (!item) {
        WarnWrongName(name);
        return;
    }
    item->Pause();
    AllSoundPause.emplace_back(item);
    Remove(AllSoundPlaying, item);
}

void SoundManager::Stop(std::string_view name) {
    SoundItem* item = FindIn(AllSoundPlaying, name);
    if (!item) {
        WarnWrongName(name);
        return;
    }
    item->Stop();
    Remove(AllSoundPlaying, item);
}

void SoundManager::Volume(float volume, TrackHelper trackCompare) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    // Stored even when nothing is playing, because Play reads the records for the items it starts
    // later.
    if (auto* record = Record(trackCompare)) record->Set(volume);
    // Walk copies: applying a volume never changes the lists, but a caller's callback might.
    for (const auto* list : {&AllSoundPlaying, &AllSoundPause}) {
        const auto items = *list;
        for (const auto& ref : items) {
            SoundItem* item = ref.Get();
            if (!item) continue;
            const auto track = static_cast<TrackHelper>(item->ConfigSound.Track);
            if (trackCompare == TrackHelper::All) {
                item->CurrentSystemVolume = GetVolume(track) * volume;
                item->SetVolume(volume);
            } else if (track == trackCompare) {
                item->CurrentSystemVolume = volume;
                item->SetVolume(volume);
            }
        }
    }
}

void SoundManager::Mute(bool mute, TrackHelper trackCompare) {
    Volume(mute ? 0.0f : 1.0f, trackCompare);
}

float SoundManager::GetVolume(TrackHelper track) {
    const auto* record = Record(track);
    return record ? record->Get() : 0.0f;
}

}  // namespace SoundSystem

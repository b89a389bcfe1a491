/*
 * Turns the authored JSON sound list into ConfigSound entries and builds a manager object that
 * carries a copy of them. Reading keeps the order of the array, fills in defaults for absent
 * fields and loads clips by path. The manager gets its list while its object is inactive, because
 * waking it already uses the entries.
 */
#include "game/sound/sound_list.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/sound/sound_manager.h"

namespace SoundSystem {
namespace {

SoundTrackHelper ReadTrack(const engine::JsonValue& node) {
    if (const auto name = node.AsString()) {
        if (*name == "Background") return SoundTrackHelper::Background;
        if (*name == "UInterface") return SoundTrackHelper::UInterface;
        if (*name != "Effect")
            engine::Log::Warning("SoundList: unknown track \"" + std::string(*name) + "\"; Effect used");
        return SoundTrackHelper::Effect;
    }
    // A node that yields neither a name nor a number counts as 1. Numbers other than 0 and 2, such
    // as 7, end as Effect too.
    const auto number = node.AsNumber().value_or(1);
    if (number == 0) return SoundTrackHelper::Background;
    if (number == 2) return SoundTrackHelper::UInterface;
    return SoundTrackHelper::Effect;
}

}  // namespace

std::unique_ptr<SoundList> SoundList::ReadAsset(const engine::JsonValue& root) {
    auto list = std::make_unique<SoundList>();
    for (const engine::JsonValue entry : root["ConfigSounds"].Elements()) {
        const auto name = entry.GetString("Name");
        if (!name || name->empty()) {
            engine::Log::Warning("SoundList: an entry without a Name is left out.");
            continue;
        }
        // An entry without a clip path stays in the list with a null clip.
        std::shared_ptr<engine::AudioClip> clip;
        if (const auto path = entry.GetString("Clip")) clip = engine::AudioClip::Load(*path);
        list->ConfigSounds.emplace_back(
            *name, std::move(clip), ReadTrack(entry["Track"]), entry.GetFloat("Volume", 1),
            entry.GetFloat("Pitch", 1), entry.GetBool("Loop"), entry.GetBool("FadeIn"),
            entry.GetFloat("FadeInTime"), entry.GetBool("FadeOut"), entry.GetFloat("FadeOutTime"));
    }
    return list;
}

SoundManager* SoundList::CreateManager(engine::Transform* parent) const {
    engine::GameObject* object = engine::GameObject::Create("SoundManager", parent);
    // Fields are set before the manager wakes, as the scene's own values would be.
    object->SetActive(false);
    auto* manager = object->AddComponent<SoundManager>();
    // A manager without a parent asks to survive scene changes; one under a parent is left to that
    // parent's lifetime.
    manager->DontDestroy = parent == nullptr;
    manager->ConfigSounds = ConfigSounds;
    object->SetActive(true);
    return manager;
}

}  // namespace SoundSystem

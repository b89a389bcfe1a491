#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/screens/shop_item_ids.h"
#include "game/tween/tween_sequence.h"

namespace ZorvatGameplay {

/// The shop's preview avatar: one object per head and per wing, indexed by id, and a burst played
/// when the preview changes.
class UIShopPlayer : public engine::Behaviour {
public:
    /// Indexed by HeadID; entry 0 (None) may be empty.
    std::vector<engine::Ref<engine::GameObject>> Hats;
    /// Indexed by WingID; entry 0 (None) may be empty.
    std::vector<engine::Ref<engine::GameObject>> Wings;
    /// Played when the preview changes. The UI is drawn over every camera, so the burst is a
    /// sequence of UI tweens rather than a world particle effect.
    engine::Ref<TweenSystem::TweenSequence> Effect;

    /// Every hat and wing off.
    void Initialize();
    /// Exactly the hat of `id` on, and the burst.
    void ShowHeadSelect(HeadID id);
    /// Exactly the wing of `id` on, and the burst.
    void ShowWingSelect(WingID id);
    /// The selected head and wing on, without the burst.
    void ShowSelectedExternal();

private:
    void PlayEffect();
};

}  // namespace ZorvatGameplay

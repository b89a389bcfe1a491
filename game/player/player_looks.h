#pragma once

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/charts/season_id.h"
#include "game/player/player_render_id.h"
#include "game/screens/shop_item_ids.h"

namespace ZorvatGameplay {

/// One selectable body look of the avatar.
struct PlayerRender {
    PlayerRenderID RenderID = PlayerRenderID::Square;
    engine::Ref<engine::SpriteRenderer> Body;
    engine::Ref<engine::Transform> Eye;

    /// Shows or hides the body's and the eye's objects.
    void ActivePlayer(bool active) const {
        if (engine::SpriteRenderer* body = Body.Get()) body->GetGameObject()->SetActive(active);
        if (engine::Transform* eye = Eye.Get()) eye->GetGameObject()->SetActive(active);
    }
};

/// The trail, dash flash and hit burst of one season.
struct PlayerTrail {
    ::ZorvatGameplay::SeasonID SeasonID = ::ZorvatGameplay::SeasonID::Spring;
    engine::Ref<engine::ParticleSystem> Trail;
    engine::Ref<engine::ParticleSystem> Flash;
    engine::Ref<engine::ParticleSystem> Hit;

    /// Trail and hit particles shown as `value` says; the flash hidden.
    void ActiveTrail(bool value) const {
        SetActive(Trail, value);
        SetActive(Flash, false);
        SetActive(Hit, value);
    }
    static void SetActive(const engine::Ref<engine::ParticleSystem>& effect, bool active) {
        if (engine::ParticleSystem* p = effect.Get()) p->GetGameObject()->SetActive(active);
    }
};

/// A cosmetic head, shown when it is the selected one.
struct PlayerExternalHead {
    ::ZorvatGameplay::HeadID HeadID = ::ZorvatGameplay::HeadID::None;
    engine::Ref<engine::GameObject> HeadRender;
};

/// A cosmetic wing, shown when it is the selected one.
struct PlayerExternalWing {
    WingID BodyID = WingID::None;
    engine::Ref<engine::GameObject> BodyRender;
};

}  // namespace ZorvatGameplay

#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"

namespace ZorvatGameplay {

/// Sets up the tutorial scene: fits its background to the screen and switches the tutorial's
/// end point on when the tutorial overlay asks for it ("ShowEndPointTutorial").
class TutorialController : public engine::Behaviour {
public:
    /// The tutorial's end point, inactive at first.
    engine::Ref<engine::GameObject> EndPointGameplay;
    /// The scene's background.
    engine::Ref<engine::SpriteRenderer> Background;

    /// How much larger than the screen the background is drawn.
    static constexpr float kBackgroundScale = 1.05f;

    void Start() override;
    void OnDestroy() override;

private:
    void ShowEndPoint();
    bool listening_ = false;
};

}  // namespace ZorvatGameplay

/*
 * Finds which component carries an object's colour, and reads or writes the colour through that
 * kind. Detection yields a TargetType that callers pass back to the read and write functions;
 * these look the component up again on each call, so they hold no pointers between calls.
 */
#include "game/tween/color_target.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace TweenSystem {

bool DetectColorTarget(const engine::GameObject& object, TargetType& type) {
    // The transform decides first: a UI element without a graphic gives false and is not tried as
    // text or sprite. The type is set even when the answer is false.
    if (dynamic_cast<const engine::RectTransform*>(object.GetTransform())) {
        type = TargetType::Graphic;
        return object.GetComponent<engine::Graphic>() != nullptr;
    }
    if (object.GetComponent<engine::TextLabel>()) {
        type = TargetType::MeshRenderer;
        return true;
    }
    type = TargetType::SpriteRenderer;
    return object.GetComponent<engine::SpriteRenderer>() != nullptr;
}

bool ReadTargetColor(const engine::GameObject& object, TargetType type, engine::Color& color) {
    switch (type) {
        case TargetType::Graphic:
            // The comma expression assigns the colour and then returns true. On false the caller's
            // colour is left as it was.
            if (auto* g = object.GetComponent<engine::Graphic>()) return color = g->GetColor(), true;
            break;
        case TargetType::MeshRenderer:
            if (auto* t = object.GetComponent<engine::TextLabel>()) return color = t->GetColor(), true;
            break;
        case TargetType::SpriteRenderer:
            if (auto* s = object.GetComponent<engine::SpriteRenderer>()) return color = s->GetColor(), true;
            break;
        default:
            break;
    }
    return false;
}

// A missing component or a type without a colour is ignored silently.
void WriteTargetColor(const engine::GameObject& object, TargetType type, engine::Color color) {
    switch (type) {
        case TargetType::Graphic:
            if (auto* g = object.GetComponent<engine::Graphic>()) g->SetColor(color);
            break;
        case TargetType::MeshRenderer:
            if (auto* t = object.GetComponent<engine::TextLabel>()) t->SetColor(color);
            break;
        case TargetType::SpriteRenderer:
            if (auto* s = object.GetComponent<engine::SpriteRenderer>()) s->SetColor(color);
            break;
        default:
            break;
    }
}

}  // namespace TweenSystem

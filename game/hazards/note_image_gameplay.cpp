/*
 * Shows a picture at a fixed spot for a set life. Prepare() places the image, gives it its sprite,
 * drawing order and collider outline, then has CreateTween() chain the phases into MainTween.
 * Picture() shares one loaded sprite among the hazards that use the same path. The sprite has to
 * be set before the outline is taken from it, and a prepared hazard ends up inactive, its image
 * included.
 */
#include "game/hazards/note_image_gameplay.h"

#include <map>

#include "engine/anim/tweens.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/resource_store.h"
#include "game/core/sprite_collider_helper.h"
#include "game/tween/dot_helper.h"

namespace ZorvatGameplay {

using TweenSystem::DOTHelper;

std::shared_ptr<const engine::Sprite> NoteImageGameplay::Picture(const std::string& path) {
    // Many pictures of a chart show the same file: it is read once while any of them holds it.
    static std::map<std::string, std::weak_ptr<const engine::Sprite>, std::less<>> loaded;
    // The lookup adds an empty entry for a new path. Locking that gives null, as does an entry
    // whose last holder is gone, and both cases go on to load.
    if (auto held = loaded[path].lock()) return held;
    std::shared_ptr<const engine::Sprite> picture = engine::ResourceStore::Load<const engine::Sprite>(path);
    loaded[path] = picture;
    return picture;
}

void NoteImageGameplay::Prepare() {
    NoteBaseGameplay::Prepare();
    const NoteImageData& d = Data();
    engine::SpriteRenderer* sprite = ImageSprite.Get();
    if (sprite) {
        // The paths are compared, not the sprites: a load that failed is remembered like a good
        // one, so preparing again with the same path does not retry it.
        if (loadedPath != d.ImagePath) {
            std::shared_ptr<const engine::Sprite> picture = d.ImagePath ? Picture(*d.ImagePath) : nullptr;
            sprite->SetSprite(picture && picture->IsValid() ? picture : nullptr);
            loadedPath = d.ImagePath;
        }
        sprite->SetColor(engine::Color::White());
        sprite->SetSortingOrder(d.OverTrap ? kOverTrapOrder : kUnderTrapOrder);
    }
    if (engine::Transform* image = ImageTransform.Get()) {
        image->SetLocalPosition(CachePosition);
        image->SetLocalRotation(CacheRotation);
        image->SetLocalScale({CacheScale, CacheScale, CacheScale});
    }
    if (engine::PolygonCollider2D* collider = ImageCollider.Get()) {
        collider->SetEnabled(d.Collider);
        // A missing picture leaves the outline as it was.
        if (sprite && sprite->GetSprite())
            SpriteColliderHelper::UpdateShapeToSprite(collider, sprite->GetSprite().get());
    }
    if (engine::Transform* image = ImageTransform.Get()) image->GetGameObject()->SetActive(false);
    CreateTween();
    GetGameObject()->SetActive(false);
}

void NoteImageGameplay::CreateTween() {
    Stop();
    const NoteImageData& d = Data();
    engine::Transform* image = ImageTransform.Get();
    MainTween = engine::Tweens::NewSequence();
    MainTween.Append(ShowTween(d, image, ImageSprite.Get()));
    MainTween.Append(DOTHelper::AcDeactive(DOTHelper::AddTweener(d.LifeDuration),
                                           image ? image->GetGameObject() : nullptr));
    // Nothing between show and hide moves the picture, so it hides at CachePosition; a mover
    // passes the end of its path here instead.
    MainTween.Append(HideTween(d, image, ImageSprite.Get(), CachePosition));
    ReleasePointOnComplete();
    KeepMainTween();
}

}  // namespace ZorvatGameplay

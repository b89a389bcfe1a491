// "UI/Revive": the revive offer. A panel over the dimmed run: a ring that empties over the
// offer's 5.5 seconds around a star, the offer, "Watch an advert" and, after 3 seconds, "No,
// thanks".
#include "content/content_registry.h"
#include "content/screens/run_screen_parts.h"
#include "engine/render/sprite_factory.h"
#include "engine/store/resource_store.h"
#include "engine/ui/ui_factory.h"
#include "game/screens/ui_revive.h"

namespace content {
namespace {

using namespace engine;
using namespace run_screens;
using ZorvatGameplay::UIRevive;

GameObject* Build() {
    GameObject* root = GameObject::CreateTemplate<RectTransform>("Revive");
    auto* screen = root->AddComponent<UIRevive>();
    screen->UILayer = UISystem::UILayer::Popup;
    screen->DelayClick = 0.5f;
    Backdrop(root);
    Image* panel = Panel(root->GetTransform(), {0, 0}, {1000, 760});
    Transform* p = panel->GetTransform();
    Label(p, "Title", {0, 290}, {900, 90}, "Keep going?", 72, kAccent, true);

    Image* track = UiFactory::CreateImage("Time Track", p, {0, 70}, {260, 260}, kAccent);
    track->SetSprite(SpriteFactory::Shared().Get("Ring"));
    Image* ring =
        UiFactory::CreateImage("Icon Time", p, {0, 70}, {272, 272}, kOff);  // covers the track's soft edge
    ring->SetSprite(SpriteFactory::Shared().Get("Ring"));
    ring->SetType(Image::Type::Filled);
    ring->SetFillMethod(Image::FillMethod::Radial360);
    // The time left shrinks as the fill, the time passed, covers it from the top.
    ring->SetFillOrigin(2);
    Image* star = UiFactory::CreateImage("Icon", p, {0, 70}, {120, 120}, kAccent);
    star->SetSprite(SpriteFactory::Shared().Get("Star"));
    screen->IconTime = ring;

    Label(p, "Offer", {0, -110}, {900, 60}, "Watch an advert to go on from your last checkpoint", 34, kMuted);
    screen->YesButton = Button(p, "Yes Button", {0, -210}, {560, 120}, "Watch an advert", kGo);
    screen->NoButton = Button(p, "No Button", {0, -320}, {360, 80}, "No, thanks", kOff);
    FadeAndGrow(screen, root, panel->GetGameObject(), 0.25f);
    return root;
}

}  // namespace

ZORVAT_CONTENT("UI/Revive") {
    engine::ResourceStore::RegisterTemplate("UI/Revive", Build);
}

}  // namespace content

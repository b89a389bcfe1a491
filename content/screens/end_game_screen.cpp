// "UI/EndGame": the end of a run. A panel over the dimmed run: the song's title and author, the
// score counted up, a bar filled to the share of the song survived, Home, Replay and Next, and in a
// corner "Save replay" with its message under the buttons.
// It shows by a fade and grow; the score counts once that has played. A practice run says that it
// stores no best and lists its hits by section.
#include "content/content_registry.h"
#include "content/screens/run_screen_parts.h"
#include "engine/render/sprite_factory.h"
#include "engine/store/resource_store.h"
#include "engine/ui/ui_factory.h"
#include "game/screens/ui_end_game.h"

namespace content {
namespace {

using namespace engine;
using namespace run_screens;
using ZorvatGameplay::UIEndGame;

GameObject* Build() {
    GameObject* root = GameObject::CreateTemplate<RectTransform>("EndGame");
    auto* screen = root->AddComponent<UIEndGame>();
    screen->UILayer = UISystem::UILayer::Popup;
    screen->DelayClick = 0.5f;
    Backdrop(root);
    Image* panel = Panel(root->GetTransform(), {0, 0}, {1100, 780});
    Transform* p = panel->GetTransform();
    screen->SongName = Label(p, "Song Name", {0, 300}, {1000, 90}, "", 66, kInk, true);
    screen->AuthorName = Label(p, "Author Name", {0, 225}, {1000, 50}, "", 36, kMuted);
    Label(p, "Score Label", {0, 130}, {600, 50}, "Score", 38, kMuted);
    screen->ScoreText = Label(p, "Score Text", {0, 40}, {900, 140}, "0", 130, kAccent, true);

    Image* track = UiFactory::CreateImage("Score Track", p, {0, -90}, {800, 36}, kOff);
    track->SetSprite(SpriteFactory::Shared().Get("RoundedSquare"));
    track->SetType(Image::Type::Sliced);
    Image* line = UiFactory::CreateImage("Score Line", track->GetTransform(), {}, {}, kGo);
    line->GetRectTransform()->Stretch();
    line->SetType(Image::Type::Filled);
    line->SetFillMethod(Image::FillMethod::Horizontal);
    screen->ScoreLine = line;

    screen->PracticeText = Label(p, "Practice Text", {0, -150}, {1000, 44}, "", 32, kMuted);
    screen->SectionHitsText = Label(p, "Section Hits Text", {0, -195}, {1000, 44}, "", 32, kInk);
    screen->HomeButton = Button(p, "Home Button", {-340, -270}, {300, 120}, "Home", kOff);
    screen->ReplayButton = Button(p, "Replay Button", {0, -270}, {300, 120}, "Replay", kGo);
    screen->NextButton = Button(p, "Next Button", {340, -270}, {300, 120}, "Next", kOff);
    screen->SaveReplayButton = Button(p, "Save Replay Button", {400, 320}, {240, 80}, "Save replay", kOff);
    screen->ReplayText = Label(p, "Replay Text", {0, -360}, {1060, 36}, "", 24, kMuted);
    FadeAndGrow(screen, root, panel->GetGameObject(), 0.35f);
    return root;
}

}  // namespace

ZORVAT_CONTENT("UI/EndGame") {
    engine::ResourceStore::RegisterTemplate("UI/EndGame", Build);
}

}  // namespace content

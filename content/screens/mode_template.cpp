// The level selection's template ("UI/Mode"), laid out on the 1920×1080 reference: a carousel of
// the five modes, each a card in its season's colours with its list of songs and its best score,
// and a card for the modes still to come; Back and the title above, the headphone hint and Play
// below.
#include <string>

#include "content/content_registry.h"
#include "content/screens/menu_templates.h"
#include "content/screens/mode_practice_part.h"
#include "content/screens/screen_parts.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_factory.h"
#include "engine/store/resource_store.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_factory.h"
#include "game/charts/song_description.h"
#include "game/screens/ui_mode.h"
#include "game/screens/ui_mode_mode.h"
#include "game/screens/ui_mode_song.h"

namespace content::screens {
namespace {

using namespace engine;
using ZorvatGameplay::SeasonID;
using ZorvatGameplay::SongMode;

// Sizes in reference units. A card of 650 fits the carousel's height of 700, and three song lines
// of 96 with two gaps of 10 take 308 of the list's 330.
constexpr Vector2 kCard{700, 650};
constexpr Vector2 kSongList{620, 330};
constexpr Vector2 kSong{620, 96};

struct ModeCard {
    SongMode mode;
    const char* name;
};
constexpr ModeCard kModes[] = {{SongMode::Easy, "Easy"},
                               {SongMode::Normal, "Normal"},
                               {SongMode::Crazy, "Crazy"},
                               {SongMode::Impossible, "Impossible"},
                               {SongMode::Challenge, "Challenge"}};
// Indexed by the number of a SeasonID without a range check, so the order must follow that enum,
// as must the tints in SeasonTint.
constexpr const char* kSeasonNames[] = {"Spring", "Summer", "Autumn", "Winter"};

// Scales the colour but replaces the alpha: {1, 0.8, 0.3} with k 0.5 gives {0.5, 0.4, 0.15} and
// alpha 1, whatever c.a was.
Color Shade(Color c, float k, float alpha = 1) {
    return {c.r * k, c.g * k, c.b * k, alpha};
}

// A horizontal or vertical scroll view whose content starts at its centre.
ScrollRect* ScrollView(const std::string& name, RectTransform* parent, Vector2 position, Vector2 size,
                       bool vertical, RectTransform*& content) {
    GameObject* view = GameObject::Create<RectTransform>(name, parent);
    auto* rect = static_cast<RectTransform*>(view->GetTransform());
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    view->AddComponent<Image>()->SetColor({0, 0, 0, 0});  // takes the drags
    auto* scroll = view->AddComponent<ScrollRect>();
    // The content rectangle is created with no size, so it can't serve as a limit for scrolling;
    // Unrestricted lets it move freely.
    scroll->SetMovement(ScrollRect::MovementType::Unrestricted);
    scroll->SetHorizontal(!vertical);
    scroll->SetVertical(vertical);
    content = UiFactory::CreateRect("Content", rect, {0, 0}, {0, 0});
    scroll->SetContent(content);
    return scroll;
}

// One song line: its title and author, and the line under it while it is selected.
UISystem::UIModeSong* BuildSongTemplate(RectTransform* parent, Color tint) {
    Image* frame = Panel("Song", parent, {0, -260}, kSong, Shade(tint, 0.25f, 0.9f));
    auto* song = frame->GetGameObject()->AddComponent<UISystem::UIModeSong>();
    Text* text =
        Label("Song Text", frame->GetRectTransform(), {0, 6}, kSong - Vector2{40, 20}, "", 36, kInk, true);
    text->SetBestFit(true, 22, 36);
    song->SongText = text;
    Image* underline =
        UiFactory::CreateImage("Underline", frame->GetRectTransform(), {0, -32}, {440, 5}, tint);
    // The underline starts switched off; the song keeps the object, not the image, so that it can
    // be switched on as a whole.
    underline->GetGameObject()->SetActive(false);
    song->Underline = underline->GetGameObject();
    return song;
}

// Builds one card under `content`; a null `card` means the card for modes still to come. That one
// takes the Winter season but the dim ink tint, and it ends after its two labels.
GameObject* BuildModeCard(RectTransform* content, const ModeCard* card) {
    const bool coming = card == nullptr;
    const SeasonID season =
        coming ? SeasonID::Winter : ZorvatGameplay::SongDescription::GetSeasonID(card->mode);
    const Color tint = coming ? kDimInk : SeasonTint(static_cast<int>(season));
    Image* panel = Panel(coming ? "Coming" : card->name, content, {0, 0}, kCard, Shade(tint, 0.3f));
    auto* mode = panel->GetGameObject()->AddComponent<UISystem::UIModeMode>();
    RectTransform* rect = panel->GetRectTransform();
    mode->IsComing = coming;
    mode->SeasonID = season;
    // Mode keeps its default on the coming card, so test IsComing before relying on it.
    if (!coming) mode->Mode = card->mode;
    // The inner panel is 684 by 634, which leaves a darker rim of 8 units all round.
    mode->Background =
        Panel("Background", rect, {0, 0}, kCard - Vector2{16, 16}, Shade(tint, 0.55f))->GetGameObject();
    Label("Mode Name", rect, {0, 262}, {640, 80}, coming ? "Coming soon" : card->name, 62, tint, true);
    Label("Season", rect, {0, 210}, {640, 40},
          coming ? "more modes on the way" : kSeasonNames[static_cast<int>(season)], 30, kDimInk);
    // From here on the card needs a real mode. The coming card therefore gets no song list, song
    // template, canvas group or best score text.
    if (coming) return panel->GetGameObject();

    GameObject* songs = GameObject::Create<RectTransform>("Songs", rect);
    auto* songsRect = static_cast<RectTransform*>(songs->GetTransform());
    songsRect->SetSizeDelta(kCard);
    // This group covers the song list and the song template; the heading, season and best score
    // hang from the card itself and don't fade with it.
    mode->CanvasGroup = songs->AddComponent<CanvasGroup>();
    RectTransform* songContent = nullptr;
    ScrollRect* scroll = ScrollView("Song List", songsRect, {0, 15}, kSongList, true, songContent);
    scroll->GetGameObject()->AddComponent<RectMask>();
    auto* list = scroll->GetGameObject()->AddComponent<UISystem::UIModeScrollSong>();
    list->ScrollRect = scroll;
    list->Content = songContent;
    // The centre marker is a child of the view, not of the content, so it stays in place while the
    // songs move.
    list->CenterElement =
        UiFactory::CreateRect("Centre", static_cast<RectTransform*>(scroll->GetTransform()), {0, 0}, kSong);
    list->Spacing = 10;
    list->ElementShowCount = 3;
    list->CheckInfiniteMultiplier = 8;
    list->ElementMinScale = {0.8f, 0.8f};
    list->ElementMinAlpha = 0.35f;
    list->TimeMultiplier = 1;
    mode->ScrollSong = list;
    // Placed beside the scroll view, not in its content, so it is not one of the list's lines and
    // the list's mask does not clip it.
    mode->SongTemplate = BuildSongTemplate(songsRect, tint);
    Label("Best Label", rect, {0, -188}, {400, 40}, "BEST", 30, kDimInk, true);
    mode->BestScoreText = Label("Best Score", rect, {0, -245}, {500, 80}, "0", 66, kInk, true);
    return panel->GetGameObject();
}

}  // namespace

GameObject* BuildModeTemplate() {
    GameObject* root = GameObject::CreateTemplate<RectTransform>("Mode");
    auto* screen = root->AddComponent<UISystem::UIMode>();
    screen->UILayer = UISystem::UILayer::Menu;
    screen->DelayClick = 0.3f;
    RectTransform* safe = ScreenRoot(root, screen);

    // The carousel spans the whole width, so the neighbours show at the edges.
    RectTransform* content = nullptr;
    // The width of 0 is a difference from the anchors: once they lie on the left and right edges
    // below, it means the full width of the safe panel. The height stays 700, since both vertical
    // anchors are 0.5.
    ScrollRect* scroll = ScrollView("Mode List", safe, {0, 20}, {0, 700}, false, content);
    static_cast<RectTransform*>(scroll->GetTransform())->SetAnchors({0, 0.5f}, {1, 0.5f});
    for (const ModeCard& card : kModes) BuildModeCard(content, &card);
    // The null card comes last, after the five modes; the returned objects can be ignored because
    // each card is already a child of `content`.
    BuildModeCard(content, nullptr);
    auto* modes = scroll->GetGameObject()->AddComponent<UISystem::UIModeScrollMode>();
    modes->ScrollRect = scroll;
    modes->Content = content;
    modes->CenterElement =
        UiFactory::CreateRect("Centre", static_cast<RectTransform*>(scroll->GetTransform()), {0, 0}, kCard);
    modes->Spacing = 60;
    modes->ElementShowCount = 3;
    modes->CheckInfiniteMultiplier = 6;
    modes->ElementMinScale = {0.78f, 0.78f};
    modes->ElementMinAlpha = 0.45f;
    modes->TimeMultiplier = 1;
    // Must be set before BuildModePractice, which copies it.
    screen->ScrollMode = modes;

    screen->BackButton = Button("Back Button", safe, {0, 0}, {220, 96}, "Back", kDimInk);
    Place(screen->BackButton->GetRectTransform(), {0, 1}, {50, -40});
    // The title's box hugs its line: on a 21:9 phone the card comes within 90 units of the top.
    Place(Label("Title", safe, {0, 0}, {900, 80}, "Choose a level", 54, kInk, true)->GetRectTransform(),
          {0.5f, 1}, {0, -40});

    GameObject* headphones = GameObject::Create<RectTransform>("Headphones", safe);
    Place(static_cast<RectTransform*>(headphones->GetTransform()), {0, 0}, {60, 70})
        ->SetSizeDelta({620, 100});
    screen->HeadPhoneC = headphones->AddComponent<CanvasGroup>();
    Label("Hint", headphones->GetTransform(), {0, 0}, {620, 100},
          "Headphones on: the hazards follow the beat", 28, kDimInk)
        ->SetWrap(true);
    // The button sits in a wrapper with its own CanvasGroup, so PlayC can fade the fill and the
    // label together.
    GameObject* play = GameObject::Create<RectTransform>("Play", safe);
    Place(static_cast<RectTransform*>(play->GetTransform()), {0.5f, 0}, {0, 40})->SetSizeDelta({440, 120});
    screen->PlayC = play->AddComponent<CanvasGroup>();
    screen->PlayButton = Button("Play Button", play->GetTransform(), {0, 0}, {440, 120}, "Play", kAccent);
    BuildModePractice(safe, screen);
    return root;
}

ZORVAT_CONTENT("UI/Mode") {
    ResourceStore::RegisterTemplate("UI/Mode", BuildModeTemplate);
}

}  // namespace content::screens

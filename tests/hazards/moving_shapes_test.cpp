// The six moving shapes on their real templates: life windows, the phases of the Part's examples,
// and the seek property: a hazard sought to T shows what the same hazard played from 0 to T shows,
// and what it shows played backwards from past its end to T.
#include "game/hazards/note_mover_gameplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "../run/run_fixture.h"
#include "content/content_registry.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/charts/note_id_templates.h"
#include "game/hazards/note_image_gameplay.h"
#include "game/run/gameplay_color.h"

namespace {

using namespace ZorvatGameplay;
using engine::GameObject;
using engine::Vector3;

// What one drawn part shows.
struct PartView {
    // Read from ActiveInHierarchy, so a part under a switched-off parent counts as hidden even if
    // it is itself active.
    bool shown;
    Vector3 position;
    // Also false for a part that has no collider at all.
    bool armed;
};

// Make builds a prepared hazard, Goto or Step moves it through its life, and View takes a picture
// of all its parts that outlives it. That lets the tests compare hazards that were never alive at
// the same time.
class MovingShapesTest : public zorvat::testing::RunTest {
protected:
    // Content and the sprite loader are registered first, because Make looks templates up by id
    // and the records name pictures by path.
    MovingShapesTest() {
        content::RegisterContent();
        engine::RegisterSpriteLoader();
        GameObject* eye = GameObject::Create("Camera");
        eye->GetTransform()->SetLocalPosition({0, 0, -10});
        eye->AddComponent<engine::Camera>();
        colors = *GameplayColor::GetColor(SeasonID::Winter);
    }

    // A fresh hazard of the record's kind, prepared with the random stream at a fixed point.
    NoteBaseGameplay* Make(const NoteBaseData& record) {
        // The template is only a source: Instantiate copies it, so preparing or moving one hazard
        // leaves the next one a clean start.
        GameObject* source = NoteIDTemplates::GetTemplate(record.NoteID);
        EXPECT_NE(source, nullptr);
        auto* note = engine::Instantiate(*source)->GetComponent<NoteBaseGameplay>();
        // The same seed before every Prepare gives records with ShowRandom or HideRandom the same
        // draws in each copy. Without it a sought and a played hazard would differ by chance. Keep
        // it ahead of both Prepare calls.
        engine::Random::Seed(99);
        note->Prepare(colors);
        note->Prepare(record);
        note->PhaseStart();
        return note;
    }
    // Inactive children are collected too, so the list has the same length and order whatever is
    // hidden. ExpectSame pairs parts by index and depends on that.
    static std::vector<PartView> View(const NoteBaseGameplay* note) {
        std::vector<engine::SpriteRenderer*> sprites;
        note->GetGameObject()->GetComponentsInChildren(sprites, true);
        std::vector<PartView> view;
        for (const engine::SpriteRenderer* s : sprites) {
            // The collider is looked up on the sprite's own object, and c is null for parts that
            // are only drawn.
            const auto* c = s->GetComponent<engine::Collider2D>();
            view.push_back(
                {s->GetGameObject()->ActiveInHierarchy(), s->GetTransform()->Position(), c && c->Enabled()});
        }
        return view;
    }
    // Only the tween engine is advanced, with no frame of the run and no physics step, so what
    // View shows comes from the hazard's own sequence.
    void Step(float dt) { engine::TweenEngine::Current()->Update(dt); }
    // Plays from where the hazard stands to `t`, in steps of 1/256 s so that every time the test
    // picks (multiples of 1/256 s, as are the phase lengths) is landed on exactly.
    void PlayTo(NoteBaseGameplay* note, float from, float t) {
        // The distance is taken without its sign, as the direction was set by the caller's Play or
        // PlayBack. From 2 back to 1.5 is 0.5 * 256 = 128 steps, each of positive dt.
        const int steps = static_cast<int>(std::lround(std::fabs(t - from) * 256));
        for (int i = 0; i < steps; ++i) Step(1.0f / 256);
        // The hazard is left paused, even when no step was needed, so callers must call Play or
        // PlayBack again before the next stretch.
        note->Pause();
    }

    SeasonColor colors;
};

// Compares two pictures part by part. Pass colliders as false where the armed state is allowed to
// differ.
void ExpectSame(const std::vector<PartView>& sought, const std::vector<PartView>& played, bool colliders,
                const std::string& where) {
    // A fatal failure leaves only this function, which is enough to keep the loop below from
    // indexing past the shorter list; the calling test carries on.
    ASSERT_EQ(sought.size(), played.size()) << where;
    for (std::size_t i = 0; i < sought.size(); ++i) {
        EXPECT_EQ(sought[i].shown, played[i].shown) << where << " part " << i;
        // Where a hidden part stands is of no interest, since a seek and a playthrough may leave
        // it in different places.
        if (!sought[i].shown) continue;
        EXPECT_NEAR(sought[i].position.x, played[i].position.x, 1e-4f) << where << " part " << i;
        EXPECT_NEAR(sought[i].position.y, played[i].position.y, 1e-4f) << where << " part " << i;
        if (colliders) {
            EXPECT_EQ(sought[i].armed, played[i].armed) << where << " part " << i;
        }
    }
}

// Records of every kind with show and hide types, move types and spins mixed.
std::vector<std::unique_ptr<NoteBaseData>> Records() {
    std::vector<std::unique_ptr<NoteBaseData>> records;
    const NoteID movers[] = {NoteID::Arrow, NoteID::Dot, NoteID::Square, NoteID::Squid, NoteID::Triangle};
    int variant = 0;
    for (NoteID id : movers) {
        // variant is not reset per kind and runs from 0 to 24, so the remainders taken from it
        // below mix differently for each kind.
        for (int show = 0; show <= 4; ++show, ++variant) {
            auto r = NoteIDTemplates::CreateNoteData(id);
            r->NoteID = id;
            r->Timestamp = 3;  // windows open at 2 s, 2.375 s or 3 s
            r->PositionX = 1.5f;
            r->PositionY = -1;
            r->Scale = 0.8f;
            r->Rotation = 30.0f * static_cast<float>(variant % 12);
            // These three are used unchecked, so each mover record must carry show, hide and move
            // keys. Spin keys are optional and tested for further down.
            auto* keys = dynamic_cast<NoteShowKeys*>(r.get());
            auto* hide = dynamic_cast<NoteHideKeys*>(r.get());
            auto* move = dynamic_cast<NoteMoveKeys*>(r.get());
            keys->ShowType = static_cast<AnimationType>(show);
            keys->ShowDuration = 0.625f;
            // Showing uses curves 0 to 24. The hide curve below multiplies by 7, which shares no
            // factor with 32, so it also gives 25 different curves and reaches later ones: variant
            // 4 gives 28.
            keys->ShowEase = static_cast<EasingCurve>(variant % 32);
            keys->ShowScale = 0.1f;
            keys->ShowSide = static_cast<Side>(variant % 4);
            keys->ShowMoveX = -3;
            keys->ShowMoveY = 2;
            keys->ShowRandom = variant % 3 == 0;
            // Two on from the show type, wrapping at 5, so the two never match: show 3 hides with
            // type 0.
            hide->HideType = static_cast<AnimationType>((show + 2) % 5);
            hide->HideDuration = 0.5f;
            hide->HideEase = static_cast<EasingCurve>((variant * 7) % 32);
            hide->HideSide = static_cast<Side>((variant + 1) % 4);
            hide->HideMoveX = 4;
            hide->HideMoveY = -2;
            hide->HideFade = 0.2f;
            // Together with ShowRandom's every third variant this gives records with neither, one
            // or both: variants 9 and 21 have both.
            hide->HideRandom = variant % 4 == 1;
            move->MoveDuration = 1.25f;
            move->MoveSpeed = 3;
            move->MoveType = static_cast<MoveType>(variant % 4);
            move->Amplitude = 0.7f;
            move->Frequency = 1.5f;
            if (auto* spin = dynamic_cast<NoteSpinKeys*>(r.get())) {
                spin->MoveRotate = variant % 2 == 0;
                spin->RotateSpeed = 36;
            }
            // Each kind adds five variants, so variant % 5 equals show and it is show type 4 that
            // goes without an idle.
            const float idle = variant % 5 == 4 ? 0.0f : 0.375f;
            // IdleDuration is set through the concrete record types, so each type is tried in turn
            // and the casts that do not fit give null.
            if (auto* a = dynamic_cast<NoteArrowData*>(r.get())) a->IdleDuration = idle;
            if (auto* d = dynamic_cast<NoteDotData*>(r.get())) d->IdleDuration = idle;
            if (auto* s = dynamic_cast<NoteSquareData*>(r.get())) s->IdleDuration = idle;
            if (auto* q = dynamic_cast<NoteSquidData*>(r.get())) q->IdleDuration = idle;
            if (auto* t = dynamic_cast<NoteTriangleData*>(r.get())) t->IdleDuration = idle;
            records.push_back(std::move(r));
        }
    }
    for (int show = 0; show <= 4; ++show) {
        auto image = std::make_unique<NoteImageData>();
        image->NoteID = NoteID::Image;
        image->Timestamp = 2;
        image->Scale = 1;
        image->ImagePath = "Pictures/Clock Face";
        // On for show types 0, 2 and 4, so both harmful and harmless pictures are compared.
        image->Collider = show % 2 == 0;
        image->LifeDuration = 1.5f;
        image->ShowType = static_cast<AnimationType>(show);
        image->ShowDuration = 0.75f;
        image->ShowSide = Side::Top;
        image->ShowFade = 0.3f;
        // Runs against the show type: 0 pairs with 4, 1 with 3, and 2 with itself.
        image->HideType = static_cast<AnimationType>(4 - show);
        image->HideDuration = 0.375f;
        image->HideSide = Side::Right;
        image->HideMoveX = 2;
        records.push_back(std::move(image));
    }
    return records;
}

// The sought views are gathered first, each from its own hazard, and then serve as the reference
// for one hazard played forward and one played backward through the same times.
TEST_F(MovingShapesTest, ASoughtHazardShowsWhatPlayingForwardOrBackwardToThatTimeShows) {
    // The fixed seed makes the extra times the same on every run, so a failure can be repeated.
    std::mt19937 random(5);
    for (const auto& record : Records()) {
        // Made only to read the life window. Goto counts from the window's opening, so times run
        // from 0 to length, not in song time.
        NoteBaseGameplay* probe = Make(*record);
        const float length = probe->NotExistTimestamp() - probe->StartTimestamp();
        std::vector<float> times = {0, length};
        // The edges of every phase, and a hair either side.
        const float t0 = record->Timestamp - probe->StartTimestamp();
        // The list serves movers and pictures alike: 0.625 and 0.75 are their show durations,
        // 0.375 the idle, 1.25 the move and 1.5 the picture's life. An edge that means nothing for
        // a record is just one more time to check.
        for (float edge : {0.625f, 0.75f, t0 - 0.375f, t0, t0 + 1.25f, t0 + 1.5f, length})
            for (float d : {-1.0f / 256, 0.0f, 1.0f / 256}) times.push_back(edge + d);
        // Drawn as whole 1/256 s, since PlayTo cannot land on anything finer.
        std::uniform_int_distribution<int> anywhere(0, static_cast<int>(length * 256));
        for (int i = 0; i < 8; ++i) times.push_back(static_cast<float>(anywhere(random)) / 256);
        // Edges may fall outside a short window: with t0 at 0, t0 - 0.375 is negative and is
        // dropped here.
        std::erase_if(times, [length](float t) { return t < 0 || t > length; });
        std::sort(times.begin(), times.end());
        // unique drops only neighbours, so the sort must come first. Exact comparison works
        // because multiples of 1/256 of this size are held exactly in a float.
        times.erase(std::unique(times.begin(), times.end()), times.end());
        DestroyImmediate(probe->GetGameObject());

        // Used only in failure messages. The reference cast throws if a record has no show keys.
        const std::string kind =
            std::string(NoteIDName(record->NoteID)) + " show " +
            std::to_string(static_cast<int>(dynamic_cast<NoteShowKeys&>(*record).ShowType));
        std::vector<std::vector<PartView>> sought;
        for (float t : times) {
            // A new hazard for every time, so no seek starts from the state an earlier one left
            // behind.
            NoteBaseGameplay* note = Make(*record);
            note->Goto(t);
            sought.push_back(View(note));
            DestroyImmediate(note->GetGameObject());
        }

        // One hazard played forward through every time.
        NoteBaseGameplay* played = Make(*record);
        // The same starting point as a seek to 0, from which the steps are then counted.
        played->Goto(0);
        played->Play();
        float at = 0;
        for (std::size_t i = 0; i < times.size(); ++i) {
            // Only the stretch since the last time is played, so at must follow times[i] exactly
            // or the error would grow.
            PlayTo(played, at, times[i]);
            at = times[i];
            ExpectSame(sought[i], View(played), true, kind + " at " + std::to_string(at) + " forward");
            // PlayTo paused it for the comparison.
            played->Play();
        }

        // One played backwards from past its end. Colliders armed on the way stay armed; and at 0
        // the sequence is rewound (its first part hidden again) where a seek to the window's
        // opening shows it.
        NoteBaseGameplay* back = Make(*record);
        back->Goto(length + 1);
        back->PlayBack();
        // Counted from length although the seek went a second further: this relies on a sequence
        // sought past its end standing at its end. Otherwise every backward comparison would be
        // 256 steps off.
        at = length;
        // The decrement sits in the test because i is unsigned: the body sees the last index down
        // to 0 and the loop ends without wrapping.
        for (std::size_t i = times.size(); i-- > 0;) {
            if (times[i] <= 0) continue;
            PlayTo(back, at, times[i]);
            at = times[i];
            ExpectSame(sought[i], View(back), false, kind + " at " + std::to_string(at) + " backward");
            back->PlayBack();
        }
        for (NoteBaseGameplay* n : {played, back}) DestroyImmediate(n->GetGameObject());
    }
}

}  // namespace

namespace {

// The Part's arrow: show Scale 0.5 s, idle 1 s, move 2 s, hide Fade 0.5 s, Timestamp 10.
template <class Data>
std::unique_ptr<Data> ExampleRecord(NoteID id) {
    // Works for any record type with show, idle, move and hide fields. ShowEase is left at its
    // default on purpose, as the arrow test checks that curve.
    auto r = std::make_unique<Data>();
    r->NoteID = id;
    r->Timestamp = 10;
    r->PositionX = 2;
    r->PositionY = 1;
    r->Scale = 1;
    r->ShowType = AnimationType::Scale;
    r->ShowDuration = 0.5f;
    r->ShowScale = 0.25f;
    r->IdleDuration = 1;
    r->MoveDuration = 2;
    r->MoveSpeed = 1.5f;
    r->HideType = AnimationType::Fade;
    r->HideDuration = 0.5f;
    r->HideEase = EasingCurve::Linear;
    return r;
}

bool Armed(const NoteMoverGameplay* note) {
    return note->AttackCollider->Enabled();
}

// Both hazards get identical timings, so a difference in the armed state can come only from their
// kind.
TEST_F(MovingShapesTest, TheArrowIsHarmfulFromItsIdleTheSquareOnlyOnceItMoves) {
    auto arrowRecord = ExampleRecord<NoteArrowData>(NoteID::Arrow);
    auto squareRecord = ExampleRecord<NoteSquareData>(NoteID::Square);
    auto* arrow = static_cast<NoteMoverGameplay*>(Make(*arrowRecord));
    auto* square = static_cast<NoteMoverGameplay*>(Make(*squareRecord));
    // The show and idle lie before the Timestamp, the move and hide after it: 10 - 0.5 - 1 = 8.5
    // and 10 + 2 + 0.5 = 12.5.
    EXPECT_FLOAT_EQ(arrow->StartTimestamp(), 8.5f);
    EXPECT_FLOAT_EQ(arrow->NotExistTimestamp(), 12.5f);
    EXPECT_FALSE(Armed(arrow));
    // Song time 8.75: growing from the show scale; 9.25: waiting; 10.5: moving.
    const struct {
        float song;
        bool arrowArmed, squareArmed;
    } moments[] = {{8.75f, false, false}, {9.25f, true, false}, {10.5f, true, true}};
    for (auto m : moments) {
        // Goto wants time since the window opened, hence the 8.5: song time 9.25 is 0.75 s in,
        // past the 0.5 s show and inside the idle.
        arrow->Goto(m.song - 8.5f);
        square->Goto(m.song - 8.5f);
        EXPECT_EQ(Armed(arrow), m.arrowArmed) << m.song;
        EXPECT_EQ(Armed(square), m.squareArmed) << m.song;
        EXPECT_TRUE(arrow->AttackTransform->GetGameObject()->ActiveSelf()) << m.song;
    }
    arrow->Goto(0.25f);
    // Halfway through the show, out-quad gives 1 - 0.5 * 0.5 = 0.75 of the way from 0.25 to 1,
    // which is 0.8125.
    EXPECT_NEAR(arrow->AttackTransform->LocalScale().x, 0.25f + 0.75f * 0.75f, 1e-4f)
        << "the default out-quad curve";
    arrow->Goto(2);  // half a second into the move, along its rotation 0
    // Two seconds are 0.5 show, 1 idle and 0.5 of move, so x is 2 + 1.5 * 0.5 = 2.75.
    EXPECT_NEAR(arrow->AttackTransform->LocalPosition().x, 2.75f, 1e-4f);
    arrow->Goto(3.75f);  // halfway through the fade
    // The hide starts at 3.5 and lasts 0.5 s on a linear curve, so 3.75 leaves half the alpha.
    EXPECT_NEAR(arrow->AttackSprite->GetColor().a, 0.5f, 1e-4f);
    arrow->Goto(4);
    EXPECT_FALSE(arrow->AttackTransform->GetGameObject()->ActiveSelf()) << "hidden at the end of its hide";
}

TEST_F(MovingShapesTest, ASpinningTriangleTurnsClockwiseAndASideExitKeepsTheStartHeight) {
    // Show and idle are left at their defaults. The checks below count the move from time 0, so
    // these must take no time.
    auto record = std::make_unique<NoteTriangleData>();
    record->NoteID = NoteID::Triangle;
    record->Timestamp = 1;
    record->PositionX = 2;
    record->PositionY = 1;
    record->Scale = 1;
    record->Rotation = 45;
    record->MoveDuration = 2;
    // The path is sqrt(18) long, 3 right and 3 up from (2, 1) at 45 degrees.
    record->MoveSpeed = std::sqrt(18.0f) / 2;  // to (5, 4) in 2 s
    record->MoveRotate = true;
    record->RotateSpeed = 36;
    record->HideType = AnimationType::Side;
    record->HideSide = Side::Left;
    record->HideDuration = 1;
    record->HideEase = EasingCurve::Linear;
    auto* triangle = static_cast<NoteMoverGameplay*>(Make(*record));
    triangle->Goto(1);
    // One second into the move. RotateSpeed 36 turns it 180 degrees in that second, and clockwise
    // is negative, so it goes from 45 to -135.
    EXPECT_NEAR(triangle->AttackTransform->LocalRotation(), 45 - 180, 1e-3f) << "180 degrees a second";
    EXPECT_TRUE(Armed(triangle));
    triangle->Goto(2.5f);
    const Vector3 p = triangle->AttackTransform->LocalPosition();
    const float w = ScreenHelper::Size().x;
    // The move ends at 2 s at (5, 4), so 2.5 s is halfway through the 1 s exit, whose target is x
    // = -w and y = 1.
    EXPECT_NEAR(p.x, (5 + -w) / 2, 1e-3f);
    EXPECT_NEAR(p.y, (4 + 1) / 2.0f, 1e-3f) << "towards the left edge at the start's height";
}

TEST_F(MovingShapesTest, APictureIsDrawnAboveOrBelowTheHazardsAndHurtsOnlyWhenAsked) {
    auto record = std::make_unique<NoteImageData>();
    record->NoteID = NoteID::Image;
    record->Timestamp = 1;
    record->Scale = 1;
    record->ImagePath = "Pictures/Clock Face";
    record->LifeDuration = 1;
    auto* image = static_cast<NoteImageGameplay*>(Make(*record));
    // OverTrap is unset here and gives -99; with it set below the order is 99.
    EXPECT_EQ(image->ImageSprite->SortingOrder(), -99);
    EXPECT_FALSE(image->ImageCollider->Enabled());
    EXPECT_TRUE(image->ImageSprite->GetSprite() && image->ImageSprite->GetSprite()->IsValid());
    // The outline is there even while the collider is off.
    EXPECT_GT(image->ImageCollider->PathCount(), 0) << "the picture's outline";
    record->OverTrap = true;
    record->Collider = true;
    record->ImagePath = "Pictures/No Such Picture";
    // The second picture is made from the changed record; the first one has been checked by then.
    auto* harmful = static_cast<NoteImageGameplay*>(Make(*record));
    EXPECT_EQ(harmful->ImageSprite->SortingOrder(), 99);
    // Arming follows the record's Collider flag and does not depend on the picture being found.
    EXPECT_TRUE(harmful->ImageCollider->Enabled());
    EXPECT_FALSE(harmful->ImageSprite->GetSprite()) << "a missing picture draws nothing";
}

}  // namespace

// The six warning-then-strike areas on their real templates: the seek property at the edges of
// every phase, a harmful part exactly while its strike is shown, and the Part's examples.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/polygon_collider_2d.h"
#include "game/hazards/drawn_size_collider.h"
#include "game/hazards/note_circle_gameplay.h"
#include "game/hazards/note_double_square_gameplay.h"
#include "game/hazards/note_lazer_gameplay.h"
#include "game/hazards/note_line_rounded_gameplay.h"
#include "game/hazards/note_line_square_gameplay.h"
#include "hazard_fixture.h"

namespace {

using namespace ZorvatGameplay;
using engine::Vector2;

// One step of the frame-by-frame tests. A power of two is exact in binary, so adding it up gathers
// no rounding error and sample i stands at exactly i / 256 s.
constexpr float kHair = 1.0f / 256;

// Builds a record of type D with the fields that all areas share. Nothing checks that id belongs
// to D, so the caller must pass a matching pair. Position, scale and rotation differ from 0 and 1,
// so a hazard that ignored one of them would look different.
template <class D>
std::unique_ptr<D> Placed(NoteID id, float timestamp) {
    auto r = std::make_unique<D>();
    r->NoteID = id;
    r->Timestamp = timestamp;
    r->PositionX = 1.5f;
    r->PositionY = -1;
    r->Scale = 1.25f;
    r->Rotation = 30;
    return r;
}

// Works for any record type that has these four fields, including a reference to the keys class
// that two record types share.
template <class D>
void Phases(D& d, float warning, float show, float life, float hide) {
    d.WarningDuration = warning;
    d.ShowDuration = show;
    d.LifeDuration = life;
    d.HideDuration = hide;
}

// Records of the five areas with a strike part, with their variants.
std::vector<std::unique_ptr<NoteBaseData>> StrikeRecords() {
    std::vector<std::unique_ptr<NoteBaseData>> records;
    for (bool grow : {false, true}) {
        auto circle = Placed<NoteCircleData>(NoteID::Circle, 3);
        Phases(*circle, 0.75f, 0.25f, 0.5f, 0.375f);
        circle->ScaleUpInLife = grow;
        records.push_back(std::move(circle));
        auto ring = Placed<NoteCircleBorderData>(NoteID::CircleBorder, 3);
        Phases(*ring, 0.5f, 0.375f, 0.25f, 0.25f);
        ring->ScaleUpInLife = grow;
        records.push_back(std::move(ring));
    }
    auto beam = Placed<NoteLazerData>(NoteID::Lazer, 2);
    Phases(*beam, 0.625f, 0.25f, 0.5f, 0.25f);
    beam->SizeLazer = 0.5f;
    records.push_back(std::move(beam));
    auto capsule = Placed<NoteLineRoundedData>(NoteID::LineRounded, 2);
    Phases(*capsule, 0.5f, 0.25f, 0.375f, 0.25f);
    capsule->HeightScale = 0.75f;
    records.push_back(std::move(capsule));
    for (auto direction : {Direction::Horizontal, Direction::Vertical})
        for (auto type : {ScaleType::ScaleUp, ScaleType::Scale1Direction}) {
            auto band = Placed<NoteLineSquareData>(NoteID::LineSquare, 2);
            Phases(*band, 0.5f, 0.5f, 0.25f, 0.375f);
            band->Direction = direction;
            band->ScaleType = type;
            // Replaces the 1.25 from Placed with a thinner band.
            band->Scale = 0.4f;
            records.push_back(std::move(band));
        }
    return records;
}

// Variant 0 is plain, 1 is reversed, 2 enters from the top side, and 3 is reversed and enters from
// a random side. Side is set on all four, but ShowFromSide is on for the last two only.
std::vector<std::unique_ptr<NoteDoubleSquareData>> DoubleSquares() {
    std::vector<std::unique_ptr<NoteDoubleSquareData>> records;
    for (int variant = 0; variant < 4; ++variant) {
        auto r = Placed<NoteDoubleSquareData>(NoteID::DoubleSquare, 2);
        r->Reverse = variant % 2 == 1;
        r->ShowFromSide = variant >= 2;
        r->RandomSide = variant == 3;
        r->Side = Side::Top;
        r->WarningDuration = 0.75f;
        r->LifeCenterDuration = variant == 1 ? 1 : 0.5f;  // longer than the frame's life once
        r->LifeBorderDuration = 0.75f;
        records.push_back(std::move(r));
    }
    return records;
}

// Seconds from the window's opening to the strike's start, the life's start and the hide's start.
struct StrikeEdges {
    float strike, life, hide, end;
};
// Turns the record's durations into edges relative to the opening, the time scale that Goto uses.
// Example: a circle at 3 s with phases 0.75, 0.25, 0.5 and 0.375 opens at 2, so t0 is 1. The
// strike starts at 1 - 0.25 = 0.75, the life at 1, the hide at 1.5, and the window ends at 1.875.
// The Timestamp is thus the moment the pop is finished, not the moment the strike appears.
StrikeEdges EdgesOf(const NoteBaseData& r, const NoteBaseGameplay& note) {
    const float open = note.StartTimestamp();
    float show = 0, life = 0;
    float shake = 0;
    // Show and life durations sit in one of two key classes, depending on the record, so both
    // casts are tried. A record of neither class keeps zeros, which is why double squares are not
    // passed here.
    if (const auto* c = dynamic_cast<const NoteCircleKeys*>(&r))
        show = c->ShowDuration, life = c->LifeDuration;
    if (const auto* k = dynamic_cast<const NoteStrikeKeys*>(&r))
        show = k->ShowDuration, life = k->LifeDuration;
    // Only a band that opens one way trembles. The tremble comes between opening and life, so it
    // pushes both the life's start and the hide's start back by the same amount.
    if (const auto* b = dynamic_cast<const NoteLineSquareData*>(&r);
        b && b->ScaleType == ScaleType::Scale1Direction)
        shake = NoteLineSquareGameplay::kShakeDuration;
    const float t0 = r.Timestamp - open;
    return {t0 - show, t0 + shake, t0 + life + shake, note.NotExistTimestamp() - open};
}

class AreasTest : public zorvat::testing::HazardTest {};

TEST_F(AreasTest, ASoughtAreaShowsWhatPlayingForwardOrBackwardToThatTimeShows) {
    // Each record gets its own seed. The seeds are the same in every run, so a failing set of
    // times can be repeated.
    unsigned seed = 1;
    for (const auto& record : StrikeRecords()) {
        // This instance only supplies the start and end of the window. It is destroyed before the
        // seek check, so its parts are not in the scene while the record is tested.
        NoteBaseGameplay* probe = Make(*record);
        const StrikeEdges e = EdgesOf(*record, *probe);
        DestroyImmediate(probe->GetGameObject());
        // Inside the warning's blink, at the strike, inside the flash and the tremble, at the hide.
        const std::vector<float> edges{0.2f,   e.strike, e.strike + 0.05f, e.life - 0.05f, e.life,
                                       e.hide, e.end};
        // A hazard must look the same at a given time however that time was reached. That is what
        // lets a revive rewind a song, so the times crowd around the edges, where one phase hands
        // over to the next.
        ExpectSeekProperty(*record, TimesAround(edges, e.end, seed++), record->ClassName());
    }
    for (const auto& record : DoubleSquares()) {
        const float w = record->WarningDuration;
        // The frame's life alone closes the window. In variant 1 the centre would need 0.75 + 1 =
        // 1.75 s, but the window ends at 0.75 + 0.75 = 1.5 s, so the centre is cut off in
        // mid-swell.
        const float end = w + record->LifeBorderDuration;
        // The colliders switch on at the strike and off again when played back through it.
        // Exactly at the strike the blink and the flash share the sprites: arrived at forward it
        // shows the blink's end, backward the flash's start, both the state at that instant.
        std::vector<float> times = TimesAround({0.1f, w, w + 0.05f, w + 0.5f, end}, end, seed++);
        // Removes only entries equal to w. Times slightly before and after the strike stay in and
        // still test the switch.
        std::erase(times, w);
        ExpectSeekProperty(*record, times,
                           std::string(record->ClassName()) + (record->Reverse ? " reverse" : ""));
    }
}

// The strike part of each area is harmful exactly from the strike's start to the hide's end, in
// both directions; its warning part never is.
TEST_F(AreasTest, AnAreaIsHarmfulExactlyWhileItsStrikePartIsShown) {
    // Every record is sampled at each 1/256 s, first forward and then backward, so a collider that
    // switches one step early or late is noticed.
    for (const auto& record : StrikeRecords()) {
        NoteBaseGameplay* note = Make(*record);
        const StrikeEdges e = EdgesOf(*record, *note);
        const std::string what = record->ClassName();
        // Judges one sample. The how text only tells the two directions apart in a failure
        // message.
        auto check = [&](float t, const std::string& how) {
            // Half a step of margin keeps rounding from deciding which side of an edge a sample is
            // on. For the circle with strike 0.75 and end 1.875, samples 193 to 479 must be
            // harmful; 192 and 480 are the edges themselves.
            const bool striking = t >= e.strike + kHair / 2 && t < e.end - kHair / 2;
            int harmful = 0;
            for (const zorvat::testing::PartView& part : View(note)) {
                // Searching backward from position 0 can only match at the start of the name, so
                // this is a starts-with test.
                if (part.name.rfind("Warning", 0) == 0) {
                    EXPECT_FALSE(part.harmful) << what << " " << part.name;
                }
                // A visible strike part must be harmful even on an edge. Only the count of harmful
                // parts below is left open there.
                if (part.shown && part.name.rfind("Warning", 0) != 0) {
                    EXPECT_TRUE(part.harmful) << what << " " << part.name << " shown at " << t << how;
                }
                // Adds 0 or 1 for each part, so the count also catches two parts being harmful at
                // once.
                harmful += part.harmful;
            }
            // Landed on exactly, an edge between two phases is each one's end and the other's
            // start: there a part hidden by one and shown by the next may be either.
            const bool edge = std::min({std::fabs(t - e.strike), std::fabs(t - e.life), std::fabs(t - e.hide),
                                        std::fabs(t - e.end)}) < kHair / 2;
            if (!edge) {
                EXPECT_EQ(harmful, striking ? 1 : 0) << what << " at " << t << how;
            }
        };
        // Seeking to 0 first puts the hazard at its opening, so that i steps later it stands at i
        // / 256 s.
        note->Goto(0);
        note->Play();
        // For the circle 1.875 * 256 = 480 steps. A one-way band's end may fall between two steps,
        // and then the nearest one is taken.
        const int steps = static_cast<int>(std::lround(e.end * 256));
        for (int i = 0; i <= steps; ++i) {
            check(static_cast<float>(i) / 256, " forward");
            // Each sample is checked before the step, and the last one takes no step, so the
            // forward pass stops at the end and not beyond it.
            if (i < steps) Step(kHair);
        }
        // The backward pass starts from the real end of the window, whatever the forward pass left
        // behind.
        note->Goto(e.end);
        note->PlayBack();
        for (int i = steps; i > 0; --i) {
            // Here the step comes before the check, so after the step from sample i the hazard
            // stands at sample i - 1. The last check is at 0.
            Step(kHair);
            check(static_cast<float>(i - 1) / 256, " backward");
        }
        // Removed before the next record is made, so hazards do not pile up in the scene.
        DestroyImmediate(note->GetGameObject());
    }
}

TEST_F(AreasTest, TheDoubleSquareWarnsHarmlesslyAndStrikesAtItsTimestamp) {
    for (const auto& record : DoubleSquares()) {
        // The cast is unchecked and relies on Make returning the gameplay class that belongs to
        // the record's id.
        auto* pair = static_cast<NoteDoubleSquareGameplay*>(Make(*record));
        pair->Goto(0);
        pair->Play();
        const float w = record->WarningDuration;
        // With 0.75 s of warning and 0.75 s of life this takes 384 samples, 0 to 383. The end
        // itself is left out, because the square may already be hidden there.
        for (int i = 0; i < static_cast<int>((w + record->LifeBorderDuration) * 256); ++i) {
            const float t = static_cast<float>(i) / 256;
            const bool shown = pair->HolderTransform->GetGameObject()->ActiveInHierarchy();
            // The strike is sample 192, exactly 0.75, so comparing floats for equality is sound.
            // At that instant warning and strike meet and either collider state is allowed.
            if (t != w) {
                EXPECT_EQ(pair->CenterCollider->Enabled(), t > w) << t;
                EXPECT_EQ(pair->BorderCollider->Enabled(), t > w) << t;
            }
            // At the opening instant itself nothing is asked about visibility; from the first step
            // on the holder must be shown.
            if (t > 0) {
                EXPECT_TRUE(shown) << t;
            }
            Step(kHair);
        }
        DestroyImmediate(pair->GetGameObject());
    }
}

TEST_F(AreasTest, TheCircleOfThePartPopsFlashesAndShrinks) {
    auto record = Placed<NoteCircleData>(NoteID::Circle, 20);
    record->Rotation = 0;
    record->Scale = 2;
    Phases(*record, 1, 0.3f, 1, 0.5f);
    auto* circle = static_cast<NoteCircleGameplay*>(Make(*record));
    // The window opens at 20 - 1 - 0.3 = 18.7, warning and pop before the Timestamp, and closes at
    // 20 + 1 + 0.5 = 21.5, after life and hide.
    EXPECT_FLOAT_EQ(circle->StartTimestamp(), 18.7f);
    EXPECT_FLOAT_EQ(circle->NotExistTimestamp(), 21.5f);
    // The rest of the test is written in song time, while Goto counts from the opening.
    auto at = [&](float song) { circle->Goto(song - 18.7f); };
    auto scale = [&] { return circle->AttackTransform->LocalScale().x; };
    at(18.8f);
    EXPECT_TRUE(circle->WarningTransform->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(circle->AttackTransform->GetGameObject()->ActiveSelf());
    // The warning lasts from 18.7 to 19.7. A millisecond to either side of that edge picks the
    // phase without landing on the shared instant.
    at(19.7f - 0.001f);
    const engine::Color last = circle->WarningSprite->GetColor();
    EXPECT_NEAR(last.a, colors.ColorWarningNoTrans.a, 0.02f) << "five blinks end on the strong colour";
    at(19.7f + 0.001f);
    EXPECT_FALSE(circle->WarningTransform->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(circle->AttackTransform->GetGameObject()->ActiveSelf());
    EXPECT_NEAR(circle->AttackSprite->GetColor().g, 1, 0.05f) << "white at the strike";
    // Half-way through the 0.3 s pop, where a straight line would have reached half of the full
    // scale 2.
    at(19.85f);
    EXPECT_GT(scale(), 2 * 0.5f) << "out-back runs ahead of a straight line";
    EXPECT_NEAR(circle->AttackSprite->GetColor().r, colors.ColorAttack.r, 1e-4f) << "the flash is over";
    at(20.5f);
    EXPECT_NEAR(scale(), 2, 1e-4f);
    // The hide starts at 21, so this is 0.1 s into it.
    at(21.1f);
    EXPECT_GT(scale(), 2) << "in-back first swells a little";
    at(21.51f);
    EXPECT_FALSE(circle->AttackTransform->GetGameObject()->ActiveSelf());

    // The same record with growth switched on. The pop is then linear and the life goes on
    // enlarging the circle.
    record->ScaleUpInLife = true;
    auto* growing = static_cast<NoteCircleGameplay*>(Make(*record));
    growing->Goto(19.85f - 18.7f);
    EXPECT_NEAR(growing->AttackTransform->LocalScale().x, 1, 1e-3f) << "a straight pop";
    // The end of the life, one second after the full scale 2 was reached at 20: 2 * 4 / 3 is about
    // 2.667.
    growing->Goto(21 - 18.7f);
    EXPECT_NEAR(growing->AttackTransform->LocalScale().x, 2 * 4 / 3.0f, 1e-3f) << "a third more per second";
}

// With RandomPosition a hazard's sequence hands its point back through ReleasePointAction.
// Counting those calls shows whether a rebuild ran the old sequence to its end or dropped it.
TEST_F(AreasTest, OnlyTheRingCompletesItsPreviousSequenceWhenRebuilt) {
    int released = 0;
    ScreenHelper::ReleasePointAction.Add([&](engine::Vector3) { ++released; });
    auto ring = Placed<NoteCircleBorderData>(NoteID::CircleBorder, 2);
    auto circle = Placed<NoteCircleData>(NoteID::Circle, 2);
    for (NoteBaseData* r :
         {static_cast<NoteBaseData*>(ring.get()), static_cast<NoteBaseData*>(circle.get())}) {
        // Set before Make, so that the hazard is already prepared with a random point.
        r->RandomPosition = true;
        // Both records derive from the shared keys class. A reference cast throws if one does not,
        // so a wrong type cannot pass unnoticed.
        Phases(dynamic_cast<NoteCircleKeys&>(*r), 1, 0.5f, 1, 0.5f);
        NoteBaseGameplay* note = Make(*r);
        note->Goto(0.5f);
        // Cleared right before the rebuild, so releases during Make or the seek do not count.
        released = 0;
        note->Prepare();  // the rebuild after a revive
        EXPECT_EQ(released, r == ring.get() ? 1 : 0) << r->ClassName();
    }
}

TEST_F(AreasTest, TheBeamKeepsItsWidthAndItsColliderFollowsTheDrawnSize) {
    auto record = Placed<NoteLazerData>(NoteID::Lazer, 2);
    Phases(*record, 1, 0.5f, 1, 0.5f);
    record->SizeLazer = 0.5f;
    auto* beam = static_cast<NoteLazerGameplay*>(Make(*record));
    // The strike starts at 1 s, when the warning is over. The tiny offset lands in the pop and not
    // at the end of the blink.
    beam->Goto(1 + 1e-5f);
    EXPECT_NEAR(beam->CollisionRender->Size().x, 0.5f, 1e-4f);
    EXPECT_NEAR(beam->CollisionRender->Size().y, 0.1f, 0.01f);
    // The pop is finished. The height has grown from 0.1 to 2 while the width stayed at SizeLazer.
    beam->Goto(1.5f);
    EXPECT_NEAR(beam->CollisionRender->Size().x, 0.5f, 1e-4f);
    EXPECT_NEAR(beam->CollisionRender->Size().y, 2, 1e-4f);
    auto* follower = beam->CollisionTransform->GetGameObject()->GetComponent<DrawnSizeCollider>();
    // Called by hand, so the collider matches the size drawn at this seek before its paths are
    // read.
    follower->Follow();
    const auto* collider =
        beam->CollisionTransform->GetGameObject()->GetComponent<engine::PolygonCollider2D>();
    // The box starts inside out, so the first point sets both corners and each later one can only
    // widen it.
    Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (int i = 0; i < collider->PathCount(); ++i)
        for (Vector2 p : collider->GetPath(i)) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
    EXPECT_NEAR(hi.x - lo.x, 0.5f, 1e-3f);
    EXPECT_NEAR(hi.y - lo.y, 2, 1e-3f);
}

TEST_F(AreasTest, ABandSpansTheScreenFromItsEdgeAndTremblesAfterAOneWayOpening) {
    const Vector2 screen = ScreenHelper::Size();
    auto record = Placed<NoteLineSquareData>(NoteID::LineSquare, 2);
    Phases(*record, 0.5f, 0.5f, 1, 0.5f);
    record->Direction = Direction::Horizontal;
    record->Scale = 0.4f;
    record->ScaleType = ScaleType::Scale1Direction;
    auto* band = static_cast<NoteLineSquareGameplay*>(Make(*record));
    // A horizontal band takes its x from the left screen edge and ignores the record's PositionX
    // of 1.5; its y is still PositionY. The screen size counts from the centre to the edge, so the
    // full width is twice screen.x, and the thickness is 2 * 0.4 = 0.8.
    EXPECT_NEAR(band->Holder->LocalPosition().x, -screen.x, 1e-4f);
    EXPECT_NEAR(band->Holder->LocalPosition().y, -1, 1e-4f);
    EXPECT_NEAR(band->CacheSize.x, 2 * screen.x, 1e-4f);
    EXPECT_NEAR(band->CacheSize.y, 0.8f, 1e-4f);
    auto offset = [&] { return band->AttackHorizontalTransform->LocalPosition(); };
    // In seconds from the opening: strike at 0.5, fully open at 1, tremble until 1.1, life until
    // 2.1, hide until 2.6. This seek is half-way through the opening.
    band->Goto(0.5f + 0.25f);
    EXPECT_EQ(offset().y, 0) << "still opening";
    band->Goto(0.5f + 0.5f + 0.03f);
    EXPECT_NE(offset().y, 0) << "trembling across its length";
    EXPECT_EQ(offset().x, 0);
    // Just before the life ends at 2.1. If the tremble did not delay the life, the hide would have
    // been shrinking the band since 2.0 and the width below would fall short.
    band->Goto(0.5f + 0.5f + 0.1f + 1 - 0.01f);
    EXPECT_EQ(offset().y, 0) << "still on its edge";
    EXPECT_NEAR(band->AttackHorizontalSprite->Size().x, 2 * screen.x, 1e-3f)
        << "the life, shifted by the tremble";
    band->Goto(0.5f + 0.5f + 0.1f + 1 + 0.45f);
    EXPECT_LT(band->AttackHorizontalSprite->Size().x, 2 * screen.x) << "the hide";
}

TEST_F(AreasTest, TheDoubleSquareOfThePartSwellsOrShrinksBack) {
    // A reversed record runs the same swell from its end to its start, so each expected value
    // simply trades places with its partner.
    for (bool reverse : {false, true}) {
        auto record = Placed<NoteDoubleSquareData>(NoteID::DoubleSquare, 5);
        record->Rotation = 0;
        record->Reverse = reverse;
        record->WarningDuration = 1;
        record->LifeCenterDuration = 1;
        record->LifeBorderDuration = 2;
        auto* pair = static_cast<NoteDoubleSquareGameplay*>(Make(*record));
        const float swollenCenter = 5, swollenBorder = 5, swollenSize = 12.75f;
        // Just past the strike, so the pose is the start of the swell and not the end of the
        // warning.
        pair->Goto(1 + 0.0001f);
        EXPECT_NEAR(pair->HolderTransform->LocalRotation(), -20, 0.01f);
        EXPECT_NEAR(pair->CenterTransform->LocalScale().x, reverse ? swollenCenter : 1, 0.01f) << reverse;
        EXPECT_NEAR(pair->BorderTransform->LocalScale().x, reverse ? swollenBorder : 1, 0.01f) << reverse;
        EXPECT_NEAR(pair->BorderSprite->Size().x, reverse ? swollenSize : 1.75f, 0.01f) << reverse;
        // Just before the end at 1 + 2 = 3 s. The holder has turned 20 degrees a second clockwise
        // since the opening, -20 at 1 s and -60 here. The centre finished its 1 s life at 2 s and
        // has kept its final scale since.
        pair->Goto(3 - 0.0001f);
        EXPECT_NEAR(pair->HolderTransform->LocalRotation(), -60, 0.01f);
        EXPECT_NEAR(pair->CenterTransform->LocalScale().x, reverse ? 1 : swollenCenter, 0.01f) << reverse;
        EXPECT_NEAR(pair->BorderTransform->LocalScale().x, reverse ? 1 : swollenBorder, 0.01f) << reverse;
        EXPECT_NEAR(pair->BorderSprite->Size().x, reverse ? 1.75f : swollenSize, 0.01f) << reverse;
    }
}

}  // namespace

namespace {

// A phase of no length is instant: what it opens still shows, and harms, through the phases after.
TEST_F(AreasTest, APhaseOfNoLengthIsInstantAndTheStrikeStillShows) {
    auto circle = Placed<NoteCircleData>(NoteID::Circle, 1);
    // With no show time the strike begins at the Timestamp itself, 0.05 s after the opening.
    Phases(*circle, 0.05f, 0, 0.5f, 0.25f);  // a warning shorter than half a blink step
    auto band = Placed<NoteLineSquareData>(NoteID::LineSquare, 1);
    Phases(*band, 0.5f, 0, 0.5f, 0);
    auto pair = Placed<NoteDoubleSquareData>(NoteID::DoubleSquare, 1);
    pair->LifeCenterDuration = pair->LifeBorderDuration = 0.5f;
    // The three records have different types, so the list names the base pointer type they convert
    // to.
    for (NoteBaseData* r : std::initializer_list<NoteBaseData*>{circle.get(), band.get(), pair.get()}) {
        NoteBaseGameplay* note = Make(*r);
        // Warning plus show, counted from the opening: 0.05 for the circle and 0.5 for the band.
        const float strike = r->Timestamp - note->StartTimestamp();
        // Without a warning there is no moment before the strike to look at.
        if (strike > 0) {
            note->Goto(strike / 2);
            const auto warning = View(note);
            EXPECT_TRUE(std::any_of(warning.begin(), warning.end(), [](const auto& p) { return p.shown; }))
                << r->ClassName() << " warns";
        }
        // A quarter second in, inside the 0.5 s life of all three.
        note->Goto(strike + 0.25f);
        const auto view = View(note);
        EXPECT_TRUE(std::any_of(view.begin(), view.end(), [](const auto& p) { return p.harmful; }))
            << r->ClassName() << " strikes";
        // The circle lasts longest, 0.5 s of life and 0.25 s of hide, so at 0.8 s after the strike
        // nothing may be left.
        note->Goto(strike + 0.8f);
        const auto after = View(note);
        EXPECT_TRUE(std::none_of(after.begin(), after.end(), [](const auto& p) { return p.shown; }))
            << r->ClassName() << " is gone";
    }
}

}  // namespace

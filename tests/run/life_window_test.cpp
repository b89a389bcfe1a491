// The life windows of all 24 kinds: every record carries distinct durations, so a row that reads
// the wrong key or forgets one is off.
#include "game/run/life_window.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "game/charts/note_id_templates.h"

namespace {

using namespace ZorvatGameplay;

// One expected answer: the kind to build and the start and end that its window must have once Fill
// has set the record, all in seconds on the song's clock.
struct Row {
    NoteID id;
    float start, notExist;
};

// LifeWindowOf is overloaded on the concrete record type, while the test holds only a
// NoteBaseData, so the type is recovered by trying each cast in turn. The first cast that succeeds
// decides the overload, so a class derived from another listed here would have to stand above its
// base. A new kind needs a line of its own.
LifeWindow WindowOf(const NoteBaseData& r) {
    if (auto* d = dynamic_cast<const NoteArrowData*>(&r)) return LifeWindowOf(*d);
    if (auto* d = dynamic_cast<const NoteDotData*>(&r)) return LifeWindowOf(*d);
    if (auto* d = dynamic_cast<const NoteSquareData*>(&r)) return LifeWindowOf(*d);
    if (auto* d = dynamic_cast<const NoteSquidData*>(&r)) return LifeWindowOf(*d);
    if (auto* d = dynamic_cast<const NoteTriangleData*>(&r)) return LifeWindowOf(*d);
    if (auto* d = dynamic_cast<const NoteImageData*>(&r)) return LifeWindowOf(*d);
    if (auto* d = dynamic_cast<const NoteArrowLineData*>(&r)) return LifeWindowOf(*d);
    if (auto* d = dynamic_cast<const NoteDotLineData*>(&r)) return LifeWindowOf(*d);
    if (auto* d = dynamic_cast<const NoteSquareLineData*>(&r)) return LifeWindowOf(*d);
    if (auto* d = dynamic_cast<const NoteTriangleLineData*>(&r)) return LifeWindowOf(*d);
    if (auto* d = dynamic_cast<const NoteWaveLineData*>(&r)) return LifeWindowOf(*d);
    if (auto* d = dynamic_cast<const NoteCircleData*>(&r)) return LifeWindowOf(*d);
    if (auto* d = dynamic_cast<const NoteCircleBorderData*>(&r)) return LifeWindowOf(*d);
    if (auto* d = dynamic_cast<const NoteLazerData*>(&r)) return LifeWindowOf(*d);
    if (auto* d = dynamic_cast<const NoteLineRoundedData*>(&r)) return LifeWindowOf(*d);
    if (auto* d = dynamic_cast<const NoteLineSquareData*>(&r)) return LifeWindowOf(*d);
    if (auto* d = dynamic_cast<const NoteDoubleSquareData*>(&r)) return LifeWindowOf(*d);
    if (auto* d = dynamic_cast<const NoteExplosionData*>(&r)) return LifeWindowOf(*d);
    if (auto* d = dynamic_cast<const NoteCircleBulletData*>(&r)) return LifeWindowOf(*d);
    if (auto* d = dynamic_cast<const NoteRainSquareData*>(&r)) return LifeWindowOf(*d);
    if (auto* d = dynamic_cast<const NoteSquareFallData*>(&r)) return LifeWindowOf(*d);
    if (auto* d = dynamic_cast<const NoteSaveData*>(&r)) return LifeWindowOf(*d);
    if (auto* d = dynamic_cast<const NoteShakeScreenData*>(&r)) return LifeWindowOf(*d);
    if (auto* d = dynamic_cast<const NoteVibrateData*>(&r)) return LifeWindowOf(*d);
    // This failure is not fatal, so the loop goes on to check the other kinds, and the empty
    // window returned here fails its own row as well.
    ADD_FAILURE() << "no row for " << r.ClassName();
    return {};
}

// Every key a window may read, each with its own value; the show and hide types are set so that
// their durations count.
void Fill(NoteBaseData& r) {
    // Starts are earlier than this and ends are later, so a duration added on the wrong side moves
    // the result visibly.
    r.Timestamp = 10;
    if (auto* k = dynamic_cast<NoteShowKeys*>(&r)) k->ShowType = AnimationType::Fade, k->ShowDuration = 0.5f;
    if (auto* k = dynamic_cast<NoteHideKeys*>(&r))
        k->HideType = AnimationType::Scale, k->HideDuration = 0.25f;
    if (auto* k = dynamic_cast<NoteMoveKeys*>(&r)) k->MoveDuration = 2;
    // The two counts differ from each other and from the other values. The line rows expect 0.0625
    // * 7 + 2 after the timestamp, so 3 + 4 is what multiplies the delay, and dropping either
    // count would show.
    if (auto* k = dynamic_cast<NoteTrainKeys*>(&r)) k->CountBack = 3, k->CountFront = 4;
    // With these values the window opens at 10 - 1 - 0.5 = 8.5 and closes at 10 + 4 + 0.25 =
    // 14.25.
    if (auto* k = dynamic_cast<NoteStrikeKeys*>(&r))
        k->WarningDuration = 1, k->ShowDuration = 0.5f, k->LifeDuration = 4, k->HideDuration = 0.25f;
    if (auto* k = dynamic_cast<NoteCircleKeys*>(&r))
        k->WarningDuration = 1, k->ShowDuration = 0.5f, k->LifeDuration = 4, k->HideDuration = 0.25f;
    // A generic lambda lets one body serve record types that each name IdleDuration themselves.
    // Four of the five casts below give null for a given record, which the test inside skips.
    auto idle = [](auto* d) {
        if (d) d->IdleDuration = 0.125f;
    };
    idle(dynamic_cast<NoteArrowData*>(&r));
    idle(dynamic_cast<NoteDotData*>(&r));
    idle(dynamic_cast<NoteSquareData*>(&r));
    idle(dynamic_cast<NoteSquidData*>(&r));
    idle(dynamic_cast<NoteTriangleData*>(&r));
    auto delay = [](auto* d) {
        if (d) d->MoveDelay = 0.0625f;
    };
    delay(dynamic_cast<NoteArrowLineData*>(&r));
    delay(dynamic_cast<NoteDotLineData*>(&r));
    delay(dynamic_cast<NoteSquareLineData*>(&r));
    delay(dynamic_cast<NoteTriangleLineData*>(&r));
    if (auto* d = dynamic_cast<NoteImageData*>(&r)) d->LifeDuration = 8;
    if (auto* d = dynamic_cast<NoteWaveLineData*>(&r)) d->LifeDuration = 8;
    // The two lives differ so that the expected end tells them apart: 10 + 6 = 16 comes from the
    // border, whereas the centre would give 13.
    if (auto* d = dynamic_cast<NoteDoubleSquareData*>(&r))
        d->WarningDuration = 1, d->LifeCenterDuration = 3, d->LifeBorderDuration = 6;
    // The bullet count must leave no trace here: the row is 10 - 1 - 0.5 = 8.5 to 10 + 2 = 12.
    if (auto* d = dynamic_cast<NoteExplosionData*>(&r))
        d->WarningDuration = 1, d->ShowDuration = 0.5f, d->MoveDuration = 2, d->BulletCount = 9;
    if (auto* d = dynamic_cast<NoteCircleBulletData*>(&r))
        d->RotateDuration = 1.5f, d->DelayMove = 0.125f, d->BulletCount = 8;
    // All three lifetimes are set at once, so the end shows which was read: 13 for the fixed one,
    // 11 for the lower bound, 15 for the upper.
    if (auto* d = dynamic_cast<NoteRainSquareData*>(&r))
        d->BulletLifeTime = 3, d->BulletLifeTimeFrom = 1, d->BulletLifeTimeTo = 5;
    if (auto* d = dynamic_cast<NoteSquareFallData*>(&r)) d->FallDuration = 0.75f, d->LifeEffect = 2;
    if (auto* d = dynamic_cast<NoteShakeScreenData*>(&r)) d->ShakeTime = 0.1f;
    if (auto* d = dynamic_cast<NoteVibrateData*>(&r)) d->VibrateTime = 0.3f;
}

TEST(LifeWindow, EveryKindAnswersItsRowOfTheTable) {
    // The first row spells out its sum and the next four give the result: 10 - 0.5 - 0.125 = 9.375
    // to open, 10 + 2 + 0.25 = 12.25 to close. The end of Save and the last 0.7 of SquareFall come
    // from no key that Fill sets.
    const Row rows[] = {
        {NoteID::Arrow, 10 - 0.5f - 0.125f, 12.25f},
        {NoteID::Dot, 9.375f, 12.25f},
        {NoteID::Square, 9.375f, 12.25f},
        {NoteID::Squid, 9.375f, 12.25f},
        {NoteID::Triangle, 9.375f, 12.25f},
        {NoteID::Image, 9.5f, 18.25f},
        {NoteID::ArrowLine, 10, 10 + 0.0625f * 7 + 2},
        {NoteID::DotLine, 10, 12.4375f},
        {NoteID::SquareLine, 10, 12.4375f},
        {NoteID::TriangleLine, 10, 12.4375f},
        {NoteID::WaveLine, 10, 18},
        {NoteID::Circle, 8.5f, 14.25f},
        {NoteID::CircleBorder, 8.5f, 14.25f},
        {NoteID::Lazer, 8.5f, 14.25f},
        {NoteID::LineRounded, 8.5f, 14.25f},
        {NoteID::LineSquare, 8.5f, 14.25f},
        {NoteID::DoubleSquare, 9, 16},
        {NoteID::Explosion, 8.5f, 12},
        {NoteID::CircleBullet, 8.5f, 10 + 0.125f * 8 + 2},
        {NoteID::RainSquare, 10, 13},
        {NoteID::SquareFall, 9.25f, 12.7f},
        {NoteID::Save, 10, 15},
        {NoteID::ShakeScreen, 10, 10.1f},
        {NoteID::Vibrate, 10, 10.3f},
    };
    for (const Row& row : rows) {
        std::unique_ptr<NoteBaseData> r = NoteIDTemplates::CreateNoteData(row.id);
        // A fatal check, since the next line dereferences the record.
        ASSERT_NE(r, nullptr);
        Fill(*r);
        const LifeWindow w = WindowOf(*r);
        // The comparison allows a few units in the last place, because values such as 10.1 have no
        // exact float form.
        EXPECT_FLOAT_EQ(w.start, row.start) << r->ClassName();
        EXPECT_FLOAT_EQ(w.notExist, row.notExist) << r->ClassName();
    }
}

TEST(LifeWindow, ShowAndHideCountOnlyWithATypeAndTheRainUsesItsUpperBoundWhenRandom) {
    NoteSquareData square;
    Fill(square);
    // The durations stay at 0.5 and 0.25 and only the types are cleared, so the window shrinks to
    // 10 - 0.125 = 9.875 and 10 + 2 = 12.
    square.ShowType = AnimationType::None;
    square.HideType = AnimationType::None;
    EXPECT_FLOAT_EQ(LifeWindowOf(square).start, 9.875f);
    EXPECT_FLOAT_EQ(LifeWindowOf(square).notExist, 12);
    NoteImageData image;
    Fill(image);
    image.HideType = AnimationType::None;
    EXPECT_FLOAT_EQ(LifeWindowOf(image).notExist, 18);
    NoteRainSquareData rain;
    Fill(rain);
    // Only the flag changes. The end moves from 10 + 3 to 10 + 5, the latest moment a randomly
    // timed bullet can last.
    rain.RandomBulletLifeTime = true;
    EXPECT_FLOAT_EQ(LifeWindowOf(rain).notExist, 15);
}

}  // namespace

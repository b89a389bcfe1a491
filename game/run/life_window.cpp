/*
 * Works out from a chart record's durations the song-time interval in which its hazard exists,
 * counted back and forward from Timestamp. The public overloads choose a formula by record class,
 * and most pass on to a few shared helpers. Nothing is stored, so the same record gives the same
 * window at each call.
 */
#include "game/run/life_window.h"

namespace ZorvatGameplay {

namespace {

// A duration left in a record whose ShowType is None is ignored, so that it cannot open the window
// early.
float Show(const NoteShowKeys& k) {
    return k.ShowType != AnimationType::None ? k.ShowDuration : 0;
}
float Hide(const NoteHideKeys& k) {
    return k.HideType != AnimationType::None ? k.HideDuration : 0;
}
// With Timestamp 10, show 0.5, idle 1, move 2 and HideType None, the window runs from 8.5 to 12.
template <class D>
LifeWindow Shape(const D& d) {
    return {d.Timestamp - Show(d) - d.IdleDuration, d.Timestamp + d.MoveDuration + Hide(d)};
}
// One MoveDelay is counted per part: Timestamp 10, delay 0.2, 3 back and 2 front, move 2 give a
// close at 10 + 1 + 2 = 13.
template <class D>
LifeWindow Train(const D& d) {
    return {d.Timestamp,
            d.Timestamp + d.MoveDelay * static_cast<float>(d.CountBack + d.CountFront) + d.MoveDuration};
}
// The show and hide durations count as they stand here, with no test of a type.
LifeWindow Strike(const NoteBaseData& d, const NoteStrikeKeys& k) {
    return {d.Timestamp - k.ShowDuration - k.WarningDuration, d.Timestamp + k.LifeDuration + k.HideDuration};
}
LifeWindow Circle(const NoteBaseData& d, const NoteCircleKeys& k) {
    return {d.Timestamp - k.ShowDuration - k.WarningDuration, d.Timestamp + k.LifeDuration + k.HideDuration};
}
LifeWindow From(float t0, float length) {
    return {t0, t0 + length};
}

}  // namespace

LifeWindow LifeWindowOf(const NoteArrowData& d) {
    return Shape(d);
}
LifeWindow LifeWindowOf(const NoteDotData& d) {
    return Shape(d);
}
LifeWindow LifeWindowOf(const NoteSquareData& d) {
    return Shape(d);
}
LifeWindow LifeWindowOf(const NoteSquidData& d) {
    return Shape(d);
}
LifeWindow LifeWindowOf(const NoteTriangleData& d) {
    return Shape(d);
}
LifeWindow LifeWindowOf(const NoteImageData& d) {
    return {d.Timestamp - Show(d), d.Timestamp + d.LifeDuration + Hide(d)};
}

LifeWindow LifeWindowOf(const NoteArrowLineData& d) {
    return Train(d);
}
LifeWindow LifeWindowOf(const NoteDotLineData& d) {
    return Train(d);
}
LifeWindow LifeWindowOf(const NoteSquareLineData& d) {
    return Train(d);
}
LifeWindow LifeWindowOf(const NoteTriangleLineData& d) {
    return Train(d);
}
LifeWindow LifeWindowOf(const NoteWaveLineData& d) {
    return From(d.Timestamp, d.LifeDuration);
}

// The record is passed twice: once for its Timestamp, once for its duration keys.
LifeWindow LifeWindowOf(const NoteCircleData& d) {
    return Circle(d, d);
}
LifeWindow LifeWindowOf(const NoteCircleBorderData& d) {
    return Circle(d, d);
}
LifeWindow LifeWindowOf(const NoteLazerData& d) {
    return Strike(d, d);
}
LifeWindow LifeWindowOf(const NoteLineRoundedData& d) {
    return Strike(d, d);
}
LifeWindow LifeWindowOf(const NoteLineSquareData& d) {
    return Strike(d, d);
}
LifeWindow LifeWindowOf(const NoteDoubleSquareData& d) {
    return {d.Timestamp - d.WarningDuration, d.Timestamp + d.LifeBorderDuration};
}

LifeWindow LifeWindowOf(const NoteExplosionData& d) {
    return {d.Timestamp - d.ShowDuration - d.WarningDuration, d.Timestamp + d.MoveDuration};
}
LifeWindow LifeWindowOf(const NoteCircleBulletData& d) {
    return {d.Timestamp - d.RotateDuration,
            d.Timestamp + d.DelayMove * static_cast<float>(d.BulletCount) + d.MoveDuration};
}
// With random bullet lives the upper bound sets the close, since the lives drawn are not known
// here.
LifeWindow LifeWindowOf(const NoteRainSquareData& d) {
    return From(d.Timestamp, d.RandomBulletLifeTime ? d.BulletLifeTimeTo : d.BulletLifeTime);
}
// Timestamp 10, fall 1 and effect life 0.5 give 9 to 11.2, the fixed 0.7 included.
LifeWindow LifeWindowOf(const NoteSquareFallData& d) {
    return {d.Timestamp - d.FallDuration, d.Timestamp + d.LifeEffect + 0.7f};
}

LifeWindow LifeWindowOf(const NoteSaveData& d) {
    return From(d.Timestamp, 5);
}
LifeWindow LifeWindowOf(const NoteShakeScreenData& d) {
    return From(d.Timestamp, d.ShakeTime);
}
LifeWindow LifeWindowOf(const NoteVibrateData& d) {
    return From(d.Timestamp, d.VibrateTime);
}

}  // namespace ZorvatGameplay

#pragma once

// The life windows of the 24 kinds, one row per record class. Each hazard class answers its own
// StartTimestamp() and NotExistTimestamp() with the row of its record:
//     float StartTimestamp() const override { return LifeWindowOf(Data()).start; }
// t0 is the record's Timestamp; a show or hide phase counts only when its type is not None.

#include "game/charts/note_area_data.h"
#include "game/charts/note_effect_data.h"
#include "game/charts/note_emitter_data.h"
#include "game/charts/note_line_data.h"
#include "game/charts/note_shape_data.h"

namespace ZorvatGameplay {

/// The song-time interval in which a hazard is on screen: from `start` (inclusive) to
/// `notExist` (exclusive).
struct LifeWindow {
    float start = 0;
    float notExist = 0;
};

// Shapes: from t0 - show - idle to t0 + move + hide; the picture: t0 - show to t0 + life + hide.
LifeWindow LifeWindowOf(const NoteArrowData& d);
LifeWindow LifeWindowOf(const NoteDotData& d);
LifeWindow LifeWindowOf(const NoteSquareData& d);
LifeWindow LifeWindowOf(const NoteSquidData& d);
LifeWindow LifeWindowOf(const NoteTriangleData& d);
LifeWindow LifeWindowOf(const NoteImageData& d);
// Trains: t0 to t0 + MoveDelay x (CountBack + CountFront) + MoveDuration; the wave: t0 + life.
LifeWindow LifeWindowOf(const NoteArrowLineData& d);
LifeWindow LifeWindowOf(const NoteDotLineData& d);
LifeWindow LifeWindowOf(const NoteSquareLineData& d);
LifeWindow LifeWindowOf(const NoteTriangleLineData& d);
LifeWindow LifeWindowOf(const NoteWaveLineData& d);
// Areas: t0 - show - warning to t0 + life + hide; the double square: t0 - warning to t0 + border life.
LifeWindow LifeWindowOf(const NoteCircleData& d);
LifeWindow LifeWindowOf(const NoteCircleBorderData& d);
LifeWindow LifeWindowOf(const NoteLazerData& d);
LifeWindow LifeWindowOf(const NoteLineRoundedData& d);
LifeWindow LifeWindowOf(const NoteLineSquareData& d);
LifeWindow LifeWindowOf(const NoteDoubleSquareData& d);
// Emitters.
LifeWindow LifeWindowOf(const NoteExplosionData& d);
LifeWindow LifeWindowOf(const NoteCircleBulletData& d);
LifeWindow LifeWindowOf(const NoteRainSquareData& d);
LifeWindow LifeWindowOf(const NoteSquareFallData& d);
// Effects: t0 to t0 + 5, + ShakeTime, + VibrateTime.
LifeWindow LifeWindowOf(const NoteSaveData& d);
LifeWindow LifeWindowOf(const NoteShakeScreenData& d);
LifeWindow LifeWindowOf(const NoteVibrateData& d);

}  // namespace ZorvatGameplay

#pragma once

#include <cstdint>

#include "game/charts/easing_curve.h"
#include "game/charts/note_enums.h"
#include "game/charts/note_field_visitor.h"

namespace ZorvatGameplay {

// Blocks of chart keys that several record classes share, each with the same names, types and
// order wherever it appears. A record class inherits the blocks it reads and visits them in its
// own field order.

/// How a shape shows itself.
struct NoteShowKeys {
    AnimationType ShowType = AnimationType::None;  ///< how the shape shows itself
    float ShowDuration = 0;                        ///< length of the show animation
    bool ShowRandom = false;                       ///< random start instead of the given one
    EasingCurve ShowEase = EasingCurve::Unset;     ///< easing curve of the show animation
    float ShowScale = 0;                           ///< start scale for Scale
    Side ShowSide = Side::Left;                    ///< edge to slide in from for Side
    float ShowMoveX = 0;                           ///< start point x for Move
    float ShowMoveY = 0;                           ///< start point y for Move
    float ShowFade = 0;                            ///< start opacity, 0 to 1, for Fade

    void VisitShowKeys(NoteFieldVisitor& v);
};

/// How a shape disappears after its move or life.
struct NoteHideKeys {
    AnimationType HideType = AnimationType::None;  ///< how the shape disappears
    float HideDuration = 0;                        ///< length of the hide animation
    bool HideRandom = false;                       ///< random end instead of the given one
    EasingCurve HideEase = EasingCurve::Unset;     ///< easing curve of the hide animation
    float HideScale = 0;                           ///< end scale for Scale
    Side HideSide = Side::Left;                    ///< edge to fly to for Side
    float HideMoveX = 0;                           ///< end point x for Move
    float HideMoveY = 0;                           ///< end point y for Move
    float HideFade = 0;                            ///< end opacity, 0 to 1, for Fade

    void VisitHideKeys(NoteFieldVisitor& v);
};

/// The spin of a shape while it travels.
struct NoteSpinKeys {
    bool MoveRotate = false;  ///< the shape spins while it moves
    float RotateSpeed = 0;    ///< spin speed

    void VisitSpinKeys(NoteFieldVisitor& v);
};

/// A straight move along the heading, with an optional wave along the world axes.
struct NoteMoveKeys {
    float MoveDuration = 0;                                              ///< length of the move
    float MoveSpeed = 0;                                                 ///< speed along the heading
    ZorvatGameplay::MoveType MoveType = ZorvatGameplay::MoveType::None;  ///< wave added to the move
    float Amplitude = 0;                                                 ///< size of the wave
    float Frequency = 0;                                                 ///< frequency of the wave

    void VisitMoveKeys(NoteFieldVisitor& v);
};

/// The shapes of a train.
struct NoteTrainKeys {
    std::int32_t CountBack = 0;   ///< shapes in the back part of the train
    std::int32_t CountFront = 0;  ///< shapes in the front part of the train
    float Space = 0;              ///< kept; the gap between shapes comes from MoveDelay
    bool Fade = false;            ///< translucent attack colours for all but the leading back shape

    void VisitTrainKeys(NoteFieldVisitor& v);
};

/// The phases of a warning-then-strike area, in the order most areas read them.
struct NoteStrikeKeys {
    float WarningDuration = 0;  ///< length of the warning
    float ShowDuration = 0;     ///< length of the opening
    float LifeDuration = 0;     ///< how long the area stays
    float HideDuration = 0;     ///< length of the closing

    void VisitStrikeKeys(NoteFieldVisitor& v);
};

}  // namespace ZorvatGameplay

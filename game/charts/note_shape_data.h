#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/charts/easing_curve.h"
#include "game/charts/note_base_data.h"

namespace ZorvatGameplay {

// Records of the single moving shapes and the picture.

/// An arrow that shows, waits, moves and hides. Kind Arrow.
class NoteArrowData final : public NoteBaseData {
public:
    AnimationType ShowType = ZorvatGameplay::AnimationType::None;  ///< how the shape shows itself
    float ShowDuration = 0;                                        ///< length of the show animation
    bool ShowRandom = false;                                       ///< random start instead of the given one
    EasingCurve ShowEase = ZorvatGameplay::EasingCurve::Unset;     ///< easing curve of the show animation
    float ShowScale = 0;                                           ///< start scale for Scale
    Side ShowSide = ZorvatGameplay::Side::Left;                    ///< edge to slide in from for Side
    float ShowMoveX = 0;                                           ///< start point x for Move
    float ShowMoveY = 0;                                           ///< start point y for Move
    float ShowFade = 0;                                            ///< start opacity, 0 to 1, for Fade
    float IdleDuration = 0;  ///< rest in place after showing, before the move at Timestamp
    float MoveDuration = 0;  ///< length of the move, from Timestamp
    float MoveSpeed = 0;     ///< speed along the heading
    ZorvatGameplay::MoveType MoveType = ZorvatGameplay::MoveType::None;  ///< wave added to the straight move
    float Amplitude = 0;                                                 ///< size of the wave
    float Frequency = 0;                                                 ///< frequency of the wave
    AnimationType HideType = ZorvatGameplay::AnimationType::None;        ///< how the shape disappears
    float HideDuration = 0;                                              ///< length of the hide animation
    bool HideRandom = false;                                    ///< random end instead of the given one
    EasingCurve HideEase = ZorvatGameplay::EasingCurve::Unset;  ///< easing curve of the hide animation
    float HideScale = 0;                                        ///< end scale for Scale
    Side HideSide = ZorvatGameplay::Side::Left;                 ///< edge to fly to for Side
    float HideMoveX = 0;                                        ///< end point x for Move
    float HideMoveY = 0;                                        ///< end point y for Move
    float HideFade = 0;                                         ///< end opacity, 0 to 1, for Fade

    const char* ClassName() const override { return "NoteArrowData"; }
    void VisitFields(NoteFieldVisitor& visitor) override;
};

/// A dot that shows, waits, moves and hides. Kind Dot.
class NoteDotData final : public NoteBaseData {
public:
    AnimationType ShowType = ZorvatGameplay::AnimationType::None;  ///< how the shape shows itself
    float ShowDuration = 0;                                        ///< length of the show animation
    bool ShowRandom = false;                                       ///< random start instead of the given one
    EasingCurve ShowEase = ZorvatGameplay::EasingCurve::Unset;     ///< easing curve of the show animation
    float ShowScale = 0;                                           ///< start scale for Scale
    Side ShowSide = ZorvatGameplay::Side::Left;                    ///< edge to slide in from for Side
    float ShowMoveX = 0;                                           ///< start point x for Move
    float ShowMoveY = 0;                                           ///< start point y for Move
    float ShowFade = 0;                                            ///< start opacity, 0 to 1, for Fade
    float IdleDuration = 0;  ///< rest in place after showing, before the move at Timestamp
    float MoveDuration = 0;  ///< length of the move, from Timestamp
    float MoveSpeed = 0;     ///< speed along the heading
    ZorvatGameplay::MoveType MoveType = ZorvatGameplay::MoveType::None;  ///< wave added to the straight move
    float Amplitude = 0;                                                 ///< size of the wave
    float Frequency = 0;                                                 ///< frequency of the wave
    AnimationType HideType = ZorvatGameplay::AnimationType::None;        ///< how the shape disappears
    float HideDuration = 0;                                              ///< length of the hide animation
    bool HideRandom = false;                                    ///< random end instead of the given one
    EasingCurve HideEase = ZorvatGameplay::EasingCurve::Unset;  ///< easing curve of the hide animation
    float HideScale = 0;                                        ///< end scale for Scale
    Side HideSide = ZorvatGameplay::Side::Left;                 ///< edge to fly to for Side
    float HideMoveX = 0;                                        ///< end point x for Move
    float HideMoveY = 0;                                        ///< end point y for Move
    float HideFade = 0;                                         ///< end opacity, 0 to 1, for Fade

    const char* ClassName() const override { return "NoteDotData"; }
    void VisitFields(NoteFieldVisitor& visitor) override;
};

/// A square that shows, waits, moves (spinning if asked) and hides. Kind Square.
class NoteSquareData final : public NoteBaseData {
public:
    AnimationType ShowType = ZorvatGameplay::AnimationType::None;  ///< how the shape shows itself
    float ShowDuration = 0;                                        ///< length of the show animation
    bool ShowRandom = false;                                       ///< random start instead of the given one
    EasingCurve ShowEase = ZorvatGameplay::EasingCurve::Unset;     ///< easing curve of the show animation
    float ShowScale = 0;                                           ///< start scale for Scale
    Side ShowSide = ZorvatGameplay::Side::Left;                    ///< edge to slide in from for Side
    float ShowMoveX = 0;                                           ///< start point x for Move
    float ShowMoveY = 0;                                           ///< start point y for Move
    float ShowFade = 0;                                            ///< start opacity, 0 to 1, for Fade
    float IdleDuration = 0;   ///< rest in place after showing, before the move at Timestamp
    bool MoveRotate = false;  ///< the shape spins while it moves
    float RotateSpeed = 0;    ///< spin speed
    float MoveDuration = 0;   ///< length of the move, from Timestamp
    float MoveSpeed = 0;      ///< speed along the heading
    ZorvatGameplay::MoveType MoveType = ZorvatGameplay::MoveType::None;  ///< wave added to the straight move
    float Amplitude = 0;                                                 ///< size of the wave
    float Frequency = 0;                                                 ///< frequency of the wave
    AnimationType HideType = ZorvatGameplay::AnimationType::None;        ///< how the shape disappears
    float HideDuration = 0;                                              ///< length of the hide animation
    bool HideRandom = false;                                    ///< random end instead of the given one
    EasingCurve HideEase = ZorvatGameplay::EasingCurve::Unset;  ///< easing curve of the hide animation
    float HideScale = 0;                                        ///< end scale for Scale
    Side HideSide = ZorvatGameplay::Side::Left;                 ///< edge to fly to for Side
    float HideMoveX = 0;                                        ///< end point x for Move
    float HideMoveY = 0;                                        ///< end point y for Move
    float HideFade = 0;                                         ///< end opacity, 0 to 1, for Fade

    const char* ClassName() const override { return "NoteSquareData"; }
    void VisitFields(NoteFieldVisitor& visitor) override;
};

/// A squid that shows, waits, moves (spinning if asked) and hides. Kind Squid.
class NoteSquidData final : public NoteBaseData {
public:
    AnimationType ShowType = ZorvatGameplay::AnimationType::None;  ///< how the shape shows itself
    float ShowDuration = 0;                                        ///< length of the show animation
    bool ShowRandom = false;                                       ///< random start instead of the given one
    EasingCurve ShowEase = ZorvatGameplay::EasingCurve::Unset;     ///< easing curve of the show animation
    float ShowScale = 0;                                           ///< start scale for Scale
    Side ShowSide = ZorvatGameplay::Side::Left;                    ///< edge to slide in from for Side
    float ShowMoveX = 0;                                           ///< start point x for Move
    float ShowMoveY = 0;                                           ///< start point y for Move
    float ShowFade = 0;                                            ///< start opacity, 0 to 1, for Fade
    float IdleDuration = 0;   ///< rest in place after showing, before the move at Timestamp
    bool MoveRotate = false;  ///< the shape spins while it moves
    float RotateSpeed = 0;    ///< spin speed
    float MoveDuration = 0;   ///< length of the move, from Timestamp
    float MoveSpeed = 0;      ///< speed along the heading
    ZorvatGameplay::MoveType MoveType = ZorvatGameplay::MoveType::None;  ///< wave added to the straight move
    float Amplitude = 0;                                                 ///< size of the wave
    float Frequency = 0;                                                 ///< frequency of the wave
    AnimationType HideType = ZorvatGameplay::AnimationType::None;        ///< how the shape disappears
    float HideDuration = 0;                                              ///< length of the hide animation
    bool HideRandom = false;                                    ///< random end instead of the given one
    EasingCurve HideEase = ZorvatGameplay::EasingCurve::Unset;  ///< easing curve of the hide animation
    float HideScale = 0;                                        ///< end scale for Scale
    Side HideSide = ZorvatGameplay::Side::Left;                 ///< edge to fly to for Side
    float HideMoveX = 0;                                        ///< end point x for Move
    float HideMoveY = 0;                                        ///< end point y for Move
    float HideFade = 0;                                         ///< end opacity, 0 to 1, for Fade

    const char* ClassName() const override { return "NoteSquidData"; }
    void VisitFields(NoteFieldVisitor& visitor) override;
};

/// A triangle that shows, waits, moves (spinning if asked) and hides. Kind Triangle.
class NoteTriangleData final : public NoteBaseData {
public:
    AnimationType ShowType = ZorvatGameplay::AnimationType::None;  ///< how the shape shows itself
    float ShowDuration = 0;                                        ///< length of the show animation
    bool ShowRandom = false;                                       ///< random start instead of the given one
    EasingCurve ShowEase = ZorvatGameplay::EasingCurve::Unset;     ///< easing curve of the show animation
    float ShowScale = 0;                                           ///< start scale for Scale
    Side ShowSide = ZorvatGameplay::Side::Left;                    ///< edge to slide in from for Side
    float ShowMoveX = 0;                                           ///< start point x for Move
    float ShowMoveY = 0;                                           ///< start point y for Move
    float ShowFade = 0;                                            ///< start opacity, 0 to 1, for Fade
    float IdleDuration = 0;   ///< rest in place after showing, before the move at Timestamp
    bool MoveRotate = false;  ///< the shape spins while it moves
    float RotateSpeed = 0;    ///< spin speed
    float MoveDuration = 0;   ///< length of the move, from Timestamp
    float MoveSpeed = 0;      ///< speed along the heading
    ZorvatGameplay::MoveType MoveType = ZorvatGameplay::MoveType::None;  ///< wave added to the straight move
    float Amplitude = 0;                                                 ///< size of the wave
    float Frequency = 0;                                                 ///< frequency of the wave
    AnimationType HideType = ZorvatGameplay::AnimationType::None;        ///< how the shape disappears
    float HideDuration = 0;                                              ///< length of the hide animation
    bool HideRandom = false;                                    ///< random end instead of the given one
    EasingCurve HideEase = ZorvatGameplay::EasingCurve::Unset;  ///< easing curve of the hide animation
    float HideScale = 0;                                        ///< end scale for Scale
    Side HideSide = ZorvatGameplay::Side::Left;                 ///< edge to fly to for Side
    float HideMoveX = 0;                                        ///< end point x for Move
    float HideMoveY = 0;                                        ///< end point y for Move
    float HideFade = 0;                                         ///< end opacity, 0 to 1, for Fade

    const char* ClassName() const override { return "NoteTriangleData"; }
    void VisitFields(NoteFieldVisitor& visitor) override;
};

/// A picture that shows, stays for its life and hides. Kind Image.
class NoteImageData final : public NoteBaseData {
public:
    AnimationType ShowType = ZorvatGameplay::AnimationType::None;  ///< how the shape shows itself
    float ShowDuration = 0;                                        ///< length of the show animation
    bool ShowRandom = false;                                       ///< random start instead of the given one
    EasingCurve ShowEase = ZorvatGameplay::EasingCurve::Unset;     ///< easing curve of the show animation
    float ShowScale = 0;                                           ///< start scale for Scale
    Side ShowSide = ZorvatGameplay::Side::Left;                    ///< edge to slide in from for Side
    float ShowMoveX = 0;                                           ///< start point x for Move
    float ShowMoveY = 0;                                           ///< start point y for Move
    float ShowFade = 0;                                            ///< start opacity, 0 to 1, for Fade
    std::optional<std::string> ImagePath;                          ///< resource path of the picture
    bool OverTrap = false;                                         ///< drawn in front of the hazards
    bool Collider = false;                                         ///< the outline hurts the player
    float LifeDuration = 0;  ///< how long the picture stays after Timestamp
    AnimationType HideType = ZorvatGameplay::AnimationType::None;  ///< how the shape disappears
    float HideDuration = 0;                                        ///< length of the hide animation
    bool HideRandom = false;                                       ///< random end instead of the given one
    EasingCurve HideEase = ZorvatGameplay::EasingCurve::Unset;     ///< easing curve of the hide animation
    float HideScale = 0;                                           ///< end scale for Scale
    Side HideSide = ZorvatGameplay::Side::Left;                    ///< edge to fly to for Side
    float HideMoveX = 0;                                           ///< end point x for Move
    float HideMoveY = 0;                                           ///< end point y for Move
    float HideFade = 0;                                            ///< end opacity, 0 to 1, for Fade

    const char* ClassName() const override { return "NoteImageData"; }
    void VisitFields(NoteFieldVisitor& visitor) override;
};

}  // namespace ZorvatGameplay

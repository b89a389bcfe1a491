#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/charts/easing_curve.h"
#include "game/charts/note_base_data.h"

namespace ZorvatGameplay {

// Records of the trains of shapes and the wave line.

/// A train of arrows. Kind ArrowLine.
class NoteArrowLineData final : public NoteBaseData {
public:
    std::int32_t CountBack = 0;   ///< shapes in the back part of the train
    std::int32_t CountFront = 0;  ///< shapes in the front part of the train
    float Space = 0;              ///< kept; the gap between shapes comes from MoveDelay
    bool Fade = false;            ///< translucent attack colours for all but the leading back shape
    float MoveDelay = 0;          ///< gap in time between one shape and the next
    float MoveDuration = 0;       ///< travel time of each shape
    float MoveSpeed = 0;          ///< speed along the train's heading
    ZorvatGameplay::MoveType MoveType = ZorvatGameplay::MoveType::None;  ///< wave added to the straight path
    float Amplitude = 0;                                                 ///< size of the wave
    float Frequency = 0;                                                 ///< frequency of the wave

    const char* ClassName() const override { return "NoteArrowLineData"; }
    void VisitFields(NoteFieldVisitor& visitor) override;
};

/// A train of dots. Kind DotLine.
class NoteDotLineData final : public NoteBaseData {
public:
    std::int32_t CountBack = 0;   ///< shapes in the back part of the train
    std::int32_t CountFront = 0;  ///< shapes in the front part of the train
    float Space = 0;              ///< kept; the gap between shapes comes from MoveDelay
    bool Fade = false;            ///< translucent attack colours for all but the leading back shape
    float MoveDelay = 0;          ///< gap in time between one shape and the next
    float MoveDuration = 0;       ///< travel time of each shape
    float MoveSpeed = 0;          ///< speed along the train's heading
    ZorvatGameplay::MoveType MoveType = ZorvatGameplay::MoveType::None;  ///< wave added to the straight path
    float Amplitude = 0;                                                 ///< size of the wave
    float Frequency = 0;                                                 ///< frequency of the wave

    const char* ClassName() const override { return "NoteDotLineData"; }
    void VisitFields(NoteFieldVisitor& visitor) override;
};

/// A train of squares that may spin. Kind SquareLine.
class NoteSquareLineData final : public NoteBaseData {
public:
    std::int32_t CountBack = 0;   ///< shapes in the back part of the train
    std::int32_t CountFront = 0;  ///< shapes in the front part of the train
    float Space = 0;              ///< kept; the gap between shapes comes from MoveDelay
    bool Fade = false;            ///< translucent attack colours for all but the leading back shape
    bool MoveRotate = false;      ///< the shapes spin as they travel
    float RotateSpeed = 0;        ///< spin speed
    float MoveDelay = 0;          ///< gap in time between one shape and the next
    float MoveDuration = 0;       ///< travel time of each shape
    float MoveSpeed = 0;          ///< speed along the train's heading
    ZorvatGameplay::MoveType MoveType = ZorvatGameplay::MoveType::None;  ///< wave added to the straight path
    float Amplitude = 0;                                                 ///< size of the wave
    float Frequency = 0;                                                 ///< frequency of the wave

    const char* ClassName() const override { return "NoteSquareLineData"; }
    void VisitFields(NoteFieldVisitor& visitor) override;
};

/// A train of triangles that may spin. Kind TriangleLine.
class NoteTriangleLineData final : public NoteBaseData {
public:
    std::int32_t CountBack = 0;   ///< shapes in the back part of the train
    std::int32_t CountFront = 0;  ///< shapes in the front part of the train
    float Space = 0;              ///< kept; the gap between shapes comes from MoveDelay
    bool Fade = false;            ///< translucent attack colours for all but the leading back shape
    bool MoveRotate = false;      ///< the shapes spin as they travel
    float RotateSpeed = 0;        ///< spin speed
    float MoveDelay = 0;          ///< gap in time between one shape and the next
    float MoveDuration = 0;       ///< travel time of each shape
    float MoveSpeed = 0;          ///< speed along the train's heading
    ZorvatGameplay::MoveType MoveType = ZorvatGameplay::MoveType::None;  ///< wave added to the straight path
    float Amplitude = 0;                                                 ///< size of the wave
    float Frequency = 0;                                                 ///< frequency of the wave

    const char* ClassName() const override { return "NoteTriangleLineData"; }
    void VisitFields(NoteFieldVisitor& visitor) override;
};

/// A row of rippling columns. Kind WaveLine.
class NoteWaveLineData final : public NoteBaseData {
public:
    float LifeDuration = 0;  ///< how long the columns ripple, from Timestamp
    float HeightScreen = 0;  ///< rest height as a fraction of the screen height

    const char* ClassName() const override { return "NoteWaveLineData"; }
    void VisitFields(NoteFieldVisitor& visitor) override;
};

}  // namespace ZorvatGameplay

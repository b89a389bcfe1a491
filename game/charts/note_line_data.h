#pragma once

#include "game/charts/note_base_data.h"
#include "game/charts/note_key_blocks.h"

namespace ZorvatGameplay {

// Records of the trains of shapes and the wave line.

/// A train of arrows. Kind ArrowLine.
class NoteArrowLineData final : public NoteBaseData, public NoteTrainKeys, public NoteMoveKeys {
public:
    float MoveDelay = 0;  ///< gap in time between one shape and the next on the same path

    const char* ClassName() const override { return "NoteArrowLineData"; }
    void VisitFields(NoteFieldVisitor& visitor) override;
};

/// A train of dots. Kind DotLine.
class NoteDotLineData final : public NoteBaseData, public NoteTrainKeys, public NoteMoveKeys {
public:
    float MoveDelay = 0;  ///< gap in time between one shape and the next on the same path

    const char* ClassName() const override { return "NoteDotLineData"; }
    void VisitFields(NoteFieldVisitor& visitor) override;
};

/// A train of squares that may spin. Kind SquareLine.
class NoteSquareLineData final : public NoteBaseData,
                                 public NoteTrainKeys,
                                 public NoteSpinKeys,
                                 public NoteMoveKeys {
public:
    float MoveDelay = 0;  ///< gap in time between one shape and the next on the same path

    const char* ClassName() const override { return "NoteSquareLineData"; }
    void VisitFields(NoteFieldVisitor& visitor) override;
};

/// A train of triangles that may spin. Kind TriangleLine.
class NoteTriangleLineData final : public NoteBaseData,
                                   public NoteTrainKeys,
                                   public NoteSpinKeys,
                                   public NoteMoveKeys {
public:
    float MoveDelay = 0;  ///< gap in time between one shape and the next on the same path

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

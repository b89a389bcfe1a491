#pragma once

#include "game/charts/note_base_data.h"
#include "game/charts/note_key_blocks.h"

namespace ZorvatGameplay {

// Records of the warning-then-strike areas; Timestamp is where the strike has opened.

/// The keys of a circle or a ring, which keeps growing during its life when asked.
struct NoteCircleKeys {
    float WarningDuration = 0;   ///< length of the warning
    float ShowDuration = 0;      ///< length of the opening (grows from nothing)
    float LifeDuration = 0;      ///< how long the circle stays
    bool ScaleUpInLife = false;  ///< keeps growing during its life
    float HideDuration = 0;      ///< length of the closing

    void VisitCircleKeys(NoteFieldVisitor& v);
};

/// A circle that warns, grows, stays and closes. Kind Circle.
class NoteCircleData final : public NoteBaseData, public NoteCircleKeys {
public:
    const char* ClassName() const override { return "NoteCircleData"; }
    void VisitFields(NoteFieldVisitor& visitor) override;
};

/// A ring that warns, grows, stays and closes. Kind CircleBorder.
class NoteCircleBorderData final : public NoteBaseData, public NoteCircleKeys {
public:
    const char* ClassName() const override { return "NoteCircleBorderData"; }
    void VisitFields(NoteFieldVisitor& visitor) override;
};

/// A beam that warns, opens, stays and closes. Kind Lazer.
class NoteLazerData final : public NoteBaseData, public NoteStrikeKeys {
public:
    float SizeLazer = 0;  ///< width of the beam before the hazard's scale

    const char* ClassName() const override { return "NoteLazerData"; }
    void VisitFields(NoteFieldVisitor& visitor) override;
};

/// A capsule bar that warns, opens, stays and closes. Kind LineRounded.
class NoteLineRoundedData final : public NoteBaseData, public NoteStrikeKeys {
public:
    float HeightScale = 0;  ///< drawn height of the bar

    const char* ClassName() const override { return "NoteLineRoundedData"; }
    void VisitFields(NoteFieldVisitor& visitor) override;
};

/// A screen-wide band that warns, opens, stays and closes. Kind LineSquare.
class NoteLineSquareData final : public NoteBaseData, public NoteStrikeKeys {
public:
    ZorvatGameplay::Direction Direction =
        ZorvatGameplay::Direction::Vertical;  ///< a band across the height (Vertical) or the width
    ZorvatGameplay::ScaleType ScaleType = ZorvatGameplay::ScaleType::ScaleUp;  ///< how the band opens

    const char* ClassName() const override { return "NoteLineSquareData"; }
    void VisitFields(NoteFieldVisitor& visitor) override;
};

/// An inner and an outer square that warn and strike. Kind DoubleSquare.
class NoteDoubleSquareData final : public NoteBaseData {
public:
    bool Reverse = false;       ///< the squares close in instead of spreading out
    bool ShowFromSide = false;  ///< fly in from a screen edge during the warning
    bool RandomSide = false;    ///< edge picked away from the hazard's quadrant
    ZorvatGameplay::Side Side = ZorvatGameplay::Side::Left;  ///< the edge when not random
    float WarningDuration = 0;                               ///< length of the warning, before Timestamp
    float LifeCenterDuration = 0;                            ///< how long the inner square strikes
    float LifeBorderDuration = 0;                            ///< how long the outer square strikes

    const char* ClassName() const override { return "NoteDoubleSquareData"; }
    void VisitFields(NoteFieldVisitor& visitor) override;
};

}  // namespace ZorvatGameplay

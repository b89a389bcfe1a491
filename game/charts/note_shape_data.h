#pragma once

#include <optional>
#include <string>

#include "game/charts/note_base_data.h"
#include "game/charts/note_key_blocks.h"

namespace ZorvatGameplay {

// Records of the single moving shapes and the picture: show keys, then their own, then hide keys.

/// An arrow that shows, waits, moves and hides. Kind Arrow.
class NoteArrowData final : public NoteBaseData,
                            public NoteShowKeys,
                            public NoteMoveKeys,
                            public NoteHideKeys {
public:
    float IdleDuration = 0;  ///< rest in place after showing, before the move at Timestamp

    const char* ClassName() const override { return "NoteArrowData"; }
    void VisitFields(NoteFieldVisitor& visitor) override;
};

/// A dot that shows, waits, moves and hides. Kind Dot.
class NoteDotData final : public NoteBaseData, public NoteShowKeys, public NoteMoveKeys, public NoteHideKeys {
public:
    float IdleDuration = 0;  ///< rest in place after showing, before the move at Timestamp

    const char* ClassName() const override { return "NoteDotData"; }
    void VisitFields(NoteFieldVisitor& visitor) override;
};

/// A square that shows, waits, moves (spinning if asked) and hides. Kind Square.
class NoteSquareData final : public NoteBaseData,
                             public NoteShowKeys,
                             public NoteSpinKeys,
                             public NoteMoveKeys,
                             public NoteHideKeys {
public:
    float IdleDuration = 0;  ///< rest in place after showing, before the move at Timestamp

    const char* ClassName() const override { return "NoteSquareData"; }
    void VisitFields(NoteFieldVisitor& visitor) override;
};

/// A squid that shows, waits, moves (spinning if asked) and hides. Kind Squid.
class NoteSquidData final : public NoteBaseData,
                            public NoteShowKeys,
                            public NoteSpinKeys,
                            public NoteMoveKeys,
                            public NoteHideKeys {
public:
    float IdleDuration = 0;  ///< rest in place after showing, before the move at Timestamp

    const char* ClassName() const override { return "NoteSquidData"; }
    void VisitFields(NoteFieldVisitor& visitor) override;
};

/// A triangle that shows, waits, moves (spinning if asked) and hides. Kind Triangle.
class NoteTriangleData final : public NoteBaseData,
                               public NoteShowKeys,
                               public NoteSpinKeys,
                               public NoteMoveKeys,
                               public NoteHideKeys {
public:
    float IdleDuration = 0;  ///< rest in place after showing, before the move at Timestamp

    const char* ClassName() const override { return "NoteTriangleData"; }
    void VisitFields(NoteFieldVisitor& visitor) override;
};

/// A picture that shows, stays for its life and hides. Kind Image.
class NoteImageData final : public NoteBaseData, public NoteShowKeys, public NoteHideKeys {
public:
    std::optional<std::string> ImagePath;  ///< resource path of the picture
    bool OverTrap = false;                 ///< drawn in front of the hazards
    bool Collider = false;                 ///< the outline hurts the player
    float LifeDuration = 0;                ///< how long the picture stays after Timestamp

    const char* ClassName() const override { return "NoteImageData"; }
    void VisitFields(NoteFieldVisitor& visitor) override;
};

}  // namespace ZorvatGameplay

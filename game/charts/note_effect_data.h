#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/charts/easing_curve.h"
#include "game/charts/note_base_data.h"

namespace ZorvatGameplay {

// Records of the effects: checkpoint, screen shake, vibration.

/// A checkpoint at Timestamp; common keys only. Kind Save.
class NoteSaveData final : public NoteBaseData {
public:
    /// A record at `timestamp` of its own kind, random position, rotation and scale.
    explicit NoteSaveData(float timestamp);

    const char* ClassName() const override { return "NoteSaveData"; }
};

/// A camera shake. Kind ShakeScreen.
class NoteShakeScreenData final : public NoteBaseData {
public:
    /// A record at `timestamp` of its own kind, random position, rotation and scale and ShakeTime 0.1.
    explicit NoteShakeScreenData(float timestamp);

    float ShakeTime = 0;  ///< length of the shake

    const char* ClassName() const override { return "NoteShakeScreenData"; }
    void VisitFields(NoteFieldVisitor& visitor) override;
};

/// A device vibration. Kind Vibrate.
class NoteVibrateData final : public NoteBaseData {
public:
    float VibrateTime = 0;  ///< length of the vibration

    const char* ClassName() const override { return "NoteVibrateData"; }
    void VisitFields(NoteFieldVisitor& visitor) override;
};

}  // namespace ZorvatGameplay

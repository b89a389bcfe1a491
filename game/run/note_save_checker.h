#pragma once

// Turns a checkpoint hazard into a reached checkpoint: the first touch of the avatar during one
// activation ends the hazard, plays "Check Point", returns it to its pool and tells the run the
// checkpoint's time ("CountCheckPointCheck", then "SetSaveTime").

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ZorvatGameplay {

class NoteSaveGameplay;

class NoteSaveChecker : public engine::Behaviour {
public:
    /// The checkpoint hazard whose line trigger this component's object carries.
    engine::Ref<NoteSaveGameplay> thisNote;
    /// The avatar has reached the checkpoint during this activation.
    bool firstActive = false;

    /// The sound played on reaching a checkpoint.
    static constexpr const char* kSound = "Check Point";

    void OnEnable() override { firstActive = false; }
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace ZorvatGameplay

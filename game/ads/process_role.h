#pragma once

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace ZorvatGameplay {

/// The rule of the process-wide bridges: the first object keeps the role in `holder` and
/// survives scene changes; a later one switches itself off and destroys its object.
template <class T>
void TakeProcessRole(T* self, engine::Ref<T>& holder) {
    if (T* live = holder.Get(); live && live != self) {
        self->SetEnabled(false);
        engine::Destroy(self->GetGameObject());
        return;
    }
    holder = self;
    engine::SceneManager::DontDestroyOnLoad(self->GetGameObject());
}

}  // namespace ZorvatGameplay

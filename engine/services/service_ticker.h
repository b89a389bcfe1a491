#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace engine {

/// Drives a platform stand-in from the frame loop: a hidden object that survives scene changes
/// and calls its tick with the real seconds of every frame.
class ServiceTicker : public Behaviour {
public:
    /// A ticker on a new object; its owner destroys the object before it goes away itself.
    static ServiceTicker* Create(const std::string& name, std::function<void(double)> tick) {
        GameObject* object = GameObject::Create(name);
        SceneManager::DontDestroyOnLoad(object);
        auto* ticker = object->AddComponent<ServiceTicker>();
        ticker->tick_ = std::move(tick);
        return ticker;
    }
    /// Stops the calls and removes the object at the end of the frame.
    void Stop() {
        tick_ = nullptr;
        Destroy(GetGameObject());
    }
    void Update() override {
        if (tick_) tick_(Time::unscaledDeltaTime());
    }

private:
    std::function<void(double)> tick_;
};

}  // namespace engine

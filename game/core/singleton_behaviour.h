#pragma once

#include <typeinfo>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/core/class_name.h"

namespace ZorvatGameplay {

/// A scene component of which one instance per class T is live at a time, reached through
/// T::Instance(). Placed in a scene, or made on first use.
template <class T>
class SingletonBehaviour : public engine::Behaviour {
public:
    /// The live instance: the recorded one, else an active T found in the loaded scenes, else a
    /// new one on its own object. Never none.
    static T* Instance() {
        if (T* live = _instance.Get()) return live;
        _instance = engine::SceneManager::FindObjectOfType<T>();
        if (!_instance) {
            engine::GameObject* object = engine::GameObject::Create("[Singleton - " + ClassNameOf<T>() + "]");
            T* made = object->AddComponent<T>();
            _instance = made;
            // Set after the creation step, which therefore leaves the object in its scene.
            made->SetDontDestroy(true);
        }
        return _instance.Get();
    }

    /// When set before the creation step, the object survives scene changes.
    bool DontDestroy() const { return dontDestroy_; }
    void SetDontDestroy(bool dontDestroy) { dontDestroy_ = dontDestroy; }

    /// Records the instance, or destroys the object of a second one.
    void Awake() override {
        if (T* live = _instance.Get(); live && live != this) {
            engine::Log::Warning("Another instance of " + ClassName(typeid(*this)) +
                                 " is already exist! Destroying self...");
            // The object goes at the end of the frame; until then the newcomer stays switched
            // off, so it never enables, starts or updates beside the live instance.
            SetEnabled(false);
            engine::Destroy(GetGameObject());
            return;
        }
        _instance = static_cast<T*>(this);
        LoadInAwake();
        if (dontDestroy_) engine::SceneManager::DontDestroyOnLoad(GetGameObject());
    }
    void Start() override { LoadInStart(); }

    /// Start-up work of the creation step.
    virtual void LoadInAwake() {}
    /// Start-up work before the first frame.
    virtual void LoadInStart() {}

private:
    bool dontDestroy_ = false;
    static inline engine::Ref<T> _instance;
};

}  // namespace ZorvatGameplay

#pragma once

#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
namespace detail {
struct Lifecycle;
}

/// A part of a game object. Lifecycle: Awake once when it first lives on an active object,
/// OnEnable/OnDisable as it becomes enabled-and-active or stops, OnDestroy once.
class Component : public Object {
public:
    Component() = default;
    /// Copies the component's own state; the copy belongs to no object yet.
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject* GetGameObject() const { return owner_; }
    Transform* GetTransform() const;
    /// The name of the object the component is on.
    const std::string& Name() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const { return live_; }
    bool IsAwake() const { return awoken_; }

    template <class T>
    T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Engine;
    friend struct detail::Lifecycle;
    using CloneFn = std::unique_ptr<Component> (*)(const Component&);

    GameObject* owner_ = nullptr;
    CloneFn clone_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // OnEnable called and OnDisable not yet
    bool destroyPending_ = false;
    bool destroyed_ = false;  // OnDestroy called
};

/// A component with per-frame work, routines and contact callbacks.
class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other) {}
    ~Behaviour() override;

    /// Called once before the first EarlyUpdate, Update, FixedUpdate or LateUpdate.
    virtual void Start() {}
    /// After the frame's platform events and before its physics steps: work that answers
    /// this frame's input in this frame's steps.
    virtual void EarlyUpdate() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}

    /// Contact callbacks, delivered after the physics step with the other collider.
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
    virtual void OnCollisionEnter2D(Collider2D* /*other*/) {}
    virtual void OnCollisionExit2D(Collider2D* /*other*/) {}

    bool HasStarted() const { return started_; }

    /// Starts a routine hosted by this behaviour; its first step runs inside this call. It ends
    /// when it returns, when stopped, or when this behaviour's object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

private:
    friend class Engine;
    friend struct detail::Lifecycle;
    bool started_ = false;
    int updateSlot_ = -1;  // index in the engine's dispatch list while live
};

}  // namespace engine

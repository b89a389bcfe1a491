#pragma once

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

/// A node of a scene: name, tag, active flag, parent, ordered children and components.
class GameObject final : public Object {
public:
    /// A new active object: under `parent` when given, otherwise a root of the scene that new
    /// objects go to (the scene being built, else the active scene).
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    /// The same, with a transform of class T (a kind of Transform, such as a UI rect).
    template <class T>
    static GameObject* Create(std::string name, Transform* parent = nullptr) {
        static_assert(std::is_base_of_v<Transform, T>);
        auto transform = std::make_unique<T>();
        transform->clone_ = [](const Component& c) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(c));
        };
        return CreateWith(std::move(name), parent, std::move(transform));
    }
    /// A new object outside every loaded scene: it never awakes and is never found; Instantiate
    /// copies it into the game. Content keeps its templates this way.
    static GameObject* CreateTemplate(std::string name);
    /// The same, with a transform of class T (a screen's template is a UI rect).
    template <class T>
    static GameObject* CreateTemplate(std::string name) {
        static_assert(std::is_base_of_v<Transform, T>);
        auto transform = std::make_unique<T>();
        transform->clone_ = [](const Component& c) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(c));
        };
        return CreateTemplateWith(std::move(name), std::move(transform));
    }

    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    /// Activating wakes and enables the components of the subtree in hierarchy order;
    /// deactivating disables them.
    void SetActive(bool active);

    /// While one lives, activation and enabling only flip the flags: no component wakes, is
    /// enabled or disabled, and no routine stops. For looking at a pose ahead of time (seeking an
    /// animation and back) that must leave every component as it was once the flags are restored.
    class QuietActivation {
    public:
        QuietActivation() { ++_depth; }
        ~QuietActivation() { --_depth; }
        QuietActivation(const QuietActivation&) = delete;
        QuietActivation& operator=(const QuietActivation&) = delete;
        static bool Active() { return _depth > 0; }

    private:
        static inline int _depth = 0;
    };

    Transform* GetTransform() const { return transform_; }
    GameObject* Parent() const { return parent_; }
    void SetParent(GameObject* parent, bool worldPositionStays = false);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    /// Makes room for `count` children, so that objects moved back under this one (a pool's
    /// copies) come without allocating.
    void ReserveChildren(int count) { children_.reserve(static_cast<std::size_t>(std::max(count, 0))); }
    GameObject* GetChild(int index) const { return children_[static_cast<std::size_t>(index)].get(); }
    /// The object's place among its siblings (in the UI, later ones draw on top).
    int SiblingIndex() const;
    /// Moves the object to `index` among its siblings (clamped to them); the others keep their order.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }
    /// The first child (not grandchild) with this name, or nullptr.
    GameObject* FindChild(std::string_view name) const;
    Scene* GetScene() const;

    /// Attaches a new component; on an active object it awakes at once.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        // A base class refuses, at compile time, concrete classes it cannot serve.
        if constexpr (requires { T::template CheckConcreteClass<T>(); }) T::template CheckConcreteClass<T>();
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        if constexpr (std::is_copy_constructible_v<T>) {
            component->clone_ = [](const Component& c) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(c));
            };
        }
        Attach(std::move(component));
        return raw;
    }
    /// The first component of class T (or derived), or nullptr.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    /// Every component of class T on this object, appended to `out`.
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    }
    /// The first T on this object or below it, depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && IsInLiveScene()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children_)
            if (T* t = child->template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    /// Every T on this object and below it, depth first.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && IsInLiveScene()) return;
        GetComponents(out);
        for (const auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
    }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    Component* GetComponentAt(int index) const { return components_[static_cast<std::size_t>(index)].get(); }

    /// Marks the object and its subtree for destruction at the end of the frame.
    bool IsDestroyPending() const { return destroyPending_; }

private:
    friend class Engine;
    friend class Component;
    friend class Transform;
    friend class SceneManager;
    friend struct detail::Lifecycle;
    friend GameObject* Instantiate(const GameObject&, Transform*);
    friend void Destroy(GameObject*);
    friend void DestroyImmediate(GameObject*);

    GameObject(std::string name, Scene* scene);
    static GameObject* CreateWith(std::string name, Transform* parent, std::unique_ptr<Transform> transform);
    static GameObject* CreateTemplateWith(std::string name, std::unique_ptr<Transform> transform);
    void Attach(std::unique_ptr<Component> component);
    bool IsInLiveScene() const;
    bool ComputeActiveInHierarchy() const;
    void RefreshActivation();
    void Activate();
    void MarkActive();
    void WakeTree();
    void Deactivate();
    std::unique_ptr<GameObject> DetachSelf();
    void AdoptChild(std::unique_ptr<GameObject> child);
    void SetSceneRecursive(Scene* scene);

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    Scene* scene_ = nullptr;  // the scene of the root
    GameObject* parent_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
};

template <class T>
T* Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}

/// Copies a subtree with all its components. Handles inside the copy point to the copies,
/// handles outside stay. The copy is named like the original plus "(Clone)" and goes under
/// `parent` (or becomes a root of the scene new objects go to).
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);

/// Copies the object that `component` is on and returns the copy's matching component.
template <class T>
T* Instantiate(const T& component, Transform* parent = nullptr) {
    const GameObject* source = component.GetGameObject();
    GameObject* copy = Instantiate(*source, parent);
    for (int i = 0; i < source->ComponentCount(); ++i)
        if (source->GetComponentAt(i) == &component) return static_cast<T*>(copy->GetComponentAt(i));
    return nullptr;
}

/// Destroys the object and its subtree at the end of the frame.
void Destroy(GameObject* object);
/// Destroys one component at the end of the frame (the transform cannot be destroyed).
void Destroy(Component* component);
/// Destroys at once, with OnDisable and OnDestroy; for engine internals and tests.
void DestroyImmediate(GameObject* object);

}  // namespace engine

/*
 * Builds, activates, moves, copies and destroys the nodes of a scene tree and runs their
 * components' lifecycle callbacks on the way. An object is owned by its parent's child list or, as
 * a root, by its scene's root list, so a move hands over a unique_ptr. New, copied and moved
 * objects are put in place first; RefreshActivation then compares the cached active state with the
 * new surroundings and wakes, enables or disables components. With an engine present, Destroy only
 * marks and queues, while DestroyImmediate runs the callbacks and frees the tree at once.
 */
#include "engine/core/game_object.h"

#include <algorithm>
#include <cassert>
#include <unordered_map>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object_registry.h"
#include "engine/core/scene.h"

namespace engine {

// The lifecycle steps shared by objects, components, Instantiate and Destroy.
struct detail::Lifecycle {
    static void EnableLive(Component* c, Engine* engine);
    static void DisableLive(Component* c, Engine* engine);
    static void WakeAndEnable(GameObject* owner, Component* c);
    static void CallOnDestroy(GameObject* object);
    static void DestroyComponentNow(Component* c);
    static void RequestDestroy(Component* c);
    static void Deactivate(GameObject* object) { object->Deactivate(); }
    static std::unique_ptr<GameObject> CopyTree(const GameObject& source,
                                                const std::unordered_map<std::uint64_t, ObjectId>& table);
};

using detail::Lifecycle;

// ---- Component ----

Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
Component::~Component() = default;

Transform* Component::GetTransform() const {
    return owner_ ? owner_->GetTransform() : nullptr;
}

const std::string& Component::Name() const {
    // The result is a reference, so the name of an unowned component has to outlive the call.
    static const std::string none;
    return owner_ ? owner_->Name() : none;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // On an inactive object only the flag changes; WakeAndEnable reads it when the object becomes
    // active.
    if (!owner_ || !owner_->ActiveInHierarchy() || destroyed_ || GameObject::QuietActivation::Active())
        return;
    if (enabled && !live_) {
        Lifecycle::EnableLive(this, Engine::Current());
    } else if (!enabled && live_) {
        Lifecycle::DisableLive(this, Engine::Current());
    }
}

Behaviour::~Behaviour() {
    // A slot of 0 or more means the engine's update list still points here; leaving it would
    // dangle.
    if (updateSlot_ >= 0 && Engine::Current()) Engine::Current()->UnregisterLive(this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    Engine* engine = Engine::Current();
    if (!engine) return {};
    // Only the object's activity counts, not enabled_: a disabled behaviour on an active object
    // can still start routines.
    if (!GetGameObject() || !GetGameObject()->ActiveInHierarchy()) {
        Log::Error("Routine couldn't be started because the game object '" + Name() + "' is inactive.");
        return {};
    }
    return engine->StartRoutine(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    if (Engine* engine = Engine::Current()) engine->StopRoutine(handle.id);
}

void Behaviour::StopAllRoutines() {
    if (Engine* engine = Engine::Current()) engine->StopRoutinesOf(this);
}

void Lifecycle::EnableLive(Component* c, Engine* engine) {
    // Set before OnEnable, so that a SetEnabled(false) made inside the callback finds the
    // component live and disables it properly.
    c->live_ = true;
    if (auto* b = dynamic_cast<Behaviour*>(c); b && engine) engine->RegisterLive(b);
    c->OnEnable();
}

void Lifecycle::DisableLive(Component* c, Engine* engine) {
    // Cleared before OnDisable, so that toggling or deactivating from inside the callback can't
    // disable the component a second time.
    c->live_ = false;
    if (auto* b = dynamic_cast<Behaviour*>(c); b && engine) engine->UnregisterLive(b);
    c->OnDisable();
}

void Lifecycle::WakeAndEnable(GameObject* owner, Component* c) {
    if (c->destroyed_) return;
    if (!c->awoken_) {
        // Marked before the call, so that a nested activation during Awake can't run it twice.
        c->awoken_ = true;
        c->Awake();
    }
    // Everything is checked again because Awake may have changed it. If Awake deactivates the
    // object, OnEnable waits for the next activation; if it switches enabled_ from false to true,
    // SetEnabled has already made the component live and OnEnable must not run again.
    if (c->enabled_ && !c->live_ && !c->destroyed_ && owner->ActiveInHierarchy())
        EnableLive(c, Engine::Current());
}

// Parents are told before their children. A component that never awoke gets no OnDestroy, and
// destroyed_ is set before the callback, so a second pass skips it and GetComponent no longer
// returns it.
void Lifecycle::CallOnDestroy(GameObject* object) {
    for (int i = 0; i < object->ComponentCount(); ++i) {
        Component* c = object->GetComponentAt(i);
        if (c->awoken_ && !c->destroyed_) {
            c->destroyed_ = true;
            c->OnDestroy();
        }
    }
    for (int i = 0; i < object->ChildCount(); ++i) CallOnDestroy(object->GetChild(i));
}

// ---- GameObject ----

GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {}

// Runs no lifecycle callbacks, so OnDestroy has to be sent beforehand. Members are freed in
// reverse order of declaration: the children go before this object's components.
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return CreateWith(std::move(name), parent, std::make_unique<Transform>());
}

GameObject* GameObject::CreateWith(std::string name, Transform* parent,
                                   std::unique_ptr<Transform> transform) {
    Engine* engine = Engine::Current();
    assert(engine && "an Engine must exist before objects are made");
    GameObject* parentObject = parent ? parent->GetGameObject() : nullptr;
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name), nullptr));
    // The object is still inactive here, so the transform is attached without waking;
    // RefreshActivation wakes it once parent and scene are set.
    object->Attach(std::move(transform));
    GameObject* raw = object.get();
    if (parentObject) {
        parentObject->AdoptChild(std::move(object));
    } else {
        Scene* scene = engine->CreationScene();
        raw->scene_ = scene;
        scene->roots_.push_back(std::move(object));
    }
    raw->RefreshActivation();
    return raw;
}

GameObject* GameObject::CreateTemplate(std::string name) {
    return CreateTemplateWith(std::move(name), std::make_unique<Transform>());
}

GameObject* GameObject::CreateTemplateWith(std::string name, std::unique_ptr<Transform> transform) {
    Engine* engine = Engine::Current();
    assert(engine && "an Engine must exist before objects are made");
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name), engine->templates_.get()));
    object->Attach(std::move(transform));
    GameObject* raw = object.get();
    engine->templates_->roots_.push_back(std::move(object));
    // No RefreshActivation here: the template stays inactive, and components attached to it later
    // don't wake either.
    return raw;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->owner_ = this;
    // Create<T> has already stored a copier for its own class. Overwriting that one would cut a
    // derived transform down to a plain Transform when copied.
    if (!c->clone_ && dynamic_cast<Transform*>(c)) {
        c->clone_ = [](const Component& t) -> std::unique_ptr<Component> {
            return std::make_unique<Transform>(static_cast<const Transform&>(t));
        };
    }
    // The cast is unchecked, so the first component attached must be the transform; both creation
    // paths see to that.
    if (!transform_) transform_ = static_cast<Transform*>(c);
    components_.push_back(std::move(component));
    // Comes last, so that Awake already finds its owner and can look the component up on the
    // object.
    if (activeInHierarchy_) Lifecycle::WakeAndEnable(this, c);
}

bool GameObject::IsInLiveScene() const {
    return scene_ && scene_->IsLive();
}

// Relies on the parent's cached state, so a parent must be up to date before its children. A root
// depends on its scene instead.
bool GameObject::ComputeActiveInHierarchy() const {
    if (!activeSelf_) return false;
    return parent_ ? parent_->activeInHierarchy_ : IsInLiveScene();
}

// Called after a change of activeSelf_, parent or scene. Nothing happens when the result is
// unchanged, for example when activeSelf_ is set under an inactive parent.
void GameObject::RefreshActivation() {
    const bool now = ComputeActiveInHierarchy();
    if (now == activeInHierarchy_) return;
    if (now) {
        Activate();
    } else {
        Deactivate();
    }
}

void GameObject::Activate() {
    MarkActive();
    if (!QuietActivation::Active()) WakeTree();
}

// The whole subtree reads as active before any of it wakes, so that Awake and OnEnable find
// every object of it, as they find every object of a freshly loaded scene.
void GameObject::MarkActive() {
    activeInHierarchy_ = true;
    for (auto& child : children_)
        if (child->activeSelf_ && !child->activeInHierarchy_) child->MarkActive();
}

void GameObject::WakeTree() {
    // Walks by index and tests the flag at each step, because Awake and OnEnable may add
    // components, which would invalidate iterators, or deactivate this object, which ends the
    // walk. A component added meanwhile has already been woken by Attach, so reaching it here does
    // nothing.
    for (std::size_t i = 0; i < components_.size() && activeInHierarchy_; ++i)
        Lifecycle::WakeAndEnable(this, components_[i].get());
    for (std::size_t i = 0; i < children_.size() && activeInHierarchy_; ++i)
        if (children_[i]->activeInHierarchy_) children_[i]->WakeTree();
}

void GameObject::Deactivate() {
    // Cleared before the callbacks, so that code in OnDisable sees the object as inactive and
    // can't start new routines on it.
    activeInHierarchy_ = false;
    Engine* engine = Engine::Current();
    for (std::size_t i = 0; i < components_.size() && !QuietActivation::Active(); ++i) {
        Component* c = components_[i].get();
        // Done even when the behaviour isn't live, since a disabled one may have routines running.
        if (auto* b = dynamic_cast<Behaviour*>(c); b && engine) engine->StopRoutinesOf(b);
        if (c->live_) Lifecycle::DisableLive(c, engine);
    }
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->activeInHierarchy_) children_[i]->Deactivate();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActivation();
}

Scene* GameObject::GetScene() const {
    return scene_;
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (const auto& child : children_)
        if (child->name_ == name) return child.get();
    return nullptr;
}

// Hands ownership to the caller; dropping the result deletes the subtree. parent_ and scene_ keep
// their old values, so a caller that keeps the object must update them.
std::unique_ptr<GameObject> GameObject::DetachSelf() {
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    const auto it =
        std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == this; });
    assert(it != siblings.end());
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    return self;
}

int GameObject::SiblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    const auto from = siblings.begin() + SiblingIndex();
    // The clamp lets SetAsLastSibling pass the largest int. With A B C D, moving A to 2 rotates
    // the first three into B C A D; moving D to 1 gives A D B C.
    const auto to = siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (to > from)
        std::rotate(from, from + 1, to + 1);
    else if (to < from)
        std::rotate(to, from, from + 1);
}

// Doesn't touch activation; callers run RefreshActivation once the child is in place.
void GameObject::AdoptChild(std::unique_ptr<GameObject> child) {
    child->parent_ = this;
    child->SetSceneRecursive(scene_);
    children_.push_back(std::move(child));
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) child->SetSceneRecursive(scene);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // Walks up from the new parent; meeting this object would mean a cycle, with the subtree
    // owning itself.
    for (const GameObject* p = parent; p; p = p->parent_) {
        if (p == this) {
            Log::Error("Can't parent '" + name_ + "' under its own descendant.");
            return;
        }
    }
    // The world pose must be read before the move, while the old parent still determines it.
    const Vector3 position = transform_->Position();
    const float rotation = transform_->Rotation();
    const Vector3 scale = transform_->LossyScale();
    Scene* scene = scene_;
    std::unique_ptr<GameObject> self = DetachSelf();
    if (parent) {
        parent->AdoptChild(std::move(self));
    } else {
        parent_ = nullptr;
        scene->roots_.push_back(std::move(self));
    }
    if (worldPositionStays) {
        transform_->SetPosition(position);
        transform_->SetRotation(rotation);
        const Vector3 parentScale = parent ? parent->transform_->LossyScale() : Vector3{1, 1, 1};
        // A world scale of 2 under a parent scale of 4 becomes a local 0.5. A zero parent scale
        // can't be divided out, so the world value is used as it is.
        auto divide = [](float a, float b) { return b == 0 ? a : a / b; };
        transform_->SetLocalScale(
            {divide(scale.x, parentScale.x), divide(scale.y, parentScale.y), divide(scale.z, parentScale.z)});
    }
    // Last, so that callbacks see the final parent and pose.
    RefreshActivation();
}

// ---- Transform hierarchy ----

Transform* Transform::Parent() const {
    GameObject* owner = GetGameObject();
    return owner && owner->Parent() ? owner->Parent()->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (GameObject* owner = GetGameObject())
        owner->SetParent(parent ? parent->GetGameObject() : nullptr, worldPositionStays);
}

int Transform::ChildCount() const {
    return GetGameObject() ? GetGameObject()->ChildCount() : 0;
}

// Needs an owned transform and an index from 0 to ChildCount() - 1; neither is checked.
Transform* Transform::GetChild(int index) const {
    return GetGameObject()->GetChild(index)->GetTransform();
}

// ---- Instantiate ----

namespace {

using RemapTable = std::unordered_map<std::uint64_t, ObjectId>;

// Covers the whole subtree before anything is copied, so that a handle to a part copied later can
// already be redirected. An object with two components and a child with one takes five entries.
void ReserveIds(const GameObject& original, RemapTable& table) {
    table[detail::RemapKey(original.Id())] = detail::ReserveId();
    for (int i = 0; i < original.ComponentCount(); ++i)
        table[detail::RemapKey(original.GetComponentAt(i)->Id())] = detail::ReserveId();
    for (int i = 0; i < original.ChildCount(); ++i) ReserveIds(*original.GetChild(i), table);
}

}  // namespace

std::unique_ptr<GameObject> Lifecycle::CopyTree(const GameObject& source, const RemapTable& table) {
    // Must directly precede the construction it is meant for, because the next object made takes
    // the id.
    detail::UseReservedIdForNextObject(table.at(detail::RemapKey(source.Id())));
    auto copy = std::unique_ptr<GameObject>(new GameObject(source.name_, nullptr));
    copy->tag_ = source.tag_;
    copy->activeSelf_ = source.activeSelf_;
    for (const auto& component : source.components_) {
        if (!component->clone_) {
            Log::Error("Instantiate: a component of '" + source.name_ + "' can't be copied.");
            continue;
        }
        detail::UseReservedIdForNextObject(table.at(detail::RemapKey(component->Id())));
        std::unique_ptr<Component> c = component->clone_(*component);
        // Set by hand because this path bypasses Attach; without the copier, the copy couldn't be
        // instantiated in turn.
        c->clone_ = component->clone_;
        c->owner_ = copy.get();
        if (component.get() == source.transform_) copy->transform_ = static_cast<Transform*>(c.get());
        copy->components_.push_back(std::move(c));
    }
    for (const auto& child : source.children_) {
        auto childCopy = CopyTree(*child, table);
        childCopy->parent_ = copy.get();
        copy->children_.push_back(std::move(childCopy));
    }
    return copy;
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
    Engine* engine = Engine::Current();
    assert(engine && "an Engine must exist before objects are made");
    RemapTable table;
    ReserveIds(original, table);

    detail::SetCloneRemap(&table);
    std::unique_ptr<GameObject> copy = Lifecycle::CopyTree(original, table);
    // Cleared before anything wakes: the table is local to this call, and handles copied in Awake
    // must not be redirected.
    detail::SetCloneRemap(nullptr);

    // Only the root of the copy is renamed; its children keep their names.
    copy->name_ += "(Clone)";
    GameObject* raw = copy.get();
    if (parent) {
        parent->GetGameObject()->AdoptChild(std::move(copy));
    } else {
        Scene* scene = engine->CreationScene();
        copy->SetSceneRecursive(scene);
        scene->roots_.push_back(std::move(copy));
    }
    raw->RefreshActivation();
    return raw;
}

// ---- Destroy ----

void Destroy(GameObject* object) {
    if (!object || object->destroyPending_) return;
    // Keeps a repeated Destroy from queuing the object twice.
    object->destroyPending_ = true;
    if (Engine* engine = Engine::Current()) {
        engine->destroyObjects_.push_back(object);
    } else {
        DestroyImmediate(object);
    }
}

void Destroy(Component* component) {
    Lifecycle::RequestDestroy(component);
}

void Lifecycle::RequestDestroy(Component* component) {
    if (!component || component->destroyPending_) return;
    // The object keeps a raw pointer to its transform, which would dangle if the transform went
    // alone.
    if (component->GetGameObject() && component == component->GetGameObject()->GetTransform()) {
        Log::Error("Can't destroy the transform of '" + component->Name() + "'; destroy its object instead.");
        return;
    }
    component->destroyPending_ = true;
    if (Engine* engine = Engine::Current()) engine->destroyComponents_.push_back(component);
}

void DestroyImmediate(GameObject* object) {
    if (!object) return;
    if (object->ActiveInHierarchy()) object->Deactivate();
    Lifecycle::CallOnDestroy(object);
    // Takes the tree out of its owner's list; it is freed when this pointer goes out of scope, so
    // `object` is invalid after the call.
    std::unique_ptr<GameObject> self = object->DetachSelf();
}

// Removes one component at once, with OnDisable and OnDestroy.
void Lifecycle::DestroyComponentNow(Component* c) {
    GameObject* owner = c->GetGameObject();
    if (c->live_) DisableLive(c, Engine::Current());
    if (auto* b = dynamic_cast<Behaviour*>(c); b && Engine::Current()) Engine::Current()->StopRoutinesOf(b);
    if (c->awoken_ && !c->destroyed_) {
        c->destroyed_ = true;
        c->OnDestroy();
    }
    if (!owner) return;
    auto& list = owner->components_;
    // Searched only after the callbacks, since they may change the list. The erase frees the
    // component, so `c` must not be used afterwards.
    const auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

namespace detail {
void DestroyComponentNow(Component* c) {
    Lifecycle::DestroyComponentNow(c);
}
// Runs the same callbacks as DestroyImmediate but frees nothing: the tree stays in its owner's
// list.
void DestroyTreeCallbacks(GameObject* object) {
    if (object->ActiveInHierarchy()) Lifecycle::Deactivate(object);
    Lifecycle::CallOnDestroy(object);
}
}  // namespace detail
}  // namespace engine

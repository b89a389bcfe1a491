/*
 * Keeps the registered scene builders and carries out loading, unloading and lookups on the
 * current engine. LoadScene builds at once, while the async calls queue an operation that
 * ProcessSceneOperations advances by one step per call; both loads end in BuildScene. A scene goes
 * from Building to Loaded to Unloading, and lookups by name or index and object visits skip it
 * outside Loaded. Apart from registering and IsRegistered, the manager's functions need a current
 * engine.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <map>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

namespace detail {
void DestroyTreeCallbacks(GameObject* object);
}  // namespace detail

namespace {

// Shared by the whole process, so registrations don't depend on an engine instance. The
// transparent std::less<> lets a string_view be looked up without making a string.
std::map<std::string, SceneBuilder, std::less<>>& Builders() {
    static std::map<std::string, SceneBuilder, std::less<>> builders;
    return builders;
}

Engine& CurrentEngine() { return *Engine::Current(); }

void VisitTree(GameObject& object, const std::function<void(GameObject&)>& visit) {
    visit(object);
    // ChildCount is read again on each step, so a child appended by the visit is visited too.
    for (int i = 0; i < object.ChildCount(); ++i) VisitTree(*object.GetChild(i), visit);
}

}  // namespace

void AsyncOperation::OnCompleted(std::function<void()> callback) {
    if (!callback) return;
    if (done_) {
        callback();
    } else {
        completed_.push_back(std::move(callback));
    }
}

void SceneManager::RegisterScene(std::string name, SceneBuilder builder) { Builders()[std::move(name)] = std::move(builder); }

bool SceneManager::IsRegistered(std::string_view name) { return Builders().find(name) != Builders().end(); }

Scene* SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded: no scene is registered under that name.");
        return nullptr;
    }
    return CurrentEngine().BuildScene(std::string(name), mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded: no scene is registered under that name.");
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    CurrentEngine().operations_.push_back({operation, std::string(name), mode, false, 0});
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    if (!GetSceneByName(name)) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be unloaded: it is not loaded.");
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    // The mode only fills the field: the unload branch never reads it.
    CurrentEngine().operations_.push_back({operation, std::string(name), LoadSceneMode::Additive, true, 0});
    return operation;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (const auto& scene : CurrentEngine().scenes_)
        if (scene->name_ == name && scene->IsLoaded()) return scene.get();
    return nullptr;
}

Scene* SceneManager::GetActiveScene() { return CurrentEngine().activeScene_; }

void SceneManager::SetActiveScene(Scene* scene) {
    // A null scene or one that isn't loaded leaves the active scene as it was.
    if (scene && scene->IsLoaded()) CurrentEngine().activeScene_ = scene;
}

int SceneManager::SceneCount() {
    const auto& scenes = CurrentEngine().scenes_;
    return static_cast<int>(std::count_if(scenes.begin(), scenes.end(), [](const auto& s) { return s->IsLoaded(); }));
}

Scene* SceneManager::GetSceneAt(int index) {
    // The index drops only at loaded scenes, as && stops before it otherwise: with loaded,
    // unloading, loaded, index 1 gives the third. An index out of range ends in nullptr.
    for (const auto& scene : CurrentEngine().scenes_)
        if (scene->IsLoaded() && index-- == 0) return scene.get();
    return nullptr;
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* root = object;
    while (root->parent_) root = root->parent_;
    Scene* persistent = CurrentEngine().persistent_.get();
    // Nothing moves when the root is already persistent or its scene isn't live, which includes a
    // scene whose builder is still running.
    if (root->scene_ == persistent || !root->scene_ || !root->scene_->IsLive()) return;
    // The local owns the root between the two lists, so it stays alive while its whole tree
    // changes scene.
    std::unique_ptr<GameObject> owned = root->DetachSelf();
    owned->SetSceneRecursive(persistent);
    persistent->roots_.push_back(std::move(owned));
}

bool SceneManager::IsPersistent(const GameObject* object) {
    return object && object->scene_ == CurrentEngine().persistent_.get();
}

GameObject* SceneManager::Find(std::string_view name) {
    GameObject* found = nullptr;
    ForEachLiveObject([&](GameObject& o) {
        // The visit can't be stopped early; testing found first keeps the earliest match.
        if (!found && o.ActiveInHierarchy() && o.Name() == name) found = &o;
    });
    return found;
}

void SceneManager::ForEachLiveObject(const std::function<void(GameObject&)>& visit) {
    Engine& engine = CurrentEngine();
    auto visitScene = [&](Scene& scene) {
        // Walked by index because a visit may add roots, which would invalidate iterators.
        for (std::size_t i = 0; i < scene.roots_.size(); ++i) VisitTree(*scene.roots_[i], visit);
    };
    for (std::size_t i = 0; i < engine.scenes_.size(); ++i)
        if (engine.scenes_[i]->IsLive()) visitScene(*engine.scenes_[i]);
    // Persistent objects come last, so Find prefers a match in a loaded scene.
    visitScene(*engine.persistent_);
}

// ---- Engine's side of scenes ----

Scene* Engine::CreationScene() const {
    // New objects go to the scene being built, else the active one, else the first live one. With
    // none of these, an "Untitled" scene is made and becomes active, so the result is never null.
    if (building_) return building_;
    if (activeScene_) return activeScene_;
    for (const auto& scene : scenes_)
        if (scene->IsLive()) return scene.get();
    auto* self = const_cast<Engine*>(this);
    self->scenes_.emplace_back(new Scene("Untitled", Scene::State::Loaded));
    self->activeScene_ = self->scenes_.back().get();
    return self->activeScene_;
}

Scene* Engine::BuildScene(const std::string& name, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) {
        std::vector<Scene*> old;
        // Copied first, as UnloadSceneNow erases from scenes_ and would break a loop over it.
        for (const auto& scene : scenes_) old.push_back(scene.get());
        for (Scene* scene : old) UnloadSceneNow(scene);
    }
    scenes_.emplace_back(new Scene(name, Scene::State::Building));
    Scene* scene = scenes_.back().get();
    // A builder may load another scene; restoring the outer one sends its later objects back to
    // the right place.
    Scene* outer = building_;
    building_ = scene;
    const auto it = Builders().find(name);
    if (it != Builders().end() && it->second) it->second();
    building_ = outer;
    // Set before any object is activated, so lookups made while objects wake already find this
    // scene.
    scene->state_ = Scene::State::Loaded;
    if (mode == LoadSceneMode::Single || !activeScene_) activeScene_ = scene;
    // Like a scene loaded from disk: every object awakes after the whole scene exists.
    for (std::size_t i = 0; i < scene->roots_.size(); ++i) {
        GameObject* root = scene->roots_[i].get();
        if (!root->activeInHierarchy_ && root->ComputeActiveInHierarchy()) root->MarkActive();
    }
    // A root may leave the scene while the roots wake (made persistent, destroyed): the roots
    // the builder made all wake, each as long as it is still there.
    std::vector<Ref<GameObject>> roots;
    roots.reserve(scene->roots_.size());
    for (const auto& root : scene->roots_) roots.emplace_back(root.get());
    for (const Ref<GameObject>& root : roots)
        if (GameObject* object = root.Get(); object && object->activeInHierarchy_) object->WakeTree();
    return scene;
}

void Engine::UnloadSceneNow(Scene* scene) {
    // Set first, so the scene no longer counts as live while its callbacks run.
    scene->state_ = Scene::State::Unloading;
    if (activeScene_ == scene) {
        activeScene_ = nullptr;
        for (const auto& other : scenes_)
            if (other.get() != scene && other->IsLive()) {
                activeScene_ = other.get();
                break;
            }
    }
    // Objects that the callbacks parent under a dying object die with it.
    for (std::size_t i = 0; i < scene->roots_.size(); ++i) detail::DestroyTreeCallbacks(scene->roots_[i].get());
    // The roots are destroyed from a local list, so the scene's own list is already empty
    // meanwhile. The erase after it frees the scene, and pointers to it dangle from then on.
    auto roots = std::move(scene->roots_);
    roots.clear();
    std::erase_if(scenes_, [&](const auto& s) { return s.get() == scene; });
}

void Engine::ProcessSceneOperations() {
    constexpr int kLoadingFrames = 3;  // frames spent loading before activation
    // The size is read on each pass, so operations queued meanwhile get their first step in this
    // same call.
    for (std::size_t i = 0; i < operations_.size(); ++i) {
        PendingOperation& op = operations_[i];
        if (op.operation->done_) continue;
        ++op.frames;
        if (op.unload) {
            // Looked up again by name, since the scene may have gone since the request; the
            // operation completes either way.
            if (Scene* scene = SceneManager::GetSceneByName(op.sceneName)) UnloadSceneNow(scene);
        } else if (op.frames <= kLoadingFrames) {
            // Progress reads 0.3, 0.6 and 0.9 on the first three calls; the fourth builds the
            // scene.
            op.operation->progress_ = 0.9f * static_cast<float>(op.frames) / kLoadingFrames;
            continue;
        } else {
            // Unloading the old scenes may queue more operations and move this one.
            const std::string name = op.sceneName;
            BuildScene(name, op.mode);
        }
        // Fetched anew by index, as op may refer to moved storage by now. The copied pointer keeps
        // the operation alive through its callbacks.
        auto operation = operations_[i].operation;
        operation->progress_ = 1;
        // Set before the callbacks, so an OnCompleted made inside one runs at once and isn't added
        // to a list already taken.
        operation->done_ = true;
        auto callbacks = std::move(operation->completed_);
        for (auto& callback : callbacks) callback();
    }
    // Removed only after the loop, so that indices stay valid during it.
    std::erase_if(operations_, [](const PendingOperation& op) { return op.operation->done_; });
}

}  // namespace engine

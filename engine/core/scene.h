#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

/// A named set of root objects. Loaded scenes are live: their active objects awake and update.
class Scene {
public:
    const std::string& Name() const { return name_; }
    bool IsLoaded() const { return state_ == State::Loaded; }
    int RootCount() const { return static_cast<int>(roots_.size()); }
    GameObject* GetRoot(int index) const { return roots_[static_cast<std::size_t>(index)].get(); }

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Engine;
    friend GameObject* Instantiate(const GameObject&, Transform*);
    enum class State { Building, Loaded, Unloading, Template };

    Scene(std::string name, State state) : name_(std::move(name)), state_(state) {}
    bool IsLive() const { return state_ == State::Loaded; }

    std::string name_;
    State state_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

/// Progress of a scene load or unload spread over frames.
class AsyncOperation {
public:
    /// 0 to 0.9 while loading, 1 once done.
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    /// Called once the operation is done (at once when it already is).
    void OnCompleted(std::function<void()> callback);

private:
    friend class SceneManager;
    friend class Engine;
    float progress_ = 0;
    bool done_ = false;
    std::vector<std::function<void()>> completed_;
};

enum class LoadSceneMode { Single, Additive };

/// Builds a scene's objects; new objects made inside go to the scene being built.
using SceneBuilder = std::function<void()>;

/// Scenes of the running engine: registered builders, loading, unloading and lookups.
class SceneManager {
public:
    /// Registers a builder under a scene name (replacing an earlier one).
    static void RegisterScene(std::string name, SceneBuilder builder);
    static bool IsRegistered(std::string_view name);

    /// Loads at once; returns the scene, or nullptr (with an error) when nothing is registered.
    static Scene* LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Loads over several frames: progress climbs to 0.9, then the scene is built and activated.
    /// Returns nullptr (with an error) when nothing is registered under the name.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    /// Unloads over a frame; nullptr (with an error) when no scene of that name is loaded.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);

    /// The first loaded scene of that name, or nullptr.
    static Scene* GetSceneByName(std::string_view name);
    static Scene* GetActiveScene();
    static void SetActiveScene(Scene* scene);
    /// Loaded scenes in load order (the persistent scene not included).
    static int SceneCount();
    static Scene* GetSceneAt(int index);

    /// Moves the root of `object` to the scene that survives scene changes.
    static void DontDestroyOnLoad(GameObject* object);
    static bool IsPersistent(const GameObject* object);

    /// The first component of class T that is enabled and active, across the loaded scenes
    /// and the persistent one; nullptr when there is none. A component of an object that is
    /// being activated counts before its own Awake has run.
    template <class T>
    static T* FindObjectOfType() {
        T* found = nullptr;
        ForEachLiveObject([&](GameObject& o) {
            if (found) return;
            if (T* t = o.GetComponent<T>(); t && t->Enabled() && o.ActiveInHierarchy()) found = t;
        });
        return found;
    }
    /// Every enabled and active component of class T across the loaded scenes.
    template <class T>
    static std::vector<T*> FindObjectsOfType() {
        std::vector<T*> found;
        ForEachLiveObject([&](GameObject& o) {
            std::vector<T*> here;
            o.GetComponents(here);
            for (T* t : here)
                if (t->Enabled() && o.ActiveInHierarchy()) found.push_back(t);
        });
        return found;
    }
    /// The first active object of that name across the loaded scenes, or nullptr.
    static GameObject* Find(std::string_view name);

private:
    static void ForEachLiveObject(const std::function<void(GameObject&)>& visit);
};

}  // namespace engine

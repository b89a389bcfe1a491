#pragma once

#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/store/data_assets.h"

namespace ZorvatGameplay {

/// A data asset of which the game uses one instance per class T, loaded from the resource store
/// on first use and kept for the rest of the game.
///
/// T registers its reader with engine::DataAssets, or declares
///     static constexpr const char* kAssetClass = "...";          // the files' "class"
///     static std::unique_ptr<T> ReadAsset(const engine::JsonValue& root);
/// and Instance() registers it on first use.
template <class T>
class SingletonScriptable : public engine::DataAsset {
public:
    /// The recorded asset; otherwise loads every data asset of class T and records the first.
    /// None when the resource store holds none (the next call tries again).
    static T* Instance() {
        if (_instance) return _instance.get();
        if constexpr (requires(const engine::JsonValue& root) {
                          T::kAssetClass;
                          { T::ReadAsset(root) } -> std::convertible_to<std::unique_ptr<T>>;
                      }) {
            if (!engine::DataAssets::IsRegistered<T>())
                engine::DataAssets::Register<T>(T::kAssetClass, &T::ReadAsset);
        }
        std::vector<std::unique_ptr<T>> assets = engine::DataAssets::LoadAll<T>();
        if (assets.empty()) {
            engine::Log::Warning("Couldn't find any scriptable in Resources!");
            return nullptr;
        }
        if (assets.size() > 1)
            engine::Log::Warning("Multiple instance of the singleton scriptable object found in Resources!");
        _instance = std::move(assets.front());
        return _instance.get();
    }

    /// Forgets the recorded asset so that the next Instance() loads it again (tests and tools).
    static void ReleaseInstance() { _instance.reset(); }

private:
    static inline std::unique_ptr<T> _instance;
};

}  // namespace ZorvatGameplay

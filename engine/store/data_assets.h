#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/json/json.h"

namespace engine {

/// Base of every data asset: an authored table stored as a JSON file below the resource roots
/// whose top-level "class" names the class that reads it.
class DataAsset {
public:
    virtual ~DataAsset() = default;
    /// Resource path of the file the asset was read from.
    const std::string& AssetPath() const { return assetPath_; }

private:
    friend class DataAssets;
    std::string assetPath_;
};

/// The registry of data-asset readers, by C++ type and "class" name.
class DataAssets {
public:
    /// Makes a T from a file's JSON root; none when the file does not describe one.
    template <class T>
    using Reader = std::function<std::unique_ptr<T>(const JsonValue& root)>;

    /// Files whose "class" is `className` are read as T by `reader`; registering again replaces
    /// the reader.
    template <class T>
    static void Register(std::string className, Reader<T> reader) {
        static_assert(std::is_base_of_v<DataAsset, T>);
        RegisterErased(typeid(T), std::move(className),
                       [reader = std::move(reader)](const JsonValue& root) -> std::unique_ptr<DataAsset> {
                           return reader(root);
                       });
    }
    template <class T>
    static bool IsRegistered() {
        return IsRegisteredErased(typeid(T));
    }

    /// Every data asset of class T in the resource store, in resource-path order; empty when T
    /// has no reader. Files that do not parse are logged and left out.
    template <class T>
    static std::vector<std::unique_ptr<T>> LoadAll() {
        std::vector<std::unique_ptr<T>> out;
        for (auto& asset : LoadAllErased(typeid(T))) out.emplace_back(static_cast<T*>(asset.release()));
        return out;
    }

    /// Resource paths of the data assets whose "class" is `className`, in path order.
    static std::vector<std::string> PathsOf(std::string_view className);
    /// Forgets the index of files and classes, so that the next lookup scans the roots again.
    static void Rescan();

private:
    using ErasedReader = std::function<std::unique_ptr<DataAsset>(const JsonValue&)>;
    static void RegisterErased(std::type_index type, std::string className, ErasedReader reader);
    static bool IsRegisteredErased(std::type_index type);
    static std::vector<std::unique_ptr<DataAsset>> LoadAllErased(std::type_index type);
};

}  // namespace engine

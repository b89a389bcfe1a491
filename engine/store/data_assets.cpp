#include "engine/store/data_assets.h"

#include <unordered_map>
#include <utility>

#include "engine/core/log.h"
#include "engine/store/file_system.h"
#include "engine/store/resource_store.h"

namespace engine {

namespace {

struct Registered {
    std::string className;
    std::function<std::unique_ptr<DataAsset>(const JsonValue&)> reader;
};

struct IndexEntry {
    std::string path;  // resource path
    std::string file;  // real file
    std::string className;
};

struct State {
    std::unordered_map<std::type_index, Registered> readers;
    std::vector<IndexEntry> index;
    std::vector<std::string> indexedRoots;  // the roots the index was built from
    bool indexed = false;
};

State& Assets() {
    static State state;
    return state;
}

// Which JSON files are data assets of which class. Built once per set of roots: assets do not
// change while the game runs.
const std::vector<IndexEntry>& Index() {
    State& s = Assets();
    if (s.indexed && s.indexedRoots == ResourceStore::Roots()) return s.index;
    s.index.clear();
    JsonDocument document;
    for (auto& [path, file] : ResourceStore::ListAllFiles(".json")) {
        std::optional<std::string> text = FileSystem::ReadFile(file);
        if (!text) continue;
        if (!document.Parse(*text)) {
            // A damaged asset would otherwise vanish without a word; a broken chart is also
            // reported by the catalogue that reads it.
            Log::Warning("Resources: " + path + " is not valid JSON (" + document.Error() +
                         "); it is no data asset");
            continue;
        }
        std::optional<std::string> className = document.Root().GetString("class");
        if (className) s.index.push_back({path, file, std::move(*className)});
    }
    s.indexedRoots = ResourceStore::Roots();
    s.indexed = true;
    return s.index;
}

}  // namespace

void DataAssets::RegisterErased(std::type_index type, std::string className, ErasedReader reader) {
    Assets().readers[type] = Registered{std::move(className), std::move(reader)};
}

bool DataAssets::IsRegisteredErased(std::type_index type) {
    return Assets().readers.count(type) > 0;
}

std::vector<std::string> DataAssets::PathsOf(std::string_view className) {
    std::vector<std::string> paths;
    for (const IndexEntry& entry : Index())
        if (entry.className == className) paths.push_back(entry.path);
    return paths;
}

void DataAssets::Rescan() {
    Assets().indexed = false;
}

std::vector<std::unique_ptr<DataAsset>> DataAssets::LoadAllErased(std::type_index type) {
    std::vector<std::unique_ptr<DataAsset>> out;
    auto it = Assets().readers.find(type);
    if (it == Assets().readers.end()) return out;
    // Copied: a reader may register other classes and rehash the table.
    Registered registered = it->second;
    JsonDocument document;
    for (const IndexEntry& entry : std::vector<IndexEntry>(Index())) {
        if (entry.className != registered.className) continue;
        std::optional<std::string> text = FileSystem::ReadFile(entry.file);
        if (!text || !document.Parse(*text)) {
            Log::Error("Resources: cannot read data asset " + entry.path + ": " + document.Error());
            continue;
        }
        std::unique_ptr<DataAsset> asset = registered.reader(document.Root());
        if (!asset) {
            Log::Error("Resources: data asset " + entry.path + " does not describe a " +
                       registered.className);
            continue;
        }
        asset->assetPath_ = entry.path;
        out.push_back(std::move(asset));
    }
    return out;
}

}  // namespace engine

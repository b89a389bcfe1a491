/*
 * Turns resource paths into real files below an ordered list of roots, and keeps typed loaders and
 * template builders for later lookup. A path first passes a check of its text, then is joined to
 * the roots in turn, and the file found must still lie inside its root once links are resolved.
 * Roots, loaders and templates share one state object. File lookups are not cached, so new roots
 * count from the next call, while built templates are kept.
 */
#include "engine/store/resource_store.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <unordered_map>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/store/file_system.h"

namespace engine {

namespace {

constexpr std::array<std::string_view, 2> kTextExtensions = {".json", ".txt"};

// An unset or empty variable falls back to the folder compiled into the build. The assets folder
// comes first, so its files hide generated ones with the same resource path.
std::vector<std::string> DefaultRoots() {
    const char* assets = std::getenv("ZORVAT_ASSETS_DIR");
    const char* generated = std::getenv("ZORVAT_GENERATED_ASSETS_DIR");
    return {assets && *assets ? assets : ZORVAT_SOURCE_DIR "/assets",
            generated && *generated ? generated : ZORVAT_BINARY_DIR "/generated-assets"};
}

struct TemplateEntry {
    ResourceStore::TemplateBuilder builder;
    Ref<GameObject> built;
};

// A loader is stored as void but really is a std::function returning std::shared_ptr<T>, filed
// under typeid(T). Load<T> casts it back unchecked, so key and function type must agree.
struct State {
    std::vector<std::string> roots = DefaultRoots();
    std::unordered_map<std::type_index, std::shared_ptr<void>> loaders;
    std::map<std::string, TemplateEntry, std::less<>> templates;
};

// As a local static, the state is ready on first use, even when another file registers a loader or
// template during static initialisation.
State& Store() {
    static State state;
    return state;
}

std::string Join(const std::string& root, std::string_view path) {
    std::string out = root;
    if (!out.empty() && out.back() != '/') out += '/';
    out += path;
    return out;
}

// Splits a file name into its resource name and extension ("Clock.json" -> "Clock", ".json").
std::pair<std::string_view, std::string_view> SplitExtension(std::string_view name) {
    std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return {name, {}};
    return {name.substr(0, dot), name.substr(dot)};
}

bool IsTextExtension(std::string_view extension) {
    return std::find(kTextExtensions.begin(), kTextExtensions.end(), extension) != kTextExtensions.end();
}

// The file, its links resolved, lies inside the root, its links resolved: a link in the
// resource folders that leads out of them is refused with a warning.
bool InsideRoot(const std::string& root, const std::string& file) {
    namespace fs = std::filesystem;
    // Comparing whole path components keeps look-alikes out: for the root /data/assets,
    // /data/assets-old/a.txt differs at "assets-old", where a plain string prefix would match. If
    // either path cannot be resolved, ec is set and the file is refused with the same warning.
    std::error_code ec;
    const fs::path realRoot = fs::canonical(root, ec);
    const fs::path realFile = ec ? fs::path() : fs::canonical(file, ec);
    if (!ec) {
        const auto [r, f] = std::mismatch(realRoot.begin(), realRoot.end(), realFile.begin(), realFile.end());
        if (r == realRoot.end()) return true;
    }
    Log::Warning("Resources: refused " + file + " (a link that leads out of the resource folders)");
    return false;
}

}  // namespace

void ResourceStore::SetRoots(std::vector<std::string> roots) {
    Store().roots = std::move(roots);
}

void ResourceStore::UseDefaultRoots() {
    Store().roots = DefaultRoots();
}

const std::vector<std::string>& ResourceStore::Roots() {
    return Store().roots;
}

bool ResourceStore::IsValidPath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    // A backslash separates folders on some platforms, and a NUL would end the name early in C
    // file calls.
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    // Tests one part per turn. Empty parts cover doubled and trailing slashes: "UI/" gives "UI",
    // then "", and is refused. Dots inside a longer part, as in "a..b", are allowed.
    for (;;) {
        std::size_t slash = path.find('/', start);
        std::string_view part =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

std::optional<std::string> ResourceStore::FindFile(std::string_view path,
                                                   std::initializer_list<std::string_view> extensions) {
    return FindFile(path, std::span<const std::string_view>(extensions.begin(), extensions.size()));
}

std::optional<std::string> ResourceStore::FindFile(std::string_view path,
                                                   std::span<const std::string_view> extensions) {
    if (!IsValidPath(path)) {
        Log::Warning("Resources: refused path \"" + std::string(path) +
                     "\" (it leaves the resource folders)");
        return std::nullopt;
    }
    // Roots vary slowest, so Clock.txt in the first root beats Clock.json in the second. A file
    // refused by InsideRoot does not end the search.
    for (const std::string& root : Store().roots) {
        std::string base = Join(root, path);
        for (std::string_view extension : extensions) {
            std::string file = base + std::string(extension);
            if (FileSystem::IsFile(file) && InsideRoot(root, file)) return file;
        }
    }
    return std::nullopt;
}

std::optional<std::string> ResourceStore::LoadText(std::string_view path) {
    std::optional<std::string> file = FindFile(path, kTextExtensions);
    if (!file) return std::nullopt;
    return FileSystem::ReadFile(*file);
}

namespace {
// Text files directly in `folder` across the roots: resource name -> real file, first root and
// first extension winning.
std::map<std::string, std::string> TextFilesOf(std::string_view folder) {
    std::map<std::string, std::string> byName;
    for (const std::string& root : Store().roots) {
        std::string dir = folder.empty() ? root : Join(root, folder);
        std::vector<std::string> names = FileSystem::ListFiles(dir);
        // Sorted, so that ".json" before ".txt" is decided by extension order and not by listing.
        std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
            auto [an, ae] = SplitExtension(a);
            auto [bn, be] = SplitExtension(b);
            if (an != bn) return an < bn;
            auto rank = [](std::string_view e) {
                // An unlisted extension ranks past the end, at 2, after .json (0) and .txt (1).
                return std::find(kTextExtensions.begin(), kTextExtensions.end(), e) - kTextExtensions.begin();
            };
            return rank(ae) < rank(be);
        });
        for (const std::string& name : names) {
            auto [stem, extension] = SplitExtension(name);
            // Skipping names already held lets earlier roots and better-ranked extensions win, the
            // same choice FindFile makes. A refused file is not entered, which leaves its name to
            // a later candidate.
            if (!IsTextExtension(extension) || byName.contains(std::string(stem))) continue;
            std::string file = Join(dir, name);
            if (InsideRoot(root, file)) byName.emplace(std::string(stem), std::move(file));
        }
    }
    return byName;
}
}  // namespace

std::vector<std::string> ResourceStore::ListTexts(std::string_view folder) {
    std::vector<std::string> paths;
    if (!folder.empty() && !IsValidPath(folder)) return paths;
    // std::map orders its keys by their bytes, which is the promised order.
    for (const auto& [name, file] : TextFilesOf(folder))
        paths.push_back(folder.empty() ? name : std::string(folder) + "/" + name);
    return paths;
}

std::vector<TextResource> ResourceStore::LoadTexts(std::string_view folder) {
    std::vector<TextResource> texts;
    if (!folder.empty() && !IsValidPath(folder)) return texts;
    for (const auto& [name, file] : TextFilesOf(folder)) {
        std::optional<std::string> text = FileSystem::ReadFile(file);
        // An unreadable file is logged and left out, so the result can be shorter than that of
        // ListTexts.
        if (!text) {
            Log::Error("Resources: cannot read " + file);
            continue;
        }
        texts.push_back({folder.empty() ? name : std::string(folder) + "/" + name, std::move(*text)});
    }
    return texts;
}

std::vector<std::pair<std::string, std::string>> ResourceStore::ListAllFiles(std::string_view extension) {
    std::map<std::string, std::string> byPath;
    for (const std::string& root : Store().roots) {
        for (const std::string& relative : FileSystem::ListFilesRecursive(root)) {
            auto [stem, ext] = SplitExtension(relative);
            // The extension must match exactly, dot included. Checking the stem keeps out files
            // that FindFile would refuse to look up, and a path held from an earlier root stays.
            if (ext != extension || !IsValidPath(stem) || byPath.contains(std::string(stem))) continue;
            std::string file = Join(root, relative);
            if (InsideRoot(root, file)) byPath.emplace(std::string(stem), std::move(file));
        }
    }
    return {byPath.begin(), byPath.end()};
}

void ResourceStore::SetLoader(std::type_index type, std::shared_ptr<void> loader) {
    Store().loaders[type] = std::move(loader);
}

// The caller gets its own shared_ptr, which keeps the loader alive through the call even if
// SetLoader replaces it meanwhile.
std::shared_ptr<void> ResourceStore::GetLoader(std::type_index type) {
    auto it = Store().loaders.find(type);
    return it == Store().loaders.end() ? nullptr : it->second;
}

// Registering a path again replaces the whole entry, including the object already built, so the
// next LoadTemplate runs the new builder.
void ResourceStore::RegisterTemplate(std::string path, TemplateBuilder builder) {
    Store().templates[std::move(path)] = TemplateEntry{std::move(builder), {}};
}

bool ResourceStore::HasTemplate(std::string_view path) {
    return Store().templates.find(path) != Store().templates.end();
}

GameObject* ResourceStore::LoadTemplate(std::string_view path) {
    auto it = Store().templates.find(path);
    if (it == Store().templates.end()) return nullptr;
    // References into a std::map survive insertions, so a builder may register or load other
    // templates while it runs.
    TemplateEntry& entry = it->second;
    if (!entry.built && entry.builder) entry.built = entry.builder();
    return entry.built.Get();
}

}  // namespace engine

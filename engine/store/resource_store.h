#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class GameObject;

/// One text resource: its resource path (no extension) and its contents.
struct TextResource {
    std::string path;
    std::string text;
};

/// The game's resources, found by resource path: a '/'-separated path below one of the roots,
/// without the file's extension ("Gameplay Data/Clock"). Roots are searched in order; the first
/// one holding a path wins.
class ResourceStore {
public:
    /// Replaces the roots (real folders), in lookup order.
    static void SetRoots(std::vector<std::string> roots);
    /// The source tree's assets ($ZORVAT_ASSETS_DIR overrides it), then the build tree's generated
    /// assets ($ZORVAT_GENERATED_ASSETS_DIR overrides it).
    static void UseDefaultRoots();
    static const std::vector<std::string>& Roots();

    /// A resource path names nothing outside the roots: relative, no "." or ".." parts, no empty
    /// parts, no backslashes.
    static bool IsValidPath(std::string_view path);

    /// The real file of `path` with the first of `extensions` that exists (root order first), or
    /// none. Used by the typed loaders (audio clips, pictures).
    static std::optional<std::string> FindFile(std::string_view path,
                                               std::initializer_list<std::string_view> extensions);
    static std::optional<std::string> FindFile(std::string_view path,
                                               std::span<const std::string_view> extensions);

    /// The text resource at `path` (a .json or .txt file), or none.
    static std::optional<std::string> LoadText(std::string_view path);
    /// Resource paths of every text resource directly in `folder`, ordered by the bytes of their
    /// file names; the same order on every call.
    static std::vector<std::string> ListTexts(std::string_view folder);
    /// Every text resource directly in `folder`, in ListTexts order.
    static std::vector<TextResource> LoadTexts(std::string_view folder);
    /// Resource paths and real files of every file below every root, ordered by resource path.
    static std::vector<std::pair<std::string, std::string>> ListAllFiles(std::string_view extension);

    /// Typed loaders: a subsystem registers how a T is made from a resource path (an audio clip,
    /// a sprite); Load<T> answers none when T has no loader or the loader finds nothing.
    template <class T>
    static void RegisterLoader(std::function<std::shared_ptr<T>(std::string_view path)> loader) {
        auto erased =
            std::make_shared<std::function<std::shared_ptr<T>(std::string_view)>>(std::move(loader));
        SetLoader(typeid(T), std::move(erased));
    }
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        auto loader = std::static_pointer_cast<std::function<std::shared_ptr<T>(std::string_view)>>(
            GetLoader(typeid(T)));
        if (!loader || !IsValidPath(path)) return nullptr;
        return (*loader)(path);
    }

    /// Templates by path: content registers a builder under a resource path ("UI/Home"); the
    /// first LoadTemplate builds the template object, later ones answer the same object while it
    /// lives. None for a path without a builder.
    using TemplateBuilder = std::function<GameObject*()>;
    static void RegisterTemplate(std::string path, TemplateBuilder builder);
    static GameObject* LoadTemplate(std::string_view path);
    static bool HasTemplate(std::string_view path);

private:
    static void SetLoader(std::type_index type, std::shared_ptr<void> loader);
    static std::shared_ptr<void> GetLoader(std::type_index type);
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <memory>

namespace engine {

/// RGBA pixels (straight alpha, rows top to bottom) that sprites and glyphs are cut from.
/// The renderer uploads them on first use and again after MarkDirty().
class Texture {
public:
    /// Clear pixels.
    Texture(int width, int height);
    /// Pixels that already lie at `pixels` inside `storage` (a mapped file, say), which the
    /// texture keeps.
    Texture(int width, int height, std::shared_ptr<std::uint8_t> storage, std::uint8_t* pixels);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    /// Four bytes per pixel: red, green, blue, alpha.
    std::uint8_t* Pixels() { return pixels_; }
    const std::uint8_t* Pixels() const { return pixels_; }
    /// Bumped by MarkDirty so that uploaded copies know they are stale.
    std::uint32_t Version() const { return version_; }
    void MarkDirty() { ++version_; }
    /// Unique for the life of the process; renderers key their uploads by it.
    std::uint64_t Id() const { return id_; }

    /// Called with the id of every texture that dies, so that a renderer can free its copy.
    using ReleaseHook = void (*)(std::uint64_t id, void* context);
    static void SetReleaseHook(ReleaseHook hook, void* context);

private:
    int width_, height_;
    std::uint32_t version_ = 1;
    std::uint64_t id_;
    std::shared_ptr<std::uint8_t> storage_;
    std::uint8_t* pixels_;
};

}  // namespace engine

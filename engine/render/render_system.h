#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace engine {

class FontCache;

/// How the render system opens its surface.
struct RenderOptions {
    bool headless = false;  // draw on a software renderer over a surface, with no window
    int width = 1920;       // window or surface size in pixels
    int height = 1080;
    bool resizable = true;
    bool vsync = true;
    /// Headless only: rasterise every frame (true), or build each frame's geometry and draw
    /// the pixels only when they are read (false), which is all a headless run shows.
    bool rasterizeEveryFrame = true;
    std::string title = "Zorvat";
};

/// Counts of the last frame drawn, for diagnostics and benchmarks.
struct RenderStats {
    int renderers = 0;
    int batches = 0;
    int vertices = 0;
    int indices = 0;
};

/// The renderer subsystem: a window with SDL's hardware renderer, or the same drawing on a
/// software renderer over a surface when headless, so that both produce the same picture.
/// Each frame every live camera (in depth order) draws the live renderers of its layers.
class RenderSystem final : public Subsystem {
public:
    /// Opens the window or surface; nullptr with the reason in `error` when it cannot.
    static std::unique_ptr<RenderSystem> Create(const RenderOptions& options, std::string& error);
    ~RenderSystem() override;

    /// The render system in use, or nullptr.
    static RenderSystem* Current() { return current_; }

    void BeginFrame() override;
    void Render() override;

    bool Headless() const { return headless_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    const RenderStats& Stats() const { return stats_; }

    /// Writes the last frame as a PNG; false (and an error) when it cannot.
    bool SaveScreenshot(const std::string& path);
    /// The last frame as RGBA bytes, rows from the top.
    std::vector<std::uint8_t> ReadPixels();
    /// One pixel of the last frame; row 0 is the top row. Each call draws the frame again:
    /// read many pixels through ReadPixels.
    Color ReadPixel(int x, int y);

    /// Draws the frame without presenting it; Render() is Draw() then present.
    void Draw();
    /// Builds the geometry of every camera without drawing it (benchmarks split the cost).
    void BuildGeometry();
    const DrawList& Geometry() const { return list_; }

private:
    struct Impl;
    RenderSystem();
    void UpdateSize();
    void Submit(std::size_t firstBatch, std::size_t endBatch);

    std::unique_ptr<Impl> impl_;
    bool headless_ = false;
    bool rasterizeEveryFrame_ = true;
    int width_ = 0, height_ = 0;
    RenderStats stats_;
    DrawList list_;
    std::unique_ptr<FontCache> fonts_;
    static inline RenderSystem* current_ = nullptr;
};

}  // namespace engine

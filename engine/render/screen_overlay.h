#pragma once

#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

class FontCache;

/// Something drawn after every camera, straight in screen pixels: the UI's canvases. Overlays
/// draw in ascending order; they register while they are live.
class ScreenOverlay {
public:
    ScreenOverlay() = default;
    ScreenOverlay(const ScreenOverlay&) {}
    ScreenOverlay& operator=(const ScreenOverlay&) = delete;
    virtual ~ScreenOverlay() { UnregisterOverlay(); }

    virtual int OverlayOrder() const = 0;
    /// Appends the overlay's geometry in pixels (y down) of a surface of this size.
    virtual void EmitOverlay(DrawList& list, FontCache* fonts, int width, int height) = 0;

    static const std::vector<ScreenOverlay*>& LiveOverlays() { return live_; }

protected:
    void RegisterOverlay();
    void UnregisterOverlay();

private:
    int slot_ = -1;
    static inline std::vector<ScreenOverlay*> live_;
};

}  // namespace engine

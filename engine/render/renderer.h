#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/draw_list.h"

namespace engine {

class FontCache;

/// What a renderer needs to put its geometry into the frame.
struct DrawContext {
    DrawList& list;
    ViewTransform view;
    FontCache* fonts;  // nullptr when no font could be opened
};

/// Base of everything drawn in the world: sprites, text, particles. Renderers draw in
/// ascending drawing order, and where that is equal in the order they were first enabled
/// (the scene order of objects made and copied in hierarchy order).
class Renderer : public Component {
public:
    Renderer();
    Renderer(const Renderer& other);
    ~Renderer() override;

    /// Drawing order: higher draws later, on top.
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    /// Layer 0 to 31; a camera draws the layers of its culling mask.
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer & 31; }

    /// Appends this renderer's geometry for one camera.
    virtual void Emit(DrawContext& context) const = 0;
    /// Advances time-driven state once per frame, before any camera draws.
    virtual void Simulate(float /*deltaTime*/) {}

    /// Enabled renderers on active objects, in no particular order.
    static const std::vector<Renderer*>& Live() { return live_; }
    /// Position in the order of first enabling, for ties of the drawing order.
    std::uint64_t EnableSequence() const { return sequence_; }

protected:
    /// Registration for drawing: subclasses that override these call them.
    void OnEnable() override;
    void OnDisable() override;
    /// World placement of the object's transform.
    Placement WorldPlacement() const;

private:
    void Unregister();
    static void MakeRoom();
    int sortingOrder_ = 0;
    int layer_ = 0;
    int slot_ = -1;
    std::uint64_t sequence_ = 0;
    static inline std::vector<Renderer*> live_;
    static inline std::size_t made_ = 0;  // renderers in existence
    static inline std::uint64_t nextSequence_ = 1;
};

}  // namespace engine

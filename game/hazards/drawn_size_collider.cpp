/*
 * Reshapes a polygon collider to match a sprite drawn at another size, stretching its outline as
 * nine-slice drawing does. TakeOutline() stores the collider's paths as the source shape and must
 * come before Follow(), which overwrites those paths; taking them again afterwards would make the
 * stretched shape the new source. Follow() maps from the stored outline each time, so size changes
 * do not accumulate, while DrawnPaths() gives the same result without touching the collider.
 */
#include "game/hazards/drawn_size_collider.h"

#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace ZorvatGameplay {

using engine::Vector2;

namespace {

// One axis of the nine-slice map: from the sprite's own extent [from, from + size) with borders
// `low` and `high` to the drawn extent [to, to + drawnSize). Borders that do not fit shrink
// together, as the drawing shrinks them.
struct SliceAxis {
    float from, size, low, high, to, drawnSize;

    // Borders keep their size and the centre takes up the rest. For an extent of -1 to 1 with
    // borders of 0.5, drawn from -2 to 2, the stretch is (4 - 1) / 1 = 3: -0.75 maps to -1.75, 0
    // to 0 and 0.9 to 1.9.
    float Map(float v) const {
        // Two borders of 0.5 drawn into a size of 0.5 give k = 0.5, which leaves no room for the
        // centre.
        const float k = low + high > drawnSize && low + high > 0 ? drawnSize / (low + high) : 1;
        const float lowDrawn = low * k, highDrawn = high * k, centre = size - low - high;
        const float stretch = centre > 0 ? (drawnSize - lowDrawn - highDrawn) / centre : 0;
        if (low > 0 && v < from + low) return to + (v - from) * k;
        if (high > 0 && v > from + size - high) return to + drawnSize - (from + size - v) * k;
        return to + lowDrawn + (v - from - low) * stretch;
    }
};

}  // namespace

void DrawnSizeCollider::TakeOutline() {
    const engine::PolygonCollider2D* collider = Collider.Get();
    outline.clear();
    if (collider)
        for (int i = 0; i < collider->PathCount(); ++i) {
            const auto path = collider->GetPath(i);
            outline.emplace_back(path.begin(), path.end());
        }
    drawn = outline;
    // A size no ordinary sprite has, so the next Follow() does not take the shape as up to date.
    followedSize = {-1, -1};
}

bool DrawnSizeCollider::DrawnSize(Vector2& size) const {
    const engine::SpriteRenderer* renderer = Sprite.Get();
    if (!renderer || !Collider || !renderer->GetSprite() || !renderer->GetSprite()->IsValid()) return false;
    // A simple sprite is drawn at its own size whatever the drawn size says.
    size = renderer->DrawMode() == engine::SpriteDrawMode::Simple ? renderer->GetSprite()->Size()
                                                                  : renderer->Size();
    return true;
}

// Reads the sprite without a check, so callers must first get true from DrawnSize().
std::size_t DrawnSizeCollider::Map(Vector2 size, std::vector<std::vector<Vector2>>& out) const {
    const engine::Sprite& sprite = *Sprite.Get()->GetSprite();
    const Vector2 own = sprite.Size();
    const float ppu = sprite.PixelsPerUnit();
    const engine::Sprite::Border b = sprite.Borders();
    const Vector2 min = sprite.BoundsMin(), pivot = sprite.Pivot();
    const SliceAxis x{min.x, own.x, b.left / ppu, b.right / ppu, -pivot.x * size.x, size.x};
    const SliceAxis y{min.y, own.y, b.bottom / ppu, b.top / ppu, -pivot.y * size.y, size.y};
    // The list only grows, to reuse its storage; it may hold more paths than were mapped, so
    // callers must go by the returned count.
    if (out.size() < outline.size()) out.resize(outline.size());
    for (std::size_t i = 0; i < outline.size(); ++i) {
        out[i].resize(outline[i].size());
        for (std::size_t k = 0; k < outline[i].size(); ++k)
            out[i][k] = {x.Map(outline[i][k].x), y.Map(outline[i][k].y)};
    }
    return outline.size();
}

std::size_t DrawnSizeCollider::DrawnPaths(std::vector<std::vector<Vector2>>& out) const {
    Vector2 size;
    return DrawnSize(size) ? Map(size, out) : 0;
}

void DrawnSizeCollider::Follow() {
    Vector2 size;
    if (!DrawnSize(size) || size == followedSize) return;
    followedSize = size;
    const std::size_t paths = Map(size, drawn);
    engine::PolygonCollider2D* collider = Collider.Get();
    for (std::size_t i = 0; i < paths; ++i) collider->SetPath(static_cast<int>(i), drawn[i]);
}

}  // namespace ZorvatGameplay

/*
 * Turns picture files and finished texture areas into sprites, and computes the geometry that
 * drawing and physics take from them. A resource path goes from the registered loader either to
 * the sprite factory or to LoadSprite, which decodes the file into its own texture and asks
 * OpaqueHull for an outline. Failures on that way are logged and yield an empty sprite rather than
 * null. Pixel rows count downwards while sprite units count upwards from the pivot, so OpaqueHull
 * flips y.
 */
#include "engine/render/sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"
#include "engine/render/sprite_factory.h"
#include "engine/store/resource_store.h"

namespace engine {

Sprite::Sprite(std::string name, std::shared_ptr<Texture> texture, PixelRect rect, float pixelsPerUnit,
               Vector2 pivot)
    : name_(std::move(name)),
      texture_(std::move(texture)),
      rect_(rect),
      pixelsPerUnit_(pixelsPerUnit),
      pivot_(pivot) {}

Vector2 Sprite::Size() const {
    return {static_cast<float>(rect_.width) / pixelsPerUnit_,
            static_cast<float>(rect_.height) / pixelsPerUnit_};
}

Vector2 Sprite::BoundsMin() const {
    const Vector2 s = Size();
    return {-pivot_.x * s.x, -pivot_.y * s.y};
}

Vector2 Sprite::BoundsMax() const {
    const Vector2 s = Size();
    return {(1 - pivot_.x) * s.x, (1 - pivot_.y) * s.y};
}

namespace {

// Positive when o, a, b turn counter-clockwise, zero when they lie on one line. The products are
// taken in double to lose less precision.
double Cross(Vector2 o, Vector2 a, Vector2 b) {
    return static_cast<double>(a.x - o.x) * (b.y - o.y) - static_cast<double>(a.y - o.y) * (b.x - o.x);
}

}  // namespace

std::vector<Vector2> OpaqueHull(const Texture& texture, PixelRect rect, float pixelsPerUnit, Vector2 pivot) {
    // Corner points of the opaque run ends of each row are enough for the hull.
    std::vector<Vector2> points;
    const std::uint8_t* px = texture.Pixels();
    for (int y = 0; y < rect.height; ++y) {
        int first = -1, last = -1;
        for (int x = 0; x < rect.width; ++x) {
            // Byte offset of the alpha channel: four bytes per pixel, alpha last.
            const std::size_t i =
                (static_cast<std::size_t>(rect.y + y) * texture.Width() + rect.x + x) * 4 + 3;
            if (px[i] >= 128) {
                if (first < 0) first = x;
                last = x;
            }
        }
        if (first < 0) continue;
        // Row 0 is the topmost, so in a rectangle 10 high it spans y 10 down to 9.
        const float top = static_cast<float>(rect.height - y), bottom = top - 1;
        // last + 1 is the right edge of the last opaque pixel, so the hull encloses whole pixels,
        // not their left corners.
        for (float fx : {static_cast<float>(first), static_cast<float>(last + 1)}) {
            points.push_back({fx, top});
            points.push_back({fx, bottom});
        }
    }
    // A single opaque pixel already gives four points, so this returns just when no pixel
    // qualified.
    if (points.size() < 3) return {};
    std::sort(points.begin(), points.end(),
              [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Neighbouring rows share corners, and unique drops equal points just because the sort made
    // them adjacent.
    points.erase(std::unique(points.begin(), points.end()), points.end());
    std::vector<Vector2> hull(points.size() * 2);
    std::size_t k = 0;
    for (const Vector2 p : points) {  // monotone chain, counter-clockwise
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    // The way back builds the upper side; `lower` keeps it from popping points of the finished
    // lower side.
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    // The chain ends on the point it began with, and outlines do not repeat their first point.
    hull.resize(k - 1);
    const float ox = pivot.x * static_cast<float>(rect.width), oy = pivot.y * static_cast<float>(rect.height);
    for (Vector2& p : hull) p = {(p.x - ox) / pixelsPerUnit, (p.y - oy) / pixelsPerUnit};
    return hull;
}

std::shared_ptr<const Sprite> LoadSprite(std::string_view path, float pixelsPerUnit, Vector2 pivot) {
    std::string name(path);
    // The extension is removed because FindFile gets it separately; "a.png" and "a" lead to the
    // same file and sprite name.
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0) name.resize(name.size() - 4);
    if (!ResourceStore::IsValidPath(name)) {
        Log::Error("Picture path outside the resources: " + std::string(path));
        return std::make_shared<Sprite>();
    }
    const std::optional<std::string> file = ResourceStore::FindFile(name, {".png"});
    if (!file) {
        Log::Error("Picture not found: " + name);
        return std::make_shared<Sprite>();
    }
    SDL_Surface* loaded = IMG_Load(file->c_str());
    if (!loaded) {
        Log::Error("Cannot load picture " + *file + ": " + IMG_GetError());
        return std::make_shared<Sprite>();
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // The converted surface is separate, so the loaded one is released before the check and
    // neither outcome leaks it.
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::Error("Cannot convert picture " + *file + ": " + SDL_GetError());
        return std::make_shared<Sprite>();
    }
    auto texture = std::make_shared<Texture>(rgba->w, rgba->h);
    // Copied row by row because a surface's pitch may exceed width * 4, while the texture rows are
    // written without gaps.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(
            texture->Pixels() + static_cast<std::size_t>(y) * rgba->w * 4,
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
            static_cast<std::size_t>(rgba->w) * 4);
    const PixelRect rect{0, 0, rgba->w, rgba->h};
    SDL_FreeSurface(rgba);
    auto sprite = std::make_shared<Sprite>(name, texture, rect, pixelsPerUnit, pivot);
    std::vector<Vector2> hull = OpaqueHull(*texture, rect, pixelsPerUnit, pivot);
    if (!hull.empty()) sprite->SetPhysicsShapes({std::move(hull)});
    return sprite;
}

void RegisterSpriteLoader() {
    ResourceStore::RegisterLoader<const Sprite>([](std::string_view path) -> std::shared_ptr<const Sprite> {
        constexpr std::string_view kShapes = "Shapes/";
        // The prefix is cut off before the factory's lookup; other paths load with the default 100
        // pixels per unit and centred pivot.
        if (path.substr(0, kShapes.size()) == kShapes)
            return SpriteFactory::Shared().Get(path.substr(kShapes.size()));
        return LoadSprite(path);
    });
}

Sprite::Border Sprite::FittedBorders(float scale, Vector2 size) const {
    Border b{border_.left * scale, border_.bottom * scale, border_.right * scale, border_.top * scale};
    // Each axis shrinks on its own: borders of 0.5 and 0.5 in a width of 0.6 give k = 0.6 and
    // become 0.3 each. The second test prevents a division by zero when a negative size meets zero
    // borders.
    if (b.left + b.right > size.x && b.left + b.right > 0) {
        const float k = size.x / (b.left + b.right);
        b.left *= k;
        b.right *= k;
    }
    if (b.bottom + b.top > size.y && b.bottom + b.top > 0) {
        const float k = size.y / (b.bottom + b.top);
        b.bottom *= k;
        b.top *= k;
    }
    return b;
}

}  // namespace engine

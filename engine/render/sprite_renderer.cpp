/*
 * Turns a sprite into textured, coloured triangles in a draw list. Emit has BuildQuads cut the
 * sprite into axis-aligned pieces in local units, then the material's kind decides how they are
 * drawn: as they are, as a fill level with an optional outline, or as a round fan. Positions stay
 * local until Emitter places each vertex on screen. The pieces sit in one buffer that all
 * renderers share, so each Emit must finish with it before the next begins.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// An axis-aligned piece of the sprite in its local units, with texture coordinates
// (v grows downwards in the texture, y upwards in the world).
struct LocalQuad {
    Vector2 min, max;
    Vector2 uvMin, uvMax;  // uv at (min.x, min.y) and (max.x, max.y)
};

// Reused between calls so that drawing allocates nothing once warmed up.
std::vector<LocalQuad>& Scratch() {
    // A single vector for the whole process: the next call empties what the last one returned, and
    // two threads must not emit at once.
    static std::vector<LocalQuad> quads;
    quads.clear();
    return quads;
}

// Drops cells that are flat or whose edges have crossed, so a zero border adds no piece and
// EmitFill can divide by a quad's height.
void AddCell(std::vector<LocalQuad>& out, float x0, float x1, float y0, float y1, float u0, float u1,
             float v0, float v1) {
    if (x1 - x0 <= 1e-6f || y1 - y0 <= 1e-6f) return;
    out.push_back({{x0, y0}, {x1, y1}, {u0, v0}, {u1, v1}});
}

// Appends pieces row by row from the bottom left. Outside Simple mode the size is spread about the
// pivot: a width of 2 with a pivot of 0.25 runs from -0.5 to 1.5.
void BuildQuads(const Sprite& sprite, SpriteDrawMode mode, Vector2 size, std::vector<LocalQuad>& out) {
    const PixelRect r = sprite.Rect();
    const float tw = static_cast<float>(sprite.GetTexture()->Width());
    const float th = static_cast<float>(sprite.GetTexture()->Height());
    const float u0 = static_cast<float>(r.x) / tw, u1 = static_cast<float>(r.x + r.width) / tw;
    const float vTop = static_cast<float>(r.y) / th, vBottom = static_cast<float>(r.y + r.height) / th;
    if (mode == SpriteDrawMode::Simple) {
        AddCell(out, sprite.BoundsMin().x, sprite.BoundsMax().x, sprite.BoundsMin().y, sprite.BoundsMax().y,
                u0, u1, vBottom, vTop);
        return;
    }
    const float ppu = sprite.PixelsPerUnit();
    const Sprite::Border b = sprite.Borders();
    const Vector2 min{-sprite.Pivot().x * size.x, -sprite.Pivot().y * size.y};
    const Vector2 max = min + size;
    const Sprite::Border fitted = sprite.FittedBorders(1 / ppu, size);
    const float left = fitted.left, right = fitted.right, bottom = fitted.bottom, top = fitted.top;
    const float xs[4] = {min.x, min.x + left, max.x - right, max.x};
    const float ys[4] = {min.y, min.y + bottom, max.y - top, max.y};
    // Positions use the fitted borders but the texture is cut at the sprite's own ones, so a
    // border drawn smaller is squeezed and still shows its whole picture.
    const float us[4] = {u0, u0 + b.left / tw, u1 - b.right / tw, u1};
    const float vs[4] = {vBottom, vBottom - b.bottom / th, vTop + b.top / th, vTop};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (mode == SpriteDrawMode::Tiled && row == 1 && col == 1) {
                // The centre repeats at the sprite's own scale; the last tiles are cut.
                const float tileW = static_cast<float>(r.width) / ppu - (b.left + b.right) / ppu;
                const float tileH = static_cast<float>(r.height) / ppu - (b.bottom + b.top) / ppu;
                // When the borders leave no centre, the step would be zero or negative and the
                // loops below would not end.
                if (tileW <= 1e-4f || tileH <= 1e-4f) continue;
                for (float y = ys[1]; y < ys[2] - 1e-5f; y += tileH) {
                    const float y1 = std::min(y + tileH, ys[2]);
                    const float vEnd = vs[1] + (vs[2] - vs[1]) * (y1 - y) / tileH;
                    for (float x = xs[1]; x < xs[2] - 1e-5f; x += tileW) {
                        const float x1 = std::min(x + tileW, xs[2]);
                        // A cut tile shows the same share of the picture as of its width: with
                        // tiles of 0.5 over a centre of 1.2, the third is 0.2 wide and ends 0.4 of
                        // the way from us[1] to us[2].
                        const float uEnd = us[1] + (us[2] - us[1]) * (x1 - x) / tileW;
                        AddCell(out, x, x1, y, y1, us[1], uEnd, vs[1], vEnd);
                    }
                }
                continue;
            }
            AddCell(out, xs[col], xs[col + 1], ys[row], ys[row + 1], us[col], us[col + 1], vs[row],
                    vs[row + 1]);
        }
}

struct Emitter {
    DrawList& list;
    const ViewTransform& view;
    Placement placement;
    bool flipX;

    Vertex At(Vector2 local, Vector2 uv, Color color) const {
        // Flipping before the placement mirrors about the pivot, at local x 0, whatever the
        // object's rotation.
        if (flipX) local.x = -local.x;
        const Vector2 p = view.ToPixels(placement.Apply(local));
        Vertex v{p.x, p.y, 0, 0, 0, 0, uv.x, uv.y};
        SetVertexColor(v, color);
        return v;
    }
    void Quad(const LocalQuad& q, Color color) const {
        list.AddQuad(At(q.min, q.uvMin, color), At({q.max.x, q.min.y}, {q.uvMax.x, q.uvMin.y}, color),
                     At(q.max, q.uvMax, color), At({q.min.x, q.max.y}, {q.uvMin.x, q.uvMax.y}, color));
    }
};

const int kFillAmount = Material::PropertyToID("_FillAmount");
const int kToggle = Material::PropertyToID("_Toggle");
const int kArc = Material::PropertyToID("_Arc1");
const int kOutlineColor = Material::PropertyToID("_OutlineColor");
const int kOutlineWidth = Material::PropertyToID("_OutlineWidth");
const int kEmptyShade = Material::PropertyToID("_EmptyShade");

// Splits the body at a height in local units, so the level turns with the object. The quads must
// not be empty, as the bounds start from the first.
void EmitFill(const Emitter& e, const std::vector<LocalQuad>& quads, const Material& m, Color color) {
    float minY = quads[0].min.y, maxY = quads[0].max.y, minX = quads[0].min.x, maxX = quads[0].max.x;
    for (const LocalQuad& q : quads) {
        minY = std::min(minY, q.min.y);
        maxY = std::max(maxY, q.max.y);
        minX = std::min(minX, q.min.x);
        maxX = std::max(maxX, q.max.x);
    }
    if (m.GetInt(kToggle, 0) != 0) {
        // The outline is the same shape, grown about its centre and drawn underneath.
        const float width = m.GetFloat(kOutlineWidth, 0.08f);
        const Vector2 centre{(minX + maxX) / 2, (minY + maxY) / 2};
        // Growing all pieces about one centre keeps their seams joined. A shape 1 wide with an
        // outline of 0.08 gets a factor of 1.16, moving its edges from 0.5 to 0.58 off the centre.
        const Vector2 k{(maxX - minX + 2 * width) / std::max(maxX - minX, 1e-6f),
                        (maxY - minY + 2 * width) / std::max(maxY - minY, 1e-6f)};
        Color outline = m.GetColor(kOutlineColor, Color::White());
        outline.a *= color.a;
        for (const LocalQuad& q : quads) {
            LocalQuad grown = q;
            grown.min = {centre.x + (q.min.x - centre.x) * k.x, centre.y + (q.min.y - centre.y) * k.y};
            grown.max = {centre.x + (q.max.x - centre.x) * k.x, centre.y + (q.max.y - centre.y) * k.y};
            e.Quad(grown, outline);
        }
    }
    const float fill = math::Clamp01(m.GetFloat(kFillAmount, 1));
    const float level = minY + (maxY - minY) * fill;
    // The empty part is a dark shade, opaque where the body is, so the outline beneath stays hidden.
    const float shade = m.GetFloat(kEmptyShade, 0.3f);
    const Color empty{color.r * shade, color.g * shade, color.b * shade, color.a};
    for (const LocalQuad& q : quads) {
        if (q.max.y <= level) {
            e.Quad(q, color);
        } else if (q.min.y >= level) {
            e.Quad(q, empty);
        } else {
            // The level lies strictly inside this quad. One quad from -1 to 1 at a fill of 0.25 is
            // cut at -0.5, so t is 0.25 and both parts meet at the same v.
            const float t = (level - q.min.y) / (q.max.y - q.min.y);
            const float vCut = math::Lerp(q.uvMin.y, q.uvMax.y, t);
            e.Quad({q.min, {q.max.x, level}, q.uvMin, {q.uvMax.x, vCut}}, color);
            e.Quad({{q.min.x, level}, q.max, {q.uvMin.x, vCut}, q.uvMax}, empty);
        }
    }
}

void EmitRing(const Emitter& e, const LocalQuad& bounds, const Material& m, Color color) {
    // The cap also keeps the fan array large enough: a full turn has 64 segments, which need the
    // centre and 65 rim points, exactly 66 vertices. An arc of 90 uses 16 segments.
    const float arc = std::min(m.GetFloat(kArc, 360), 360.0f);
    if (arc <= 0) return;
    const Vector2 centre = (bounds.min + bounds.max) / 2, radius = (bounds.max - bounds.min) / 2;
    // uvRadius.y is negative because v runs downwards, which is what puts the picture's top at the
    // ring's top.
    const Vector2 uvCentre = (bounds.uvMin + bounds.uvMax) / 2, uvRadius = (bounds.uvMax - bounds.uvMin) / 2;
    const int segments = std::max(1, static_cast<int>(std::ceil(arc / 360.0f * 64)));
    Vertex fan[66];
    fan[0] = e.At(centre, uvCentre, color);
    for (int i = 0; i <= segments; ++i) {
        // Clockwise from the top, like a timer.
        const float a =
            (90.0f - arc * static_cast<float>(i) / static_cast<float>(segments)) * math::kDegToRad;
        const float c = std::cos(a), s = std::sin(a);
        fan[i + 1] = e.At({centre.x + radius.x * c, centre.y + radius.y * s},
                          {uvCentre.x + uvRadius.x * c, uvCentre.y + uvRadius.y * s}, color);
    }
    const int first = e.list.AddVertices(fan, segments + 2);
    for (int i = 0; i < segments; ++i) {
        e.list.AddIndex(first);
        e.list.AddIndex(first + i + 1);
        e.list.AddIndex(first + i + 2);
    }
}

}  // namespace

// A null or invalid sprite is stored but leaves size_ alone; Emit then draws nothing.
void SpriteRenderer::SetSprite(std::shared_ptr<const Sprite> sprite) {
    sprite_ = std::move(sprite);
    if (!sizeSet_ && sprite_ && sprite_->IsValid()) size_ = sprite_->Size();
}

void SpriteRenderer::Emit(DrawContext& context) const {
    if (!sprite_ || !sprite_->IsValid() || color_.a <= 0) return;
    std::vector<LocalQuad>& quads = Scratch();
    // A ring needs corners that span the whole picture. Without borders, the top right piece of a
    // tiled sprite can be a cut tile whose uvMax falls short; sliced pieces reach the edge.
    BuildQuads(*sprite_,
               material_.Kind() == MaterialKind::Ring && drawMode_ != SpriteDrawMode::Simple
                   ? SpriteDrawMode::Sliced
                   : drawMode_,
               size_, quads);
    if (quads.empty()) return;
    context.list.UseTexture(sprite_->GetTexture());
    const Emitter e{context.list, context.view, WorldPlacement(), flipX_};
    switch (material_.Kind()) {
        case MaterialKind::Sprite:
            for (const LocalQuad& q : quads) e.Quad(q, color_);
            break;
        case MaterialKind::Fill:
            EmitFill(e, quads, material_, color_);
            break;
        case MaterialKind::Ring: {
            // The ring is one picture: its bounds span every piece.
            LocalQuad bounds = quads.front();
            for (const LocalQuad& q : quads) {
                // Testing both axes takes a corner's position and texture coordinates from the
                // same piece.
                if (q.min.x <= bounds.min.x && q.min.y <= bounds.min.y)
                    bounds.min = q.min, bounds.uvMin = q.uvMin;
                if (q.max.x >= bounds.max.x && q.max.y >= bounds.max.y)
                    bounds.max = q.max, bounds.uvMax = q.uvMax;
            }
            EmitRing(e, bounds, material_, color_);
            break;
        }
    }
}

}  // namespace engine

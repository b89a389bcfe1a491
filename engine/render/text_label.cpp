/*
 * Draws text as textured quads in two stages. LayOut places the glyphs in the face's pixels and
 * caches the quads; Emit picks a face for the size on screen, lays out again if the cache belongs
 * to another atlas, and maps the quads to the screen. Setters that change the layout zero
 * laidOutAtlas_ to force this.
 */
#include "engine/render/text_label.h"

#include <algorithm>
#include <cmath>

#include "engine/render/font_cache.h"

namespace engine {
namespace {

// Width in face pixels of the bytes from begin to end. It must add the same kerning and advances
// as LayOut's loop, or centred and right-aligned lines shift.
float LineWidth(Font& font, const std::string& text, std::size_t begin, std::size_t end) {
    int width = 0;
    char32_t previous = 0;
    for (std::size_t i = begin; i < end;) {
        const char32_t c = NextCodePoint(text, i);
        width += font.Kerning(previous, c) + font.GetGlyph(c).advance;
        previous = c;
    }
    return static_cast<float>(width);
}

}  // namespace

void TextLabel::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    // Size and weight need no such reset, since another face shows up in Emit as another atlas id.
    laidOutAtlas_ = 0;
}

void TextLabel::SetUnderline(bool underline) {
    if (underline != underline_) laidOutAtlas_ = 0;
    underline_ = underline;
}

void TextLabel::SetAlignment(TextAlignment alignment) {
    if (alignment != alignment_) laidOutAtlas_ = 0;
    alignment_ = alignment;
}

void TextLabel::LayOut(Font& font) const {
    quads_.clear();
    const float tw = static_cast<float>(font.Atlas().Width()), th = static_cast<float>(font.Atlas().Height());
    auto add = [&](float x, float y, float w, float h, PixelRect r) {
        const float u0 = static_cast<float>(r.x), v0 = static_cast<float>(r.y);
        quads_.push_back({x, y, x + w, y + h, u0 / tw, v0 / th, (u0 + static_cast<float>(r.width)) / tw,
                          (v0 + static_cast<float>(r.height)) / th});
    };
    int lines = 1;
    // Empty lines count too: a trailing newline makes the block one line taller and moves the text
    // up by half a line.
    for (char c : text_) lines += c == '\n';
    const float lineSkip = static_cast<float>(font.LineSkip());
    blockHeight_ = lineSkip * static_cast<float>(lines);
    std::size_t begin = 0;
    for (int line = 0; line < lines; ++line) {
        std::size_t end = text_.find('\n', begin);
        if (end == std::string::npos) end = text_.size();
        const float width = LineWidth(font, text_, begin, end);
        float x = alignment_ == TextAlignment::Left     ? 0
                  : alignment_ == TextAlignment::Center ? -width / 2
                                                        : -width;
        const float top = lineSkip * static_cast<float>(line);
        const float lineStart = x;
        char32_t previous = 0;
        for (std::size_t i = begin; i < end;) {
            const char32_t c = NextCodePoint(text_, i);
            const Glyph& g = font.GetGlyph(c);
            x += static_cast<float>(font.Kerning(previous, c));
            // Glyphs without pixels, such as spaces, only move the pen. The baseline is Ascent
            // below the line's top and offsetY rises from it.
            if (g.rect.width > 0)
                add(x + static_cast<float>(g.offsetX), top + static_cast<float>(font.Ascent() - g.offsetY),
                    static_cast<float>(g.rect.width), static_cast<float>(g.rect.height), g.rect);
            x += static_cast<float>(g.advance);
            previous = c;
        }
        if (underline_ && width > 0) {
            const float thickness = std::max(1.0f, static_cast<float>(font.PixelSize()) / 14);
            const PixelRect white = font.WhiteRect();
            add(lineStart, top + static_cast<float>(font.Ascent()) + thickness * 1.5f, width, thickness,
                {white.x + 1, white.y + 1, 2, 2});
        }
        begin = end + 1;
    }
    // Texture ids start at 1, so 0 matches no atlas.
    laidOutAtlas_ = font.Atlas().Id();
}

void TextLabel::Emit(DrawContext& context) const {
    if (text_.empty() || !context.fonts || color_.a <= 0 || fontSize_ <= 0) return;
    const Placement placement = WorldPlacement();
    // Glyphs are rasterised near the size they cover on screen so that they stay sharp.
    const float onScreen = fontSize_ * std::fabs(placement.scale.y) * context.view.pixelsPerUnit;
    // The face size is a whole number; unitsPerPixel below divides by the face's own size, so
    // rounding does not change the label's size in the world.
    Font* font = context.fonts->Get(static_cast<int>(std::lround(onScreen)), bold_);
    if (!font) return;
    if (laidOutAtlas_ != font->Atlas().Id()) LayOut(*font);

    // Face pixels (y down from the block's top) to screen pixels is one affine map per frame.
    const float unitsPerPixel = fontSize_ / static_cast<float>(font->PixelSize());
    // Puts the block's middle on the origin and turns y upwards: with a height of 60, py 0 becomes
    // 30 and py 60 becomes -30.
    auto toScreen = [&](float px, float py) {
        return context.view.ToPixels(
            placement.Apply({px * unitsPerPixel, (blockHeight_ / 2 - py) * unitsPerPixel}));
    };
    const Vector2 origin = toScreen(0, 0);
    // Screen steps for one face pixel across and one down, so each corner costs a few
    // multiplications and no placement call.
    const Vector2 alongX = toScreen(1, 0) - origin, alongY = toScreen(0, 1) - origin;
    Vertex corner{0, 0, 0, 0, 0, 0, 0, 0};
    SetVertexColor(corner, color_);
    auto set = [&](Vertex& out, float px, float py, float u, float v) {
        out = corner;
        out.x = origin.x + alongX.x * px + alongY.x * py;
        out.y = origin.y + alongX.y * px + alongY.y * py;
        out.u = u;
        out.v = v;
    };
    // The atlas is uploaded when the frame is submitted, after glyphs added here.
    context.list.UseTexture(&font->Atlas());
    // Four vertices per quad, filled below from the bottom left anticlockwise as in a sprite's
    // quads; y1 is the lower edge.
    Vertex* out = context.list.AppendQuads(static_cast<int>(quads_.size()));
    for (const Quad& q : quads_) {
        set(out[0], q.x0, q.y1, q.u0, q.v1);
        set(out[1], q.x1, q.y1, q.u1, q.v1);
        set(out[2], q.x1, q.y0, q.u1, q.v0);
        set(out[3], q.x0, q.y0, q.u0, q.v0);
        out += 4;
    }
}

}  // namespace engine

#include "engine/render/text_label.h"

#include <cmath>

#include "engine/render/font_cache.h"

namespace engine {
namespace {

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

void TextLabel::Emit(DrawContext& context) const {
    if (text_.empty() || !context.fonts || color_.a <= 0 || fontSize_ <= 0) return;
    const Placement placement = WorldPlacement();
    // Glyphs are rasterised near the size they cover on screen so that they stay sharp.
    const float onScreen = fontSize_ * std::fabs(placement.scale.y) * context.view.pixelsPerUnit;
    Font* font = context.fonts->Get(static_cast<int>(std::lround(onScreen)), bold_);
    if (!font) return;
    const float unitsPerPixel = fontSize_ / static_cast<float>(font->PixelSize());
    const float tw = static_cast<float>(font->Atlas().Width()),
                th = static_cast<float>(font->Atlas().Height());

    int lines = 1;
    for (char c : text_) lines += c == '\n';
    const float lineSkip = static_cast<float>(font->LineSkip());
    // Pixels of the font, y down from the top of the block.
    const float blockHeight = lineSkip * static_cast<float>(lines);

    auto vertex = [&](float px, float py, float u, float v) {
        const Vector2 local{px * unitsPerPixel, (blockHeight / 2 - py) * unitsPerPixel};
        const Vector2 p = context.view.ToPixels(placement.Apply(local));
        Vertex out{p.x, p.y, 0, 0, 0, 0, u / tw, v / th};
        SetVertexColor(out, color_);
        return out;
    };
    auto quad = [&](float x, float y, float w, float h, PixelRect r) {
        const float u0 = static_cast<float>(r.x), v0 = static_cast<float>(r.y);
        const float u1 = u0 + static_cast<float>(r.width), v1 = v0 + static_cast<float>(r.height);
        context.list.AddQuad(vertex(x, y + h, u0, v1), vertex(x + w, y + h, u1, v1), vertex(x + w, y, u1, v0),
                             vertex(x, y, u0, v0));
    };

    // The atlas is uploaded when the frame is submitted, after glyphs added here.
    context.list.UseTexture(&font->Atlas());
    std::size_t begin = 0;
    for (int line = 0; line < lines; ++line) {
        std::size_t end = text_.find('\n', begin);
        if (end == std::string::npos) end = text_.size();
        const float width = LineWidth(*font, text_, begin, end);
        float x = alignment_ == TextAlignment::Left     ? 0
                  : alignment_ == TextAlignment::Center ? -width / 2
                                                        : -width;
        const float top = lineSkip * static_cast<float>(line);
        const float lineStart = x;
        char32_t previous = 0;
        for (std::size_t i = begin; i < end;) {
            const char32_t c = NextCodePoint(text_, i);
            const Glyph& g = font->GetGlyph(c);
            x += static_cast<float>(font->Kerning(previous, c));
            if (g.rect.width > 0)
                quad(x + static_cast<float>(g.offsetX), top + static_cast<float>(font->Ascent() - g.offsetY),
                     static_cast<float>(g.rect.width), static_cast<float>(g.rect.height), g.rect);
            x += static_cast<float>(g.advance);
            previous = c;
        }
        if (underline_ && width > 0) {
            const float thickness = std::max(1.0f, static_cast<float>(font->PixelSize()) / 14);
            const PixelRect white = font->WhiteRect();
            quad(lineStart, top + static_cast<float>(font->Ascent()) + thickness * 1.5f, width, thickness,
                 {white.x + 1, white.y + 1, 2, 2});
        }
        begin = end + 1;
    }
}

}  // namespace engine

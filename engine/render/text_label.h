#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace engine {

class Font;

/// Where lines sit against the label's origin.
enum class TextAlignment { Left, Center, Right };

/// Lines of text drawn at their object's transform, centred vertically on it. The glyphs are
/// laid out once and again only when the text, the face (size, weight), the alignment or the
/// underline changes; each frame only places the laid-out quads.
class TextLabel : public Renderer {
public:
    const std::string& Text() const { return text_; }
    void SetText(std::string text);

    /// Height of a line's letters (the font size) in world units.
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    bool Bold() const { return bold_; }
    void SetBold(bool bold) { bold_ = bold; }
    bool Underline() const { return underline_; }
    void SetUnderline(bool underline);
    TextAlignment Alignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment);

    void Emit(DrawContext& context) const override;

private:
    // One glyph or underline: corners in the face's pixels, y down from the top of the block,
    // and texture coordinates in the face's atlas.
    struct Quad {
        float x0, y0, x1, y1;
        float u0, v0, u1, v1;
    };
    void LayOut(Font& font) const;

    std::string text_;
    float fontSize_ = 0.5f;
    Color color_ = Color::White();
    bool bold_ = false;
    bool underline_ = false;
    TextAlignment alignment_ = TextAlignment::Center;

    // The layout of the last face drawn with, by its atlas (unique for the life of the process).
    mutable std::vector<Quad> quads_;
    mutable std::uint64_t laidOutAtlas_ = 0;  // 0: to lay out
    mutable float blockHeight_ = 0;
};

}  // namespace engine

#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace engine {

/// Where lines sit against the label's origin.
enum class TextAlignment { Left, Center, Right };

/// Lines of text drawn at their object's transform, centred vertically on it.
class TextLabel : public Renderer {
public:
    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    /// Height of a line's letters (the font size) in world units.
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    bool Bold() const { return bold_; }
    void SetBold(bool bold) { bold_ = bold; }
    bool Underline() const { return underline_; }
    void SetUnderline(bool underline) { underline_ = underline; }
    TextAlignment Alignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }

    void Emit(DrawContext& context) const override;

private:
    std::string text_;
    float fontSize_ = 0.5f;
    Color color_ = Color::White();
    bool bold_ = false;
    bool underline_ = false;
    TextAlignment alignment_ = TextAlignment::Center;
};

}  // namespace engine

#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Font;
class FontCache;

/// Where a text block sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// A text label in its element's rectangle: alignment, wrapping at the rectangle's width, and
/// optionally the largest size between two bounds at which it fits. The glyphs are laid out only
/// when the text, the size, the face or the rectangle's size change. Not a raycast target unless
/// set.
class Text : public Graphic {
public:
    Text() { SetRaycastTarget(false); }
    Text(const Text& other);

    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    /// Height of a line's letters in canvas units.
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size) { Change(fontSize_, size); }
    bool Bold() const { return bold_; }
    void SetBold(bool bold) { Change(bold_, bold); }
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment) { Change(alignment_, alignment); }
    /// Lines break at spaces (or inside a word too long for a line) to fit the width.
    bool Wrap() const { return wrap_; }
    void SetWrap(bool wrap) { Change(wrap_, wrap); }
    /// The largest size in [min, max] at which the text fits the rectangle.
    bool BestFit() const { return bestFit_; }
    void SetBestFit(bool bestFit, float minSize = 10, float maxSize = 80);
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing) { Change(lineSpacing_, spacing); }

    // Results of the last layout.

    /// The size the text was laid out at (below FontSize when best fit shrank it).
    float AppliedFontSize() const { return appliedSize_; }
    /// Width of the widest line and height of all lines, in canvas units.
    Vector2 TextSize() const { return textSize_; }
    int LineCount() const { return static_cast<int>(lines_.size()); }
    /// The caret's place before the letter at byte `index` (the end for an index past it): x and
    /// the bottom of its line, in the rectangle's space, and the line's height.
    Vector2 CaretPosition(std::size_t index) const;
    float LineHeight() const { return lineHeight_; }
    /// The byte index of the caret place nearest to a point in the rectangle's space.
    std::size_t IndexNearest(Vector2 local) const;
    /// How many times the glyphs were laid out.
    int LayoutCount() const { return layouts_; }

    /// Lays the text out now if something changed (drawing does it by itself).
    void EnsureLayout(FontCache* fonts, float pixelsPerUnit, const RectTransform& rect);
    void Populate(UiPainter& painter, const RectTransform& rect, float groupAlpha) override;

private:
    struct Line {
        std::size_t begin, end;
        float width;  // font pixels
    };
    struct GlyphQuad {
        Rect local, uv;
    };
    struct CaretStop {
        std::size_t index;
        Vector2 position;
    };
    template <class T>
    void Change(T& field, T value) {
        if (field != value) field = value, dirty_ = true;
    }
    void WrapLines(Font& font, float maxWidthPixels);
    void Build(Font& font, const Rect& rect);

    std::string text_;
    float fontSize_ = 32;
    bool bold_ = false;
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    bool wrap_ = true;
    bool bestFit_ = false;
    float minSize_ = 10, maxSize_ = 80;
    float lineSpacing_ = 1;

    bool dirty_ = true;
    const Font* font_ = nullptr;  // the face drawn with
    int keyPixels_ = -1;          // the pixel size the layout was asked for
    Vector2 laidSize_;
    float appliedSize_ = 0, lineHeight_ = 0;
    Vector2 textSize_;
    std::vector<Line> lines_;
    std::vector<GlyphQuad> quads_;
    std::vector<CaretStop> carets_;
    int layouts_ = 0;
};

}  // namespace engine

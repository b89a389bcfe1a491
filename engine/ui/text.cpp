/*
 * Lays out a string as glyph quads and caret stops, and paints them. Populate first calls
 * EnsureLayout, which returns early while the text, requested pixel size and rectangle size are
 * unchanged; otherwise it picks a font face, searching for a size first in best-fit mode, and
 * calls Build. Build breaks the text with WrapLines and fills quads_ and carets_, which painting
 * and the caret queries then read. Line and caret indices are byte offsets into text_.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/font_cache.h"
#include "engine/ui/ui_painter.h"

namespace engine {

// The copy takes the settings but none of the layout, so it has to be laid out itself before it
// can draw.
Text::Text(const Text& other)
    : Graphic(other),
      text_(other.text_),
      fontSize_(other.fontSize_),
      bold_(other.bold_),
      alignment_(other.alignment_),
      wrap_(other.wrap_),
      bestFit_(other.bestFit_),
      minSize_(other.minSize_),
      maxSize_(other.maxSize_),
      lineSpacing_(other.lineSpacing_) {}

void Text::SetText(std::string text) {
    // Setting the same text every frame costs no new layout.
    if (text == text_) return;
    text_ = std::move(text);
    dirty_ = true;
}

void Text::SetBestFit(bool bestFit, float minSize, float maxSize) {
    Change(bestFit_, bestFit);
    Change(minSize_, minSize);
    Change(maxSize_, std::max(minSize, maxSize));
}

// Splits the text into lines_, with widths and `maxWidth` in font pixels, not canvas units. With
// glyphs 10 wide, no kerning and a limit of 35, "ab cd" ends its first line before the space at
// width 20, because "c" would reach 40, and goes on at "c".
void Text::WrapLines(Font& font, float maxWidth) {
    lines_.clear();
    std::size_t lineBegin = 0;
    float x = 0;
    // The last space on the line: the line can end before it and go on after it.
    std::size_t breakAt = std::string::npos, resumeAt = 0;
    float widthAtBreak = 0;
    char32_t previous = 0;
    // Running up to and including the end closes the last line there, so empty text or a trailing
    // newline still yields a line to put the caret on.
    for (std::size_t i = 0; i <= text_.size();) {
        if (i == text_.size()) {
            lines_.push_back({lineBegin, i, x});
            break;
        }
        const std::size_t at = i;
        const char32_t c = NextCodePoint(text_, i);
        if (c == '\n') {
            lines_.push_back({lineBegin, at, x});
            // Kerning must not reach across lines, so `previous` is cleared along with the width.
            lineBegin = i, x = 0, previous = 0, breakAt = std::string::npos;
            continue;
        }
        const float advance = static_cast<float>(font.Kerning(previous, c) + font.GetGlyph(c).advance);
        if (c == ' ') {
            // The width is taken before the space, so a space at a break does not shift centred or
            // right-aligned text. Spaces themselves never cause a wrap.
            breakAt = at, resumeAt = i, widthAtBreak = x;
        } else if (wrap_ && x + advance > maxWidth && at > lineBegin) {
            if (breakAt != std::string::npos) {
                lines_.push_back({lineBegin, breakAt, widthAtBreak});
                lineBegin = resumeAt;
                // Goes back to the start of the word, which is then measured again on the new
                // line.
                i = resumeAt;
            } else {
                lines_.push_back({lineBegin, at, x});
                // A word longer than the line is split before the character that did not fit.
                lineBegin = at;
                i = at;
            }
            x = 0, previous = 0, breakAt = std::string::npos;
            continue;
        }
        x += advance;
        previous = c;
    }
}

void Text::Build(Font& font, const Rect& rect) {
    // Canvas units per font pixel: size 20 drawn with a 40-pixel face gives 0.5, so a rectangle
    // 300 wide wraps at 600 font pixels.
    const float upp = appliedSize_ / static_cast<float>(font.PixelSize());
    WrapLines(font, rect.Size().x / upp);
    lineHeight_ = static_cast<float>(font.LineSkip()) * upp * lineSpacing_;
    const float blockHeight = lineHeight_ * static_cast<float>(lines_.size());
    // Relies on the alignment values running row by row from the top left: 5 is column 2 and row
    // 1, the right of the middle row.
    const int column = static_cast<int>(alignment_) % 3, row = static_cast<int>(alignment_) / 3;
    const float top = row == 0   ? rect.max.y
                      : row == 1 ? rect.Center().y + blockHeight / 2
                                 : rect.min.y + blockHeight;
    const float tw = static_cast<float>(font.Atlas().Width()), th = static_cast<float>(font.Atlas().Height());
    quads_.clear();
    carets_.clear();
    float widest = 0;
    for (std::size_t l = 0; l < lines_.size(); ++l) {
        const Line& line = lines_[l];
        const float width = line.width * upp;
        widest = std::max(widest, width);
        float x = column == 0 ? rect.min.x : column == 1 ? rect.Center().x - width / 2 : rect.max.x - width;
        const float lineTop = top - lineHeight_ * static_cast<float>(l);
        const float baseline = lineTop - static_cast<float>(font.Ascent()) * upp;
        const float bottom = lineTop - lineHeight_;
        char32_t previous = 0;
        for (std::size_t i = line.begin; i < line.end;) {
            const std::size_t at = i;
            const char32_t c = NextCodePoint(text_, i);
            x += static_cast<float>(font.Kerning(previous, c)) * upp;
            // Recorded after kerning, so the caret stands where the glyph's pen position is, at
            // the bottom of the line.
            carets_.push_back({at, {x, bottom}});
            const Glyph& g = font.GetGlyph(c);
            // Glyphs without an image, such as a space, draw nothing but still advance.
            if (g.rect.width > 0) {
                const float left = x + static_cast<float>(g.offsetX) * upp;
                const float glyphTop = baseline + static_cast<float>(g.offsetY) * upp;
                const Rect local{{left, glyphTop - static_cast<float>(g.rect.height) * upp},
                                 {left + static_cast<float>(g.rect.width) * upp, glyphTop}};
                // Local y grows upwards while atlas rows grow downwards, so the lower corner takes
                // the larger v.
                const Rect uv{
                    {static_cast<float>(g.rect.x) / tw, static_cast<float>(g.rect.y + g.rect.height) / th},
                    {static_cast<float>(g.rect.x + g.rect.width) / tw, static_cast<float>(g.rect.y) / th}};
                quads_.push_back({local, uv});
            }
            x += static_cast<float>(g.advance) * upp;
            previous = c;
        }
        // An extra stop after the last character lets the caret stand at the end of the line, and
        // on an empty one.
        carets_.push_back({line.end, {x, bottom}});
    }
    textSize_ = {widest, blockHeight};
}

void Text::EnsureLayout(FontCache* fonts, float pixelsPerUnit, const RectTransform& rect) {
    if (!fonts) return;
    const Rect& r = rect.GetRect();
    const float scale = std::fabs(rect.CanvasPlacement().scale.y) * pixelsPerUnit;
    // The face follows from the pixel size asked for; the same request, text and rectangle give
    // the same layout.
    const int request = static_cast<int>(std::lround((bestFit_ ? maxSize_ : fontSize_) * scale));
    // Only the rectangle's size matters, since quads are local and placed when painted.
    if (!dirty_ && request == keyPixels_ && laidSize_ == r.Size()) return;
    float size = fontSize_;
    if (bestFit_) {
        // Measure with the face of the largest size; sizes scale in proportion.
        Font* probe = fonts->Get(request, bold_);
        if (!probe) return;
        // Halves the interval 12 times, so a range of 10 to 40 is narrowed to under 0.01. `lo`
        // holds the largest size found to fit, or minSize_ when none did.
        float lo = minSize_, hi = maxSize_;
        for (int step = 0; step < 12; ++step) {
            appliedSize_ = (lo + hi) / 2;
            const float upp = appliedSize_ / static_cast<float>(probe->PixelSize());
            WrapLines(*probe, r.Size().x / upp);
            float widest = 0;
            for (const Line& l : lines_) widest = std::max(widest, l.width * upp);
            const float height = static_cast<float>(lines_.size()) * static_cast<float>(probe->LineSkip()) *
                                 upp * lineSpacing_;
            (height <= r.Size().y && widest <= r.Size().x ? lo : hi) = appliedSize_;
        }
        size = lo;
    }
    // The face is requested at the size it has on screen: size 20 at scale 2 asks for 40 pixels.
    Font* font = fonts->Get(static_cast<int>(std::lround(size * scale)), bold_);
    if (!font) return;
    // The search left its last trial here, which may not have fitted.
    appliedSize_ = size;
    Build(*font, r);
    // The face drawn with can be a little wider than the one measured with: shrink to fit.
    for (int pass = 0; bestFit_ && pass < 2; ++pass) {
        const float over =
            std::max(textSize_.x / std::max(r.Size().x, 1e-3f), textSize_.y / std::max(r.Size().y, 1e-3f));
        if (over <= 1 || appliedSize_ <= minSize_) break;
        // An overrun of 1.05 at size 21 gives 20, and the extra 1 percent makes it 19.8 to absorb
        // rounding. It never goes below the minimum, even if the text still overflows.
        appliedSize_ = std::max(minSize_, appliedSize_ / over * 0.99f);
        if (Font* smaller = fonts->Get(static_cast<int>(std::lround(appliedSize_ * scale)), bold_))
            font = smaller;
        Build(*font, r);
    }
    font_ = font;
    keyPixels_ = request;
    laidSize_ = r.Size();
    // Reached only after a finished layout; the early returns above leave the text dirty, so the
    // next call tries again.
    dirty_ = false;
    ++layouts_;
}

Vector2 Text::CaretPosition(std::size_t index) const {
    // Stops are in rising order of index, so the first one at or after `index` is the nearest.
    // Where a word was split, two stops share an index and the end of the upper line wins.
    for (const CaretStop& stop : carets_)
        if (stop.index >= index) return stop.position;
    return carets_.empty() ? Vector2{} : carets_.back().position;
}

std::size_t Text::IndexNearest(Vector2 local) const {
    // Remains the answer when there are no stops yet.
    std::size_t best = text_.size();
    float bestScore = 1e30f;
    for (const CaretStop& stop : carets_) {
        // Lines first (by the distance from the line's middle), then along the line.
        const float dy = std::fabs(local.y - (stop.position.y + lineHeight_ / 2));
        const float score =
            std::floor(dy / std::max(lineHeight_, 1e-3f)) * 1e6f + std::fabs(local.x - stop.position.x);
        if (score < bestScore) bestScore = score, best = stop.index;
    }
    return best;
}

void Text::Populate(UiPainter& painter, const RectTransform& rect, float groupAlpha) {
    // Comes before the early return so that empty or transparent text still has current caret
    // stops.
    EnsureLayout(painter.Fonts(), painter.PixelsPerUnit(), rect);
    const Color color = DrawColor(groupAlpha);
    if (!font_ || color.a <= 0 || text_.empty()) return;
    const Texture* atlas = &font_->Atlas();
    for (const GlyphQuad& q : quads_) painter.Quad(rect.CanvasPlacement(), q.local, q.uv, color, atlas);
}

}  // namespace engine

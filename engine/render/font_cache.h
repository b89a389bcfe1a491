#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine {

/// One rasterised glyph in a font's atlas; offsets in pixels from the pen on the baseline.
struct Glyph {
    PixelRect rect;   // empty for blanks
    int offsetX = 0;  // left edge of the picture from the pen
    int offsetY = 0;  // top edge of the picture above the baseline
    int advance = 0;
};

/// A font face at one pixel size with its glyphs cached in a texture as they are first used.
class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int PixelSize() const { return pixelSize_; }
    int Ascent() const { return ascent_; }
    int LineSkip() const { return lineSkip_; }
    /// The glyph of a code point (a box for one the face lacks).
    const Glyph& GetGlyph(char32_t codePoint);
    int Kerning(char32_t previous, char32_t current) const;
    const Texture& Atlas() const { return *atlas_; }
    /// A white rectangle in the atlas for underlines.
    PixelRect WhiteRect() const { return {0, 0, 4, 4}; }

private:
    friend class FontCache;
    Font(void* face, int pixelSize);
    void* face_;  // TTF_Font
    int pixelSize_, ascent_ = 0, lineSkip_ = 0;
    std::unique_ptr<Texture> atlas_;
    int penX_ = 6, penY_ = 0, rowHeight_ = 0;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

/// The DejaVu fonts of the system, opened at start-up, with one Font per size and weight.
class FontCache {
public:
    /// Finds the regular and bold faces in `folder` (ZORVAT_FONT_DIR, else the DejaVu folder);
    /// a missing file is an error that is logged and leaves text undrawn.
    static std::unique_ptr<FontCache> Open(std::string folder = "");
    ~FontCache();

    /// A face of at least this pixel size, from four sizes per octave between 4 and 192 (larger
    /// text is drawn scaled up), made on first use.
    Font* Get(int pixelSize, bool bold);

private:
    FontCache() = default;
    std::string paths_[2];
    std::unordered_map<int, std::unique_ptr<Font>> fonts_;
};

/// Decodes one UTF-8 code point at `i`, advancing it; U+FFFD for a broken sequence.
char32_t NextCodePoint(const std::string& text, std::size_t& i);

}  // namespace engine

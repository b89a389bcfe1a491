#include "engine/render/font_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {
// The printable ASCII set of the bold face fills a 1024-pixel atlas at about 100 px; larger
// faces get twice the side, and beyond that glyphs are scaled up rather than left out.
constexpr int kLargeFace = 96;
constexpr int kLargestFace = 192;
int AtlasSide(int pixelSize) {
    return pixelSize <= kLargeFace ? 1024 : 2048;
}

// Faces come in four sizes per octave, rounded up: a label whose scale animates, or a window
// being resized, reuses a few faces instead of opening one (milliseconds and megabytes) per pixel.
int FaceSize(int wanted) {
    static const std::vector<int> sizes = [] {
        std::vector<int> list;
        for (int step = 0; list.empty() || list.back() < kLargestFace; ++step)
            list.push_back(
                std::min(static_cast<int>(std::ceil(4 * std::exp2(step / 4.0) - 1e-6)), kLargestFace));
        return list;
    }();
    return *std::lower_bound(sizes.begin(), sizes.end(), std::clamp(wanted, 4, kLargestFace));
}
// Glyphs are white, and so is the transparent ring around each picture, which filtering
// samples: the edges stay white instead of darkening. The rest of the atlas is never sampled
// and stays untouched (a large face's atlas is megabytes of pages never used).
void WhitenBorder(Texture& atlas, const PixelRect& r) {
    const int w = atlas.Width(), h = atlas.Height();
    const int left = std::max(r.x - 1, 0), right = std::min(r.x + r.width, w - 1);
    const int top = std::max(r.y - 1, 0), bottom = std::min(r.y + r.height, h - 1);
    auto whiten = [&](int x, int y) {
        std::memset(atlas.Pixels() + (static_cast<std::size_t>(y) * w + x) * 4, 255, 3);
    };
    for (int x = left; x <= right; ++x) {
        if (r.y > 0) whiten(x, top);
        if (r.y + r.height < h) whiten(x, bottom);
    }
    for (int y = top; y <= bottom; ++y) {
        if (r.x > 0) whiten(left, y);
        if (r.x + r.width < w) whiten(right, y);
    }
}
// One row of ARGB8888 pixels (native words) as RGBA bytes: the atlas's order, without a
// converted copy of every glyph.
void CopyAsRgba(const std::uint8_t* from, std::uint8_t* to, int pixels) {
    static_assert(std::endian::native == std::endian::little);
    for (std::size_t i = 0; i < static_cast<std::size_t>(pixels) * 4; i += 4) {
        std::uint32_t v;
        std::memcpy(&v, from + i, 4);
        v = (v & 0xFF00FF00u) | ((v >> 16) & 0xFFu) | ((v & 0xFFu) << 16);  // the bytes R, G, B, A
        std::memcpy(to + i, &v, 4);
    }
}
constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";
constexpr const char* kFaces[2] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};
}  // namespace

char32_t NextCodePoint(const std::string& text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0)) {
        ++i;
        return 0xFFFD;
    }
    char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + static_cast<std::size_t>(k)) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(i + static_cast<std::size_t>(k)) & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

Font::Font(void* face, int pixelSize) : face_(face), pixelSize_(pixelSize) {
    auto* font = static_cast<TTF_Font*>(face_);
    ascent_ = TTF_FontAscent(font);
    lineSkip_ = TTF_FontLineSkip(font);
    const int side = AtlasSide(pixelSize);
    atlas_ = std::make_unique<Texture>(side, side);
    std::uint8_t* px = atlas_->Pixels();
    const PixelRect white = WhiteRect();
    WhitenBorder(*atlas_, white);
    for (int y = 0; y < white.height; ++y)
        std::memset(px + (static_cast<std::size_t>(y) * side + white.x) * 4, 255,
                    static_cast<std::size_t>(white.width) * 4);
    rowHeight_ = 4;
    for (char32_t c = 32; c < 127; ++c) GetGlyph(c);  // the common set in one upload
}

Font::~Font() {
    TTF_CloseFont(static_cast<TTF_Font*>(face_));
}

const Glyph& Font::GetGlyph(char32_t codePoint) {
    if (auto it = glyphs_.find(codePoint); it != glyphs_.end()) return it->second;
    auto* font = static_cast<TTF_Font*>(face_);
    Glyph glyph;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (codePoint > 0xFFFF || !TTF_GlyphIsProvided32(font, codePoint)) codePoint = 0xFFFD;
    if (TTF_GlyphMetrics32(font, codePoint, &minX, &maxX, &minY, &maxY, &advance) == 0)
        glyph.advance = advance;
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, codePoint, SDL_Color{255, 255, 255, 255});
    // The font library draws in ARGB8888; anything else is converted to it first.
    if (rendered && rendered->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(rendered);
        rendered = converted;
    }
    if (rendered && rendered->w > 0 && rendered->h > 0) {
        const int side = atlas_->Width();
        if (penX_ + rendered->w + 2 > side) {
            penX_ = 0;
            penY_ += rowHeight_ + 2;
            rowHeight_ = 0;
        }
        if (penY_ + rendered->h + 2 <= side) {
            glyph.rect = {penX_, penY_, rendered->w, rendered->h};
            WhitenBorder(*atlas_, glyph.rect);
            for (int y = 0; y < rendered->h; ++y)
                CopyAsRgba(static_cast<const std::uint8_t*>(rendered->pixels) +
                               static_cast<std::size_t>(y) * rendered->pitch,
                           atlas_->Pixels() + (static_cast<std::size_t>(penY_ + y) * side + penX_) * 4,
                           rendered->w);
            penX_ += rendered->w + 2;
            rowHeight_ = std::max(rowHeight_, rendered->h);
            // A rendered glyph picture spans the font's full line height from the ascent.
            glyph.offsetX = 0;
            glyph.offsetY = ascent_;
            atlas_->MarkDirty();
        } else {
            Log::Warning("Glyph atlas full at " + std::to_string(pixelSize_) + " px");
        }
    }
    if (rendered) SDL_FreeSurface(rendered);
    return glyphs_.emplace(codePoint, glyph).first->second;
}

int Font::Kerning(char32_t previous, char32_t current) const {
    if (previous == 0) return 0;
    return TTF_GetFontKerningSizeGlyphs32(static_cast<TTF_Font*>(face_), previous, current);
}

std::unique_ptr<FontCache> FontCache::Open(std::string folder) {
    if (folder.empty()) {
        const char* env = std::getenv("ZORVAT_FONT_DIR");
        folder = env && *env ? env : kFontFolder;
    }
    if (folder.back() != '/') folder += '/';
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(std::string("Cannot start the font library: ") + TTF_GetError());
        return nullptr;
    }
    std::unique_ptr<FontCache> cache(new FontCache());
    for (int i = 0; i < 2; ++i) {
        cache->paths_[i] = folder + kFaces[i];
        std::error_code ec;
        if (!std::filesystem::is_regular_file(cache->paths_[i], ec)) {
            Log::Error("Font not found: " + cache->paths_[i] +
                       " (text is not drawn; install fonts-dejavu-core)");
            return nullptr;
        }
    }
    return cache;
}

FontCache::~FontCache() {
    fonts_.clear();
}

Font* FontCache::Get(int pixelSize, bool bold) {
    pixelSize = FaceSize(pixelSize);
    const int key = pixelSize * 2 + (bold ? 1 : 0);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
    TTF_Font* face = TTF_OpenFont(paths_[bold ? 1 : 0].c_str(), pixelSize);
    if (!face) {
        Log::Error("Cannot open font " + paths_[bold ? 1 : 0] + ": " + TTF_GetError());
        fonts_.emplace(key, nullptr);
        return nullptr;
    }
    return fonts_.emplace(key, std::unique_ptr<Font>(new Font(face, pixelSize))).first->second.get();
}

}  // namespace engine

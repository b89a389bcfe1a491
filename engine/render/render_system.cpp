/*
 * Turns the live renderers and overlays into textured triangles and hands them to an SDL renderer.
 * Create opens a window or a memory surface. Render first advances the renderers' time;
 * BuildGeometry then fills one shared draw list and records passes, which are ranges of its
 * batches, and Draw clears and submits those passes in order. SDL textures are made when a batch
 * first needs them and kept by texture id until the release hook or the destructor drops them.
 * Reading pixels and saving a screenshot go through Draw again, so they rebuild the geometry, the
 * size and the stats.
 */
#include "engine/render/render_system.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/font_cache.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/screen_overlay.h"
#include "engine/render/sprite.h"
#include "engine/store/file_system.h"

namespace engine {

// Submit hands the list's vertices to SDL through a reinterpret_cast, without converting them. A
// change to Vertex that moves a field or alters the size must stop the build here.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(Vertex, x) == offsetof(SDL_Vertex, position));
static_assert(offsetof(Vertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {
constexpr Color kNoCameraColor{0.02f, 0.02f, 0.03f, 1};

// The SDL copy of a texture and the version of the pixels it holds; Upload compares that version
// to decide whether to send them again.
struct UploadedTexture {
    SDL_Texture* texture = nullptr;
    std::uint32_t version = 0;
};

// The sort keys are copied beside the pointer, so comparing two items does not have to follow it.
struct DrawItem {
    int order;
    std::uint64_t sequence;
    const Renderer* renderer;
};

// A half-open range of batches: firstBatch is drawn, endBatch is not. Indices stay valid when the
// list's storage grows during the build, where pointers would not.
struct CameraPass {
    Color clear;
    bool clears;
    std::size_t firstBatch, endBatch;
};

// A stable sort for the few cameras and overlays: std::stable_sort would take a buffer from the
// heap every frame.
template <class T, class Less>
void StableSortSmall(std::vector<T>& v, Less less) {
    // Insertion sort: an element moves left only while it is strictly less, so equals keep their
    // order. Depths 1, 0, 0 become 0, 0, 1 with the two zeros still in their first order.
    for (std::size_t i = 1; i < v.size(); ++i)
        for (std::size_t j = i; j > 0 && less(v[j], v[j - 1]); --j) std::swap(v[j], v[j - 1]);
}

// Clamps first, because converting an out-of-range float to an integer is undefined, then adds a
// half to round: 0.5 gives 128, and 1 gives 255.5, cut to 255.
std::uint8_t Byte(float f) {
    return static_cast<std::uint8_t>(math::Clamp01(f) * 255.0f + 0.5f);
}
}  // namespace

// Holds the SDL handles, which keeps SDL's headers out of render_system.h. The vectors are cleared
// or reassigned rather than rebuilt, so their capacity carries over from frame to frame.
struct RenderSystem::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;
    // The headless frame's pixels, from calloc: fresh pages, untouched until a frame is drawn.
    struct Free {
        void operator()(void* p) const { std::free(p); }
    };
    // The SDL surface points into this block without owning it, so the block must outlive the
    // surface. It does: the destructor frees the surface in its body, and this member goes later
    // with impl_.
    std::unique_ptr<void, Free> surfacePixels;
    // Set once SDL's video subsystem has started, so that the destructor balances just a
    // successful start.
    bool videoStarted = false;
    std::unordered_map<std::uint64_t, UploadedTexture> textures;
    std::vector<DrawItem> items;
    std::vector<Camera*> cameras;
    std::vector<CameraPass> passes;
    std::vector<ScreenOverlay*> overlays;

    // Static, with the Impl passed as context, because the hook takes a plain function. An id with
    // no entry belongs to a texture that was never uploaded here, and is ignored.
    static void Release(std::uint64_t id, void* context) {
        auto* impl = static_cast<Impl*>(context);
        auto it = impl->textures.find(id);
        if (it == impl->textures.end()) return;
        SDL_DestroyTexture(it->second.texture);
        impl->textures.erase(it);
    }

    SDL_Texture* Upload(const Texture* texture) {
        // The lookup inserts an empty entry for a new id. If SDL cannot make the texture, the
        // entry is erased again, so the next draw retries instead of finding a null handle.
        UploadedTexture& entry = textures[texture->Id()];
        if (!entry.texture) {
            entry.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                              texture->Width(), texture->Height());
            if (!entry.texture) {
                Log::Error(std::string("Cannot make a texture: ") + SDL_GetError());
                textures.erase(texture->Id());
                return nullptr;
            }
            SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
        }
        // Pixels are sent again only after the version changes; an unchanged texture costs one
        // lookup per batch. The pitch is four bytes per pixel, so a 64-pixel row is 256 bytes.
        if (entry.version != texture->Version()) {
            SDL_UpdateTexture(entry.texture, nullptr, texture->Pixels(), texture->Width() * 4);
            entry.version = texture->Version();
        }
        return entry.texture;
    }
};

RenderSystem::RenderSystem() : impl_(std::make_unique<Impl>()) {}

// On failure this returns nullptr and fills `error`. The half-built system is destroyed on the way
// out, which works because the destructor tests each window, renderer and surface handle before
// freeing it.
std::unique_ptr<RenderSystem> RenderSystem::Create(const RenderOptions& options, std::string& error) {
    if (options.width <= 0 || options.height <= 0) {
        error = "the surface size must be positive";
        return nullptr;
    }
    std::unique_ptr<RenderSystem> system(new RenderSystem());
    Impl& impl = *system->impl_;
    system->headless_ = options.headless;
    system->rasterizeEveryFrame_ = options.rasterizeEveryFrame;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (options.headless) {
        // The cast makes the product size_t before it can overflow an int. A failed allocation or
        // surface leaves the later handles null, so the one test on the renderer catches every
        // step.
        impl.surfacePixels.reset(std::calloc(static_cast<std::size_t>(options.width) * options.height, 4));
        if (impl.surfacePixels)
            impl.surface =
                SDL_CreateRGBSurfaceWithFormatFrom(impl.surfacePixels.get(), options.width, options.height,
                                                   32, options.width * 4, SDL_PIXELFORMAT_ARGB8888);
        if (impl.surface) impl.renderer = SDL_CreateSoftwareRenderer(impl.surface);
        if (!impl.renderer) {
            error = std::string("cannot make a software renderer: ") + SDL_GetError();
            return nullptr;
        }
    } else {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("cannot open a display: ") + SDL_GetError();
            return nullptr;
        }
        impl.videoStarted = true;
        // With high-DPI allowed, the output can have more pixels than the window has points;
        // UpdateSize works out the ratio.
        Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
        impl.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       options.width, options.height, flags);
        if (!impl.window) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return nullptr;
        }
        impl.renderer = SDL_CreateRenderer(
            impl.window, -1, SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
        // Without a hardware renderer the window falls back to SDL's software one, and creation
        // fails only if that is refused too.
        if (!impl.renderer) {
            Log::Warning(std::string("No hardware renderer, drawing in software: ") + SDL_GetError());
            impl.renderer = SDL_CreateRenderer(impl.window, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!impl.renderer) {
            error = std::string("cannot make a renderer: ") + SDL_GetError();
            return nullptr;
        }
    }
    SDL_SetRenderDrawBlendMode(impl.renderer, SDL_BLENDMODE_BLEND);
    IMG_Init(IMG_INIT_PNG);
    RegisterSpriteLoader();
    // The hook keeps a raw pointer to the Impl. It stays valid when the owning unique_ptr is
    // handed to the caller, since the Impl itself does not move; the destructor removes the hook
    // before the Impl dies.
    Texture::SetReleaseHook(&Impl::Release, &impl);
    system->fonts_ = FontCache::Open();
    system->list_.Reserve(1 << 16, 1 << 17);
    // Gives Width, Height and Screen real values before the first frame begins.
    system->UpdateSize();
    current_ = system.get();
    return system;
}

RenderSystem::~RenderSystem() {
    // A system that failed in Create never became current, so its destruction must not clear the
    // one in use.
    if (current_ == this) current_ = nullptr;
    // The fonts go while the hook is still installed, so textures released with them are dropped
    // through Release. The hook is then removed before the map is emptied.
    fonts_.reset();
    Texture::SetReleaseHook(nullptr, nullptr);
    // Textures are destroyed before their renderer, because SDL frees a renderer's remaining
    // textures with it and these handles would dangle. The surface follows the software renderer
    // that draws into it.
    for (auto& [id, entry] : impl_->textures) SDL_DestroyTexture(entry.texture);
    impl_->textures.clear();
    if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    if (impl_->surface) SDL_FreeSurface(impl_->surface);
    if (impl_->videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void RenderSystem::UpdateSize() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
    float pixelsPerPoint = 1;
    if (impl_->window) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(impl_->window, &ww, &wh);
        // A window 1440 points wide with a 2880-pixel output gives 2. Headless, or with a zero
        // window width, the ratio stays 1.
        if (ww > 0) pixelsPerPoint = static_cast<float>(w) / static_cast<float>(ww);
    }
    // At least one pixel each way, so later code never sees an empty surface.
    width_ = std::max(w, 1);
    height_ = std::max(h, 1);
    Screen::SetSize(width_, height_, pixelsPerPoint);
}

void RenderSystem::BeginFrame() {
    UpdateSize();
}

// Time advances here and not in Draw, which lets ReadPixels draw again without moving anything.
// The last branch still fills the list and the stats but uploads and rasterises nothing.
void RenderSystem::Render() {
    const float dt = Time::deltaTime();
    for (Renderer* r : Renderer::Live()) r->Simulate(dt);
    if (impl_->window) {
        Draw();
        SDL_RenderPresent(impl_->renderer);
    } else if (rasterizeEveryFrame_) {
        Draw();
    } else {
        BuildGeometry();
    }
}

void RenderSystem::BuildGeometry() {
    UpdateSize();
    Impl& impl = *impl_;
    list_.Clear();
    impl.passes.clear();
    impl.items.clear();
    for (const Renderer* r : Renderer::Live())
        impl.items.push_back({r->SortingOrder(), r->EnableSequence(), r});
    // Sequences are unique among renderers that have been enabled, so no two items tie and an
    // unstable sort gives the same order each time.
    std::sort(impl.items.begin(), impl.items.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    // Sorts a copy, leaving the live list in its own order.
    impl.cameras.assign(Camera::Live().begin(), Camera::Live().end());
    StableSortSmall(impl.cameras, [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    stats_ = {};
    for (std::size_t c = 0; c < impl.cameras.size(); ++c) {
        const Camera& camera = *impl.cameras[c];
        const Vector3 eye = camera.GetTransform()->Position();
        DrawContext context{list_,
                            {{eye.x, eye.y},
                             camera.PixelsPerUnit(),
                             static_cast<float>(width_) / 2,
                             static_cast<float>(height_) / 2},
                            fonts_.get()};
        list_.UseTexture(nullptr);  // a camera never continues another camera's batch
        // The pass starts at the batch left last by UseTexture. If the list then holds 4 batches,
        // and 7 after the renderers, the pass is 3 to 7, end excluded.
        const std::size_t first = list_.Batches().size() - 1;
        const unsigned mask = camera.CullingMask();
        for (const DrawItem& item : impl.items) {
            // Layers stay within 0 to 31, so the shift is valid: layer 3 tests bit value 8. A
            // renderer seen by two cameras is emitted and counted twice.
            if (!(mask & (1u << item.renderer->Layer()))) continue;
            item.renderer->Emit(context);
            ++stats_.renderers;
        }
        // Only the camera with the lowest depth clears; the others paint over its picture.
        impl.passes.push_back({camera.BackgroundColor(), c == 0, first, list_.Batches().size()});
    }
    // The UI draws over every camera in pixels; without a camera it clears the frame itself.
    impl.overlays.assign(ScreenOverlay::LiveOverlays().begin(), ScreenOverlay::LiveOverlays().end());
    // The overlays are copied before sorting because each one's slot is its index in the live
    // list, and reordering that list would break unregistering.
    if (!impl.overlays.empty()) {
        StableSortSmall(impl.overlays, [](const ScreenOverlay* a, const ScreenOverlay* b) {
            return a->OverlayOrder() < b->OverlayOrder();
        });
        list_.UseTexture(nullptr);
        const std::size_t first = list_.Batches().size() - 1;
        for (ScreenOverlay* overlay : impl.overlays)
            overlay->EmitOverlay(list_, fonts_.get(), width_, height_);
        impl.passes.push_back({kNoCameraColor, impl.passes.empty(), first, list_.Batches().size()});
    }
    // Batches without indices, such as one opened and never filled, are not counted; Submit skips
    // them as well.
    for (const DrawBatch& b : list_.Batches()) stats_.batches += b.indexCount > 0;
    stats_.vertices = static_cast<int>(list_.Vertices().size());
    stats_.indices = static_cast<int>(list_.Indices().size());
}

void RenderSystem::Submit(std::size_t firstBatch, std::size_t endBatch) {
    const auto& batches = list_.Batches();
    const auto* vertices = reinterpret_cast<const SDL_Vertex*>(list_.Vertices().data());
    const int* indices = list_.Indices().data();
    for (std::size_t i = firstBatch; i < endBatch; ++i) {
        const DrawBatch& b = batches[i];
        if (b.indexCount == 0 || !b.texture) continue;
        SDL_Texture* texture = impl_->Upload(b.texture);
        if (!texture) continue;
        // The vertex pointer is moved to the batch's start, so indices count from there: index 0
        // in a batch whose firstVertex is 100 means vertex 100.
        SDL_RenderGeometry(impl_->renderer, texture, vertices + b.firstVertex, b.vertexCount,
                           indices + b.firstIndex, b.indexCount);
    }
}

void RenderSystem::Draw() {
    BuildGeometry();
    SDL_Renderer* renderer = impl_->renderer;
    // With neither a camera nor an overlay there is no pass to clear the target, so it is cleared
    // here and the previous frame does not linger.
    if (impl_->passes.empty()) {
        SDL_SetRenderDrawColor(renderer, Byte(kNoCameraColor.r), Byte(kNoCameraColor.g),
                               Byte(kNoCameraColor.b), 255);
        SDL_RenderClear(renderer);
        return;
    }
    for (const CameraPass& pass : impl_->passes) {
        if (pass.clears) {
            SDL_SetRenderDrawColor(renderer, Byte(pass.clear.r), Byte(pass.clear.g), Byte(pass.clear.b), 255);
            SDL_RenderClear(renderer);
        }
        Submit(pass.firstBatch, pass.endBatch);
    }
}

std::vector<std::uint8_t> RenderSystem::ReadPixels() {
    // Drawing again gives the same picture: nothing moves between Render and here.
    Draw();
    // Sized after Draw, which refreshes width_ and height_. A failed read returns an empty vector,
    // and callers test for that.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width_) * height_ * 4);
    if (SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width_ * 4) !=
        0) {
        Log::Error(std::string("Cannot read the frame: ") + SDL_GetError());
        pixels.clear();
    }
    return pixels;
}

Color RenderSystem::ReadPixel(int x, int y) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    const std::vector<std::uint8_t> pixels = ReadPixels();
    if (pixels.empty()) return Color::Clear();
    // Four bytes per pixel, rows from the top: at width 1920, pixel (2, 1) starts at byte (1920 +
    // 2) * 4 = 7688.
    const std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
    std::vector<std::uint8_t> pixels = ReadPixels();
    if (pixels.empty()) return false;
    // The surface borrows the vector's memory, so `pixels` must live until the surface is freed.
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width_, height_, 32, width_ * 4,
                                                           SDL_PIXELFORMAT_RGBA32);
    if (!shot) {
        Log::Error(std::string("Cannot make the screenshot: ") + SDL_GetError());
        return false;
    }
    // The frame is opaque; a stray alpha would make viewers show the PNG see-through.
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    // Encoded in memory, then written whole: a failed write leaves the old file as it was.
    std::string png;
    SDL_RWops* sink = SDL_AllocRW();
    sink->hidden.unknown.data1 = &png;
    // SDL expects the number of objects written, not bytes, so this returns count after appending
    // size * count bytes.
    sink->write = [](SDL_RWops* context, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(context->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        return count;
    };
    // The sink only takes appended data: its size is unknown, seeking fails and reading yields
    // nothing.
    sink->size = [](SDL_RWops*) -> Sint64 { return -1; };
    sink->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    sink->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    sink->close = [](SDL_RWops* context) {
        SDL_FreeRW(context);
        return 0;
    };
    // The final 1 makes SDL_image close the sink, which runs the close callback and frees it; it
    // must not be used after this.
    const bool encoded = IMG_SavePNG_RW(shot, sink, 1) == 0;
    SDL_FreeSurface(shot);
    std::string error = encoded ? "" : IMG_GetError();
    if (!encoded || !FileSystem::WriteFileAtomically(path, png, error)) {
        Log::Error("Cannot write the screenshot " + path + ": " + error);
        return false;
    }
    return true;
}

}  // namespace engine

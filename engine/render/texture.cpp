#include "engine/render/texture.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <utility>

namespace engine {
namespace {
std::atomic<std::uint64_t> nextId{1};
Texture::ReleaseHook releaseHook = nullptr;
void* releaseContext = nullptr;
}  // namespace

// Cleared pixels from calloc: a large texture comes as pages the system has already cleared, so
// it costs nothing until it is drawn into (a face's glyph atlas is mostly empty).
Texture::Texture(int width, int height)
    : width_(width),
      height_(height),
      id_(nextId++),
      storage_(static_cast<std::uint8_t*>(
                   std::calloc(std::max<std::size_t>(static_cast<std::size_t>(width) * height * 4, 1), 1)),
               std::free),
      pixels_(storage_.get()) {
    if (!pixels_) throw std::bad_alloc();
}

Texture::Texture(int width, int height, std::shared_ptr<std::uint8_t> storage, std::uint8_t* pixels)
    : width_(width), height_(height), id_(nextId++), storage_(std::move(storage)), pixels_(pixels) {}

Texture::~Texture() {
    if (releaseHook) releaseHook(id_, releaseContext);
}

void Texture::SetReleaseHook(ReleaseHook hook, void* context) {
    releaseHook = hook;
    releaseContext = context;
}

}  // namespace engine

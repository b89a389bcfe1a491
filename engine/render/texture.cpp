#include "engine/render/texture.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<std::uint64_t> nextId{1};
Texture::ReleaseHook releaseHook = nullptr;
void* releaseContext = nullptr;
}  // namespace

Texture::Texture(int width, int height)
    : width_(width),
      height_(height),
      id_(nextId++),
      pixels_(static_cast<std::size_t>(width * height) * 4, 0) {}

Texture::~Texture() {
    if (releaseHook) releaseHook(id_, releaseContext);
}

void Texture::SetReleaseHook(ReleaseHook hook, void* context) {
    releaseHook = hook;
    releaseContext = context;
}

}  // namespace engine

#include "engine/render/texture_file.h"

#include <cstring>
#include <optional>

#include "engine/core/log.h"
#include "engine/store/file_system.h"

namespace engine {
namespace {

std::string Header(std::string_view name, int width, int height) {
    return "Zorvat " + std::string(name) + " " + std::to_string(width) + "x" + std::to_string(height) + "\n";
}

std::size_t PixelBytes(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

}  // namespace

bool WriteTextureFile(const Texture& texture, std::string_view name, const std::string& file,
                      std::string& error) {
    std::string bytes = Header(name, texture.Width(), texture.Height());
    bytes.append(reinterpret_cast<const char*>(texture.Pixels()),
                 PixelBytes(texture.Width(), texture.Height()));
    return FileSystem::WriteFileAtomically(file, bytes, error);
}

std::shared_ptr<Texture> ReadTextureFile(const std::string& file, std::string_view name, int width,
                                         int height) {
    const std::optional<std::string> bytes = FileSystem::ReadFile(file);
    const std::string header = Header(name, width, height);
    const std::size_t size = PixelBytes(width, height);
    if (!bytes || bytes->size() != header.size() + size || !bytes->starts_with(header)) {
        Log::Warning("Not a " + std::string(name) + " of " + std::to_string(width) + "x" +
                     std::to_string(height) + ": " + file);
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(width, height);
    std::memcpy(texture->Pixels(), bytes->data() + header.size(), size);
    return texture;
}

}  // namespace engine

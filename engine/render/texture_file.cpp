#include "engine/render/texture_file.h"

#include <span>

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
    const std::string header = Header(name, width, height);
    std::string head(header.size(), '\0');
    auto texture = std::make_shared<Texture>(width, height);
    const std::span<char> pixels(reinterpret_cast<char*>(texture->Pixels()), PixelBytes(width, height));
    if (!FileSystem::ReadParts(file, {std::span<char>(head), pixels}) || head != header) {
        Log::Warning("Not a " + std::string(name) + " of " + std::to_string(width) + "x" +
                     std::to_string(height) + ": " + file);
        return nullptr;
    }
    return texture;
}

}  // namespace engine

/*
 * Stores a texture as a header line followed by its raw pixels, four bytes each, and maps it back
 * without decoding. Writer and reader build the header with the same function, so a change to its
 * format makes files written before it fail the check and read as null.
 */
#include "engine/render/texture_file.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/store/file_system.h"

namespace engine {
namespace {

std::string Header(std::string_view name, int width, int height) {
    return "Zorvat " + std::string(name) + " " + std::to_string(width) + "x" + std::to_string(height) + "\n";
}

// Widened before multiplying, so the product is not computed in int: 32768 by 32768 needs
// 4294967296 bytes.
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
    // Mapped, not read: only the pages that are used are ever read from the disk.
    const std::optional<MappedFile> mapped = FileSystem::MapFile(file);
    // The size comes first: once it matches, comparing header.size() bytes stays inside the
    // mapping.
    if (!mapped || mapped->size != header.size() + PixelBytes(width, height) ||
        std::string_view(reinterpret_cast<const char*>(mapped->data.get()), header.size()) != header) {
        Log::Warning("Not a " + std::string(name) + " of " + std::to_string(width) + "x" +
                     std::to_string(height) + ": " + file);
        return nullptr;
    }
    // The pixel pointer lies inside the mapping, so the mapping is handed over with it.
    return std::make_shared<Texture>(width, height, mapped->data, mapped->data.get() + header.size());
}

}  // namespace engine

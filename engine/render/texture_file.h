#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/texture.h"

namespace engine {

// Pixels made once (at build time) and read back whole at every launch: a header line naming
// the texture and its size, then the pixels as they lie in the texture.

/// Writes the file whole or not at all; false with the reason in `error`.
bool WriteTextureFile(const Texture& texture, std::string_view name, const std::string& file,
                      std::string& error);
/// The texture of a file written for `name` at this size; none, with a warning naming the file,
/// when it is anything else.
std::shared_ptr<Texture> ReadTextureFile(const std::string& file, std::string_view name, int width,
                                         int height);

}  // namespace engine

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine::detail {

/// The real file of an audio resource path, ".wav" tried before ".ogg"; none when absent or
/// when the path would leave the resource roots.
std::optional<std::string> FindAudioFile(std::string_view resourcePath);

}  // namespace engine::detail

#pragma once

#include <string>
#include <string_view>

namespace engine {

/// `text` as a JSON string literal, quotes included; control characters are escaped.
std::string JsonQuoted(std::string_view text);
/// The shortest text that reads back as the same number; null for an infinity or NaN, which
/// JSON cannot hold.
std::string JsonNumber(double value);
std::string JsonNumber(float value);
/// The same texts appended to `out`, which allocates nothing while it has room.
void AppendJsonQuoted(std::string& out, std::string_view text);
void AppendJsonNumber(std::string& out, double value);

}  // namespace engine

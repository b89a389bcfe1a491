#pragma once

#include <string>
#include <string_view>

#include "game/prefs/pref_text.h"

namespace ZorvatGameplay::detail {

/// The text entry under `key`, deciphered when `encrypt` (empty when there is none).
std::string ReadPrefEntry(std::string_view key, bool encrypt);
/// Writes `text` as the text entry under `key`, enciphered first when `encrypt`.
void WritePrefEntry(std::string_view key, std::string_view text, bool encrypt);
/// Writes `text` under `key` only when the store has no entry there at all.
void EnsurePrefEntry(std::string_view key, std::string_view text, bool encrypt);
/// Logs that the entry under `key` does not hold a value of the named type.
void WarnPrefNotConvertible(std::string_view key, const char* typeName);

/// The value of `text`, or T's zero value (with a warning naming `key`) when it does not convert.
template <class T>
T ParsePrefOrZero(std::string_view key, std::string_view text) {
    if (auto value = PrefText<T>::Parse(text)) return *value;
    WarnPrefNotConvertible(key, PrefText<T>::Name);
    return T{};
}

}  // namespace ZorvatGameplay::detail

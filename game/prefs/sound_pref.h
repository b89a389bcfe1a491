#pragma once

#include <string>
#include <utility>

#include "game/prefs/pref_entry.h"

namespace ZorvatGameplay {

/// One plain (never enciphered) value of type T kept as a text entry; the track volumes use it.
template <class T>
class SoundPref {
public:
    /// Writes the default only when the store has no entry under `key`.
    SoundPref(std::string key, T defaultValue)
        : key_(std::move(key)), defaultValue_(std::move(defaultValue)) {
        detail::EnsurePrefEntry(key_, PrefText<T>::ToText(defaultValue_), false);
    }

    const std::string& Key() const { return key_; }
    const T& DefaultValue() const { return defaultValue_; }

    void Set(const T& value) { detail::WritePrefEntry(key_, PrefText<T>::ToText(value), false); }
    T Get() const { return detail::ParsePrefOrZero<T>(key_, detail::ReadPrefEntry(key_, false)); }

private:
    std::string key_;
    T defaultValue_;
};

}  // namespace ZorvatGameplay

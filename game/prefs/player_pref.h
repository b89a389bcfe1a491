#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "game/prefs/pref_entry.h"

namespace ZorvatGameplay {

/// A pair of values kept as one text entry "first, second", optionally enciphered.
/// `PlayerPref<T>` (below) keeps a single value.
template <class T, class T1 = void>
class PlayerPref {
public:
    /// Writes the default pair only when the store has no entry under `key`.
    PlayerPref(std::string key, T defaultValueT, T1 defaultValueT1, bool encrypt)
        : key_(std::move(key)),
          encrypt_(encrypt),
          defaultValueT_(std::move(defaultValueT)),
          defaultValueT1_(std::move(defaultValueT1)) {
        detail::EnsurePrefEntry(key_, ToText(defaultValueT_, defaultValueT1_), encrypt_);
    }

    const std::string& Key() const { return key_; }
    bool Encrypt() const { return encrypt_; }
    const T& DefaultValueT() const { return defaultValueT_; }
    const T1& DefaultValueT1() const { return defaultValueT1_; }

    void Set(const T& value, const T1& value1) {
        detail::WritePrefEntry(key_, ToText(value, value1), encrypt_);
    }
    /// Replaces the first value and keeps the stored second one.
    void SetT(const T& value) { Set(value, GetT1()); }
    /// Replaces the second value and keeps the stored first one.
    void SetT1(const T1& value1) { Set(GetT(), value1); }
    T GetT() const { return Piece<T>(true); }
    T1 GetT1() const { return Piece<T1>(false); }

private:
    static std::string ToText(const T& value, const T1& value1) {
        return PrefText<T>::ToText(value) + std::string(kPairSeparator) + PrefText<T1>::ToText(value1);
    }
    // Each getter reads and deciphers the whole entry, then converts its own piece.
    template <class V>
    V Piece(bool first) const {
        const std::string text = detail::ReadPrefEntry(key_, encrypt_);
        const auto at = text.find(kPairSeparator);
        if (at == std::string::npos) {
            detail::WarnPrefNotConvertible(key_, "pair");
            return V{};
        }
        const std::string_view view(text);
        return detail::ParsePrefOrZero<V>(
            key_, first ? view.substr(0, at) : view.substr(at + kPairSeparator.size()));
    }

    std::string key_;
    bool encrypt_;
    T defaultValueT_;
    T1 defaultValueT1_;
};

/// One value of type T kept as a text entry, optionally enciphered.
template <class T>
class PlayerPref<T, void> {
public:
    /// Writes the default only when the store has no entry under `key`.
    PlayerPref(std::string key, T defaultValue, bool encrypt)
        : key_(std::move(key)), encrypt_(encrypt), defaultValue_(std::move(defaultValue)) {
        detail::EnsurePrefEntry(key_, PrefText<T>::ToText(defaultValue_), encrypt_);
    }

    const std::string& Key() const { return key_; }
    bool Encrypt() const { return encrypt_; }
    const T& DefaultValue() const { return defaultValue_; }

    void Set(const T& value) { detail::WritePrefEntry(key_, PrefText<T>::ToText(value), encrypt_); }
    T Get() const { return detail::ParsePrefOrZero<T>(key_, detail::ReadPrefEntry(key_, encrypt_)); }

private:
    std::string key_;
    bool encrypt_;
    T defaultValue_;
};

}  // namespace ZorvatGameplay

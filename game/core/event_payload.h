#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/core/object.h"

namespace ZorvatGameplay {

namespace detail {
/// The identity of an enumeration, and its names when it has an `EnumName(E)` found by lookup
/// in its namespace.
struct EnumType {
    std::string_view (*name)(std::int64_t value);
};
template <class E>
std::string_view EnumNameOf(std::int64_t value) {
    if constexpr (requires(E e) {
                      { EnumName(e) } -> std::convertible_to<std::string_view>;
                  })
        return EnumName(static_cast<E>(value));
    else
        return {};
}
template <class E>
inline constexpr EnumType kEnumTag{&EnumNameOf<E>};
/// An enumeration value with the identity of its enumeration.
struct EnumItem {
    std::int64_t value = 0;
    const EnumType* type = nullptr;
    bool operator==(const EnumItem&) const = default;
};
}  // namespace detail

/// One item of an event payload: a number, a flag, an enumeration value or an object reference.
class EventValue {
public:
    EventValue() = default;
    EventValue(int value) : value_(value) {}
    EventValue(float value) : value_(value) {}
    EventValue(double value) : value_(static_cast<float>(value)) {}
    EventValue(bool value) : value_(value) {}
    template <class E>
    requires std::is_enum_v<E> EventValue(E value)
        : value_(detail::EnumItem{static_cast<std::int64_t>(value), &detail::kEnumTag<E>}) {}
    /// Held weakly: reads as none once the object is destroyed.
    template <class T>
    requires std::is_base_of_v<engine::Object, T> EventValue(T* object)
        : value_(engine::Ref<engine::Object>(object)) {}

    /// Whether the item can be read as T (a float reads an int too).
    template <class T>
    bool Is() const {
        if constexpr (std::is_same_v<T, float>) {
            return std::holds_alternative<float>(value_) || std::holds_alternative<int>(value_);
        } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, bool>) {
            return std::holds_alternative<T>(value_);
        } else if constexpr (std::is_enum_v<T>) {
            const auto* e = std::get_if<detail::EnumItem>(&value_);
            return e && e->type == &detail::kEnumTag<T>;
        } else if constexpr (std::is_pointer_v<T>) {
            static_assert(std::is_base_of_v<engine::Object, std::remove_cv_t<std::remove_pointer_t<T>>>);
            return std::holds_alternative<engine::Ref<engine::Object>>(value_);
        } else {
            static_assert(sizeof(T) == 0, "an event payload holds numbers, flags, enumerations and objects");
        }
    }

    /// The item as T, or T's empty value when it is something else (an object reference reads
    /// as nullptr once its object is destroyed or when it is of another class).
    template <class T>
    T As() const {
        if (!Is<T>()) return T{};
        if constexpr (std::is_same_v<T, float>) {
            if (const int* i = std::get_if<int>(&value_)) return static_cast<float>(*i);
            return std::get<float>(value_);
        } else if constexpr (std::is_enum_v<T>) {
            return static_cast<T>(std::get<detail::EnumItem>(value_).value);
        } else if constexpr (std::is_pointer_v<T>) {
            return dynamic_cast<T>(std::get<engine::Ref<engine::Object>>(value_).Get());
        } else {
            return std::get<T>(value_);
        }
    }

    /// What the item holds, for code that reads items it does not know (event logs).
    enum class Kind { None, Int, Float, Bool, Enum, Object };
    Kind GetKind() const { return static_cast<Kind>(value_.index()); }
    /// An enumeration item's number, and its name (empty when the enumeration has none).
    std::int64_t EnumValue() const {
        const auto* e = std::get_if<detail::EnumItem>(&value_);
        return e ? e->value : 0;
    }
    std::string_view EnumName() const {
        const auto* e = std::get_if<detail::EnumItem>(&value_);
        return e && e->type ? e->type->name(e->value) : std::string_view();
    }

private:
    std::variant<std::monostate, int, float, bool, detail::EnumItem, engine::Ref<engine::Object>> value_;
};

/// The payload of an event: an ordered list of mixed values, or none (no items). It lives inline,
/// so emitting allocates nothing.
class EventPayload {
public:
    static constexpr std::size_t kMaxItems = 4;

    /// No payload.
    EventPayload() = default;
    /// Items in order; more than kMaxItems is a programming error (the rest are dropped).
    EventPayload(std::initializer_list<EventValue> items);

    bool IsNone() const { return count_ == 0; }
    std::size_t Count() const { return count_; }
    /// Whether item `index` exists and reads as T.
    template <class T>
    bool Is(std::size_t index) const {
        return index < count_ && items_[index].Is<T>();
    }
    /// Item `index` itself; `index` must be below Count().
    const EventValue& Item(std::size_t index) const { return items_[index]; }
    /// Item `index` as T; a missing or mismatched item is logged and reads as T's empty value.
    template <class T>
    T Get(std::size_t index) const {
        if (Is<T>(index)) return items_[index].As<T>();
        ReportMismatch(index);
        return T{};
    }

private:
    void ReportMismatch(std::size_t index) const;

    std::array<EventValue, kMaxItems> items_{};
    std::size_t count_ = 0;
};

}  // namespace ZorvatGameplay

#pragma once

#include <type_traits>

namespace ZorvatGameplay {

/// Which batched operations a class declares itself.
struct TypeMethods {
    bool HasUpdate = false;
    bool HasFixedUpdate = false;
    bool HasLateUpdate = false;

    /// The answer for T: `&T::BatchedUpdate` has the type `void (T::*)()` only when T itself
    /// declares BatchedUpdate; an inherited one names the declaring base's class.
    template <class T>
    static constexpr TypeMethods Of() {
        return {std::is_same_v<decltype(&T::BatchedUpdate), void (T::*)()>,
                std::is_same_v<decltype(&T::BatchedFixedUpdate), void (T::*)()>,
                std::is_same_v<decltype(&T::BatchedLateUpdate), void (T::*)()>};
    }

    bool operator==(const TypeMethods&) const = default;
};

}  // namespace ZorvatGameplay

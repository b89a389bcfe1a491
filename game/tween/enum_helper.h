#pragma once

#include <type_traits>

namespace TweenSystem {

/// Tests of option flags.
class EnumHelper {
public:
    /// True when every bit of `current` is set in `field`.
    template <class T>
    static bool HaveOption(T field, T current) {
        using U = std::underlying_type_t<T>;
        return (static_cast<U>(field) & static_cast<U>(current)) == static_cast<U>(current);
    }
};

}  // namespace TweenSystem

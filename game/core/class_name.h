#pragma once

#include <string>
#include <typeinfo>

namespace ZorvatGameplay {

/// The class's own name without its namespaces ("PoolHelper"), as names and messages show it.
std::string ClassName(const std::type_info& type);

/// ClassName of T, worked out once.
template <class T>
const std::string& ClassNameOf() {
    static const std::string name = ClassName(typeid(T));
    return name;
}

}  // namespace ZorvatGameplay

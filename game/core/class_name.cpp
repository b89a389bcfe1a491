/*
 * Demangles a type's name and strips its leading namespaces, falling back to the raw name when
 * demangling fails.
 */
#include "game/core/class_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace ZorvatGameplay {

std::string ClassName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates the buffer with malloc, hence std::free as the deleter.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Cut at the last "::" outside template arguments, so "a::Pool<b::Note>" gives "Pool<b::Note>".
    int depth = 0;
    // For "a::Pool<b::Note>" start becomes 3; the inner "::" sits at depth 1 and is passed over.
    std::size_t start = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        if (name[i] == '>') --depth;
        if (depth == 0 && name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') start = i + 2;
    }
    return name.substr(start);
}

}  // namespace ZorvatGameplay

#pragma once

#include <memory>

namespace engine {

/// The process-wide slot of a platform service of interface T: empty until installed or first
/// used.
template <class T>
std::unique_ptr<T>& InstalledService() {
    static std::unique_ptr<T> service;
    return service;
}

}  // namespace engine

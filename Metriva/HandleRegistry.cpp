/*
 * Maps handle addresses to their types under one mutex. Pointers serve as keys and are never
 * dereferenced, so looking up a freed one is harmless.
 */
#include "HandleRegistry.h"

namespace Metriva {

void HandleRegistry::add(const void* handle, HandleType type) {
    std::lock_guard<std::mutex> guard(mutex_);
    // Assignment replaces an old entry when an address is reused.
    handles_[handle] = type;
}

void HandleRegistry::remove(const void* handle) {
    std::lock_guard<std::mutex> guard(mutex_);
    handles_.erase(handle);
}

bool HandleRegistry::holds(const void* handle, HandleType type) const {
    std::lock_guard<std::mutex> guard(mutex_);
    const auto found = handles_.find(handle);
    return found != handles_.end() && found->second == type;
}

HandleRegistry& handleRegistry() {
    // Created on first use; the language makes this initialisation thread-safe.
    static HandleRegistry registry;
    return registry;
}

} // namespace Metriva

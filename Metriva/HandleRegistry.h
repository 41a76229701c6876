#pragma once

#include <mutex>
#include <unordered_map>

namespace Metriva {

enum class HandleType { value, session };

// The handle objects that exist and what they are, so that a freed or foreign pointer handed
// to the function table is recognised before its tag is read.
class HandleRegistry {
public:
    void add(const void* handle, HandleType type);
    void remove(const void* handle);
    bool holds(const void* handle, HandleType type) const;

private:
    mutable std::mutex mutex_;
    std::unordered_map<const void*, HandleType> handles_;
};

HandleRegistry& handleRegistry();

} // namespace Metriva

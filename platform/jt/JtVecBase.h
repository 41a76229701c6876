// The toolkit's vector: a standard vector whose storage comes from the toolkit's memory hooks,
// so that what the toolkit's arrays hold counts in JtPlatform::memoryInUse.
#pragma once

#include "platform/jt/JtPlatform.h"

#include <cstddef>
#include <new>
#include <vector>

template <class T> struct JtPlatformAllocator {
    using value_type = T;

    JtPlatformAllocator() = default;
    template <class U> JtPlatformAllocator(const JtPlatformAllocator<U>&) {}

    T* allocate(std::size_t count) {
        if (count > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_array_new_length();
        void* block = JtPlatform::alloc(count * sizeof(T));
        if (!block)
            throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* block, std::size_t) { JtPlatform::dealloc(block); }

    template <class U>
    friend bool operator==(const JtPlatformAllocator&, const JtPlatformAllocator<U>&) {
        return true;
    }
};

template <class T> using JtVecBase = std::vector<T, JtPlatformAllocator<T>>;

#include "platform/jt/JtPlatform.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::int64_t> inUse{0};

// Each block carries its size in front, so that dealloc can count it back.
constexpr std::size_t header = alignof(std::max_align_t);

} // namespace

void* JtPlatform::alloc(std::size_t size) {
    if (size == 0 || size > SIZE_MAX - header)
        return nullptr;
    auto* block = static_cast<unsigned char*>(std::malloc(size + header));
    if (!block)
        return nullptr;
    *reinterpret_cast<std::size_t*>(block) = size;
    addToMemory(size);
    return block + header;
}

void JtPlatform::dealloc(void* block) {
    if (!block)
        return;
    auto* start = static_cast<unsigned char*>(block) - header;
    removeFromMemory(*reinterpret_cast<std::size_t*>(start));
    std::free(start);
}

void JtPlatform::addToMemory(std::size_t size) {
    inUse.fetch_add(static_cast<std::int64_t>(size), std::memory_order_relaxed);
}

void JtPlatform::removeFromMemory(std::size_t size) {
    inUse.fetch_sub(static_cast<std::int64_t>(size), std::memory_order_relaxed);
}

std::int64_t JtPlatform::memoryInUse() {
    return inUse.load(std::memory_order_relaxed);
}

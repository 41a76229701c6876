#include "platform/jt/JtPlatform.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::int64_t> inUse{0};

// Option and value in one word, so that a reader on another thread never sees half of a change:
// bit 24 set while an option is given, the option in bits 16 to 23, the value below.
constexpr std::uint32_t optionGiven = 1u << 24;
std::atomic<std::uint32_t> renderOptionWord{0};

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

void JtPlatform::setRenderOption(std::uint8_t option, std::int16_t value) {
    renderOptionWord.store(optionGiven | (std::uint32_t{option} << 16) |
                               static_cast<std::uint16_t>(value),
                           std::memory_order_release);
}

void JtPlatform::clearRenderOption() {
    renderOptionWord.store(0, std::memory_order_release);
}

std::optional<JtPlatform::RenderOption> JtPlatform::renderOption() {
    const std::uint32_t word = renderOptionWord.load(std::memory_order_acquire);
    if (!(word & optionGiven))
        return std::nullopt;
    return RenderOption{static_cast<std::uint8_t>(word >> 16),
                        static_cast<std::int16_t>(static_cast<std::uint16_t>(word & 0xFFFFu))};
}

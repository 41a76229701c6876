#include "KorvantCore/util/ZYQ_TempString.h"

#include "KorvantBase/FastHeap.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace {

BaseDLL::ZYQ_TempStringMinSizeBlocksStruct& cache() {
    return BaseDLL::ZYQ_TempStringMinSizeBlocks;
}

constexpr std::uint32_t cacheSlots =
    std::extent_v<decltype(BaseDLL::ZYQ_TempStringMinSizeBlocksStruct::blocks)>;

char* allocate(std::size_t size) {
    void* block = std::malloc(size);
    if (!block)
        throw std::bad_alloc();
    return static_cast<char*>(block);
}

} // namespace

ZYQ_TempString::ZYQ_TempString(const char* text) {
    if (!text)
        return;
    std::size_t size = std::strlen(text) + 1;
    if (size <= cachedBlockSize) {
        fromCache_ = true;
        data_ = cache().count > 0 ? static_cast<char*>(cache().blocks[--cache().count])
                                  : allocate(cachedBlockSize);
    } else {
        data_ = allocate(size);
    }
    std::memcpy(data_, text, size);
}

ZYQ_TempString::ZYQ_TempString(ZYQ_TempString&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      fromCache_(std::exchange(other.fromCache_, false)) {}

ZYQ_TempString& ZYQ_TempString::operator=(ZYQ_TempString&& other) noexcept {
    if (this != &other) {
        release();
        data_ = std::exchange(other.data_, nullptr);
        fromCache_ = std::exchange(other.fromCache_, false);
    }
    return *this;
}

void ZYQ_TempString::release() noexcept {
    if (!data_)
        return;
    if (fromCache_ && cache().count < cacheSlots)
        cache().blocks[cache().count++] = data_;
    else
        std::free(data_);
    data_ = nullptr;
    fromCache_ = false;
}

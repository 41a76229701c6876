#include "KorvantCore/registry/ComparisonTextPool.h"

#include <cstring>

const char* ComparisonTextPool::copy(const char* text) {
    std::size_t size = std::strlen(text) + 1;
    if (size > room_) {
        if (size > blockSize || room_ > keptRoom) {
            pieces_.push_back(std::make_unique<char[]>(size));
            return static_cast<const char*>(std::memcpy(pieces_.back().get(), text, size));
        }
        pieces_.push_back(std::make_unique<char[]>(blockSize));
        current_ = pieces_.back().get();
        room_ = blockSize;
    }
    char* place = current_;
    std::memcpy(place, text, size);
    current_ += size;
    room_ -= size;
    return place;
}

void ComparisonTextPool::clear() {
    pieces_.clear();
    current_ = nullptr;
    room_ = 0;
}

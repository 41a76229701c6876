/*
 * Builds up a long text in one malloc block whose capacity more than doubles when it grows, so
 * that many small appends cost few reallocations. Appending leaves the text unterminated, so
 * terminate() has to follow the last append before the data is used as a C string. A moved-from
 * buffer holds null and zeros, and can still be appended to or terminated.
 */
#include "KorvantCore/util/CharBuffer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <utility>

namespace {

char* checked(void* block) {
    if (!block)
        throw std::bad_alloc();
    return static_cast<char*>(block);
}

} // namespace

CharBuffer::CharBuffer(const char* text) {
    length_ = text ? std::strlen(text) : 0;
    capacity_ = length_ + 24;
    data_ = checked(std::malloc(capacity_));
    if (length_)
        std::memcpy(data_, text, length_);
}

CharBuffer::CharBuffer(CharBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), length_(std::exchange(other.length_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

CharBuffer& CharBuffer::operator=(CharBuffer&& other) noexcept {
    if (this != &other) {
        freeFirstField();
        data_ = std::exchange(other.data_, nullptr);
        length_ = std::exchange(other.length_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
    }
    return *this;
}

void CharBuffer::append(const char* text) {
    if (!text)
        return;
    std::uint64_t added = std::strlen(text);
    // An exact fit counts as full, which leaves a byte for terminate(). With length 0 and capacity
    // 24, appending 30 characters gives 30 + 2 * 24 = 78.
    if (length_ + added >= capacity_) {
        // The text may lie in this buffer, which reallocating can move.
        std::less_equal<const char*> notAfter;
        bool inOwnData = data_ && notAfter(data_, text) && notAfter(text, data_ + length_);
        std::uint64_t offset = inOwnData ? static_cast<std::uint64_t>(text - data_) : 0;
        // At least room for a terminator, even in a buffer that was moved from.
        std::uint64_t capacity = std::max(added + 2 * capacity_, length_ + added + 1);
        // When realloc fails, checked throws before data_ is assigned, so the old block stays
        // owned and its text intact.
        data_ = checked(std::realloc(data_, capacity));
        capacity_ = capacity;
        if (inOwnData)
            text = data_ + offset;
    }
    std::memmove(data_ + length_, text, added);
    length_ += added;
}

char* CharBuffer::terminate() {
    if (length_ == capacity_) {
        // Only a moved-from buffer has no room left.
        data_ = checked(std::realloc(data_, capacity_ + 1));
        ++capacity_;
    }
    data_[length_] = '\0';
    return data_;
}

// Leaves length and capacity as they are: the move assignment overwrites them next, and the
// destructor needs them no more.
void CharBuffer::freeFirstField() noexcept {
    std::free(data_);
    data_ = nullptr;
}

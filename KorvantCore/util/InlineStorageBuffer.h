// Growable text buffer that holds up to 512 units in place and moves to the fast heap only when
// it outgrows them, so building a short text costs no allocation. Texts are built unterminated;
// terminate() writes the zero. Base of SmallBuffer and WideBuffer.
#pragma once

#include "KorvantBase/FastHeap.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>

template <typename Unit> class InlineStorageBuffer {
public:
    static constexpr std::uint32_t inlineUnits = 512;

    InlineStorageBuffer() noexcept : data_(inline_) {}
    // A text of 512 units or more gets a heap block of its length plus the terminator.
    // A null text gives an empty buffer.
    explicit InlineStorageBuffer(const Unit* text) : data_(inline_) {
        if (!text)
            return;
        std::uint32_t length = checkedCount(std::char_traits<Unit>::length(text));
        if (length >= inlineUnits) {
            data_ =
                static_cast<Unit*>(BaseDLL::FastMalloc((length + std::size_t{1}) * sizeof(Unit)));
            capacity_ = length + 1;
        }
        std::memcpy(data_, text, (length + std::size_t{1}) * sizeof(Unit));
        length_ = length;
    }
    InlineStorageBuffer(const InlineStorageBuffer&) = delete;
    InlineStorageBuffer& operator=(const InlineStorageBuffer&) = delete;
    InlineStorageBuffer(InlineStorageBuffer&& other) noexcept : data_(inline_) { takeFrom(other); }
    InlineStorageBuffer& operator=(InlineStorageBuffer&& other) noexcept {
        if (this != &other) {
            freeUnlessInline();
            takeFrom(other);
        }
        return *this;
    }
    ~InlineStorageBuffer() { freeUnlessInline(); }

    // Twice the capacity (at least one unit), keeping the content.
    void doubleCapacity() { resize(std::max(checkedSum(capacity_, capacity_), 1u), true); }
    // The capacity grows by `count` units, keeping the content.
    void grow(std::uint32_t count) { resize(checkedSum(capacity_, count), true); }
    // The capacity becomes `count` for content that is about to be overwritten: moving off the
    // inline area copies nothing.
    void reserve(std::uint32_t count) {
        resize(count, false);
        length_ = std::min(length_, count);
    }

    // A null text appends nothing.
    void append(const Unit* text) {
        if (text)
            append(text, std::char_traits<Unit>::length(text));
    }
    void append(const Unit* text, std::size_t count) {
        std::uint32_t added = checkedCount(count);
        if (std::uint64_t{length_} + added >= capacity_) {
            // The text may lie in this buffer, which growing can move.
            std::ptrdiff_t offset = offsetInData(text);
            grow(added);
            if (offset >= 0)
                text = data_ + offset;
        }
        std::memmove(data_ + length_, text, std::size_t{added} * sizeof(Unit));
        length_ += added;
    }
    // Single units grow the buffer by doubling, which keeps a run of appends amortised.
    void append(Unit unit) {
        if (length_ + 1 >= capacity_)
            doubleCapacity();
        data_[length_++] = unit;
    }
    // The content becomes the text (a null text empties the buffer).
    void assign(const Unit* text) {
        std::uint32_t length = text ? checkedCount(std::char_traits<Unit>::length(text)) : 0;
        if (offsetInData(text) >= 0) {
            // A tail of the buffer's own text fits where it is.
            std::memmove(data_, text, std::size_t{length} * sizeof(Unit));
        } else {
            if (length > inlineUnits - 1 || length >= capacity_)
                reserve(length + 1);
            if (length)
                std::memcpy(data_, text, std::size_t{length} * sizeof(Unit));
        }
        length_ = length;
    }
    // Writes the terminating zero behind the content and answers the text.
    Unit* terminate() {
        if (length_ == capacity_)
            grow(1);
        data_[length_] = Unit{};
        return data_;
    }
    // Back to the empty inline area, freeing a heap block.
    void freeUnlessInline() noexcept {
        if (!isInline())
            BaseDLL::FastFree(data_);
        data_ = inline_;
        length_ = 0;
        capacity_ = inlineUnits;
    }

    Unit* getData() { return data_; }
    const Unit* getData() const { return data_; }
    std::uint32_t getLength() const { return length_; }
    std::uint32_t getCapacity() const { return capacity_; }
    bool isInline() const { return data_ == inline_; }

private:
    static std::uint32_t checkedCount(std::size_t count) {
        if (count > UINT32_MAX)
            throw std::length_error("text buffer beyond 4 G units");
        return static_cast<std::uint32_t>(count);
    }
    static std::uint32_t checkedSum(std::uint32_t a, std::uint32_t b) {
        return checkedCount(std::size_t{a} + b);
    }

    std::ptrdiff_t offsetInData(const Unit* text) const {
        std::less_equal<const Unit*> notAfter;
        if (text && notAfter(data_, text) && notAfter(text, data_ + length_))
            return text - data_;
        return -1;
    }

    void resize(std::uint32_t capacity, bool keepContent) {
        std::size_t bytes = std::size_t{capacity} * sizeof(Unit);
        if (isInline()) {
            auto* block = static_cast<Unit*>(BaseDLL::FastMalloc(bytes));
            if (keepContent)
                std::memcpy(block, inline_, std::min(bytes, sizeof inline_));
            data_ = block;
        } else {
            data_ = static_cast<Unit*>(BaseDLL::FastRealloc1(data_, bytes));
        }
        capacity_ = capacity;
    }

    void takeFrom(InlineStorageBuffer& other) noexcept {
        if (other.isInline())
            std::memcpy(inline_, other.inline_, std::size_t{other.length_} * sizeof(Unit));
        else
            data_ = other.data_;
        length_ = other.length_;
        capacity_ = other.capacity_;
        other.data_ = other.inline_;
        other.length_ = 0;
        other.capacity_ = inlineUnits;
    }

    // Points at the inline area or at a heap block of the fast heap.
    Unit* data_;
    std::uint32_t length_ = 0;
    std::uint32_t capacity_ = inlineUnits;
    Unit inline_[inlineUnits];
};

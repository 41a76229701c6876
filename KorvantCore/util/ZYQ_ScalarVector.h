// Growable vector of plain values on the shared fast heap, so a vector filled by one library can
// be freed by another. Elements are copied as raw memory; it grows by a quarter of its capacity
// plus 4.
#pragma once

#include "KorvantBase/FastHeap.h"

#include <cassert>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

template <typename T> class ZYQ_ScalarVector {
    static_assert(std::is_trivially_copyable_v<T>, "elements are copied as raw memory");

public:
    ZYQ_ScalarVector() noexcept = default;
    // The capacity equals the source's count; an empty source gives no array.
    ZYQ_ScalarVector(const ZYQ_ScalarVector& other) {
        if (other.count_ == 0)
            return;
        items_ = static_cast<T*>(BaseDLL::FastMalloc(sizeof(T) * other.count_));
        std::memcpy(items_, other.items_, sizeof(T) * other.count_);
        count_ = capacity_ = other.count_;
    }
    ZYQ_ScalarVector(ZYQ_ScalarVector&& other) noexcept
        : items_(std::exchange(other.items_, nullptr)), count_(std::exchange(other.count_, 0)),
          capacity_(std::exchange(other.capacity_, 0)) {}
    ZYQ_ScalarVector& operator=(ZYQ_ScalarVector other) noexcept {
        std::swap(items_, other.items_);
        std::swap(count_, other.count_);
        std::swap(capacity_, other.capacity_);
        return *this;
    }
    ~ZYQ_ScalarVector() { freeOnAppHeap(); }

    // Answers the new count.
    std::uint32_t append(T value) {
        growWhenFull();
        items_[count_++] = value;
        return count_;
    }
    // Index from 0 to the count; the items from there on move up by one.
    void insertAt(T value, std::uint32_t index) {
        assert(index <= count_);
        growWhenFull();
        std::memmove(items_ + index + 1, items_ + index, sizeof(T) * (count_ - index));
        items_[index] = value;
        ++count_;
    }
    // The array stays.
    void clear() noexcept { count_ = 0; }
    // The count becomes `count`; a smaller capacity is raised to exactly that, and items added
    // are zero.
    void resize(std::uint32_t count) {
        if (count > capacity_) {
            items_ = static_cast<T*>(BaseDLL::FastRealloc(items_, sizeof(T) * count));
            capacity_ = count;
        }
        if (count > count_)
            std::memset(static_cast<void*>(items_ + count_), 0, sizeof(T) * (count - count_));
        count_ = count;
    }

    std::uint32_t getCount() const { return count_; }
    std::uint32_t getCapacity() const { return capacity_; }
    T& operator[](std::uint32_t index) { return items_[index]; }
    const T& operator[](std::uint32_t index) const { return items_[index]; }
    T* begin() { return items_; }
    T* end() { return items_ + count_; }
    const T* begin() const { return items_; }
    const T* end() const { return items_ + count_; }

private:
    void growWhenFull() {
        if (count_ < capacity_)
            return;
        std::uint32_t capacity = capacity_ + capacity_ / 4 + 4;
        items_ = static_cast<T*>(BaseDLL::FastRealloc(items_, sizeof(T) * capacity));
        capacity_ = capacity;
    }
    void freeOnAppHeap() noexcept {
        BaseDLL::FastFree(items_);
        items_ = nullptr;
    }

    T* items_ = nullptr;
    std::uint32_t count_ = 0;
    std::uint32_t capacity_ = 0;
};

using ZYQ_IntVector = ZYQ_ScalarVector<std::int32_t>;
using ZYQ_DoubleVector = ZYQ_ScalarVector<double>;

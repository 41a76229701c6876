// Growable vector of class objects on the shared fast heap. Elements are constructed in place and
// destroyed from the last to the first; it grows by a quarter of its capacity plus 2.
#pragma once

#include "KorvantBase/FastHeap.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

template <typename T> class ZYQ_Vector {
    static_assert(std::is_nothrow_move_constructible_v<T>, "growing moves the elements");
    static_assert(alignof(T) <= alignof(std::max_align_t), "fast-heap blocks");

public:
    ZYQ_Vector() noexcept = default;
    // The capacity equals the source's count.
    ZYQ_Vector(const ZYQ_Vector& other) {
        if (other.count_ == 0)
            return;
        items_ = static_cast<T*>(BaseDLL::FastMalloc(sizeof(T) * other.count_));
        capacity_ = other.count_;
        try {
            for (; count_ < other.count_; ++count_)
                ::new (items_ + count_) T(other.items_[count_]);
        } catch (...) {
            clear();
            BaseDLL::FastFree(items_);
            throw;
        }
    }
    ZYQ_Vector(ZYQ_Vector&& other) noexcept
        : items_(std::exchange(other.items_, nullptr)), count_(std::exchange(other.count_, 0)),
          capacity_(std::exchange(other.capacity_, 0)) {}
    ZYQ_Vector& operator=(ZYQ_Vector other) noexcept {
        std::swap(items_, other.items_);
        std::swap(count_, other.count_);
        std::swap(capacity_, other.capacity_);
        return *this;
    }
    ~ZYQ_Vector() {
        clear();
        BaseDLL::FastFree(items_);
    }

    // Answers the new count.
    std::uint32_t append(T value) {
        if (count_ == capacity_)
            reallocate(capacity_ + capacity_ / 4 + 2);
        ::new (items_ + count_) T(std::move(value));
        return ++count_;
    }
    // Destroys the elements from the last to the first; the array stays.
    void clear() noexcept {
        while (count_ > 0)
            items_[--count_].~T();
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
    void reallocate(std::uint32_t capacity) {
        auto* items = static_cast<T*>(BaseDLL::FastMalloc(sizeof(T) * capacity));
        for (std::uint32_t i = 0; i < count_; ++i) {
            ::new (items + i) T(std::move(items_[i]));
            items_[i].~T();
        }
        BaseDLL::FastFree(items_);
        items_ = items;
        capacity_ = capacity;
    }

    T* items_ = nullptr;
    std::uint32_t count_ = 0;
    std::uint32_t capacity_ = 0;
};

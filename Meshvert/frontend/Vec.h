// The converter's growable array: std::vector underneath, with its own growth (half as much
// again, or what is needed when that is more), so that capacities are the same wherever the
// array is built. Elements are value-initialised: zero for plain types.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

namespace meshvert {

template <class T> class Vec {
public:
    Vec() = default;
    Vec(const T* source, std::uint32_t count) { append(source, count); }
    Vec(const Vec& other) { append(other.data(), other.size()); }
    Vec(Vec&& other) noexcept { elements_.swap(other.elements_); }
    Vec& operator=(const Vec& other) {
        if (this != &other) {
            Vec copy(other);
            swap(copy);
        }
        return *this;
    }
    Vec& operator=(Vec&& other) noexcept {
        std::vector<T>().swap(elements_);
        elements_.swap(other.elements_);
        return *this;
    }

    void append(const T* source, std::uint32_t count) {
        if (count == 0)
            return;
        grow(size() + count);
        elements_.insert(elements_.end(), source, source + count);
    }
    void append(const T& element) { append(&element, 1); }

    // Exactly count elements of room; fewer drops the surplus.
    void reserve(std::uint32_t count) {
        std::vector<T> moved;
        moved.reserve(count);
        const std::uint32_t kept = std::min(size(), count);
        std::move(elements_.begin(), elements_.begin() + kept, std::back_inserter(moved));
        elements_.swap(moved);
    }
    void grow(std::uint32_t count) {
        if (capacity() < count)
            reserve(std::max(capacity() + capacity() / 2, count));
    }
    void ensureIndex(std::uint32_t index) {
        if (size() < index + 1) {
            grow(index + 1);
            elements_.resize(index + 1);
        }
    }
    void resize(std::uint32_t count) {
        if (capacity() < count)
            reserve(count);
        elements_.resize(count);
    }
    // False when index is outside; a negative count, or one reaching the end, cuts there.
    bool erase(std::uint32_t index, int count) {
        if (index >= size())
            return false;
        const auto first = elements_.begin() + index;
        if (count < 0 || static_cast<std::uint32_t>(count) >= size() - index)
            elements_.erase(first, elements_.end());
        else
            elements_.erase(first, first + count);
        return true;
    }
    void shrinkToFit() {
        if (size() == 0)
            std::vector<T>().swap(elements_);
        else if (size() != capacity())
            reserve(size());
    }
    void clear() {
        elements_.clear();
        shrinkToFit();
    }
    void swap(Vec& other) noexcept { elements_.swap(other.elements_); }

    std::uint32_t size() const { return static_cast<std::uint32_t>(elements_.size()); }
    std::uint32_t capacity() const { return static_cast<std::uint32_t>(elements_.capacity()); }
    T* data() { return elements_.data(); }
    const T* data() const { return elements_.data(); }
    T& operator[](std::uint32_t index) { return elements_[index]; }
    const T& operator[](std::uint32_t index) const { return elements_[index]; }
    T* begin() { return elements_.data(); }
    T* end() { return elements_.data() + elements_.size(); }
    const T* begin() const { return elements_.data(); }
    const T* end() const { return elements_.data() + elements_.size(); }

private:
    std::vector<T> elements_;
};

// A row of a vector of vectors, held by value.
template <class T> using RVec = Vec<T>;

} // namespace meshvert

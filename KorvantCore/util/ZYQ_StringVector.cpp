#include "KorvantCore/util/ZYQ_StringVector.h"

#include <cassert>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

ZYQ_StringVector::ZYQ_StringVector(const ZYQ_StringVector& other) {
    reallocate(other.count_);
    for (; count_ < other.count_; ++count_)
        ::new (items_ + count_) ZYQ_String(other.items_[count_]);
}

ZYQ_StringVector::ZYQ_StringVector(ZYQ_StringVector&& other) noexcept
    : items_(std::exchange(other.items_, nullptr)), count_(std::exchange(other.count_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

ZYQ_StringVector& ZYQ_StringVector::operator=(const ZYQ_StringVector& other) {
    assign(other);
    return *this;
}

ZYQ_StringVector& ZYQ_StringVector::operator=(ZYQ_StringVector&& other) noexcept {
    if (this != &other) {
        clear();
        std::free(items_);
        items_ = std::exchange(other.items_, nullptr);
        count_ = std::exchange(other.count_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
    }
    return *this;
}

ZYQ_StringVector::~ZYQ_StringVector() {
    clear();
    std::free(items_);
}

void ZYQ_StringVector::assign(const ZYQ_StringVector& other) {
    if (this == &other)
        return;
    clear();
    if (capacity_ < other.count_)
        reallocate(other.count_);
    for (; count_ < other.count_; ++count_)
        ::new (items_ + count_) ZYQ_String(other.items_[count_]);
}

int ZYQ_StringVector::append(const ZYQ_String& item) {
    // Share before growing: the item may be one of ours.
    ZYQ_String shared(item);
    growWhenFull();
    ::new (items_ + count_) ZYQ_String(std::move(shared));
    return count_++;
}

int ZYQ_StringVector::append(const char* text) {
    return append(ZYQ_String(text));
}

void ZYQ_StringVector::insertAt(const char* text, int index) {
    assert(index >= 0 && index <= count_);
    ZYQ_String item(text);
    growWhenFull();
    if (index == count_) {
        ::new (items_ + count_) ZYQ_String(std::move(item));
    } else {
        ::new (items_ + count_) ZYQ_String(std::move(items_[count_ - 1]));
        for (int i = count_ - 1; i > index; --i)
            items_[i] = std::move(items_[i - 1]);
        items_[index] = std::move(item);
    }
    ++count_;
}

void ZYQ_StringVector::removeAt(int index) {
    assert(index >= 0 && index < count_);
    for (int i = index; i < count_ - 1; ++i)
        items_[i] = std::move(items_[i + 1]);
    items_[--count_].~ZYQ_String();
}

void ZYQ_StringVector::clear() noexcept {
    while (count_ > 0)
        items_[--count_].~ZYQ_String();
}

int ZYQ_StringVector::indexOf(const char* text) const {
    for (int i = 0; i < count_; ++i) {
        const ZYQ_String& item = items_[i];
        if (text ? !item.isNull() && std::strcmp(item.getText(), text) == 0 : item.isNull())
            return i;
    }
    return -1;
}

void ZYQ_StringVector::growWhenFull() {
    if (count_ == capacity_)
        reallocate(capacity_ + capacity_ / 8 + 4);
}

void ZYQ_StringVector::reallocate(std::int32_t capacity) {
    ZYQ_String* items = nullptr;
    if (capacity > 0) {
        items = static_cast<ZYQ_String*>(std::malloc(sizeof(ZYQ_String) * capacity));
        if (!items)
            throw std::bad_alloc();
    }
    for (int i = 0; i < count_; ++i) {
        ::new (items + i) ZYQ_String(std::move(items_[i]));
        items_[i].~ZYQ_String();
    }
    std::free(items_);
    items_ = items;
    capacity_ = capacity;
}

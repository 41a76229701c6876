#include "KorvantCore/script/ValueStack.h"

#include "KorvantCore/script/TransientObject.h"

#include <algorithm>

// Entries start null: the list conversions look above the top for arguments a call popped.
ValueStack::ValueStack() : items_(new TransientObject*[initialCapacity]()) {}

ValueStack::~ValueStack() {
    delete[] items_;
}

void ValueStack::releaseDownTo(std::uint32_t count) {
    while (count_ > count)
        TransientObject::recycle(items_[--count_]);
}

void ValueStack::grow(std::uint32_t capacity) {
    TransientObject** items = new TransientObject*[capacity]();
    std::copy(items_, items_ + count_, items);
    delete[] items_;
    items_ = items;
    capacity_ = capacity;
}

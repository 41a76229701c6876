#include "KorvantCore/objects/ArcList.h"

#include "KorvantBase/FastHeap.h"

#include <algorithm>

ArcList::~ArcList() {
    if (!usesInline())
        BaseDLL::FastFree(data_);
}

std::int32_t ArcList::indexOf(const NwArc* arc) const {
    for (std::int32_t i = 0; i < count_; ++i)
        if (data_[i] == arc)
            return i + 1;
    return 0;
}

void ArcList::reserveExactly(std::uint32_t capacity) {
    if (usesInline()) {
        auto* heap = static_cast<NwArc**>(BaseDLL::FastMalloc(capacity * sizeof(NwArc*)));
        std::copy(inline_, inline_ + count_, heap);
        data_ = heap;
    } else {
        data_ = static_cast<NwArc**>(BaseDLL::FastRealloc(data_, capacity * sizeof(NwArc*)));
    }
    capacity_ = capacity;
}

void ArcList::moveInline() {
    if (usesInline())
        return;
    std::copy(data_, data_ + std::min(count_, inlineEntries), inline_);
    BaseDLL::FastFree(data_);
    data_ = inline_;
    capacity_ = 0;
}

void ArcList::append(NwArc* arc) {
    insert(count_, arc);
}

void ArcList::insert(std::int32_t position, NwArc* arc) {
    if (usesInline()) {
        if (count_ >= inlineEntries)
            reserveExactly(4);
    } else if (static_cast<std::uint32_t>(count_) == capacity_) {
        reserveExactly(capacity_ + capacity_ / 4 + 4);
    }
    position = std::clamp(position, 0, count_);
    std::copy_backward(data_ + position, data_ + count_, data_ + count_ + 1);
    data_[position] = arc;
    ++count_;
}

bool ArcList::remove(const NwArc* arc) {
    std::int32_t index = indexOf(arc);
    if (index == 0)
        return false;
    std::copy(data_ + index, data_ + count_, data_ + index - 1);
    --count_;
    return true;
}

void ArcList::assign(const ArcList& other) {
    if (&other == this)
        return;
    if (other.count_ > inlineEntries) {
        if (usesInline() || capacity_ < static_cast<std::uint32_t>(other.count_))
            reserveExactly(static_cast<std::uint32_t>(other.count_));
    } else {
        moveInline();
    }
    std::copy(other.begin(), other.end(), data_);
    count_ = other.count_;
}

void ArcList::setLength(std::int32_t length) {
    length = std::max(length, 0);
    if (length > inlineEntries) {
        reserveExactly(static_cast<std::uint32_t>(length));
    } else {
        count_ = std::min(count_, length);
        moveInline();
    }
    std::fill(data_ + std::min(count_, length), data_ + length, nullptr);
    count_ = length;
}

void ArcList::clear() {
    count_ = 0;
    moveInline();
}

/*
 * Keeps the connectors in order while moving them between the inline entries and a heap array. A
 * capacity of 0 is the one sign of which union member is live, so entries are saved before the
 * other member is written.
 */
#include "KorvantCore/objects/ArcList.h"

#include "KorvantBase/FastHeap.h"

#include <algorithm>

ArcList::~ArcList() {
    if (!usesInline())
        BaseDLL::FastFree(heap_);
}

std::int32_t ArcList::indexOf(const NwArc* arc) const {
    NwArc* const* entries = data();
    for (std::int32_t i = 0; i < count_; ++i)
        if (entries[i] == arc)
            return i + 1;
    return 0;
}

void ArcList::reserveExactly(std::uint32_t capacity) {
    if (usesInline()) {
        auto* heap = static_cast<NwArc**>(BaseDLL::FastMalloc(capacity * sizeof(NwArc*)));
        // Copied out before heap_ is set, because heap_ overlies the first inline entry.
        std::copy(inline_, inline_ + count_, heap);
        heap_ = heap;
    } else {
        heap_ = static_cast<NwArc**>(BaseDLL::FastRealloc(heap_, capacity * sizeof(NwArc*)));
    }
    capacity_ = capacity;
}

void ArcList::moveInline() {
    if (usesInline())
        return;
    NwArc** heap = heap_;
    // Entries beyond the second are lost here; callers set the count to match.
    NwArc* kept[inlineEntries] = {nullptr, nullptr};
    std::copy(heap, heap + std::min(count_, inlineEntries), kept);
    BaseDLL::FastFree(heap);
    std::copy(kept, kept + inlineEntries, inline_);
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
        // Growth runs 4, 9, 15: 4 + 1 + 4, then 9 + 2 + 4.
        reserveExactly(capacity_ + capacity_ / 4 + 4);
    }
    position = std::clamp(position, 0, count_);
    NwArc** entries = data();
    // Backward, since source and target overlap and a forward copy would overwrite entries not yet
    // moved.
    std::copy_backward(entries + position, entries + count_, entries + count_ + 1);
    entries[position] = arc;
    ++count_;
}

bool ArcList::remove(const NwArc* arc) {
    std::int32_t index = indexOf(arc);
    if (index == 0)
        return false;
    NwArc** entries = data();
    // The index is 1-based, so it already names the entry after the removed one.
    std::copy(entries + index, entries + count_, entries + index - 1);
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
    std::copy(other.begin(), other.end(), data());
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
    NwArc** entries = data();
    // Growing from 2 to 5 nulls places 2 to 4; earlier entries stay.
    std::fill(entries + std::min(count_, length), entries + length, nullptr);
    count_ = length;
}

void ArcList::clear() {
    count_ = 0;
    moveInline();
}

/*
 * Keeps a counted run of token pointers in one heap block, with a null block standing for the
 * empty array. Growth goes through reallocate, which may move the block, so pointers from begin
 * and end do not survive a growing append or a resize. Only the block is owned; the tokens are
 * never freed here.
 */
#include "KorvantCore/blocks/PackedPointerArray.h"

#include "KorvantBase/FastHeap.h"

#include <algorithm>
#include <cstring>

PackedPointerArray::~PackedPointerArray() {
    BaseDLL::FastFree(block_);
}

std::uint32_t PackedPointerArray::count() const {
    return block_ ? block_->count : 0;
}

std::uint32_t PackedPointerArray::capacity() const {
    return block_ ? block_->capacity : 0;
}

// Needs a block: the entries start directly behind the header, and neither at nor set checks for
// null or range.
MatToken** PackedPointerArray::entries() const {
    return reinterpret_cast<MatToken**>(block_ + 1);
}

MatToken* PackedPointerArray::at(std::uint32_t index) const {
    return entries()[index];
}

void PackedPointerArray::set(std::uint32_t index, MatToken* unit) {
    entries()[index] = unit;
}

MatToken* const* PackedPointerArray::begin() const {
    return block_ ? entries() : nullptr;
}

MatToken* const* PackedPointerArray::end() const {
    return block_ ? entries() + block_->count : nullptr;
}

// Without a block both bounds are null, so the search covers nothing and answers false.
bool PackedPointerArray::contains(const MatToken* unit) const {
    return std::find(begin(), end(), unit) != end();
}

void PackedPointerArray::reallocate(std::uint32_t capacity) {
    // Read before the block can move; a null block gives 0, which gives a fresh header a defined
    // count.
    const std::uint32_t count = this->count();
    // FastRealloc raises when the heap is exhausted, so the old block is never lost.
    block_ = static_cast<Header*>(
        BaseDLL::FastRealloc(block_, sizeof(Header) + sizeof(MatToken*) * capacity));
    block_->count = count;
    block_->capacity = capacity;
}

void PackedPointerArray::append(MatToken* unit) {
    // Capacities run 1, 2, 4, 8, so the fifth entry turns 4 into 8. Doubling relies on a block
    // never having capacity 0, which resize keeps by leaving null for 0.
    if (!block_)
        reallocate(1);
    else if (block_->count == block_->capacity)
        reallocate(block_->capacity * 2);
    entries()[block_->count++] = unit;
}

void PackedPointerArray::resize(std::uint32_t count) {
    BaseDLL::FastFree(block_);
    // Reset before reallocate, which would otherwise read and reallocate the freed block.
    block_ = nullptr;
    if (count == 0)
        return;
    reallocate(count);
    block_->count = count;
    std::fill(entries(), entries() + count, nullptr);
}

void PackedPointerArray::removeHeld(const MatToken* unit) {
    MatToken** first = entries();
    MatToken** last = first + block_->count;
    MatToken** found = std::find(first, last, unit);
    if (found == last)
        return;
    // The ranges overlap, hence memmove. With 5 entries and a hit at index 1, 5 - 1 - 1 = 3
    // pointers move down.
    std::memmove(found, found + 1, sizeof(MatToken*) * (last - found - 1));
    --block_->count;
}

void PackedPointerArray::clear() {
    if (block_)
        block_->count = 0;
}

std::uint64_t PackedPointerArray::memUsage() const {
    return block_ ? sizeof(Header) + sizeof(MatToken*) * block_->capacity : 0;
}

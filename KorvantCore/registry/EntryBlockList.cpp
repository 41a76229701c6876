#include "KorvantCore/registry/EntryBlockList.h"

#include "KorvantBase/FastHeap.h"

EntryBlockList::~EntryBlockList() {
    BaseDLL::FastFree(blocks_);
}

void EntryBlockList::append(ZYQ_TableStringEntry* block) {
    if (count_ == capacity_) {
        std::int32_t capacity = capacity_ + capacity_ / 4 + 4;
        blocks_ = static_cast<ZYQ_TableStringEntry**>(
            BaseDLL::FastRealloc(blocks_, sizeof(*blocks_) * static_cast<std::size_t>(capacity)));
        capacity_ = capacity;
    }
    blocks_[count_++] = block;
}

void EntryBlockList::removeAt(std::int32_t index) {
    blocks_[index] = blocks_[--count_];
}

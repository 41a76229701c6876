/*
 * Chains entries through their own links, so linking and unlinking allocate nothing.
 */
#include "KorvantCore/script/IntpBufferList.h"

#include "KorvantCore/script/IntpBufferListEntry.h"

void IntpBufferList::linkAtHead(IntpBufferListEntry* entry) {
    entry->previous = nullptr;
    entry->next = head_;
    if (head_)
        head_->previous = entry;
    head_ = entry;
    ++count_;
}

// Walks from the head, as no tail is stored; null when empty.
IntpBufferListEntry* IntpBufferList::tail() const {
    IntpBufferListEntry* entry = head_;
    while (entry && entry->next)
        entry = entry->next;
    return entry;
}

// The entry must be in this list: without a predecessor it is taken for the head.
void IntpBufferList::unlink(IntpBufferListEntry* entry) {
    if (entry->previous)
        entry->previous->next = entry->next;
    else
        head_ = entry->next;
    if (entry->next)
        entry->next->previous = entry->previous;
    // Loops must read `next` before unlinking.
    entry->next = entry->previous = nullptr;
    --count_;
}

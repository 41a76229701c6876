// A list of parked methods, newest first, with its count.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>

class IntpBufferListEntry;

class KORVANT_CORE_API IntpBufferList {
public:
    void linkAtHead(IntpBufferListEntry* entry);
    // The oldest entry.
    IntpBufferListEntry* tail() const;
    void unlink(IntpBufferListEntry* entry);
    IntpBufferListEntry* head() const { return head_; }
    std::size_t count() const { return count_; }

private:
    IntpBufferListEntry* head_ = nullptr;
    std::size_t count_ = 0;
};

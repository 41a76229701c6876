/*
 * Collects names with their lines in an array taken from an arena, which attach must have set
 * before the first add. Outgrown arrays are left to the arena, and start reuses the current one by
 * resetting only the count.
 */
#include "KorvantCore/script/PendingNames.h"

#include "KorvantCore/script/ScratchArena.h"
#include "KorvantCore/util/NameCompare.h"

#include <cstring>

void PendingNames::start(const char* name, std::int32_t line) {
    count_ = 0;
    add(name, line);
}

void PendingNames::add(const char* name, std::int32_t line) {
    // Capacity goes 0, 8, 16: the ninth name takes a new array and copies eight entries over.
    if (count_ == capacity_) {
        std::int32_t capacity = capacity_ + 8;
        auto* grown = static_cast<Entry*>(arena_->allocate(capacity * sizeof(Entry) + 128));
        if (count_)
            std::memcpy(grown, entries_, count_ * sizeof(Entry));
        entries_ = grown;
        capacity_ = capacity;
    }
    entries_[count_++] = {arena_->copyText(name, std::strlen(name)), line};
}

bool PendingNames::contains(const char* name) const {
    for (std::int32_t i = 0; i < count_; ++i)
        if (compareNamesNoCase(entries_[i].name, name) == 0)
            return true;
    return false;
}

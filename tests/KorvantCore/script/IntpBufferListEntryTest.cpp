#include "KorvantCore/script/IntpBufferListEntry.h"

#include "KorvantBase/PoolPoisoning.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

IntpBufferListEntry* givenEntry() {
    IntpBufferListEntry* entry = IntpBufferListEntry::take(nullptr, nullptr);
    IntpBufferListEntry::give(entry);
    return entry;
}

} // namespace

TEST(IntpBufferListEntry, AnEntryTakenAgainStartsEmpty) {
    IntpBufferListEntry* entry = givenEntry();
    ASSERT_EQ(IntpBufferListEntry::take(nullptr, nullptr), entry);
    EXPECT_EQ(entry->timeout, nullptr);
    EXPECT_EQ(entry->next, nullptr);
    IntpBufferListEntry::give(entry);
}

#ifdef KORVANT_POOL_POISONING

// Only AddressSanitizer sees these: a free entry is poisoned whole, its link too.
TEST(IntpBufferListEntryDeathTest, AFreeEntryIsReportedWhenReadOrGivenAgain) {
    EXPECT_DEATH(std::printf("%p\n", static_cast<void*>(givenEntry()->timeout)),
                 "use-after-poison");
    // The link's address is taken while the entry is in use: a member access of a free entry
    // would be reported for the check of its dynamic type alone.
    EXPECT_DEATH(
        {
            IntpBufferListEntry* entry = IntpBufferListEntry::take(nullptr, nullptr);
            IntpBufferListEntry* const volatile* link = &entry->next;
            IntpBufferListEntry::give(entry);
            std::printf("%p\n", static_cast<void*>(*link));
        },
        "use-after-poison");
    EXPECT_DEATH(IntpBufferListEntry::give(givenEntry()),
                 "given back to the wait entry pool twice");
}

#endif

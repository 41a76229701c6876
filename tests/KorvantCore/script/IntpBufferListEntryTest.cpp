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
    EXPECT_DEATH(std::printf("%p\n", static_cast<void*>(givenEntry()->next)), "use-after-poison");
    EXPECT_DEATH(IntpBufferListEntry::give(givenEntry()),
                 "given back to the wait entry pool twice");
}

#endif

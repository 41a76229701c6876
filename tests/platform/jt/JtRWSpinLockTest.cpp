/*
 * Checks a read-write lock kept in a single word, first on one thread and then with threads
 * contending for plain variables that it guards.
 */
#include "platform/jt/JtRWSpinLock.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

TEST(JtRWSpinLock, TheWordCountsReadersAndMarksTheWriterInBit31) {
    JtRWSpinLock lock;
    EXPECT_TRUE(lock.tryLockRead());
    EXPECT_TRUE(lock.tryLockRead());
    EXPECT_EQ(lock.word(), 2u);
    // Holding the read locks itself does not help this thread: a writer waits until the count is
    // 0.
    EXPECT_FALSE(lock.tryLockWrite());
    lock.unlockRead();
    lock.unlockRead();
    EXPECT_TRUE(lock.tryLockWrite());
    EXPECT_EQ(lock.word(), JtRWSpinLock::writerBit);
    EXPECT_FALSE(lock.tryLockRead());
    EXPECT_FALSE(lock.tryLockWrite());
    lock.unlockWrite();
    EXPECT_EQ(lock.word(), 0u);
}

TEST(JtRWSpinLock, WritersOnSeveralThreadsNeverOverlap) {
    JtRWSpinLock lock;
    constexpr int rounds = 20000;
    long counter = 0;
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([&] {
            for (int i = 0; i < rounds; ++i) {
                lock.lockWrite();
                // An increment reads and then writes, so overlapping writers could lose steps and
                // end below 80,000.
                ++counter;
                lock.unlockWrite();
            }
        });
    for (std::thread& writer : writers)
        writer.join();
    EXPECT_EQ(counter, 4L * rounds);
}

TEST(JtRWSpinLock, AReaderWaitsForTheWriterAndSeesWhatItWrote) {
    JtRWSpinLock lock;
    int value = 0;
    // Taken before the thread starts, so the reader cannot get in first and see 0.
    lock.lockWrite();
    int seen = -1;
    std::thread reader([&] {
        lock.lockRead();
        seen = value;
        lock.unlockRead();
    });
    value = 7;
    lock.unlockWrite();
    reader.join();
    EXPECT_EQ(seen, 7);
}

} // namespace

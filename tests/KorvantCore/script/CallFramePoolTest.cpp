#include "KorvantCore/script/CallFramePool.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>

#ifdef KORVANT_POOL_POISONING

TEST(CallFramePoolDeathTest, ReadingAFreeFrameIsReported) {
    EXPECT_DEATH(
        {
            CallFrame* frame = CallFramePool::take();
            CallFramePool::give(frame);
            std::printf("%d\n", frame->depth());
        },
        "use-after-poison");
}

TEST(CallFramePoolDeathTest, AFrameGivenTwiceAborts) {
    EXPECT_DEATH(
        {
            CallFrame* frame = CallFramePool::take();
            CallFramePool::give(frame);
            CallFramePool::give(frame);
        },
        "given back to the call frame pool twice");
}

TEST(CallFramePoolDeathTest, AFrameLeftAfterAPeekIsPoisonedAgain) {
    EXPECT_DEATH(
        {
            CallFramePool::give(CallFramePool::take());
            CallFrame* frame = CallFramePool::peekFree();
            CallFramePool::leavePeeked(frame);
            std::printf("%d\n", frame->depth());
        },
        "use-after-poison");
}

TEST(CallFramePool, APeekedFrameIsReadableAndTheNextTaken) {
    CallFrame* frame = CallFramePool::take();
    CallFramePool::give(frame);
    std::size_t count = CallFramePool::freeCount();
    ASSERT_EQ(CallFramePool::peekFree(), frame);
    EXPECT_EQ(frame->depth(), 0);
    // Left, it is still the head: the peek took nothing.
    CallFramePool::leavePeeked(frame);
    EXPECT_EQ(CallFramePool::freeCount(), count);
    ASSERT_EQ(CallFramePool::peekFree(), frame);
    CallFramePool::takePeeked(frame);
    EXPECT_EQ(CallFramePool::freeCount(), count - 1);
    EXPECT_EQ(frame->nextFree(), nullptr);
    EXPECT_NE(CallFramePool::peekFree(), frame);
    if (CallFrame* next = CallFramePool::peekFree())
        CallFramePool::leavePeeked(next);
    CallFramePool::give(frame);
    EXPECT_EQ(CallFramePool::freeCount(), count);
}

TEST(CallFramePool, ATakenFrameIsReadableAgain) {
    CallFrame* frame = CallFramePool::take();
    CallFramePool::give(frame);
    ASSERT_EQ(CallFramePool::take(), frame);
    EXPECT_EQ(frame->depth(), 0);
    EXPECT_EQ(frame->nextFree(), nullptr);
    CallFramePool::give(frame);
}

#endif

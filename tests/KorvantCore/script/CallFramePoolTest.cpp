#include "KorvantCore/script/CallFramePool.h"

#include <gtest/gtest.h>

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

TEST(CallFramePool, ATakenFrameIsReadableAgain) {
    CallFrame* frame = CallFramePool::take();
    CallFramePool::give(frame);
    ASSERT_EQ(CallFramePool::take(), frame);
    EXPECT_EQ(frame->depth(), 0);
    EXPECT_EQ(frame->nextFree(), nullptr);
    CallFramePool::give(frame);
}

#endif

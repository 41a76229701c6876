#include "KorvantCore/script/CallFramePool.h"

#include "KorvantCore/script/FusedInstructions.h"
#include "tests/KorvantCore/script/ScriptRunFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <string>

#ifdef KORVANT_POOL_POISONING

TEST(CallFramePoolDeathTest, ReadingAFreeFrameIsReported) {
    EXPECT_DEATH(
        {
            CallFrame* frame = CallFramePool::take();
            CallFramePool::give(frame);
            std::printf("%d\n", frame->depth());
        },
        "use-after-poison");
    EXPECT_DEATH(
        {
            CallFrame* frame = CallFramePool::take();
            CallFramePool::give(frame);
            std::printf("%p\n", static_cast<void*>(frame->nextFree()));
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

#endif

TEST(CallFramePool, APeekedFrameIsReadableAndTheNextTaken) {
    CallFrame* frame = CallFramePool::take();
    CallFramePool::give(frame);
    std::size_t count = CallFramePool::freeCount();
    ASSERT_EQ(CallFramePool::peekFree(), frame);
    EXPECT_FALSE(frame->attached());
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
    EXPECT_FALSE(frame->attached());
    EXPECT_EQ(frame->nextFree(), nullptr);
    CallFramePool::give(frame);
}

class CallFramePoolRunTest : public ScriptRunTest {};

// A straight call the binding refuses (a text for an integer parameter) takes no frame of its
// own: the pool holds as many free frames after the run as before, and the call fails as the
// general binding reports. The first run lets the call site know the method, so that the
// second takes the straight way.
TEST_F(CallFramePoolRunTest, ARefusedStraightCallLeavesThePoolsFreeCount) {
    methodWithSource("f", "param x: integer -> integer\nreturn x\n");
    TestMethod* m = methodWithSource("m", "-> integer\nvar t: string := \"a\"\nreturn f(t)\n");
    ASSERT_THAT(fusedNumbers(*m), testing::Contains(FusedInstructions::callWithLocal));
    std::string error = run(*m).error;
    std::size_t count = CallFramePool::freeCount();
    RunOutcome outcome = run(*m);
    EXPECT_EQ(outcome.result, nullptr);
    EXPECT_NE(error, "");
    EXPECT_EQ(outcome.error, error);
    EXPECT_EQ(CallFramePool::freeCount(), count);
}

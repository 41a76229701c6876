#include "KorvantCore/script/CallFrame.h"

#include "KorvantCore/script/CallFramePool.h"
#include "KorvantCore/script/Opcode.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/BlockPool.h"
#include "tests/KorvantCore/script/ScriptRunFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
namespace callFrameTests {

using T = TransientObject;
using Cell = ByteCode::Cell;

struct JumpCase {
    const char* name;
    Opcode landing;
    bool temporary; // the statement left a value to release
    bool passes;
};

// A fused jump, loop step or store passes the statement end it lands on only when that end is
// plain and its statement left nothing to release, and says whether it did; any other end stays
// for the dispatch loop, which then releases the statement's values once.
TEST(CallFrameTest, AJumpPassesOnlyAPlainStatementEndWithNothingToRelease) {
    const std::vector<JumpCase> cases = {
        {"plain end", Opcode::EndStatement, false, true},
        {"plain end with a value left", Opcode::EndStatement, true, false},
        {"breakpoint's end", Opcode::EndStatementHalt, false, false},
        {"another instruction", Opcode::IncrementLocal, false, false},
    };
    const BlockPool& pool = T::getRecordPool();
    for (const JumpCase& c : cases) {
        SCOPED_TRACE(c.name);
        Cell cells[] = {static_cast<Cell>(c.landing), static_cast<Cell>(Opcode::EndOfCode)};
        CallFrame* frame = CallFramePool::take();
        frame->setCode(cells + 1, cells + 2);
        if (c.temporary)
            frame->pushTemporary(T::allocate());
        // A callee record in use by the statement: passing the end gives it back.
        T* callee = frame->takeCalleeRecord();

        EXPECT_EQ(frame->jumpPastStatementEnd(cells), c.passes);

        EXPECT_EQ(frame->pc(), c.passes ? cells + 1 : cells);
        EXPECT_EQ(frame->temporaries().count(), c.temporary ? 1u : 0u);
        EXPECT_EQ(frame->takeCalleeRecord() == callee, c.passes);
        // The end the dispatch loop runs gives the statement's value back once.
        std::uint32_t pooled = pool.getPooledCount();
        frame->releaseTemporaries();
        EXPECT_EQ(pool.getPooledCount(), pooled + (c.temporary ? 1u : 0u));
        EXPECT_EQ(frame->temporaries().count(), 0u);
        frame->values().cutTo(0);
        CallFramePool::give(frame);
    }
}

class CallFrameReleaseTest : public ScriptRunTest {};

// A call from code attaches a free frame as an ordinary method call without setting form, kind
// and mode: whatever the call a frame ran, its release leaves it so.
TEST_F(CallFrameReleaseTest, AReleasedFrameIsAnOrdinaryMethodCallAgain) {
    TestMethod* m = methodWithSource("m", "");
    struct Case {
        const char* name;
        CallFrame::Form form;
        CallFrame::Kind kind;
        CallFrame::Mode mode;
    };
    const Case cases[] = {
        {"formula", CallFrame::Form::ordinary, CallFrame::kindFormula, CallFrame::modeSynchronous},
        {"text", CallFrame::Form::ordinary, CallFrame::kindText, CallFrame::modeSynchronous},
        {"constructor control", CallFrame::Form::constructor, CallFrame::kindMethod,
         CallFrame::modeConstructor},
        {"queued first", CallFrame::Form::first, CallFrame::kindMethod, CallFrame::modeOrdinary},
        {"connect control", CallFrame::Form::connect, CallFrame::kindMethod,
         CallFrame::modeSynchronous},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CallFrame* frame = CallFramePool::take();
        frame->attach(m->core(), m, nullptr, c.form, nullptr);
        frame->setKind(c.kind);
        frame->setMode(c.mode);
        ASSERT_EQ(frame->form(), c.form);
        frame->release();
        EXPECT_EQ(frame->form(), CallFrame::Form::ordinary);
        EXPECT_EQ(frame->kind(), CallFrame::kindMethod);
        EXPECT_EQ(frame->mode(), CallFrame::modeOrdinary);
        CallFramePool::give(frame);
    }
    EXPECT_EQ(m->core().activeCount(), 0);
}

} // namespace callFrameTests
} // namespace

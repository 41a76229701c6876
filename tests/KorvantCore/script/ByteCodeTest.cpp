/*
 * Builds small codes by hand, cell by cell, and checks what a ByteCode owns, shares and copies. A
 * code points either at one of the shared codes, which it does not own, or at cells of its own,
 * with a kind for each cell and a table of line starts. Copying such cells gives the copy its own
 * constants, case tables, jump addresses and call answers, while a name is shared and counted by
 * references. The tests therefore clear or destroy the original first and then read the copy, and
 * follow the name's count along the way.
 */
#include "KorvantCore/script/ByteCode.h"

#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/script/CallAnswer.h"
#include "KorvantCore/script/CaseTable.h"
#include "KorvantCore/script/FusedInstructions.h"
#include "KorvantCore/script/JumpTable.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/BlockPool.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Cell = ByteCode::Cell;

class ByteCodeTest : public ::testing::Test {
protected:
    void SetUp() override { startObjectModel(); }
};

// Each branch starts at the number that is also its label, so looking up 2 in the built table
// gives 2. The labels are checked before the table is built; the message and line are not looked
// at, as 1 and 2 do not clash.
JumpTable* caseTable() {
    CaseBranchList list;
    for (std::int32_t key : {1, 2}) {
        CaseBranch branch;
        branch.start = key;
        branch.labels.push_back(TransientObject::allocate());
        branch.labels.back()->setInteger(key);
        list.branches.push_back(std::move(branch));
    }
    std::string message;
    std::int32_t line = 0;
    CaseTable::checkLabels(list, message, line);
    return CaseTable::build(list);
}

// push 7; switch; name; jump to cell 0; end. Lines 1 and 2 start at cells 0 and 2, line 3 at 6.
// The code takes over one reference of the name.
void compileSample(ByteCode& code, ZYQ_TableStringEntry* name) {
    // The code releases this reference when it is cleared, which leaves the caller the one it
    // holds from intern() and releases itself.
    name->addReference();
    TransientObject* constant = TransientObject::allocate();
    constant->setString("seven");
    constant->setStorage(TransientObject::storageConstant);
    std::vector<Cell> cells = {
        ByteCode::opcodeCell(Opcode::PushConstant),
        ByteCode::pointerCell(constant),
        ByteCode::opcodeCell(Opcode::Switch),
        ByteCode::pointerCell(caseTable()),
        ByteCode::opcodeCell(Opcode::NameInLocation),
        ByteCode::integerCell(0),
        ByteCode::pointerCell(name),
        ByteCode::opcodeCell(Opcode::Jump),
        0, // the address of cell 0, filled below
        ByteCode::opcodeCell(Opcode::EndOfCode),
    };
    // One kind for each cell, in the same order: 0 beside an opcode, 1 beside an integer, 3 beside
    // the address, 7 beside the constant, 8 beside the name and 9 beside the case table. A cell
    // added above needs its kind here at the same position.
    std::vector<std::uint8_t> kinds = {0, 7, 0, 9, 0, 1, 8, 0, 3, 0};
    std::int64_t lines[] = {0, 2, 6};
    code.setCode(cells.data(), kinds.data(), cells.size(), lines, 3);
    // The address has to be that of the code's own cells, which exist only after setCode(); the
    // local vector ends with this function.
    code.cells()[8] = ByteCode::pointerCell(code.cells());
}

// name(local 1) twice, each fused into a call with an answer of its own. The code takes over
// two references of the name.
void compileFusedCalls(ByteCode& code, ZYQ_TableStringEntry* name) {
    std::vector<Cell> cells;
    std::vector<std::uint8_t> kinds;
    // Each call takes nine cells, so the two start at cells 0 and 9 and the end follows at cell
    // 18. The tests use these positions.
    for (int call = 0; call < 2; ++call) {
        name->addReference();
        cells.insert(cells.end(),
                     {ByteCode::opcodeCell(Opcode::NameInLocation), ByteCode::integerCell(0),
                      ByteCode::pointerCell(name), ByteCode::opcodeCell(Opcode::ArgumentListMarker),
                      ByteCode::integerCell(0), ByteCode::opcodeCell(Opcode::PushLocal),
                      ByteCode::integerCell(1), ByteCode::opcodeCell(Opcode::CallWithArguments),
                      ByteCode::integerCell(1)});
        kinds.insert(kinds.end(), {0, 1, 8, 0, 1, 0, 1, 0, 1});
    }
    cells.push_back(ByteCode::opcodeCell(Opcode::EndOfCode));
    kinds.push_back(0);
    std::int64_t lines[] = {0};
    code.setCode(cells.data(), kinds.data(), cells.size(), lines, 1);
    // Fusing works on the code's own cells and therefore comes after setCode(). It changes the
    // first cell of each call, where the call's answer is then found.
    FusedInstructions::fuse(code);
}

} // namespace

TEST_F(ByteCodeTest, SharedCodesOwnNothing) {
    ByteCode code;
    Cell* uncompiled = ByteCode::sharedCode(ByteCode::Shared::uncompiled);
    EXPECT_EQ(code.cells(), uncompiled);
    EXPECT_EQ(uncompiled[0], Cell(118));
    EXPECT_EQ(uncompiled[1], Cell(64));
    EXPECT_EQ(ByteCode::sharedCode(ByteCode::Shared::resume)[0], Cell(119));
    EXPECT_EQ(ByteCode::sharedCode(ByteCode::Shared::failed)[0], Cell(120));
    EXPECT_EQ(ByteCode::sharedCode(ByteCode::Shared::stop)[0], Cell(121));

    code.clear();
    EXPECT_EQ(code.cells(), uncompiled) << "clearing the uncompiled code changes nothing";
    EXPECT_EQ(code.memUsage(), 18u);

    ByteCode stopped;
    stopped.pointAtShared(ByteCode::Shared::stop);
    ByteCode copy;
    copy.copyFrom(stopped);
    EXPECT_EQ(copy.cells(), stopped.cells()) << "a shared code is shared, not copied";
    EXPECT_EQ(copy.cellKinds(), nullptr);
    EXPECT_EQ(copy.lineStarts(), nullptr);
    // Clearing leads back to the uncompiled code, whichever shared code was in use, and does not
    // touch the other code that points at the same one.
    copy.clear();
    EXPECT_EQ(copy.cells(), uncompiled);
    EXPECT_EQ(stopped.cells(), ByteCode::sharedCode(ByteCode::Shared::stop));
}

TEST_F(ByteCodeTest, CopiesOwnTheirConstantsTablesAndAddresses) {
    ZYQ_TableStringEntry* name = ZYQ_TableStringEntry::intern("ByteCodeTestName");
    // Taken after intern(), so the test's own reference is included. The sample adds one, its copy
    // another, and each goes when its code is cleared or destroyed.
    std::int32_t references = name->getCount();
    {
        // The inner block ends the copy before the last count, so that its destructor has given
        // the name back by then.
        ByteCode code;
        compileSample(code, name);
        ByteCode copy;
        copy.copyFrom(code);
        ASSERT_NE(copy.cells(), code.cells());
        EXPECT_EQ(copy.lineCount(), 3);
        EXPECT_EQ(ByteCode::pointerOf<Cell>(copy.cells()[8]), copy.cells())
            << "the jump points into the copy";
        auto* constant = ByteCode::pointerOf<TransientObject>(copy.cells()[1]);
        EXPECT_NE(constant, ByteCode::pointerOf<TransientObject>(code.cells()[1]));
        EXPECT_STREQ(constant->getString(), "seven");
        EXPECT_EQ(constant->storage(), TransientObject::storageConstant);
        EXPECT_NE(copy.cells()[3], code.cells()[3]) << "its own case table";
        EXPECT_EQ(name->getCount(), references + 2);

        // The copy switches through its own table after the original is gone.
        code.clear();
        EXPECT_EQ(name->getCount(), references + 1);
        TransientObject two;
        two.setInteger(2);
        EXPECT_EQ(ByteCode::pointerOf<JumpTable>(copy.cells()[3])->lookup(two), 2);
        // Ten cells at 9 bytes make 90 and three lines at 4 make 12; with 40 and 32 that is 174,
        // and the case table adds its own figure.
        EXPECT_EQ(copy.memUsage(), 9 * 10 + 4 * 3 + 40 + 32 +
                                       ByteCode::pointerOf<JumpTable>(copy.cells()[3])->memUsage());
    }
    EXPECT_EQ(name->getCount(), references);
    name->release();
}

// A copy's fused calls remember their answers in the copy, which outlive the original; the
// answers of a code and its copy start alike, found nothing.
TEST_F(ByteCodeTest, ACopysFusedCallsAnswerFromTheCopy) {
    ZYQ_TableStringEntry* name = ZYQ_TableStringEntry::intern("ByteCodeTestCallee");
    // Held by pointer so that the original can be destroyed in the middle of the test, while the
    // copy lives on.
    auto code = std::make_unique<ByteCode>();
    compileFusedCalls(*code, name);
    const std::size_t calls[] = {0, 9};
    for (std::size_t call : calls) {
        // The low byte of the cell holds the fused instruction and the next byte the opcode it was
        // compiled from, so opcodeOf() and compiledCell() still give the instruction as compiled.
        ASSERT_EQ(code->cells()[call] & 0xFF, FusedInstructions::callWithLocal) << call;
        EXPECT_EQ(ByteCode::opcodeOf(code->cells()[call]),
                  static_cast<int>(Opcode::NameInLocation));
        EXPECT_EQ(ByteCode::compiledCell(code->cells()[call]),
                  ByteCode::opcodeCell(Opcode::NameInLocation));
    }
    CallAnswer& first = ByteCode::callAnswerOf(code->cells()[0]);
    EXPECT_NE(&first, &ByteCode::callAnswerOf(code->cells()[9])) << "each call its own";
    // A mark in the original's answer: had the copy taken the answer over, its stamp would read 7
    // below instead of 0.
    first.stamp = 7;

    ByteCode copy;
    copy.copyFrom(*code);
    code.reset();
    for (std::size_t call : calls) {
        SCOPED_TRACE(call);
        // Only the low 16 bits are compared, fused instruction and opcode, because the copy's cell
        // leads to an answer of its own and so differs from the original's above them.
        EXPECT_EQ(copy.cells()[call] & 0xFFFF, (static_cast<Cell>(Opcode::NameInLocation) << 8 |
                                                FusedInstructions::callWithLocal));
        // A read of the original's answer is one of freed memory, which a checking build stops.
        const CallAnswer& answer = ByteCode::callAnswerOf(copy.cells()[call]);
        EXPECT_EQ(answer.stamp, 0u);
        EXPECT_EQ(answer.base, nullptr);
    }
    EXPECT_NE(&ByteCode::callAnswerOf(copy.cells()[0]), &ByteCode::callAnswerOf(copy.cells()[9]));
    // The copy gives back its two references of the name before the test releases its own.
    copy.clear();
    name->release();
}

TEST_F(ByteCodeTest, LinesOfCells) {
    ByteCode code;
    EXPECT_EQ(code.lineOfCell(0), 1) << "no line table";
    ZYQ_TableStringEntry* name = ZYQ_TableStringEntry::intern("ByteCodeTestName");
    compileSample(code, name);
    struct Case {
        std::int64_t cell;
        std::int32_t line;
    };
    for (Case c :
         {Case{-1, 1}, Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{5, 2}, Case{6, 3}, Case{9, 3}}) {
        EXPECT_EQ(code.lineOfCell(c.cell), c.line) << c.cell;
    }
    code.clear();
    EXPECT_EQ(code.lineCount(), 3) << "clearing keeps the line count";
    name->release();
}

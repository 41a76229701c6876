/*
 * Finds the counting loops around a code cell by scanning forward for their step instructions, and
 * builds everything else on that list. The signature and the value count summarise it for one
 * position. A move compares the lists of the frame's present cell and of the target, then trims
 * the value stack to the loops they share.
 */
#include "KorvantCore/script/StatementMove.h"

#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/script/ByteCode.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/ResMessage.h"

#include <vector>

namespace {

constexpr std::uint32_t intoLoopMessage = 8727;

// A counting loop around a position: its step instruction names it.
struct EnclosingLoop {
    // Cell index of the step instruction; two positions stand in the same loop exactly when these
    // indexes match.
    std::size_t step;
    std::uint32_t stackValues;
};

// The counting loops around the cell, outermost first. Walking on to the code's end, a step
// instruction of a loop begun after the cell closes that loop; any other closes one around it.
std::vector<EnclosingLoop> enclosingLoops(const ByteCode& code, std::size_t cell) {
    std::vector<EnclosingLoop> loops;
    // Counts loops opened after the cell whose step is still to come. With one later loop nested
    // in the body, its start raises this to 1, its step lowers it to 0, and the next step found
    // belongs to a loop around the cell.
    std::uint32_t begunAfter = 0;
    for (std::size_t i = cell; i < code.cellCount(); i = code.nextInstruction(i)) {
        auto opcode = static_cast<Opcode>(ByteCode::opcodeOf(code.cells()[i]));
        std::uint32_t values = 0;
        if (opcode == Opcode::ToCounterAndJump) {
            ++begunAfter;
            continue;
        }
        if (opcode == Opcode::LoopUp || opcode == Opcode::LoopDown)
            values = 2;
        else if (opcode == Opcode::LoopUpLocal || opcode == Opcode::LoopDownLocal)
            values = 1;
        else
            continue;
        // Inner loops close first, so each enclosing loop found goes in front of the earlier ones.
        if (begunAfter > 0)
            --begunAfter;
        else
            loops.insert(loops.begin(), {i, values});
    }
    return loops;
}

} // namespace

std::uint64_t StatementMove::loopSignature(const ByteCode& code, std::size_t cell) {
    std::vector<EnclosingLoop> loops = enclosingLoops(code, cell);
    std::uint64_t signature = 1;
    // Runs from the innermost loop outwards. A local loop inside a `for var` loop gives 1, then
    // binary 10, then 101, which is 5.
    for (auto loop = loops.rbegin(); loop != loops.rend(); ++loop)
        signature = signature << 1 | (loop->stackValues == 2 ? 1 : 0);
    return signature;
}

std::uint32_t StatementMove::loopValueCount(const ByteCode& code, std::size_t cell) {
    std::uint32_t values = 0;
    for (const EnclosingLoop& loop : enclosingLoops(code, cell))
        values += loop.stackValues;
    return values;
}

bool StatementMove::moveToLine(CallFrame& frame, std::int32_t line) {
    std::int64_t marker = 0;
    if (frame.kind() != CallFrame::kindMethod || line < 1 ||
        frame.method().lineToCell(line, marker) < 0)
        return false;
    const ByteCode& code = *frame.method().code();
    ByteCode::Cell* start = code.cells();
    if (frame.pc() < start || frame.pc() > code.cellsEnd())
        return false;
    // The statement's code starts in the cell after the marker that lineToCell reported.
    auto target = static_cast<std::size_t>(marker + 1);
    std::vector<EnclosingLoop> around = enclosingLoops(code, target);
    std::vector<EnclosingLoop> present =
        enclosingLoops(code, static_cast<std::size_t>(frame.pc() - start));
    // The target's loops must be loops the frame stands in, from the outermost.
    std::uint32_t kept = 0;
    for (std::size_t k = 0; k < around.size(); ++k) {
        // Lists are compared from the outside in, so the target's loops must be a leading part of
        // the frame's. A target nested deeper, or in a sibling loop, is refused.
        if (k >= present.size() || present[k].step != around[k].step) {
            ResMessage::loadUtf8(intoLoopMessage).showBoxUtf8(buttonsOk, iconWarning);
            return false;
        }
        kept += around[k].stackValues;
    }
    // Every refusal has returned by now, so a failed move leaves the frame as it was.
    frame.clearError();
    // Outer loops' values lie lowest on the stack, so keeping a count from the base is enough.
    // Leaving a local loop for the body of the `for var` loop around it keeps 2 values and
    // releases what lies above.
    frame.releaseOperandsAbove(frame.operandBase() + kept);
    frame.setCode(start + target, code.cellsEnd());
    return true;
}

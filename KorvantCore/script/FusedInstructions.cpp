#include "KorvantCore/script/FusedInstructions.h"

#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/ByteCode.h"
#include "KorvantCore/script/MemberAccess.h"

#include <array>
#include <vector>

namespace {
namespace fusion {

// The opcodes of up to six instructions starting at an index, where each starts, and the
// code's cells.
struct Window {
    std::array<int, 6> opcodes{-1, -1, -1, -1, -1, -1};
    std::array<std::size_t, 7> starts{};
    const ByteCode::Cell* cells = nullptr;
};

Window windowAt(const ByteCode& code, std::size_t index) {
    Window window;
    window.cells = code.cells();
    const std::uint8_t* kinds = code.cellKinds();
    std::size_t count = code.cellCount();
    std::size_t at = index;
    for (std::size_t i = 0; i < window.opcodes.size() && at < count && kinds[at] == 0; ++i) {
        window.starts[i] = at;
        window.opcodes[i] = ByteCode::opcodeOf(code.cells()[at]);
        at = code.nextInstruction(at);
        window.starts[i + 1] = at;
    }
    return window;
}

bool is(int opcode, Opcode expected) {
    return opcode == static_cast<int>(expected);
}

bool inRange(int opcode, Opcode first, Opcode last) {
    return opcode >= static_cast<int>(first) && opcode <= static_cast<int>(last);
}

// A name in the location in call form with one argument, a local or a local plus a constant:
// name, argument-list marker, push of the local, the constant's addition, the call with one
// argument. A name assigned to stays as compiled, which refuses it: the fused handlers call.
int fusedCall(const Window& w) {
    auto length = [&w](int i) { return w.starts[i + 1] - w.starts[i]; };
    if (!is(w.opcodes[0], Opcode::NameInLocation) || length(0) != 3 ||
        ByteCode::lowOf(w.cells[w.starts[0] + 1]) == MemberAccess::assignment ||
        !is(w.opcodes[1], Opcode::ArgumentListMarker) || length(1) != 2 ||
        !is(w.opcodes[2], Opcode::PushLocal) || length(2) != 2)
        return 0;
    auto callsWithOne = [&w, &length](int i) {
        return is(w.opcodes[i], Opcode::CallWithArguments) && length(i) == 2 &&
               ByteCode::lowOf(w.cells[w.starts[i] + 1]) == 1;
    };
    if (callsWithOne(3))
        return FusedInstructions::callWithLocal;
    if (is(w.opcodes[3], Opcode::AddConstant) && length(3) == 2 && callsWithOne(4))
        return FusedInstructions::callWithLocalConstantSum;
    return 0;
}

// A member of a local in call form with one local argument: push of the local, the member's
// name, argument-list marker, push of the argument, the call with one argument.
int fusedMemberCall(const Window& w) {
    auto length = [&w](int i) { return w.starts[i + 1] - w.starts[i]; };
    bool matches = is(w.opcodes[1], Opcode::MemberOf) && length(1) == 3 &&
                   is(w.opcodes[2], Opcode::ArgumentListMarker) && length(2) == 2 &&
                   is(w.opcodes[3], Opcode::PushLocal) && length(3) == 2 &&
                   is(w.opcodes[4], Opcode::CallWithArguments) && length(4) == 2 &&
                   ByteCode::lowOf(w.cells[w.starts[4] + 1]) == 1;
    return matches ? FusedInstructions::memberCallWithLocal : 0;
}

// A cell of a local list by two indexes, each a local or a constant: push of the local, the
// cell reference, the two pushes, the indexing; a read, or an assignment behind it.
int fusedCellAccess(const Window& w) {
    auto length = [&w](int i) { return w.starts[i + 1] - w.starts[i]; };
    auto pushesIndex = [&](int i) {
        return (is(w.opcodes[i], Opcode::PushLocal) || is(w.opcodes[i], Opcode::PushConstant)) &&
               length(i) == 2;
    };
    bool matches =
        is(w.opcodes[1], Opcode::MakeElementReference) && length(1) == 2 && pushesIndex(2) &&
        pushesIndex(3) &&
        (is(w.opcodes[4], Opcode::IndexReference) || is(w.opcodes[4], Opcode::IndexValue)) &&
        length(4) == 2 && ByteCode::lowOf(w.cells[w.starts[4] + 1]) == 2;
    if (!matches)
        return 0;
    if (ByteCode::lowOf(w.cells[w.starts[1] + 1]) != MemberAccess::assignment)
        return FusedInstructions::localCellRead;
    return is(w.opcodes[5], Opcode::Assign) && length(5) == 1 ? FusedInstructions::localCellWrite
                                                              : 0;
}

// Whether the instruction at `at` pushes a local whose extent the next one reads: a member
// read (not assigned, not in call form) of a name that reads an extent of tables.
bool readsExtent(const Window& w, int at) {
    auto length = [&w](int i) { return w.starts[i + 1] - w.starts[i]; };
    if (!is(w.opcodes[at], Opcode::PushLocal) || length(at) != 2 ||
        !is(w.opcodes[at + 1], Opcode::MemberOf) || length(at + 1) != 3 ||
        is(w.opcodes[at + 2], Opcode::ArgumentListMarker))
        return false;
    const ByteCode::Cell* member = w.cells + w.starts[at + 1];
    const auto* name = ByteCode::pointerOf<const ZYQ_TableStringEntry>(member[2]);
    return ByteCode::lowOf(member[1]) != MemberAccess::assignment &&
           Table::extentNamed(name) != List2D::Extent::none;
}

// A local compared with a table's extent read from a local, then a conditional jump: push of
// the local, the extent read, the comparison, the jump.
int fusedExtentJump(const Window& w) {
    auto length = [&w](int i) { return w.starts[i + 1] - w.starts[i]; };
    int comparison = w.opcodes[3];
    if (!readsExtent(w, 1) || !inRange(comparison, Opcode::Less, Opcode::Equal) || length(3) != 1 ||
        length(4) != 2)
        return 0;
    if (is(w.opcodes[4], Opcode::JumpIfFalse))
        return FusedInstructions::localExtentJumpFirst + comparison -
               static_cast<int>(Opcode::Less);
    if (is(w.opcodes[4], Opcode::JumpIfTrue))
        return FusedInstructions::localExtentJumpFirst + 6 + comparison -
               static_cast<int>(Opcode::Less);
    return 0;
}

// The fused number for the sequence at the start of the window; 0 for none. The operand counts
// are checked by the starts: a fused handler reads its operands at fixed offsets.
int fusedFor(const Window& w) {
    auto length = [&w](int i) { return w.starts[i + 1] - w.starts[i]; };
    int first = w.opcodes[0];
    int second = w.opcodes[1];
    if (is(first, Opcode::NameInLocation))
        return fusedCall(w);
    if (is(first, Opcode::PushLocal) && length(0) == 2) {
        bool thenStore = is(w.opcodes[2], Opcode::StoreLocal) && length(2) == 2;
        if (is(second, Opcode::AddLocal) && length(1) == 2 && thenStore)
            return FusedInstructions::localSumStore;
        if (is(second, Opcode::SubtractLocal) && length(1) == 2 && thenStore)
            return FusedInstructions::localDifferenceStore;
        if (is(second, Opcode::AddConstant) && length(1) == 2)
            return thenStore ? FusedInstructions::localConstantSumStore
                             : FusedInstructions::localConstantSum;
        if (is(second, Opcode::PushLocal) && length(1) == 2 && length(2) == 1) {
            if (is(w.opcodes[2], Opcode::AddAssign))
                return FusedInstructions::localAddAssign;
            if (is(w.opcodes[2], Opcode::SubtractAssign))
                return FusedInstructions::localSubtractAssign;
        }
        if (int cell = fusedCellAccess(w))
            return cell;
        if (readsExtent(w, 0))
            return FusedInstructions::localExtentRead;
        if (int test = fusedExtentJump(w))
            return test;
        return fusedMemberCall(w);
    }
    // Only into the result (slot 0): the fused return hands the value on from where it was stored.
    bool intoResult =
        length(0) == 2 && is(second, Opcode::Return) &&
        (is(first, Opcode::CopyLocal) ? ByteCode::highOf(w.cells[w.starts[0] + 1])
                                      : ByteCode::lowOf(w.cells[w.starts[0] + 1])) == 0;
    if (is(first, Opcode::CopyLocal) && intoResult)
        return FusedInstructions::copyLocalReturn;
    if (is(first, Opcode::StoreLocal) && intoResult)
        return FusedInstructions::storeLocalReturn;
    bool jumpsAfter =
        (is(second, Opcode::JumpIfFalse) || is(second, Opcode::JumpIfTrue)) && length(1) == 2;
    int ifTrue = is(second, Opcode::JumpIfTrue) ? 6 : 0;
    if (inRange(first, Opcode::LocalLessConstant, Opcode::LocalEqualConstant) && length(0) == 3 &&
        jumpsAfter)
        return FusedInstructions::localConstantJumpFirst + ifTrue + first -
               static_cast<int>(Opcode::LocalLessConstant);
    if (inRange(first, Opcode::LocalLessLocal, Opcode::LocalEqualLocal) && length(0) == 2 &&
        jumpsAfter)
        return FusedInstructions::localLocalJumpFirst + ifTrue + first -
               static_cast<int>(Opcode::LocalLessLocal);
    switch (static_cast<Opcode>(first)) {
    case Opcode::LoopUp:
        return length(0) == 2 ? FusedInstructions::loopUp : 0;
    case Opcode::LoopDown:
        return length(0) == 2 ? FusedInstructions::loopDown : 0;
    case Opcode::LoopUpLocal:
        return length(0) == 3 ? FusedInstructions::loopUpLocal : 0;
    case Opcode::LoopDownLocal:
        return length(0) == 3 ? FusedInstructions::loopDownLocal : 0;
    case Opcode::Jump:
        return length(0) == 2 ? FusedInstructions::jump : 0;
    default:
        return 0;
    }
}

} // namespace fusion
} // namespace

std::size_t FusedInstructions::fuse(ByteCode& code) {
    if (code.isShared())
        return 0;
    std::size_t fused = 0;
    std::vector<std::size_t> calls;
    ByteCode::Cell* cells = code.cells();
    for (std::size_t i = 0; i < code.cellCount(); i = code.nextInstruction(i)) {
        if (code.cellKinds()[i] != 0)
            continue;
        if (int number = fusion::fusedFor(fusion::windowAt(code, i)); number != 0) {
            cells[i] = ByteCode::fusedCell(static_cast<std::uint8_t>(number), cells[i]);
            ++fused;
            if (number == callWithLocal || number == callWithLocalConstantSum)
                calls.push_back(i);
        }
    }
    code.giveCallAnswers(calls);
    return fused;
}

// Fused instructions: one instruction number for a common sequence of compiled code, written over
// the sequence's first cell once the code is complete. The sequence's cells stay as they were
// (the first keeps its own instruction in its second byte), so a fused handler whose operands
// need more than its fast path runs the first instruction instead, and the sequence goes on as
// compiled; jumps into the middle of a sequence find the original instructions. Most fused
// handlers also run the plain statement end they reach, which saves its dispatch.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <cstdint>

class ByteCode;

class KORVANT_CORE_API FusedInstructions {
public:
    enum Number : std::uint8_t {
        // local, local or constant, and store into a local: x := a + b, x := a - b, x := a + k
        localSumStore = 128,
        localDifferenceStore = 129,
        localConstantSumStore = 130,
        // a + k as an operand
        localConstantSum = 131,
        // the result copied or stored, then return
        copyLocalReturn = 132,
        storeLocalReturn = 133,
        // loops and jumps that run the statement end they land on
        loopUp = 134,
        loopDown = 135,
        loopUpLocal = 136,
        loopDownLocal = 137,
        jump = 138,
        // a comparison of a local with a constant (six, in the order of 75 to 80), then a jump
        // if false (first six) or if true (next six)
        localConstantJumpFirst = 140,
        // the same for two locals (81 to 86)
        localLocalJumpFirst = 152,
        // a method named in the location called with one argument: a local, or a local plus a
        // constant
        callWithLocal = 164,
        callWithLocalConstantSum = 165,
        // a local added to or subtracted from a local: x += a, x -= a
        localAddAssign = 166,
        localSubtractAssign = 167,
        // a member of a local called with one local argument: l.append(x)
        memberCallWithLocal = 168,
        // a cell of a local list by two indexes, each a local or a constant, read or assigned
        // the value before it: t[1, i], t[1, i] := x
        localCellRead = 169,
        localCellWrite = 170,
        // a table's extent read from a local: t.YDim
        localExtentRead = 171,
        // a local compared with a table's extent read from a local (six, in the order of 24 to
        // 29), then a jump if false (first six) or if true (next six): while i <= t.YDim
        localExtentJumpFirst = 172,
        lastNumber = 183,
    };

    // The cells of a fused call after its own: mode, name, marker and its operand, push of the
    // local and its slot, (the constant's addition and its value,) the call and its count.
    static constexpr int callOperandCells(bool plusConstant) { return plusConstant ? 10 : 8; }
    // The cells of a fused member call after its own: the base's slot, the member instruction,
    // its mode and name, marker and its operand, push of the argument and its slot, the call and
    // its count.
    static constexpr int memberCallOperandCells = 10;
    // The cells of a fused cell access after its own: the list's slot, the reference instruction
    // and its mode, each index's push and operand, the indexing and its count, (the assignment).
    static constexpr int cellOperandCells(bool write) { return write ? 10 : 9; }
    // The cells of a fused extent read after its own: the local's slot, the member instruction,
    // its mode and name.
    static constexpr int extentOperandCells = 4;
    // The cells of a fused extent test after its own: the local's slot, the extent read's cells,
    // the comparison, the jump and its target.
    static constexpr int extentJumpOperandCells = 9;

    // Writes the fused numbers over the first cells of the sequences they serve. Answers how
    // many sequences were fused.
    static std::size_t fuse(ByteCode& code);
};

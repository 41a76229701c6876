// Where a position in a method's former code lies in the code compiled from its edited source.
// The two codes are compared cell by cell: an operation cell matches one with the same value (any
// two statement ends match, whether or not they carry a breakpoint), an operand cell any operand
// cell of the same kind, whatever it holds (addresses and constants differ between compiles).
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class ByteCode;

class KORVANT_CORE_API CodePositionMap {
public:
    // Both codes compiled.
    CodePositionMap(const ByteCode& former, const ByteCode& edited);

    // The cell of the edited code that stands where the former code's cell does, found by content,
    // trying in turn: the same cells before it, the same cells from it to the end, the same
    // statement in the same loops (of several, the one nearest to the proportional position, the
    // later of two as near). -1 when none gives it.
    std::int64_t byContent(std::size_t cell) const;
    // For a position found by none: the cell behind the statement end at or before the
    // proportional position, when that lies in no loop the position does not stand in; else the
    // start.
    std::size_t fallback(std::size_t cell) const;
    // For a frame that waits behind a `waituntil` at the cell: the position behind the edited
    // code's `waituntil` of the same form (with or without a time limit) in the same loops, the
    // n-th of that form when the former one was the n-th, else the last such. -1 when there is
    // none.
    std::int64_t sameWait(std::size_t cell) const;
    // The cell behind the last statement end before the cell (where that statement's
    // successor starts); 0 when there is none.
    static std::size_t statementStartAt(const ByteCode& code, std::size_t cell);

private:
    bool sameCell(std::size_t former, std::size_t edited) const;
    // The last instruction start before the cell whose opcode is a statement end; -1 for none.
    static std::int64_t statementEndBefore(const ByteCode& code,
                                           const std::vector<std::size_t>& starts,
                                           std::size_t cell);

    const ByteCode& former_;
    const ByteCode& edited_;
    // The cells at which instructions start, in order.
    std::vector<std::size_t> formerStarts_;
    std::vector<std::size_t> editedStarts_;
};

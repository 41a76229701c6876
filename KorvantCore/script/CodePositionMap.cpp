#include "KorvantCore/script/CodePositionMap.h"

#include "KorvantCore/script/ByteCode.h"
#include "KorvantCore/script/StatementMove.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

using Cell = ByteCode::Cell;

std::vector<std::size_t> instructionStarts(const ByteCode& code) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < code.cellCount(); i = code.nextInstruction(i))
        starts.push_back(i);
    return starts;
}

int opcodeAt(const ByteCode& code, std::size_t cell) {
    return ByteCode::opcodeOf(code.cells()[cell]);
}

bool isStatementEnd(int opcode) {
    return opcode >= static_cast<int>(Opcode::EndStatement) &&
           opcode <= static_cast<int>(Opcode::EndStatementAtBreakpoint);
}

bool isConditionWait(int opcode) {
    return opcode == static_cast<int>(Opcode::WaitUntil) ||
           opcode == static_cast<int>(Opcode::WaitUntilWithTimeout);
}

// Whether a position in loops of the first signature may go to one in loops of the second: the
// second's loops are the outermost of the first's.
bool withinLoopsOf(std::uint64_t present, std::uint64_t target) {
    int presentDepth = std::bit_width(present) - 1;
    int targetDepth = std::bit_width(target) - 1;
    std::uint64_t mask = (std::uint64_t{1} << targetDepth) - 1;
    return targetDepth <= presentDepth && (present & mask) == (target & mask);
}

} // namespace

CodePositionMap::CodePositionMap(const ByteCode& former, const ByteCode& edited)
    : former_(former), edited_(edited), formerStarts_(instructionStarts(former)),
      editedStarts_(instructionStarts(edited)) {}

bool CodePositionMap::sameCell(std::size_t former, std::size_t edited) const {
    std::uint8_t kind = former_.cellKinds()[former];
    if (kind != edited_.cellKinds()[edited])
        return false;
    if (kind != ByteCode::cellPlain)
        return true;
    Cell a = ByteCode::compiledCell(former_.cells()[former]);
    Cell b = ByteCode::compiledCell(edited_.cells()[edited]);
    return a == b ||
           (isStatementEnd(ByteCode::opcodeOf(a)) && isStatementEnd(ByteCode::opcodeOf(b)));
}

std::int64_t CodePositionMap::statementEndBefore(const ByteCode& code,
                                                 const std::vector<std::size_t>& starts,
                                                 std::size_t cell) {
    auto after = std::lower_bound(starts.begin(), starts.end(), cell);
    for (auto start = after; start != starts.begin();) {
        --start;
        if (isStatementEnd(opcodeAt(code, *start)))
            return static_cast<std::int64_t>(*start);
    }
    return -1;
}

std::size_t CodePositionMap::statementStartAt(const ByteCode& code, std::size_t cell) {
    std::int64_t end = statementEndBefore(code, instructionStarts(code), cell);
    return end < 0 ? 0 : static_cast<std::size_t>(end) + 1;
}

std::int64_t CodePositionMap::byContent(std::size_t cell) const {
    const std::size_t m = former_.cellCount();
    const std::size_t n = edited_.cellCount();
    if (cell < n) {
        std::size_t k = 0;
        while (k < cell && sameCell(k, k))
            ++k;
        if (k == cell)
            return static_cast<std::int64_t>(cell);
    }
    if (cell + n >= m) {
        const std::size_t shift = cell + n - m;
        std::size_t k = cell;
        while (k < m && sameCell(k, k - cell + shift))
            ++k;
        if (k == m)
            return static_cast<std::int64_t>(shift);
    }
    // The statement around the cell: from the statement end before it to the one at or after it.
    std::int64_t before = statementEndBefore(former_, formerStarts_, cell);
    const std::size_t first = before < 0 ? 0 : static_cast<std::size_t>(before);
    std::size_t last = m - 1;
    for (std::size_t start : formerStarts_)
        if (start >= cell && isStatementEnd(opcodeAt(former_, start))) {
            last = start;
            break;
        }
    if (m == 0 || n == 0 || last < first || cell >= m)
        return -1;
    const std::size_t length = last - first + 1;
    const std::size_t offset = cell - first;
    const std::uint64_t loops = StatementMove::loopSignature(former_, cell);
    const double proportional = static_cast<double>(cell) * static_cast<double>(n) / m;
    std::int64_t found = -1;
    double nearest = 0;
    for (std::size_t end = n; end-- >= length;) {
        const std::size_t start = end + 1 - length;
        std::size_t k = length;
        while (k > 0 && sameCell(first + k - 1, start + k - 1))
            --k;
        if (k == 0 && StatementMove::loopSignature(edited_, start + offset) == loops) {
            double distance = std::abs(static_cast<double>(start + offset) - proportional);
            if (found < 0 || distance < nearest) {
                found = static_cast<std::int64_t>(start + offset);
                nearest = distance;
            }
        }
        if (end == 0)
            break;
    }
    return found;
}

std::size_t CodePositionMap::fallback(std::size_t cell) const {
    const std::size_t m = former_.cellCount();
    const std::size_t n = edited_.cellCount();
    if (m == 0 || n == 0)
        return 0;
    const std::size_t proportional = std::min(cell * n / m, n - 1);
    std::int64_t end = statementEndBefore(edited_, editedStarts_, proportional + 1);
    if (end < 0)
        return 0;
    const auto target = static_cast<std::size_t>(end) + 1;
    if (!withinLoopsOf(StatementMove::loopSignature(former_, std::min(cell, m)),
                       StatementMove::loopSignature(edited_, target)))
        return 0;
    return target;
}

std::int64_t CodePositionMap::sameWait(std::size_t cell) const {
    std::int64_t wait = -1;
    for (std::size_t start : formerStarts_) {
        if (start >= cell)
            break;
        if (isConditionWait(opcodeAt(former_, start)))
            wait = static_cast<std::int64_t>(start);
    }
    if (wait < 0)
        return -1;
    const auto waitCell = static_cast<std::size_t>(wait);
    const int form = opcodeAt(former_, waitCell);
    std::size_t before = 0;
    for (std::size_t start : formerStarts_) {
        if (start >= waitCell)
            break;
        before += opcodeAt(former_, start) == form ? 1 : 0;
    }
    const std::uint64_t loops = StatementMove::loopSignature(former_, waitCell);
    std::int64_t chosen = -1;
    std::size_t seen = 0;
    for (std::size_t start : editedStarts_) {
        if (opcodeAt(edited_, start) != form)
            continue;
        if (StatementMove::loopSignature(edited_, start) == loops) {
            chosen = static_cast<std::int64_t>(start);
            if (seen == before)
                break;
        }
        ++seen;
    }
    if (chosen < 0)
        return -1;
    const std::size_t position = static_cast<std::size_t>(chosen) + (cell - waitCell);
    return position < edited_.cellCount() ? static_cast<std::int64_t>(position) : -1;
}

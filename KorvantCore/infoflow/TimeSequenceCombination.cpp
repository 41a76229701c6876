// The operations of a time sequence that take a second sequence or an operand: merging equal
// neighbours, arithmetic and logical combination, repetition, and the row edits they build on.
#include "KorvantCore/infoflow/TimeSequence.h"
#include "KorvantCore/lists/ListBounds.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/util/MsgArg.h"

#include <cmath>
#include <memory>
#include <optional>

namespace {

constexpr std::uint32_t invalidValueMessage = 8523;
constexpr std::uint32_t typeMismatchMessage = 9169;

bool isArithmetic(TimeSequence::Operation operation) {
    return operation <= TimeSequence::opDivide;
}

bool isNumeric(std::uint8_t type) {
    return type == ldtInteger || type == ldtReal;
}

// The operand types of additions and subtractions by value type; multiplications and divisions
// take numbers for every type listed here except dates.
struct OperandRow {
    std::uint8_t valueType;
    std::uint8_t addend;
    bool scalable;
};
constexpr OperandRow operandRows[] = {
    {ldtInteger, ldtNone, true},  {ldtReal, ldtNone, true},
    {ldtLength, ldtLength, true}, {ldtWeight, ldtWeight, true},
    {ldtSpeed, ldtSpeed, true},   {ldtAcceleration, ldtAcceleration, true},
    {ldtMoney, ldtMoney, true},   {ldtTime, ldtTime, true},
    {ldtDate, ldtTime, false},    {ldtDateTime, ldtTime, false},
};

bool truthOf(const TransientObject& value) {
    return value.getKind() == TransientObject::kindBoolean && value.getBoolean();
}

} // namespace

void TimeSequence::rowValue(std::int32_t row, TransientObject& out) const {
    getCell(2, row, out);
    if (out.getKind() == TransientObject::kindVoid)
        out.assign(defaultValue_);
}

void TimeSequence::deleteInterval(double from, double to) {
    bool exact = false;
    std::int32_t first = findRow(from, &exact);
    if (!exact)
        ++first;
    const std::int32_t last = findRow(to);
    if (last < first)
        return;
    makeOwnContents();
    for (std::int32_t row = last; row >= first; --row)
        removeRow(row);
}

TimeSequence* TimeSequence::joinedWith(const TimeSequence& other, bool merge) const {
    auto* joined = static_cast<TimeSequence*>(clone(copyMode));
    TransientObject value;
    for (std::int32_t row = 1; row <= other.rowCount(); ++row) {
        other.getCell(2, row, value);
        joined->insertAt(other.storedTime(row) + other.reference() - joined->reference(), value,
                         false);
    }
    if (merge)
        joined->aggregate();
    return joined;
}

bool TimeSequence::admitsRowsOf(const List& other, TransientObject& result) const {
    return admitsFirstCellOf(other, 1, result) && admitsFirstCellOf(other, 2, result);
}

bool TimeSequence::admitsFirstCellOf(const List& other, std::int32_t column,
                                     TransientObject& result) const {
    TransientObject cell;
    for (std::int32_t row = 1; row <= other.lastUsedRow(); ++row) {
        other.getCell(column, row, cell);
        const std::uint8_t kind = cell.getKind();
        if (kind == TransientObject::kindVoid || kind == TransientObject::kindErrorCell ||
            kind == TransientObject::kindFormula)
            continue;
        // A time is taken by the time column whatever its format.
        if (column == 1 && kind == TransientObject::kindTime)
            return true;
        return checkValueForCell(result, cell, column, 1);
    }
    return true;
}

void TimeSequence::include(const List& other) {
    // A copy, so that the sequence may include itself: else its rows grew under the walk over
    // them for ever.
    if (&other == this) {
        const std::unique_ptr<List> copy(clone(copyMode));
        include(*copy);
        return;
    }
    const bool sequence = other.isKindOf(TimeSequence::Class());
    const double offset = sequence ? static_cast<const TimeSequence&>(other).reference() : 0;
    TransientObject time;
    TransientObject value;
    bool added = false;
    for (std::int32_t row = 1; row <= other.lastUsedRow(); ++row) {
        other.getCell(1, row, time);
        const std::uint8_t kind = time.getKind();
        if (kind != TransientObject::kindTime && kind != TransientObject::kindDate &&
            kind != TransientObject::kindDateTime)
            continue;
        other.getCell(2, row, value);
        if (value.getKind() == TransientObject::kindErrorCell ||
            value.getKind() == TransientObject::kindFormula)
            continue;
        insertAt(time.getNumber() + offset - reference(), value, false);
        added = true;
    }
    if (added)
        aggregate();
}

void TimeSequence::fillEmptyValues() {
    TransientObject value;
    for (std::int32_t row = 1; row <= rowCount(); ++row) {
        getCell(2, row, value);
        if (value.getKind() == TransientObject::kindVoid)
            setCellConverted(2, row, defaultValue_);
    }
}

void TimeSequence::sortByTime() {
    sortByColumn(1, 1);
}

void TimeSequence::aggregate() {
    // An empty value compares as what it stands for; it is no wildcard equal to any value.
    const auto repeats = [](const TransientObject& value, const TransientObject& running) {
        const bool empty = value.getKind() == TransientObject::kindVoid;
        if (empty || running.getKind() == TransientObject::kindVoid)
            return empty == (running.getKind() == TransientObject::kindVoid);
        return TransientObject::isEqual(value, running);
    };
    TransientObject running;
    running.assign(defaultValue_);
    TransientObject value;
    for (std::int32_t row = 1; row <= rowCount();) {
        rowValue(row, value);
        if (repeats(value, running)) {
            removeRow(row);
            continue;
        }
        running.moveFrom(value);
        ++row;
    }
}

bool TimeSequence::operandTypesAllowed(std::uint8_t valueType, std::uint8_t operandType,
                                       Operation operation) {
    if (!isArithmetic(operation))
        return valueType == ldtBoolean && operandType == ldtBoolean;
    for (const OperandRow& row : operandRows) {
        if (row.valueType != valueType)
            continue;
        if (operation == opAdd || operation == opSubtract)
            return row.addend == ldtNone ? isNumeric(operandType) : operandType == row.addend;
        return row.scalable && isNumeric(operandType);
    }
    return false;
}

bool TimeSequence::checkOperand(TransientObject& result, const char* member,
                                const TransientObject& operand, Operation operation) const {
    std::uint8_t operandType = List::dataTypeOfValue(operand);
    const List* list = operand.getKind() == TransientObject::kindList ||
                               operand.getKind() == TransientObject::kindListVar
                           ? operand.getList()
                           : nullptr;
    if (list) {
        if (list == this) {
            result.setErrorIdArgs2(invalidValueMessage, MsgArg::fromString(member),
                                   MsgArg::fromInt(1));
            return false;
        }
        if (!list->isKindOf(TimeSequence::Class())) {
            result.setErrorIdArgs3(wrongTypeMessage, MsgArg::fromString(displayName()),
                                   MsgArg::fromString(List::dataTypeName(list->dataType())),
                                   MsgArg::fromString("sequence"));
            return false;
        }
        operandType = static_cast<const TimeSequence*>(list)->valueType();
    }
    if (!operandTypesAllowed(valueType(), operation == opNot ? valueType() : operandType,
                             operation)) {
        result.setErrorId(typeMismatchMessage);
        return false;
    }
    if (!list && operation == opDivide && TransientObject::isNumberKind(operand.getKind()) &&
        operand.numericValue() == 0) {
        result.setErrorId(divisionByZeroMessage);
        return false;
    }
    return true;
}

int TimeSequence::applyOperation(const TransientObject& current, const TransientObject& operand,
                                 TransientObject& running, Operation operation) {
    TransientObject next;
    if (isArithmetic(operation)) {
        const double a =
            TransientObject::isNumberKind(current.getKind()) ? current.numericValue() : 0;
        const double b =
            TransientObject::isNumberKind(operand.getKind()) ? operand.numericValue() : 0;
        if (operation == opDivide && b == 0) {
            running.setVoid();
            return -1;
        }
        const double value = operation == opAdd        ? a + b
                             : operation == opSubtract ? a - b
                             : operation == opMultiply ? a * b
                                                       : a / b;
        next.setNumber(TransientObject::kindReal, value);
    } else if (operation == opNot) {
        next.setBoolean(!truthOf(current));
    } else {
        const bool both = current.getKind() == TransientObject::kindBoolean &&
                          operand.getKind() == TransientObject::kindBoolean;
        next.setBoolean(both &&
                        (operation == opAnd ? current.getBoolean() && operand.getBoolean()
                                            : current.getBoolean() || operand.getBoolean()));
    }
    // The running value is empty before the first step.
    if (running.getKind() != TransientObject::kindVoid && TransientObject::isEqual(next, running))
        return 1;
    running.moveFrom(next);
    return 0;
}

int TimeSequence::combineWithValue(const TransientObject& operand, Operation operation) {
    if (operation == opDivide && TransientObject::isNumberKind(operand.getKind()) &&
        operand.numericValue() == 0)
        return -1;
    makeOwnContents();
    TransientObject running;
    TransientObject value;
    for (std::int32_t row = 1; row <= rowCount();) {
        getCell(2, row, value);
        if (applyOperation(value, operand, running, operation) == 1) {
            removeRow(row);
            continue;
        }
        setCellConverted(2, row, running);
        ++row;
    }
    return 0;
}

int TimeSequence::combineWith(const TimeSequence& other, Operation operation) {
    // The result is gathered first, so that a division by zero met half-way changes nothing.
    std::deque<Step> steps;
    TransientObject mine;
    TransientObject theirs;
    TransientObject running;
    valueAt(0, mine);
    other.valueAt(0, theirs);
    const std::int32_t count = rowCount();
    const std::int32_t otherCount = other.rowCount();
    std::int32_t row = 1;
    std::int32_t otherRow = 1;
    bool mineLeft = row <= count;
    bool otherLeft = otherRow <= otherCount;
    const auto absoluteOf = [](const TimeSequence& sequence, std::int32_t r) {
        return sequence.storedTime(r) + sequence.reference();
    };
    while (mineLeft || otherLeft) {
        while (otherLeft && (!mineLeft || absoluteOf(other, otherRow) <= absoluteOf(*this, row))) {
            const double at = absoluteOf(other, otherRow);
            other.rowValue(otherRow, theirs);
            if (!mineLeft || at < absoluteOf(*this, row)) {
                const int step = applyOperation(mine, theirs, running, operation);
                if (step == -1)
                    return -1;
                if (step == 0)
                    steps.emplace_back().set(at - reference(), running);
            }
            ++otherRow;
            if (otherRow > otherCount) {
                otherLeft = false;
            } else if (absoluteOf(other, otherRow) > other.timeLimit()) {
                theirs.assign(other.defaultValue_);
                otherLeft = false;
            }
        }
        if (!mineLeft)
            continue;
        rowValue(row, mine);
        const int step = applyOperation(mine, theirs, running, operation);
        if (step == -1)
            return -1;
        if (step == 0)
            steps.emplace_back().set(storedTime(row), running);
        ++row;
        // Rows beyond the time limit go; like the times walked, it counts with the reference.
        mineLeft = row <= count && absoluteOf(*this, row) <= timeLimit();
    }
    replaceRows(steps);
    return 0;
}

void TimeSequence::replaceRows(const std::deque<Step>& steps) {
    makeOwnContents();
    deleteContents();
    std::int32_t row = 0;
    for (const Step& step : steps)
        writeRow(++row, step.time, step.value);
}

bool TimeSequence::repeatFrom(const TimeSequence& source, double start, double period,
                              double increment, double end) {
    if (increment < 0)
        return false;
    const std::int32_t count = source.rowCount();
    if (count == 0 || increment == 0)
        return true;
    // Rows without a time point are passed over, here and in the repetition, and so are rows
    // before the period: repeated, they would stand among the previous period's rows. A time
    // that is no finite number has no place in a period: it would never pass the end, or end
    // the repetition at once.
    std::int32_t perPeriod = 0;
    for (std::int32_t k = 1; k <= count; ++k) {
        const std::optional<double> g = source.timeOfRow(k);
        if (!g)
            continue;
        if (!std::isfinite(*g))
            return false;
        if (*g >= 0 && *g <= period)
            ++perPeriod;
    }
    // More rows than a list holds would be written for ever (or, for an increment too small to
    // move the offset, without end): refused before anything changes.
    const double periods = (end - start) / increment + 1;
    if (perPeriod > 0 && !(periods * perPeriod <= ListBounds::maxRow))
        return false;
    // Far from 0 an increment may be too small to move the offset at all, however few periods
    // lie between the start and the end: the same period would be written without end.
    if (perPeriod > 0 && end >= start && (start + increment == start || end + increment == end))
        return false;
    makeOwnContents();
    deleteContents();
    // Without a row inside the period nothing is written.
    if (perPeriod == 0)
        return true;
    std::int32_t row = 0;
    bool endWritten = false;
    TransientObject value;
    for (double offset = start;; offset += increment) {
        for (std::int32_t k = 1; k <= count; ++k) {
            const std::optional<double> time = source.timeOfRow(k);
            if (!time || *time < 0)
                continue;
            const double g = *time;
            const double h = g + offset;
            if (h > end || (h == end && endWritten))
                return true;
            if (g > period)
                continue;
            source.getCell(2, k, value);
            writeRow(++row, h - reference(), value);
            endWritten = endWritten || h == end;
        }
    }
}

/*
 * Narrows the general list editor to a two-column table of times and values. Each override settles
 * the cases special to time sequences first and leaves the rest to ListEditor. The cell movement
 * and the data type check look at the list as it is at the call, so they follow its current rows
 * and column types.
 */
#include "KorvantCore/tableedit/TimeSequenceEditor.h"

#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"

namespace {

constexpr std::uint8_t timeSequenceTypes[] = {
    ldtBoolean, ldtInteger, ldtReal,  ldtString,       ldtObject, ldtTime,     ldtMoney,
    ldtLength,  ldtWeight,  ldtSpeed, ldtAcceleration, ldtDate,   ldtDateTime,
};

// The column of the values; the first holds the times.
constexpr std::int32_t valueColumn = 2;

} // namespace

XQHRuntimeClass TimeSequenceEditor::myXQHRuntimeClass = {
    &ListEditor::myXQHRuntimeClass, 0, 0, "TimeSequenceEditor", sizeof(TimeSequenceEditor)};

const XQHRuntimeClass* TimeSequenceEditor::getClass() const {
    return &myXQHRuntimeClass;
}

void TimeSequenceEditor::cellCommand(int operation) {
    if (!list())
        return;
    if (operation == moveUp && currentRow() == 1)
        return;
    const bool down = operation == nextLine || operation == moveDown;
    // With 5 as the last used row, the cell can go from row 5 to the empty row 6. From there it
    // goes on only if the edit text is not empty.
    if (down && editText().empty() && currentRow() > list()->lastUsedRow())
        return;
    ListEditor::cellCommand(operation);
}

std::optional<ListEditor::CommandState> TimeSequenceEditor::onUpdateCommand(int code) const {
    // A state found here is final; the switch below sees only the codes this call leaves open.
    if (std::optional<CommandState> state = fixedColumnsCommandState(code))
        return state;
    switch (code) {
    case formatCommand: {
        // With whole columns marked, it is the current column that decides, so formatting stays
        // possible only when that is the value column.
        const bool timeColumnsMarked = !selection().empty() && selectionKind() == columnsMarked &&
                                       currentColumn() != valueColumn;
        const std::optional<CommandState> state = ListEditor::onUpdateCommand(code);
        // No answer from the base class counts as disabled here, not as undecided.
        return CommandState{state && state->enabled && !timeColumnsMarked};
    }
    default:
        return ListEditor::onUpdateCommand(code);
    }
}

std::span<const std::uint8_t> TimeSequenceEditor::dataTypeTable() const {
    return timeSequenceTypes;
}

bool TimeSequenceEditor::canChangeDataType() const {
    ListFormat* format = list() ? list()->format() : nullptr;
    // Only the first column can be locked; without a list or a format there is no type to protect,
    // so the change is allowed.
    if (currentColumn() != 1 || !format)
        return true;
    const std::uint8_t type = format->getColumnDataType(1);
    return type != ldtTime && type != ldtDateTime;
}

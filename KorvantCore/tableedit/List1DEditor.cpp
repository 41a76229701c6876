/*
 * Holds back commands that would lead a one-column list past its entries and hands the others to
 * ListEditor.
 */
#include "KorvantCore/tableedit/List1DEditor.h"

#include "KorvantCore/lists/List.h"

XQHRuntimeClass List1DEditor::myXQHRuntimeClass = {&ListEditor::myXQHRuntimeClass, 0, 0,
                                                   "List1DEditor", sizeof(List1DEditor)};

const XQHRuntimeClass* List1DEditor::getClass() const {
    return &myXQHRuntimeClass;
}

void List1DEditor::cellCommand(int operation) {
    if (!list())
        return;
    const bool pastEntries = currentRow() > list()->lastUsedRow();
    const bool down = operation == nextLine || operation == moveDown;
    // With three entries and the current cell on row 4, Down stops here while the edit text is
    // empty; a typed text goes on, since the move commits it.
    if (pastEntries && ((down && editText().empty()) || operation == insertRowCommand))
        return;
    ListEditor::cellCommand(operation);
}

void List1DEditor::keepCurrentRowInRange() {
    const std::int32_t afterLast = list()->lastUsedRow() + 1;
    if (currentRow() <= afterLast)
        return;
    // With three entries a current row of 7 becomes 4, then its text is loaded and marked.
    setCurrent(currentColumn(), afterLast);
    loadCurrentCell();
    updateCurrentCell();
}

std::optional<ListEditor::CommandState> List1DEditor::onUpdateCommand(int code) const {
    if (std::optional<CommandState> state = fixedColumnsCommandState(code))
        return state;
    return ListEditor::onUpdateCommand(code);
}

#include "KorvantCore/tableedit/ListInput.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantBase/TickSource.h"
#include "KorvantCore/lists/CellFormat.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListBounds.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/tableedit/ListEditorWindow.h"
#include "KorvantCore/tableedit/ListInputEvent.h"
#include "KorvantCore/tableedit/TableMetrics.h"
#include "KorvantCore/tableedit/TablePalette.h"
#include "platform/ui/DragDistance.h"
#include "platform/ui/SystemColours.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/UiTimer.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

namespace {

constexpr char16_t backspace = 0x08;
constexpr char16_t escape = 0x1B;
// Characters of a text that autofit measures.
constexpr std::size_t measuredCharacters = 300;

// How far beyond the window's edge the mouse is, and how long the drag then pauses (ms)
// before it scrolls again by how many lines or columns.
struct AutoScrollRow {
    std::int32_t distance;
    std::uint32_t pause;
    std::int32_t step;
};

constexpr AutoScrollRow autoScrollTable[] = {
    {1, 400, 1}, {25, 200, 1}, {50, 200, 10}, {75, 200, 100}, {100, 200, 1000},
};

// The last row whose distance the mouse reaches; none inside the window.
const AutoScrollRow* autoScrollRow(std::int32_t distance) {
    const AutoScrollRow* found = nullptr;
    for (const AutoScrollRow& row : autoScrollTable)
        if (distance >= row.distance)
            found = &row;
    return found;
}

struct MouseState {
    int cursorZone = ListInput::noZone;
    std::int32_t resizeColumn = -1;
    std::int32_t resizeLeft = 0;
    std::int32_t resizeCurrentX = 0;
    bool resizeMarkPending = false;
    bool dragRunning = false;
    // The zone the left button went down in and the cell the marking stretches from.
    int pressZone = ListInput::noZone;
    bool anchored = false;
    std::int32_t anchorColumn = 0;
    std::int32_t anchorRow = 0;
    // Where the left button went down, for telling a drag from a click.
    bool pressed = false;
    bool dragging = false;
    std::int32_t pressX = 0;
    std::int32_t pressY = 0;
    // The drag's last message and editor, processed again while the mouse rests outside the
    // window, once the tick source has reached `scrollDue`.
    WindowMessage lastDrag;
    ObjLink* dragEditor = nullptr;
    std::uint32_t scrollDue = 0;
};

MouseState& mouse() {
    static MouseState shared;
    return shared;
}

bool columnHidden(const List& list, std::int32_t column) {
    ListFormat* format = list.format();
    if (!format || column < 0 || (column == 0 && !format->hasRowIndex()))
        return false;
    return format->isColumnCovered(column);
}

void autoScrollAgain();

UiTimer& autoScrollTimer() {
    // Kept for the life of the process: its Qt timer goes with the application.
    static UiTimer* timer = new UiTimer("listAutoScroll", autoScrollAgain);
    return *timer;
}

void endAutoScroll() {
    MouseState& state = mouse();
    autoScrollTimer().stop();
    if (ObjLink* link = std::exchange(state.dragEditor, nullptr))
        link->forgetIt();
}

void autoScrollAgain() {
    MouseState& state = mouse();
    ListEditor* editor = ListEditor::fromLink(state.dragEditor);
    if (!state.dragRunning || !editor || !editor->list()) {
        endAutoScroll();
        return;
    }
    const auto early = static_cast<std::int32_t>(state.scrollDue - BaseDLL::TickSource::now());
    if (early > 0) {
        autoScrollTimer().start(early);
        return;
    }
    ListInput(*editor).handle({ListInputEvent::dragStep, state.lastDrag});
}

} // namespace

ListInput::ListInput(ListEditor& editor) : editor_(editor) {}

bool ListInput::dragInProgress() {
    return mouse().dragRunning;
}

int ListInput::cursorZone() {
    return mouse().cursorZone;
}

std::int32_t ListInput::shownWidth(std::int32_t column, std::int32_t width) {
    const MouseState& state = mouse();
    if (state.dragRunning && column == state.resizeColumn &&
        (state.pressZone == columnBorderZone || state.pressZone == hiddenColumnZone))
        return std::max(state.resizeCurrentX - state.resizeLeft, 1);
    return width;
}

int ListInput::kindOf(const WindowMessage& message) {
    MouseState& state = mouse();
    switch (message.message) {
    case WindowMessage::keyDown:
    case WindowMessage::keyUp:
    case WindowMessage::character:
    case WindowMessage::rightButtonDown:
    case WindowMessage::rightButtonDoubleClick:
    case WindowMessage::middleButtonDown:
    case WindowMessage::middleButtonDoubleClick:
        return ListInputEvent::keyOrButton;
    case WindowMessage::leftButtonDown:
        state.pressed = true;
        state.dragging = false;
        state.pressX = message.x();
        state.pressY = message.y();
        return ListInputEvent::keyOrButton;
    case WindowMessage::leftButtonUp:
        state.pressed = false;
        state.dragging = false;
        return ListInputEvent::keyOrButton;
    case WindowMessage::leftButtonDoubleClick:
        return (message.flags() & WindowMessage::shiftFlag) ? ListInputEvent::shiftDoubleClick
                                                            : ListInputEvent::doubleClick;
    case WindowMessage::mouseMove:
        if (state.pressed && (message.flags() & WindowMessage::leftButtonFlag) &&
            (state.dragging || std::abs(message.x() - state.pressX) > DragDistance::pixels() ||
             std::abs(message.y() - state.pressY) > DragDistance::pixels())) {
            state.dragging = true;
            return ListInputEvent::dragStep;
        }
        return ListInputEvent::mouseMove;
    case WindowMessage::size:
        return ListInputEvent::sizeChange;
    case WindowMessage::systemColourChange:
        return ListInputEvent::systemColours;
    default:
        return -1;
    }
}

void ListInput::handle(const ListInputEvent& event) {
    const WindowMessage& message = event.message;
    switch (event.kind) {
    case ListInputEvent::keyOrButton:
        if (message.message == WindowMessage::character)
            type(message);
        else if (message.message == WindowMessage::leftButtonUp)
            buttonUp();
        else if (message.message != WindowMessage::keyDown &&
                 message.message != WindowMessage::keyUp)
            buttonDown(message);
        return;
    case ListInputEvent::sizeChange:
        editor_.setClientSize(message.x(), message.y());
        return;
    case ListInputEvent::mouseMove:
        mouse().cursorZone =
            hitTestZone(message.x(), message.y(), message.flags() & WindowMessage::shiftFlag);
        if (editor_.window())
            editor_.window()->setCursorZone(mouse().cursorZone);
        return;
    case ListInputEvent::systemColours:
        TablePalette::resetToSystem(SystemColours::current());
        if (editor_.window())
            editor_.window()->repaint({});
        return;
    case ListInputEvent::doubleClick:
        doubleClick(message);
        return;
    case ListInputEvent::shiftDoubleClick:
        editor_.openDialogOutsideHiddenColumns();
        return;
    case ListInputEvent::dragStep:
        dragStep(message);
        return;
    default:
        return;
    }
}

// Typing

void ListInput::type(const WindowMessage& message) {
    const auto typed = static_cast<char16_t>(message.wParam & 0xFFFF);
    if (typed == u'\t' || typed == u'\r' || typed == escape)
        return;
    if (message.controlHeldWithKey() && !message.altHeldWithKey())
        return;
    if (!editor_.ownsContentsOrSays() || !editor_.isCurrentCellEditable())
        return;
    if (editor_.comboActive())
        editor_.setTypedText(editor_.editText());
    else if (typed == backspace)
        editor_.setTypedText(u"");
    else if (typed == u' ')
        editor_.setTypedText(editor_.editText());
    else
        editor_.setTypedText(std::u16string(1, typed));
    ListEditor::repaintInEditorsOf(*editor_.list(),
                                   {editor_.currentColumn(), editor_.currentRow(), 1, 1});
}

// Buttons

void ListInput::buttonDown(const WindowMessage& message) {
    const bool rightButton = message.message == WindowMessage::rightButtonDown ||
                             message.message == WindowMessage::rightButtonDoubleClick;
    MouseState& state = mouse();
    const int zone =
        hitTestZone(message.x(), message.y(), message.flags() & WindowMessage::shiftFlag);
    if (!rightButton) {
        state.pressZone = zone;
        state.cursorZone = zone;
    }
    if (!rightButton && zone == blockBorderZone) {
        // The border of the marked block: the block is dragged, nothing else.
        state.pressed = false;
        editor_.dragBlock();
        return;
    }
    click(message, rightButton);
}

void ListInput::buttonUp() {
    MouseState& state = mouse();
    endAutoScroll();
    const bool widthDragged = state.dragRunning && state.pressZone == columnBorderZone;
    state.dragRunning = false;
    state.anchored = false;
    if (widthDragged && editor_.isColumnShown(state.resizeColumn)) {
        editor_.list()->setColumnWidth(
            state.resizeColumn, editor_.pixelsToWidthUnits(
                                    state.resizeColumn, state.resizeCurrentX - state.resizeLeft));
        ListEditor::repaintInEditorsOf(*editor_.list(),
                                       {-1, -1, CellBlock::toEnd, CellBlock::toEnd});
    }
    state.pressZone = noZone;
}

void ListInput::click(const WindowMessage& message, bool rightButton) {
    MouseState& state = mouse();
    state.anchored = false;
    const int zone = rightButton ? hitTestZone(message.x(), message.y(), false) : state.pressZone;
    if (!rightButton && zone == columnBorderZone) {
        state.resizeCurrentX = message.x();
        return;
    }
    if (!rightButton && zone == hiddenColumnZone) {
        showHiddenColumns();
        return;
    }
    std::int32_t column = 0;
    std::int32_t row = 0;
    editor_.cellAtPoint(message.x(), message.y(), column, row);
    if (rightButton && (editor_.selectionKind() == ListEditor::allMarked ||
                        editor_.intersectsSelection({column < 0 ? editor_.currentColumn() : column,
                                                     row < 0 ? editor_.currentRow() : row, 1, 1})))
        return;
    List& list = *editor_.list();
    if (column > 0 && row > 0 && list.exceedsFixedSize(column, row)) {
        if (editor_.editText().empty())
            return;
        column = editor_.currentColumn();
        // The cell below, unless the current row is the last of the fixed rows.
        row = std::min(editor_.currentRow() + 1, ListBounds::highestRow(editor_.fixedRows()));
    }
    if (zone == cornerZone || (column == -1 && row == -1)) {
        editor_.commitEdit();
        editor_.toggleSelectAll();
        return;
    }
    editor_.commitEdit();
    ListEditor::repaintInEditorsOf(list, {editor_.currentColumn(), editor_.currentRow(), 1, 1});
    if (column == -1) {
        const bool index = editor_.isColumnShown(0);
        const std::int32_t count =
            (row == 0 ? list.columnCount() : std::max(list.lastUsedColumn(), 1)) + (index ? 1 : 0);
        editor_.setCurrent(index ? 0 : editor_.firstColumn(), row);
        editor_.setSelection({index ? 0 : 1, row, count, 1}, ListEditor::rowsMarked);
    } else if (row == -1) {
        const bool index = editor_.isRowShown(0);
        const std::int32_t count = std::max(list.lastUsedRow(), 1) + (index ? 1 : 0);
        editor_.setCurrent(column, index ? 0 : editor_.firstRow());
        editor_.setSelection({column, index ? 0 : 1, 1, count}, ListEditor::columnsMarked);
    } else {
        const bool shift = message.flags() & WindowMessage::shiftFlag;
        const std::int32_t fromColumn = shift ? editor_.currentColumn() : column;
        const std::int32_t fromRow = shift ? editor_.currentRow() : row;
        editor_.setCurrent(column, row);
        const std::int32_t left = std::min(fromColumn, column);
        const std::int32_t top = std::min(fromRow, row);
        editor_.setSelection(
            {left, top, std::max(fromColumn, column) - left + 1, std::max(fromRow, row) - top + 1},
            ListEditor::cellsMarked);
    }
    state.anchored = !rightButton;
    state.anchorColumn = column < 0 ? editor_.selection().column : column;
    state.anchorRow = row < 0 ? editor_.selection().row : row;
    editor_.loadCurrentCell();
    if (editor_.window())
        editor_.window()->setEditText(editor_.editText());
}

void ListInput::showHiddenColumns() {
    MouseState& state = mouse();
    List& list = *editor_.list();
    std::int32_t column = state.resizeColumn;
    while (column >= 0 && columnHidden(list, column)) {
        editor_.setColumnHidden(column, 0);
        --column;
    }
    if (column + 1 < editor_.firstColumn() && column + 1 >= 1)
        editor_.setFirstColumn(column + 1);
    state.resizeMarkPending = true;
    ListEditor::repaintInEditorsOf(list, {-1, -1, CellBlock::toEnd, CellBlock::toEnd});
}

// Double clicks

void ListInput::doubleClick(const WindowMessage& message) {
    if (hitTestZone(message.x(), message.y(), false) == columnBorderZone) {
        fitColumn(mouse().resizeColumn);
        return;
    }
    List& list = *editor_.list();
    TransientObject value;
    list.getCell(editor_.currentColumn(), editor_.currentRow(), value);
    if (ListEditor::nestedList(value)) {
        editor_.openDialog();
        return;
    }
    if (!editor_.ownsContentsOrSays())
        return;
    const ListFormat* format = list.format();
    const bool booleanColumn = format && const_cast<ListFormat*>(format)->getColumnDataType(
                                             editor_.currentColumn()) == ldtBoolean;
    if (value.getKind() == TransientObject::kindBoolean ||
        (value.getKind() == TransientObject::kindVoid && booleanColumn)) {
        const bool isTrue = value.getKind() == TransientObject::kindBoolean && value.getBoolean();
        if (editor_.isCurrentCellEditable())
            editor_.commitText(isTrue ? "false" : "true");
        return;
    }
    editor_.exposeEditBox();
}

void ListInput::fitColumn(std::int32_t column) {
    List& list = *editor_.list();
    const std::int32_t rows = list.lastUsedRow();
    if (rows > largestFittedColumn) {
        UiApplication::beep();
        return;
    }
    int widest = 0;
    for (std::int32_t row = 0; row <= rows; ++row) {
        List::CellText cell{column, row};
        TransientObject value;
        list.getCellText(cell, false, value);
        if (!cell.text || !*cell.text)
            continue;
        std::u16string text = BaseDLL::toUnicodeString(cell.text);
        if (text.size() > measuredCharacters)
            text.resize(measuredCharacters);
        CellFormat format;
        list.getFormat(format, column, row);
        widest = std::max(widest, TableMetrics::textWidth(format.font, text));
    }
    ListFormat* format = list.format();
    const int unit = TableMetrics::unitPixels(format ? format->getColumnFont(column) : 0);
    list.setColumnWidth(column, (widest + unit - 1) / unit + 1);
    ListEditor::repaintInEditorsOf(list, {-1, -1, CellBlock::toEnd, CellBlock::toEnd});
}

// Drags

void ListInput::dragStep(const WindowMessage& message) {
    MouseState& state = mouse();
    state.dragRunning = true;
    state.lastDrag = message;
    if (state.pressZone == columnBorderZone || state.pressZone == hiddenColumnZone)
        dragWidth(message.x());
    const std::uint32_t pause = autoScroll(message.x(), message.y());
    if (state.anchored && state.pressZone != columnBorderZone &&
        state.pressZone != hiddenColumnZone)
        dragMarking(message.x(), message.y());
    if (pause == 0) {
        endAutoScroll();
        return;
    }
    if (!state.dragEditor)
        state.dragEditor = editor_.getObjLink();
    state.scrollDue = BaseDLL::TickSource::now() + pause;
    autoScrollTimer().start(static_cast<int>(pause));
}

std::uint32_t ListInput::autoScroll(std::int32_t x, std::int32_t y) {
    std::uint32_t pause = 0;
    const std::int32_t width = editor_.clientWidth();
    const std::int32_t height = editor_.clientHeight();
    if (const AutoScrollRow* row = autoScrollRow(x < 0 ? -x : x - width)) {
        if (x < 0 && editor_.firstColumn() > 1)
            editor_.scrollHorizontally(lineBack, row->step);
        else if (x > width && editor_.fixedColumns() == 0)
            editor_.scrollHorizontally(lineOn, row->step);
        pause = row->pause;
    }
    if (const AutoScrollRow* row = autoScrollRow(y < 0 ? -y : y - height)) {
        if (y < 0 && editor_.firstRow() > 1)
            editor_.scrollVertically(lineBack, row->step);
        else if (y > height)
            editor_.scrollVertically(lineOn, row->step);
        pause = std::max(pause, row->pause);
    }
    return pause;
}

std::int32_t ListInput::previousShownColumn(std::int32_t column) const {
    for (std::int32_t previous = column - 1; previous >= 0; --previous)
        if (editor_.isColumnShown(previous))
            return previous;
    return -1;
}

void ListInput::dragWidth(std::int32_t x) {
    MouseState& state = mouse();
    if (x > editor_.clientWidth() - 3)
        return;
    state.resizeCurrentX = x;
    const std::int32_t column = state.resizeColumn;
    List& list = *editor_.list();
    if (state.pressZone == columnBorderZone && x < state.resizeLeft) {
        // Dragged left past its own left edge: the column hides, and the drag goes on with
        // the column before it.
        if (column == editor_.firstColumn()) {
            const std::int32_t next = editor_.nextWalkedColumn(column);
            if (next < 0)
                return;
            editor_.setFirstColumn(next);
        }
        editor_.setColumnHidden(column, 2);
        if (state.resizeLeft > editor_.rowHeaderWidth()) {
            const std::int32_t previous = previousShownColumn(column);
            if (previous >= 0) {
                state.resizeColumn = previous;
                state.resizeLeft -= editor_.columnWidthPixels(previous);
            }
        }
    } else if (state.pressZone == columnBorderZone) {
        if (column == 0 && columnHidden(list, 0)) {
            editor_.setColumnHidden(0, 0);
            state.resizeMarkPending = true;
        }
    } else if (x > state.resizeLeft) {
        if (columnHidden(list, column)) {
            editor_.setColumnHidden(column, 0);
            state.resizeMarkPending = true;
        }
        if (column >= 1 && column < editor_.firstColumn())
            editor_.setFirstColumn(column);
    } else {
        editor_.setColumnHidden(column, 2);
    }
    if (editor_.window())
        editor_.window()->repaint(
            {x - 1, 0, editor_.clientWidth() - x + 1, TableMetrics::headerHeight()});
}

void ListInput::dragMarking(std::int32_t x, std::int32_t y) {
    const MouseState& state = mouse();
    std::int32_t column = 0;
    std::int32_t row = 0;
    editor_.cellAtPoint(std::max(x, 0), std::max(y, 0), column, row);
    const std::int32_t fixedColumns = editor_.fixedColumns();
    const std::int32_t fixedRows = editor_.fixedRows();
    if (fixedColumns > 0)
        column = std::min(column, fixedColumns);
    if (fixedRows > 0)
        row = std::min(row, fixedRows);
    column = std::max(column, editor_.isColumnShown(0) ? 0 : 1);
    row = std::max(row, editor_.isRowShown(0) ? 0 : 1);
    const std::uint8_t kind = editor_.selectionKind();
    CellBlock block = editor_.selection();
    if (kind != ListEditor::rowsMarked) {
        block.column = std::min(state.anchorColumn, column);
        block.columns = std::max(state.anchorColumn, column) - block.column + 1;
    }
    if (kind != ListEditor::columnsMarked) {
        block.row = std::min(state.anchorRow, row);
        block.rows = std::max(state.anchorRow, row) - block.row + 1;
    }
    if (block != editor_.selection())
        editor_.setSelection(block, kind);
}

// Zones

int ListInput::hitTestZone(std::int32_t x, std::int32_t y, bool shift) {
    MouseState& state = mouse();
    const std::int32_t header = TableMetrics::headerHeight();
    const std::int32_t rowHeader = editor_.rowHeaderWidth();
    if (x < 0 || y < 0)
        return noZone;
    if (y < header && x < rowHeader - 6)
        return cornerZone;
    if (x < rowHeader && y > header)
        return rowNumberZone;
    if (!shift) {
        const TableViewRect block = editor_.measureVisibleCells(editor_.commandBlock());
        const bool inside =
            x >= block.x && x < block.x + block.width && y >= block.y && y < block.y + block.height;
        if (block.width > 0 && inside &&
            (x - block.x <= 2 || block.x + block.width - 1 - x <= 2 || y - block.y <= 2 ||
             block.y + block.height - 1 - y <= 2))
            return blockBorderZone;
    }
    if (x >= rowHeader && y >= header)
        return cellZone;
    List& list = *editor_.list();
    const bool ownFormat = list.ownsFormat();
    std::int32_t column = editor_.firstWalkedColumn();
    std::int32_t edge = rowHeader;
    if (x >= rowHeader - 6 && x < rowHeader) {
        const std::int32_t before = column == 0 ? -1 : column - 1;
        if (before >= 0 && columnHidden(list, before)) {
            state.resizeColumn = before;
            state.resizeLeft = edge;
            return ownFormat ? hiddenColumnZone : noZone;
        }
        return cornerZone;
    }
    while (column >= 0 && edge <= x + 5) {
        state.resizeLeft = edge;
        edge += editor_.columnWidthPixels(column);
        if (std::abs(x - edge) <= 3) {
            state.resizeColumn = column;
            return ownFormat ? columnBorderZone : lockedBorderZone;
        }
        const std::int32_t next = editor_.nextWalkedColumn(column);
        if (next > 0 && x + 2 < edge && edge <= x + 5 && next - 1 != column &&
            columnHidden(list, next - 1)) {
            state.resizeLeft = edge;
            state.resizeColumn = next - 1;
            return ownFormat ? hiddenColumnZone : noZone;
        }
        column = next;
    }
    return y > header ? cellZone : columnNumberZone;
}

// The table editor's find, replace and go to.
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListBounds.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/tableedit/ListEditorDialogs.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/ui/UiApplication.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>

namespace {

// A dialog's number text as an integer, the C library's way: leading digits count, anything
// else reads as 0.
std::int64_t integerOf(const std::u16string& text) {
    return std::strtoll(BaseDLL::toUtf8String(text).c_str(), nullptr, 10);
}

} // namespace

ListFinder::Area ListEditor::searchArea() const {
    const CellBlock block = commandBlock();
    if (block.columns == 1 && block.rows == 1)
        return {isColumnShown(0) ? 0 : 1, isRowShown(0) ? 0 : 1,
                std::max(list_->lastUsedColumn(), 0), std::max(list_->lastUsedRow(), 0)};
    // A block reaching to the end of the table ends where the list's cells do.
    const std::int32_t x1 = block.columns >= CellBlock::toEnd
                                ? std::max(list_->lastUsedColumn(), block.column)
                                : block.lastColumn();
    const std::int32_t y1 = block.rows >= CellBlock::toEnd
                                ? std::max(list_->lastUsedRow(), block.row)
                                : block.lastRow();
    return {std::max(block.column, 0), std::max(block.row, 0), x1, y1};
}

bool ListEditor::findNext(const ListFinder::Settings& settings, const std::u16string& what) {
    if (!list_)
        return false;
    findSettings_ = settings;
    // A pending edit belongs to the cell it was typed for.
    commitEdit();
    const ListFinder finder(*list_, settings, what);
    const ListFinder::Area area = searchArea();
    const bool wholeList = commandBlock().columns == 1 && commandBlock().rows == 1;
    const std::optional<ListFinder::Cell> found = finder.find(area, {currentColumn_, currentRow_});
    if (!found) {
        sayNotFound(finder);
        return false;
    }
    showFoundCell(*found, wholeList);
    return true;
}

bool ListEditor::replaceCurrent(const ListFinder::Settings& settings, const std::u16string& what,
                                const std::u16string& replacement) {
    if (!list_)
        return false;
    findSettings_ = settings;
    commitEdit();
    const ListFinder finder(*list_, settings, what);
    const ListFinder::Cell current{currentColumn_, currentRow_};
    if (!finder.matches(current)) {
        sayNotFound(finder);
        return false;
    }
    const ListFinder::Area area = searchArea();
    const bool wholeList = commandBlock().columns == 1 && commandBlock().rows == 1;
    if (finder.replaceInCell(current, replacement)) {
        list_->setOwnershipFlag(List::modifiedInEditorFlag, true);
        cellsChanged(*list_, {current.column, current.row, 1, 1});
    }
    loadCurrentCell();
    if (const std::optional<ListFinder::Cell> next = finder.find(area, current))
        showFoundCell(*next, wholeList);
    return true;
}

int ListEditor::replaceAll(const ListFinder::Settings& settings, const std::u16string& what,
                           const std::u16string& replacement) {
    if (!list_)
        return 0;
    findSettings_ = settings;
    commitEdit();
    const ListFinder finder(*list_, settings, what);
    const ListFinder::Area area = searchArea();
    std::optional<ListFinder::Cell> match = finder.find(area, {currentColumn_, currentRow_});
    if (!match) {
        sayNotFound(finder);
        return 0;
    }
    // Each cell once: a replacement that still matches, or a cell that cannot be written, ends
    // the round instead of going round for ever.
    std::set<std::pair<std::int32_t, std::int32_t>> replaced;
    int written = 0;
    while (match && replaced.emplace(match->column, match->row).second) {
        if (finder.replaceInCell(*match, replacement)) {
            ++written;
            cellsChanged(*list_, {match->column, match->row, 1, 1});
        }
        match = finder.find(area, *match);
    }
    if (written > 0)
        list_->setOwnershipFlag(List::modifiedInEditorFlag, true);
    loadCurrentCell();
    if (window_)
        window_->setEditText(editText_);
    UiApplication::beep();
    return written;
}

void ListEditor::sayNotFound(const ListFinder& finder) const {
    ResMessage::loadUtf8(finder.numeric() ? valueNotFoundMessage : stringNotFoundMessage)
        .showErrorUtf8();
}

void ListEditor::showFoundCell(ListFinder::Cell found, bool wholeList) {
    const CellBlock old{currentColumn_, currentRow_, 1, 1};
    setCurrent(found.column, found.row);
    if (found.column >= 1) {
        if (found.column < firstColumn_)
            setFirstColumn(found.column);
        else if (clientWidth_ > 0 &&
                 found.column >= firstColumn_ + visibleColumnCount(wholeColumns))
            setFirstColumn(found.column - columnsFittingLeftOf(found.column) + 1);
    }
    if (found.row >= 1) {
        if (found.row < firstRow_)
            firstRow_ = found.row;
        else if (clientHeight_ > 0 && found.row >= firstRow_ + visibleRowCount(wholeRows))
            firstRow_ = std::max(1, found.row - rowsFittingAbove(found.row) + 1);
    }
    updateRowHeaderWidth();
    updateVerticalScrollBar();
    updateHorizontalScrollBar();
    loadCurrentCell();
    if (wholeList) {
        clearSelection(true);
        updateCurrentCell();
    } else {
        repaintBlock(old, cellsMarked);
        repaintBlock({found.column, found.row, 1, 1}, cellsMarked);
        if (window_)
            window_->setEditText(editText_);
    }
    if (window_)
        window_->repaint({});
}

// Go to

void ListEditor::openGoTo() {
    if (goTo_) {
        goTo_->raise();
        return;
    }
    ListEditorDialogs* dialogs = ListEditorDialogs::installed();
    if (!dialogs || !list_)
        return;
    goTo_ = dialogs->openGoTo(
        getObjLink(), {firstColumn_, firstRow_, list_->lastUsedColumn(), list_->lastUsedRow()});
}

std::int32_t ListEditor::nearestShownColumn(std::int32_t column) const {
    const std::int32_t last = fixedColumns() ? fixedColumns() : ListBounds::maxColumn;
    for (std::int32_t right = column; right <= last; ++right)
        if (isColumnShown(right))
            return right;
    for (std::int32_t left = std::min(column, last) - 1; left >= 1; --left)
        if (isColumnShown(left))
            return left;
    return column;
}

void ListEditor::goTo(const std::u16string& column, const std::u16string& row) {
    goTo_ = nullptr;
    const std::int64_t columnNumber = integerOf(column);
    const std::int64_t rowNumber = integerOf(row);
    if (!list_ || columnNumber <= 0 || rowNumber <= 0)
        return;
    // No cell lies beyond the largest list.
    firstColumn_ = nearestShownColumn(
        static_cast<std::int32_t>(std::min<std::int64_t>(columnNumber, ListBounds::maxColumn)));
    firstRow_ = static_cast<std::int32_t>(std::min<std::int64_t>(rowNumber, ListBounds::maxRow));
    updateRowHeaderWidth();
    updateVerticalScrollBar();
    updateHorizontalScrollBar();
    if (window_)
        window_->repaint({});
}

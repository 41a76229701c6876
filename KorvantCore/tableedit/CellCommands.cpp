/*
 * Carries out an editor's block commands on its list: run calls commitEdit and then picks one
 * method by the operation code. Copies trim the marked block with usedPart and put it into a table
 * shared by all editors of the process, from which pasteClipboard reads, while plain text travels
 * over the desktop's clipboard. Both pastes settle their target in pasteTarget before they write
 * anything. Methods that change the list end in changed, which flags the list and reports the
 * block to its editors.
 */
#include "KorvantCore/tableedit/CellCommands.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/lists/CellFormat.h"
#include "KorvantCore/lists/FormatChange.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/List2D.h"
#include "KorvantCore/lists/ListBounds.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/clipboard/ClipboardProvider.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The last block copied: its values, its columns' types and looks and its cells' own formats
// in a table of its own, the block as it lies there and the marking it was copied from.
struct CellClipboard {
    std::unique_ptr<Table> table;
    CellBlock block;
    std::uint8_t kind = ListEditor::cellsMarked;
};

// One copy serves every editor, so cells copied in one can be pasted in another. It is created
// empty on first use, and a null table means that nothing is held.
CellClipboard& clipboard() {
    static CellClipboard shared;
    return shared;
}

void say(std::uint32_t message) {
    ResMessage::load(message).showError();
}

// Lines split at CR LF or a lone LF, a line end followed by nothing starting no line; fields
// split at TAB.
std::vector<std::vector<std::string>> splitText(const std::string& text) {
    std::vector<std::vector<std::string>> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        std::string_view line(text.data() + start,
                              (end == std::string::npos ? text.size() : end) - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        std::vector<std::string>& fields = lines.emplace_back();
        std::size_t field = 0;
        for (std::size_t tab; (tab = line.find('\t', field)) != std::string_view::npos;
             field = tab + 1)
            fields.emplace_back(line.substr(field, tab - field));
        // What follows the last TAB is a field too, even when empty, so each line has at least one
        // field. For example "a TAB b", an empty line and "c" give lines of two, one and one
        // fields.
        fields.emplace_back(line.substr(field));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

// The attributes that the cell's own format entry sets, as a change of that level for the cell
// at (column, row); its mask is 0 when the cell has none of its own.
FormatChange ownCellAttributes(ListFormat& format, std::int32_t fromColumn, std::int32_t fromRow,
                               std::int32_t column, std::int32_t row) {
    FormatChange probe;
    probe.columnNumber = fromColumn;
    probe.rowNumber = fromRow;
    format.getLevels(probe);
    // An attribute counts as the cell's own when it differs from that of a freshly built
    // Attributes; one that equals this default sets no mask bit and does not travel.
    const FormatChange::Attributes unset;
    const FormatChange::Attributes& own = probe.levels[FormatChange::cell];
    FormatChange change;
    change.columnNumber = column;
    change.rowNumber = row;
    change.levels[FormatChange::cell] = own;
    if (own.font != unset.font)
        change.mask |= FormatChange::cellFont;
    if (own.fieldColour != unset.fieldColour)
        change.mask |= FormatChange::cellFieldColour;
    if (own.fontColour != unset.fontColour)
        change.mask |= FormatChange::cellFontColour;
    if (own.permission != unset.permission)
        change.mask |= FormatChange::cellPermission;
    if (own.justification != unset.justification)
        change.mask |= FormatChange::cellJustification;
    return change;
}

// The display attributes of a column format that travel with copied columns.
constexpr std::uint32_t columnLook =
    FormatChange::columnWidth | FormatChange::columnFont | FormatChange::columnFieldColour |
    FormatChange::columnFontColour | FormatChange::columnPermission |
    FormatChange::columnJustification;

void copyColumnLook(ListFormat& from, std::int32_t fromColumn, ListFormat& to,
                    std::int32_t column) {
    CellFormat look;
    from.getColumnFormat(look, fromColumn, false);
    // The target column's data type replaces the one read from the source, so that only the look
    // is taken over.
    look.dataType = to.getColumnDataType(column);
    to.setColumnFormat(column, look, columnLook);
}

void removeCellFormats(ListFormat& format, const CellBlock& block) {
    if (!format.fieldArray())
        return;
    FormatChange removal;
    removal.mask = FormatChange::cellLevel;
    removal.resetMask = FormatChange::cellLevel;
    // Every cell is visited, so the block must have real counts: with CellBlock::toEnd the last
    // column or row would be INT32_MAX. Callers pass a block trimmed by usedPart or accepted by
    // pasteTarget.
    for (removal.columnNumber = block.column; removal.columnNumber <= block.lastColumn();
         ++removal.columnNumber)
        for (removal.rowNumber = block.row; removal.rowNumber <= block.lastRow();
             ++removal.rowNumber)
            format.applyChange(removal);
}

} // namespace

// The editor must already have a list, as it is dereferenced here. Both are held by reference and
// have to outlive this object.
CellCommands::CellCommands(ListEditor& editor) : editor_(editor), list_(*editor.list()) {}

void CellCommands::dropClipboard() {
    clipboard() = CellClipboard{};
}

void CellCommands::run(int operation) {
    editor_.commitEdit();
    switch (operation) {
    case ListEditor::copyCells:
        copyIntoClipboard();
        return;
    case ListEditor::cutCells:
        // Both copies read the cells and so must come before the removal. The marked text of
        // copyIntoClipboard is set last and replaces the plain text. When the removal is then
        // refused as not editable, the copies have been made all the same.
        copyText();
        copyIntoClipboard();
        // A one-column list keeps its one column: its cut entries go as cleared cells.
        if (editor_.selectionKind() == ListEditor::columnsMarked && list_.isKindOf(List2D::Class()))
            removeLines(true);
        else if (editor_.selectionKind() == ListEditor::rowsMarked &&
                 list_.isKindOf(Table::Class()))
            removeLines(false);
        else
            clearBlock();
        return;
    case ListEditor::pasteCells:
        pasteClipboard();
        return;
    case ListEditor::clearCells:
        clearBlock();
        return;
    case ListEditor::insertColumnCommand:
        insertColumn();
        return;
    case ListEditor::insertRowCommand:
        insertRow();
        return;
    case ListEditor::removeColumnsCommand:
        removeLines(true);
        return;
    case ListEditor::removeRowsCommand:
        removeLines(false);
        return;
    case ListEditor::copyText:
        copyText();
        return;
    case ListEditor::pasteText:
        pasteText(ClipboardProvider::current().text().value_or(u""));
        return;
    default:
        return;
    }
}

CellBlock CellCommands::usedPart(CellBlock block) const {
    // The ends are worked out before the start is raised, as lastColumn and lastRow depend on it.
    // A block from column 3 and row -1, one column wide and toEnd rows long, in a list used up to
    // row 10, becomes rows 0 to 10, a count of 11. A block that starts beyond the used cells keeps
    // its first column or row.
    const std::int32_t lastColumn =
        std::min(block.lastColumn(), std::max(list_.lastUsedColumn(), block.column));
    const std::int32_t lastRow =
        std::min(block.lastRow(), std::max(list_.lastUsedRow(), block.row));
    block.column = std::max(block.column, 0);
    block.row = std::max(block.row, 0);
    // A block of the header strip alone, column -1 with a count of 1, ends at -1 and starts at 0
    // after the raise, so its count is 0 and loops over it do nothing.
    block.columns = std::max(lastColumn - block.column + 1, 0);
    block.rows = std::max(lastRow - block.row + 1, 0);
    return block;
}

bool CellCommands::blockEditable(const CellBlock& block) const {
    ListFormat* format = list_.format();
    return !format ||
           format->isRangeEditable(block.column, block.row, block.lastColumn(), block.lastRow());
}

void CellCommands::changed(const CellBlock& block) {
    list_.setOwnershipFlag(List::modifiedInEditorFlag, true);
    ListEditor::cellsChanged(list_, block);
}

std::u16string CellCommands::blockText(const CellBlock& block) const {
    std::string text;
    const CellBlock used = usedPart(block);
    for (std::int32_t row = used.row; row < used.row + used.rows; ++row) {
        if (row != used.row)
            text += "\r\n";
        // Separators are written for void cells too, so that later cells keep their column: a row
        // with "a", nothing and "b" gives "a", two TABs and "b". No line end follows the last row.
        for (std::int32_t column = used.column; column < used.column + used.columns; ++column) {
            if (column != used.column)
                text += '\t';
            List::CellText cell{column, row};
            TransientObject value;
            list_.getCellText(cell, false, value);
            if (value.getKind() != TransientObject::kindVoid && cell.text)
                text += cell.text;
        }
    }
    return BaseDLL::toUnicodeString(text.c_str());
}

void CellCommands::copyText() {
    ClipboardProvider::current().setText(blockText(editor_.commandBlock()));
}

void CellCommands::copyIntoClipboard() {
    const CellBlock block = usedPart(editor_.commandBlock());
    CellClipboard copy;
    copy.table = std::make_unique<Table>(nullptr, List::copyMode);
    copy.kind = editor_.selectionKind();
    // The copy is moved to start at column 1 and row 1, except that index cells stay index cells:
    // a block from column 5 and row 0 lies at column 1 and row 0 in the copy.
    copy.block = {std::min(block.column, 1), std::min(block.row, 1), block.columns, block.rows};
    ListFormat* format = list_.format();
    ListFormat& copied = *copy.table->format();
    for (std::int32_t c = 0; c < block.columns; ++c) {
        const std::int32_t column = copy.block.column + c;
        if (format && column > 0) {
            copy.table->setColumnDataType(column, format->getColumnDataType(block.column + c));
            copyColumnLook(*format, block.column + c, copied, column);
        }
        for (std::int32_t r = 0; r < block.rows; ++r) {
            TransientObject value;
            list_.getCell(block.column + c, block.row + r, value);
            // A void cell is left out of the copy; pasteClipboard reads it back as void and clears
            // the cell it lands on.
            if (value.getKind() != TransientObject::kindVoid)
                copy.table->setCell(column, copy.block.row + r, value, false);
            if (!format)
                continue;
            const FormatChange own = ownCellAttributes(*format, block.column + c, block.row + r,
                                                       column, copy.block.row + r);
            if (own.mask)
                copied.applyChange(own);
        }
    }
    // The copy is built apart and replaces the former one only when complete; the former table is
    // freed here.
    clipboard() = std::move(copy);
    // The desktop's clipboard says that the cells' own copy is the latest.
    ClipboardProvider::current().setMarkedText(blockText(editor_.commandBlock()));
}

CellBlock CellCommands::clipboardBlock() {
    return clipboard().table ? clipboard().block : CellBlock{};
}

bool CellCommands::clipboardIsOwnCopy() {
    return clipboard().table && ClipboardProvider::current().carriesMark();
}

// Columns and rows must not be 0, since the marked counts are divided by them; both callers return
// earlier in that case. The way of marking decides where the block starts and how large it is.
// After an answer of false, target may hold a refused block and is not to be used.
bool CellCommands::pasteTarget(CellBlock& target, std::int32_t columns, std::int32_t rows,
                               bool sayWhy, const CellBlock& start) {
    const std::int32_t fixedColumns = editor_.fixedColumns();
    const std::int32_t fixedRows = editor_.fixedRows();
    const CellBlock marked = editor_.commandBlock();
    auto refuse = [sayWhy](std::uint32_t message) {
        if (sayWhy)
            say(message);
        return false;
    };
    // The index row (column) of the cells lies beyond no fixed count.
    const std::int32_t indexRow = start.row == 0 ? 1 : 0;
    const std::int32_t indexColumn = start.column == 0 ? 1 : 0;
    if (editor_.selectionKind() == ListEditor::columnsMarked) {
        // A fixed count of 0 sets no limit. With 10 fixed rows, cells that begin with index row 0
        // may have 11 rows, 0 to 10, while cells from row 1 may have 10.
        if (fixedRows > 0 && fixedRows + indexRow < rows)
            return refuse(ListEditor::pasteBeyondMessage);
        target = {marked.column, start.row, columns, rows};
    } else if (editor_.selectionKind() == ListEditor::rowsMarked) {
        if (fixedColumns > 0 && fixedColumns + indexColumn < columns)
            return refuse(ListEditor::pasteBeyondMessage);
        target = {start.column, marked.row, columns, rows};
    } else if (marked.columns == 1 && marked.rows == 1) {
        // A single cell is only the top left corner: the pasted cells spread from it to their full
        // size. Two columns from column 3 end at 4, which 4 fixed columns admit and 3 refuse.
        target = {marked.column, marked.row, columns, rows};
        if ((fixedColumns > 0 && fixedColumns < target.lastColumn()) ||
            (fixedRows > 0 && fixedRows < target.lastRow()))
            return refuse(ListEditor::pasteBeyondMessage);
    } else {
        // A larger marking is filled by repeating the cells, so it must be a whole multiple both
        // ways: 2 x 3 cells fill a marking of 4 x 6, but not one of 4 x 5.
        if (marked.columns % columns != 0 || marked.rows % rows != 0)
            return refuse(ListEditor::pasteRangeMessage);
        target = marked;
    }
    // Checked for every way of marking, as the tests above do not limit a list without fixed
    // counts.
    if (!ListBounds::admitsColumn(target.lastColumn()) || !ListBounds::admitsRow(target.lastRow()))
        return refuse(ListEditor::pasteBeyondMessage);
    if (!blockEditable(target)) {
        say(ListEditor::notEditableMessage);
        return false;
    }
    return true;
}

void CellCommands::pasteClipboard() {
    CellClipboard& source = clipboard();
    if (!source.table)
        return;
    const std::uint8_t kind = editor_.selectionKind();
    const bool crossed =
        (source.kind == ListEditor::columnsMarked && kind == ListEditor::rowsMarked) ||
        (source.kind == ListEditor::rowsMarked && kind == ListEditor::columnsMarked);
    if (crossed) {
        say(ListEditor::pasteRangeMessage);
        return;
    }
    const CellBlock marked = editor_.commandBlock();
    // Marked columns or rows may outnumber the copied ones but not fall short of them. With five
    // columns marked and two copied, the first two marked are written.
    if ((kind == ListEditor::columnsMarked && marked.columns < source.block.columns) ||
        (kind == ListEditor::rowsMarked && marked.rows < source.block.rows)) {
        say(ListEditor::pasteRangeMessage);
        return;
    }
    CellBlock target;
    if (source.block.columns == 0 || source.block.rows == 0 ||
        !pasteTarget(target, source.block.columns, source.block.rows, true, source.block))
        return;
    // Reads the copied cell that belongs to a target cell, starting over at the copy's edge. With
    // two copied columns from column 1 and a target from column 5, columns 5, 6, 7 and 8 read 1,
    // 2, 1 and 2.
    auto sourceValue = [&](std::int32_t column, std::int32_t row, TransientObject& value) {
        source.table->getCell(source.block.column + (column - target.column) % source.block.columns,
                              source.block.row + (row - target.row) % source.block.rows, value);
    };
    // Keys of an index with unique keys are checked before anything is written.
    const std::uint8_t indexFlags = list_.format() ? list_.format()->getIndexFlags() : 0;
    for (std::int32_t column = target.column; column <= target.lastColumn(); ++column)
        for (std::int32_t row = target.row; row <= target.lastRow(); ++row) {
            const bool uniqueKey =
                (row == 0 && (indexFlags & 0x08)) || (column == 0 && (indexFlags & 0x02));
            if (!uniqueKey)
                continue;
            TransientObject value;
            sourceValue(column, row, value);
            if (value.getKind() == TransientObject::kindErrorCell ||
                !list_.indexValueTaken(value, column, row))
                continue;
            ResMessage::loadUtf8With1(List::duplicateKeyMessage,
                                      MsgArg::fromString(list_.cellDisplayText(value, nullptr)))
                .showErrorUtf8();
            // No cell has been written at this point, so one taken key stops the whole paste with
            // the list's values as they were.
            ListEditor::repaintInEditorsOf(list_, target);
            return;
        }
    // Comes after every refusal, so a paste that is turned down does not make the contents the
    // list's own.
    list_.makeOwn(List::contentsPart);
    // Formats travel only into a format of the list's own, never into the one it inherits.
    ListFormat* format = list_.ownsFormat() ? list_.format() : nullptr;
    ListFormat& copied = *source.table->format();
    // The old cell formats go before the copied ones arrive, so a cell whose source has no format
    // of its own ends without one. Done later, this would remove the pasted formats.
    if (format)
        removeCellFormats(*format, target);
    for (std::int32_t column = target.column; column <= target.lastColumn(); ++column) {
        const std::int32_t fromColumn =
            source.block.column + (column - target.column) % source.block.columns;
        // Only a paste onto whole columns brings the columns' looks along; onto cells or rows just
        // the cells' own formats travel. Index column 0 takes none.
        if (format && kind == ListEditor::columnsMarked && column > 0)
            copyColumnLook(copied, fromColumn, *format, column);
        for (std::int32_t row = target.row; row <= target.lastRow(); ++row) {
            TransientObject value;
            sourceValue(column, row, value);
            const std::int32_t fromRow = source.block.row + (row - target.row) % source.block.rows;
            if (format) {
                const FormatChange own =
                    ownCellAttributes(copied, fromColumn, fromRow, column, row);
                if (own.mask)
                    format->applyChange(own);
            }
            if (value.getKind() == TransientObject::kindVoid)
                list_.clearCell(column, row, true);
            else if (!list_.setCell(column, row, value, true))
                storeConverted(column, row, value, fromColumn, fromRow);
        }
    }
    changed(target);
}

// Converts between the format of the clipboard's cell and that of the target cell, so fromColumn
// and fromRow are positions in the clipboard's table and not in the list. A conversion that yields
// void writes nothing, and the cell keeps what it had.
void CellCommands::storeConverted(std::int32_t column, std::int32_t row,
                                  const TransientObject& value, std::int32_t fromColumn,
                                  std::int32_t fromRow) {
    CellFormat from;
    clipboard().table->getFormat(from, fromColumn, fromRow);
    CellFormat to;
    list_.getFormat(to, column, row);
    TransientObject converted;
    list_.convertToColumnType(value, &from, to, converted);
    if (converted.getKind() != TransientObject::kindVoid)
        list_.setCell(column, row, converted, true);
}

void CellCommands::clearBlock() {
    // Takes the selection itself, where the copies take commandBlock, so an empty selection clears
    // nothing.
    if (editor_.selection().columns == 0 || editor_.selection().rows == 0)
        return;
    CellBlock block = usedPart(editor_.selection());
    if (!blockEditable(block)) {
        say(ListEditor::notEditableMessage);
        return;
    }
    ListFormat* format = list_.format();
    // Row 0 is spared when the format says that the column index is not in the contents. Rows 0 to
    // 4 become rows 1 to 4, and with row 0 alone nothing is left to clear.
    if (format && !format->columnIndexInContents() && block.row == 0) {
        if (block.rows == 1)
            return;
        block.row = 1;
        --block.rows;
    }
    // Only now that cells go is the list's contents its own.
    list_.makeOwn(List::contentsPart);
    // Formats the list does not own stay in place, as in pasteClipboard, and only the values go.
    if (list_.ownsFormat() && format)
        removeCellFormats(*format, block);
    for (std::int32_t column = block.lastColumn(); column >= block.column; --column)
        for (std::int32_t row = block.lastRow(); row >= block.row; --row)
            list_.clearCell(column, row, true);
    changed(editor_.selection());
}

void CellCommands::insertColumn() {
    if (!list_.isKindOf(List2D::Class()))
        return;
    const std::int32_t fixed = editor_.fixedColumns();
    // Index column 0 is not pushed aside: with the current column at 0 or -1 the new one goes in
    // at 1. A position beyond the fixed count is passed over silently.
    std::int32_t column = std::max(editor_.currentColumn(), 1);
    if (fixed > 0 && fixed < column)
        return;
    list_.makeOwn(List::formatPart);
    static_cast<List2D&>(list_).insertColumn(column);
    reapplyFixedCounts();
    editor_.clearSelection(true);
    // The current column moves on with its cells, but not beyond the last column there is.
    editor_.setCurrent(std::min(column + 1, ListBounds::highestColumn(fixed)),
                       editor_.currentRow());
    editor_.loadCurrentCell();
    editor_.updateCurrentCell();
    // Every column from here on has moved, so the report reaches to the end and takes in the
    // header row at -1.
    changed({column, -1, CellBlock::toEnd, CellBlock::toEnd});
}

void CellCommands::insertRow() {
    std::int32_t row = std::max(editor_.currentRow(), 1);
    const std::int32_t fixed = editor_.fixedRows();
    if (fixed > 0 && fixed < row)
        return;
    list_.insertRow(row);
    reapplyFixedCounts();
    // The current cell stays at the inserted row, unlike insertColumn, which follows the moved
    // cells.
    editor_.setCurrent(editor_.currentColumn(), row);
    editor_.loadCurrentCell();
    changed({-1, row, CellBlock::toEnd, CellBlock::toEnd});
}

void CellCommands::reapplyFixedCounts() {
    // A one-column list keeps its row limit itself; a format shared with the origin moved nothing
    // that is not the origin's.
    const ListFormat* format = list_.format();
    // These are the counts the format already has; they are set again for the trimming this brings
    // and not to change them.
    if (format && list_.ownsFormat() && list_.isKindOf(List2D::Class()))
        static_cast<List2D&>(list_).setDimensions(format->maxColumn(), format->maxRow());
}

void CellCommands::removeLines(bool columns) {
    if (!list_.isKindOf(List2D::Class()))
        return;
    const CellBlock block = usedPart(editor_.commandBlock());
    if (!blockEditable(block)) {
        say(ListEditor::notEditableMessage);
        return;
    }
    auto& table = static_cast<List2D&>(list_);
    if (columns) {
        list_.makeOwn(List::formatPart);
        // The index stays the same because each removal moves the next column into its place:
        // columns 3 to 5 go by removing column 3 three times. Rows work alike.
        for (std::int32_t c = 0; c < block.columns; ++c)
            table.removeColumn(block.column);
    } else {
        for (std::int32_t r = 0; r < block.rows; ++r)
            table.removeRow(block.row);
    }
    editor_.clearSelection(false);
    // The lines behind the removed ones have moved up, so the changed block runs to the end and
    // includes the header strip.
    changed(columns ? CellBlock{block.column, -1, CellBlock::toEnd, CellBlock::toEnd}
                    : CellBlock{-1, block.row, CellBlock::toEnd, CellBlock::toEnd});
}

void CellCommands::pasteText(const std::u16string& wide) {
    if (wide.empty())
        return;
    const char* utf8 = BaseDLL::ConvertToUtf8(wide.c_str());
    const std::vector<std::vector<std::string>> lines = splitText(utf8 ? utf8 : "");
    // The longest line sets the width. Lines of three fields and one field make a block of 3 x 2
    // cells. As each line has a field, the width is 0 only without lines.
    std::int32_t columns = 0;
    for (const std::vector<std::string>& fields : lines)
        columns = std::max(columns, static_cast<std::int32_t>(fields.size()));
    const auto rows = static_cast<std::int32_t>(lines.size());
    if (columns == 0 || rows == 0)
        return;
    // Dimension errors end the paste without a word; only the format's refusal is told.
    CellBlock target;
    // Without a start argument, text pasted onto whole columns or rows begins at row or column 1
    // and leaves the index alone.
    if (!pasteTarget(target, columns, rows, false))
        return;
    list_.makeOwn(List::contentsPart);
    // Text onto whole columns or rows goes into newly inserted lines, where pasteClipboard
    // overwrites the marked ones. Columns marked in a list that is not a List2D get no insertion,
    // and their cells are overwritten from row 1.
    const bool columnsInserted =
        editor_.selectionKind() == ListEditor::columnsMarked && list_.isKindOf(List2D::Class());
    const bool rowsInserted = !columnsInserted && editor_.selectionKind() == ListEditor::rowsMarked;
    if (columnsInserted) {
        // The inserted columns move the looks of those after them: the list's own looks.
        list_.makeOwn(List::formatPart);
        for (std::int32_t c = 0; c < columns; ++c)
            static_cast<List2D&>(list_).insertColumn(target.column);
    } else if (rowsInserted)
        for (std::int32_t r = 0; r < rows; ++r)
            list_.insertRow(target.row);
    if (columnsInserted || rowsInserted)
        reapplyFixedCounts();
    for (std::int32_t row = target.row; row <= target.lastRow(); ++row) {
        const std::vector<std::string>& fields =
            lines[static_cast<std::size_t>((row - target.row) % rows)];
        for (std::int32_t column = target.column; column <= target.lastColumn(); ++column) {
            const auto field = static_cast<std::size_t>((column - target.column) % columns);
            // Cells beyond the end of a shorter line are left untouched, whereas an empty field
            // within a line is handed to setCellText as empty text.
            if (field >= fields.size())
                continue;
            List::CellText cell{column, row, fields[field].c_str()};
            list_.setCellText(cell, false, true);
        }
    }
    changed(target);
}

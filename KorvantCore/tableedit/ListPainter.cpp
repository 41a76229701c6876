#include "KorvantCore/tableedit/ListPainter.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/lists/CellFormat.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListColours.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/tableedit/ListEditorWindow.h"
#include "KorvantCore/tableedit/ListInput.h"
#include "KorvantCore/tableedit/TableMetrics.h"
#include "KorvantCore/tableedit/TablePalette.h"
#include "KorvantCore/util/NameCompare.h"
#include "platform/ui/DeviceContext.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

namespace {

using Palette = TablePalette;
using Point = DeviceContext::Point;

constexpr std::uint8_t alignRight = 2;
constexpr std::uint8_t alignCentre = 3;
// The mark's pen: a shadow grey of the window system's colours.
constexpr std::uint32_t hiddenMarkColour = TablePalette::rgb(128, 128, 128);
const std::u16string ellipsis = u"...";

void strokeLine(DeviceContext& dc, std::uint32_t colour, Point from, Point to) {
    dc.setPen(DeviceContext::solid, 1, colour);
    dc.line(from, to);
}

std::u16string number(std::int32_t value) {
    return BaseDLL::toUnicodeString(std::to_string(value).c_str());
}

// The text cut at its end with an ellipsis until it fits the room.
std::u16string fitted(DeviceContext& dc, std::u16string text, std::int32_t room) {
    if (dc.textExtent(text).width <= room)
        return text;
    while (!text.empty() && dc.textExtent(text + ellipsis).width > room)
        text.pop_back();
    return text + ellipsis;
}

// The colour a cell of a column formatted "color" shows: the colour its number names. None for
// other columns and for cells without a number.
std::optional<std::uint32_t> namedColour(const List& list, std::int32_t column, std::int32_t row,
                                         const CellFormat& format) {
    if (!format.formatString || compareNamesNoCase(format.formatString, "color") != 0)
        return std::nullopt;
    TransientObject value;
    list.getCell(column, row, value);
    std::int32_t number = 0;
    if (value.getKind() == TransientObject::kindInteger)
        number = value.getInteger();
    else if (value.getKind() == TransientObject::kindReal) {
        const double real = value.getNumber();
        const bool fits = real >= std::numeric_limits<std::int32_t>::min() &&
                          real <= std::numeric_limits<std::int32_t>::max();
        number = fits ? static_cast<std::int32_t>(real) : 0;
    } else
        return std::nullopt;
    return static_cast<std::uint32_t>(ListColours::colourOfNumber(number)) & 0xFFFFFFu;
}

// A colour too dark for the cell's own text colour to show on it.
bool isDark(std::uint32_t colour) {
    return (colour & 0xFF) < 114 && ((colour >> 8) & 0xFF) < 95 && ((colour >> 16) & 0xFF) < 150;
}

} // namespace

ListPainter::ListPainter(ListEditor& editor) : editor_(editor) {}

void ListPainter::paint(DeviceContext* target, TableViewRect update) {
    if (update.width == 0)
        update.width = editor_.clientWidth();
    if (update.height == 0)
        update.height = editor_.clientHeight();
    if (!target) {
        if (editor_.window())
            editor_.window()->repaint(update);
        return;
    }
    update_ = update;
    marked_ = editor_.commandBlock();
    DeviceContext memory(std::max(editor_.clientWidth(), 1), std::max(editor_.clientHeight(), 1),
                         Palette::colour(Palette::cellBackground));
    DeviceContext& dc = memory.hasPixels() ? memory : *target;
    dc.fillRect(update.x, update.y, update.x + update.width, update.y + update.height,
                Palette::colour(Palette::cellBackground));
    fillRowHeights();
    paintHeaderRow(dc);
    paintColumns(dc);
    if (&dc == &memory)
        target->copyFrom(memory, update.x, update.y, update.width, update.height);
}

void ListPainter::fillRowHeights() {
    rows_.clear();
    heights_.clear();
    std::int32_t y = TableMetrics::headerHeight();
    for (std::int32_t row = editor_.firstWalkedRow(); row >= 0 && y < editor_.clientHeight();
         row = editor_.nextWalkedRow(row)) {
        rows_.push_back(row);
        heights_.push_back(editor_.rowHeightPixels(row));
        y += heights_.back();
    }
    tableBottom_ = y;
}

bool ListPainter::hiddenBefore(std::int32_t column) const {
    ListFormat* format = editor_.list()->format();
    if (!format || column < 1)
        return false;
    if (column == 1)
        return format->hasRowIndex() && format->isColumnCovered(0);
    return format->isColumnCovered(column - 1);
}

bool ListPainter::inMarkedBlock(std::int32_t column, std::int32_t row) const {
    switch (editor_.selectionKind()) {
    case ListEditor::allMarked:
        return true;
    case ListEditor::columnsMarked:
        return column >= marked_.column && column <= marked_.lastColumn();
    case ListEditor::rowsMarked:
        return row >= marked_.row && row <= marked_.lastRow();
    default:
        return marked_.contains(column, row);
    }
}

void ListPainter::headerCell(DeviceContext& dc, const TableViewRect& cell, std::uint32_t colour) {
    dc.fillRect(cell.x, cell.y, cell.x + cell.width, cell.y + cell.height, colour);
    const std::uint32_t border = Palette::colour(Palette::headerBorder);
    const std::int32_t right = cell.x + cell.width;
    const std::int32_t bottom = cell.y + cell.height - 1;
    if (cell.x > 0)
        strokeLine(dc, border, {cell.x, cell.y}, {cell.x, bottom});
    strokeLine(dc, border, {cell.x, cell.y}, {right, cell.y});
    strokeLine(dc, border, {right, cell.y}, {right, bottom});
    strokeLine(dc, border, {cell.x, bottom}, {right, bottom});
}

void ListPainter::headerText(DeviceContext& dc, std::int32_t x, std::int32_t baseline,
                             const std::u16string& text) {
    TableMetrics::selectFont(dc, 0);
    dc.setBackgroundTransparent(true);
    dc.setTextColor(Palette::colour(Palette::headerText));
    dc.text({x, baseline - dc.lineHeight()}, text);
}

void ListPainter::hiddenColumnMark(DeviceContext& dc, std::int32_t x) {
    const std::int32_t header = TableMetrics::headerHeight();
    for (std::int32_t i = 0; i < 3; ++i) {
        const std::int32_t left = x - 4 - 2 * i;
        const std::int32_t top = 12 - 4 * i;
        strokeLine(dc, hiddenMarkColour, {left, header - 3}, {left, top});
        strokeLine(dc, hiddenMarkColour, {x - 2, top}, {left, top});
    }
    if (x == editor_.rowHeaderWidth())
        strokeLine(dc, hiddenMarkColour, {x, header}, {x - 6, header});
}

void ListPainter::paintHeaderRow(DeviceContext& dc) {
    const std::int32_t header = TableMetrics::headerHeight();
    const std::int32_t rowHeader = editor_.rowHeaderWidth();
    const TableViewRect corner{0, 0, rowHeader, header};
    if (corner.meets(update_))
        headerCell(dc, corner,
                   Palette::colour(editor_.selectionKind() == ListEditor::allMarked
                                       ? Palette::markedHeader
                                       : Palette::headerBackground));
    ListFormat* format = editor_.list()->format();
    const bool typeRow = format && (format->flags() & ListFormat::showTypeFlag);
    std::int32_t x = rowHeader;
    std::int32_t drawnLast = -1;
    for (std::int32_t column = editor_.firstWalkedColumn(); x < editor_.clientWidth();
         column = editor_.nextWalkedColumn(column)) {
        if (column < 0) {
            // Past a fixed column count: the strip ends with a line, the rest is background.
            strokeLine(dc, Palette::colour(Palette::gridLine), {x, 0}, {x, header});
            dc.fillRect(x + 1, 0, editor_.clientWidth() + 2, header,
                        Palette::colour(Palette::cellBackground));
            if (drawnLast >= 0 && hiddenBefore(drawnLast + 1))
                hiddenColumnMark(dc, x);
            return;
        }
        drawnLast = column;
        if (hiddenBefore(column))
            hiddenColumnMark(dc, x);
        const std::int32_t width = ListInput::shownWidth(column, editor_.columnWidthPixels(column));
        const bool marked = editor_.selectionKind() == ListEditor::columnsMarked &&
                            column >= marked_.column && column <= marked_.lastColumn();
        const TableViewRect cell{x, 0, width, header};
        if (cell.meets(update_)) {
            headerCell(dc, cell,
                       Palette::colour(marked ? Palette::markedHeader : Palette::headerBackground));
            headerText(dc, x + 4, header, number(column));
            if (typeRow) {
                const char* name = List::dataTypeLabel(format->getColumnDataType(column));
                TableMetrics::selectFont(dc, 0);
                headerText(dc, x + 4, header - static_cast<int>(12 * TableMetrics::scale()),
                           fitted(dc, BaseDLL::toUnicodeString(name ? name : ""), width - 4));
            }
        }
        x += width;
    }
}

void ListPainter::paintColumns(DeviceContext& dc) {
    std::int32_t x = editor_.rowHeaderWidth();
    for (std::int32_t column = editor_.firstWalkedColumn(); x < editor_.clientWidth();
         column = editor_.nextWalkedColumn(column)) {
        if (column < 0) {
            strokeLine(dc, Palette::colour(Palette::gridLine), {x, TableMetrics::headerHeight()},
                       {x, tableBottom_});
            break;
        }
        const std::int32_t width = ListInput::shownWidth(column, editor_.columnWidthPixels(column));
        paintColumn(dc, column, x, width);
        x += width;
    }
    paintRowLines(dc, std::min(x, editor_.clientWidth()));
}

void ListPainter::paintColumn(DeviceContext& dc, std::int32_t column, std::int32_t x,
                              std::int32_t width) {
    const std::int32_t header = TableMetrics::headerHeight();
    if (column == editor_.firstColumn() && editor_.isColumnShown(0))
        strokeLine(dc, Palette::colour(Palette::strongLine), {x, header}, {x, tableBottom_});
    else if (column > 1)
        strokeLine(dc, Palette::colour(Palette::gridLine), {x, header}, {x, tableBottom_});
    std::int32_t y = header;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const TableViewRect cell{x, y, width, heights_[i]};
        if (cell.meets(update_)) {
            const bool current =
                column == editor_.currentColumn() && rows_[i] == editor_.currentRow();
            if (!current && inMarkedBlock(column, rows_[i]))
                dc.fillRect(x + 1, y + 1, x + width - 1, y + heights_[i] - 1,
                            Palette::colour(Palette::selectionFill));
            paintCell(dc, column, rows_[i], cell);
        }
        y += heights_[i];
    }
}

void ListPainter::paintCell(DeviceContext& dc, std::int32_t column, std::int32_t row,
                            const TableViewRect& cell) {
    List& list = *editor_.list();
    CellFormat format;
    list.getFormat(format, column, row);
    List::CellText text{column, row};
    const int kind = cellText(text);
    const std::int32_t x = cell.x;
    const std::int32_t y = cell.y;
    const std::int32_t right = x + cell.width;
    const std::int32_t bottom = y + cell.height;
    const bool current = column == editor_.currentColumn() && row == editor_.currentRow();
    const std::optional<std::uint32_t> colour = namedColour(list, column, row, format);
    const bool editingHere = editor_.editPending() &&
                             format.permission != CellFormat::readOnlyPermission &&
                             editor_.canEditCell(column, row);
    if (current) {
        if (editingHere && editor_.comboActive()) {
            if (editor_.window()) {
                editor_.window()->hideCellEditBox();
                editor_.window()->showChoiceBox({x, y, std::max(cell.width, 5), cell.height + 200},
                                                editor_.comboItems(), editor_.editText());
            }
            return;
        }
        if (editingHere) {
            // The cell belongs to the edit box while the user edits it.
            if (editor_.window())
                editor_.window()->hideChoiceBox();
            if (editor_.window())
                editor_.window()->showCellEditBox(
                    {x + 2, y + 3, std::max(cell.width, 5) - 3, cell.height - 5}, format.font,
                    format.fontColour, format.fieldColour);
            return;
        }
        if (editor_.window()) {
            editor_.window()->hideCellEditBox();
            editor_.window()->hideChoiceBox();
        }
        dc.fillRect(x + 1, y + 1, right - 1, bottom - 1, colour.value_or(format.fieldColour));
        const std::uint32_t frame = Palette::colour(Palette::strongLine);
        strokeLine(dc, frame, {x + 1, y}, {right - 1, y});
        strokeLine(dc, frame, {right - 1, y}, {right - 1, bottom - 1});
        strokeLine(dc, frame, {x + 1, bottom - 2}, {right - 1, bottom - 2});
        strokeLine(dc, frame, {x + 1, y}, {x + 1, bottom - 2});
    } else {
        std::uint32_t fill = format.fieldColour;
        if (inMarkedBlock(column, row))
            fill = Palette::marked(format.fieldColour);
        else if (text.flags & List::notPlainFlag)
            fill = Palette::colour(text.flags & List::productionElementFlag ? Palette::specialPath
                                   : kind == TransientObject::kindPathVar ? Palette::unresolvedPath
                                                                          : Palette::errorCell);
        else if (text.flags & List::formulaFlag)
            fill = Palette::colour(row == 0 || column == 0 ? Palette::errorCell
                                                           : Palette::formulaCell);
        else if (kind == TransientObject::kindVoid && (list.displayFlags() & List::showVoidFlag))
            fill = Palette::colour(Palette::voidCell);
        else if (const std::optional<std::uint32_t> highlight =
                     Palette::highlight(editor_.cellHighlight(column, row)))
            fill = *highlight;
        else if (format.permission == CellFormat::readOnlyPermission)
            fill = Palette::colour(Palette::readOnlyCell);
        else if (colour && list.format() &&
                 format.fieldColour == list.format()->defaultFieldColour())
            fill = *colour;
        dc.fillRect(x + 1, y, right, bottom - 1, fill);
    }
    if (!text.text || !*text.text)
        return;
    TableMetrics::selectFont(dc, format.font);
    dc.setBackgroundTransparent(true);
    dc.setTextColor(colour && isDark(*colour) ? Palette::colour(Palette::cellBackground)
                                              : format.fontColour);
    const std::int32_t room = cell.width - 4;
    const std::u16string shown = fitted(dc, BaseDLL::toUnicodeString(text.text), room);
    const DeviceContext::Size extent = dc.textExtent(shown);
    std::int32_t left = x + 2;
    if (format.justification == alignRight)
        left = x + cell.width - 2 - extent.width;
    else if (format.justification == alignCentre)
        left = x + 2 + (room - extent.width) / 2;
    dc.text({left, y + (cell.height - extent.height) / 2}, shown);
}

int ListPainter::cellText(List::CellText& record) {
    List& list = *editor_.list();
    TransientObject value;
    list.getCell(record.column, record.row, value);
    if (value.getKind() != TransientObject::kindFormula) {
        list.getCellText(record, false, value);
        return value.getKind();
    }
    FormulaTextCache& cache = editor_.formulaTexts();
    if (const FormulaTextCache::Entry* known = cache.find(record.column, record.row)) {
        record.text = known->text.c_str();
        record.flags = known->flags;
        return known->valueKind;
    }
    list.getCellText(record, false, value);
    cache.store(record.column, record.row,
                {record.text ? record.text : "", record.flags, value.getKind()});
    const FormulaTextCache::Entry* stored = cache.find(record.column, record.row);
    record.text = stored->text.c_str();
    return value.getKind();
}

void ListPainter::paintRowLines(DeviceContext& dc, std::int32_t right) {
    const std::int32_t rowHeader = editor_.rowHeaderWidth();
    std::int32_t y = TableMetrics::headerHeight() - 1;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const std::int32_t row = rows_[i];
        const std::int32_t height = heights_[i];
        if (row == 0)
            strokeLine(dc, Palette::colour(Palette::strongLine), {rowHeader, y + height},
                       {right, y + height});
        else if (y + height <= editor_.clientHeight())
            strokeLine(dc, Palette::colour(Palette::gridLine), {rowHeader, y + height},
                       {right, y + height});
        const TableViewRect numberCell{0, y, rowHeader + 1, height + 1};
        if (numberCell.meets(update_)) {
            const bool marked = editor_.selectionKind() == ListEditor::rowsMarked &&
                                row >= marked_.row && row <= marked_.lastRow();
            headerCell(dc, numberCell,
                       Palette::colour(marked ? Palette::markedHeader : Palette::headerBackground));
            TableMetrics::selectFont(dc, 0);
            const std::u16string label = number(row);
            const std::int32_t width = dc.textExtent(label).width;
            headerText(dc, (rowHeader - width) / 2, y + height - 2, label);
        }
        y += height;
    }
}

// One painting pass of a table editor's grid: the header row with the column numbers, the
// row-number column, the cells with their formats, the marked block and the current cell,
// drawn into a memory image of the client size and copied to the target over the update
// rectangle. Cells outside the update rectangle are skipped.
#pragma once

#include "KorvantCore/lists/List.h"
#include "KorvantCore/tableedit/CellBlock.h"
#include "KorvantCore/tableedit/TableViewRect.h"

#include <cstdint>
#include <string>
#include <vector>

class DeviceContext;
class ListEditor;

class ListPainter {
public:
    explicit ListPainter(ListEditor& editor);

    // Without a target the window is asked to repaint the rectangle.
    void paint(DeviceContext* target, TableViewRect update);

private:
    void fillRowHeights();
    void paintHeaderRow(DeviceContext& dc);
    void paintColumns(DeviceContext& dc);
    void paintColumn(DeviceContext& dc, std::int32_t column, std::int32_t x, std::int32_t width);
    void paintCell(DeviceContext& dc, std::int32_t column, std::int32_t row,
                   const TableViewRect& cell);
    void paintRowLines(DeviceContext& dc, std::int32_t right);
    void headerCell(DeviceContext& dc, const TableViewRect& cell, std::uint32_t colour);
    void headerText(DeviceContext& dc, std::int32_t x, std::int32_t baseline,
                    const std::u16string& text);
    void hiddenColumnMark(DeviceContext& dc, std::int32_t x);
    // Whether the column left of this one is hidden.
    bool hiddenBefore(std::int32_t column) const;
    bool inMarkedBlock(std::int32_t column, std::int32_t row) const;
    // The cell's display text, a formula's from the editor's cache (evaluated and stored on
    // its first painting); answers the kind of the value shown.
    int cellText(List::CellText& record);

    ListEditor& editor_;
    TableViewRect update_;
    CellBlock marked_;
    std::vector<std::int32_t> rows_;    // walked rows from the top
    std::vector<std::int32_t> heights_; // their heights
    std::int32_t tableBottom_ = 0;
};

// The colour page of a chart's dialog: a grid of the chart's four fixed colours and of its
// series, each with its opacity and, for a series, its line style, line weight and marker,
// "Add" and "Delete" for series, the marker size, and the inherit box of the whole table. The
// core writes and reads the rows; the page keeps the rules between its cells.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CGridCtrlPropertyPage.h"
#include "KorvantUI/framework/ComboChCtrl.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QPushButton;

class KORVANT_UI_API CNwChart_Color : public CGridCtrlPropertyPage {
public:
    static constexpr int templateId = 1370;
    static constexpr int addId = 2397;
    static constexpr int deleteId = 2395;
    static constexpr int markerSizeLabelId = 3034;
    static constexpr int markerSizeId = 2115;
    static constexpr int swapColourCommand = 34029;
    enum Column {
        colorColumn,
        opacityColumn,
        styleColumn,
        weightColumn,
        markerColumn,
        columnCount
    };
    // The header, then "Grid", "Background", "Desk" and "Text"; the series follow.
    static constexpr int firstSeriesRow = 5;
    static constexpr int backgroundRow = 2;
    // A colour cell with this background has no colour of its own.
    static constexpr unsigned long defaultColour = 0xFF000000;

    CNwChart_Color();

    // The colour cell takes the colour without its opacity and becomes read-only; the opacity
    // (the top byte) goes to column 1.
    void setRowColor(int row, unsigned long argb);
    // Style % 5 and style / 5 are chosen in columns 2 and 3 where they are choices; column 4
    // shows the marker's name, empty without one.
    void setRowStyle(int row, unsigned int style, const char* marker);
    struct RowData {
        unsigned long argb = 0;
        unsigned int style = 0;
        std::string marker; // UTF-8
    };
    // A colour cell without a colour of its own reads as a grey of the row; an empty opacity as
    // opaque.
    RowData getRowData(int row);
    // That many rows; the series rows among them choose style, weight and marker.
    void setRowCount(int rows);

    QPushButton* button(int id) const;
    bool PastesColourIntoFirstColumn() const override { return true; }

    ComboChCtrl markerSize;
    // The colour dialog: the colour chosen from the one given (0x00BBGGRR), none when cancelled.
    std::function<std::optional<std::uint32_t>(std::uint32_t)> chooseColour;

    // A double click in the colour column: the focus row takes the colour chosen.
    void onGridDblClick() override;
    void onAdd();
    void onDelete();
    // "Swap Color with Clipboard" first, for the colour column.
    void createGridMenuItems(QMenu& menu, int col, int row) override;
    bool onGridMenuCommand(int command, int col, int row) override;

protected:
    bool OnInitDialog() override;
    void initGrid() override;
    void validateGridCell(CCellID cell) override;
    QRect getGridRectangle() override;
    // The columns share the grid's width in fixed parts.
    void sizeGridColumns() override;

private:
    void setRowColorWithoutAlpha(int row, unsigned long colour);
    // Columns 2 to 4 of a series row become choices of the core's lists.
    void makeSeriesChoices(int row);
    // The table is the chart's own now.
    void releaseInherit();
    // The index of the cell's text among its choices; none where it is no choice or shows none.
    std::optional<unsigned> chosenEntry(int row, int col);

    // The choices of the style, weight and marker columns.
    std::vector<std::wstring> choices_[3];
};

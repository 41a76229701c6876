// A cell with a check box; a text starting with T checks it. A click on the box toggles it where
// the cell may be edited, or where its not-editable override allows it.
#pragma once

#include "KorvantUI/grid/CGridCell.h"

class KORVANT_UI_API CGridCellCheck : public CGridCell {
public:
    static const GridCellClass* GetThisClass();
    const GridCellClass* GetRuntimeClass() const override { return GetThisClass(); }

    // Repaints the box where it was last drawn.
    void SetCheck(bool checked);
    bool GetCheck() const { return checked_; }
    // The box within the rectangle the cell was last drawn in, placed as the cell is aligned.
    GridRect GetCheckPlacement() const;
    void CopyFrom(const CGridCellBase& source) override;

    bool Draw(GridCanvas& canvas, int row, int col, GridRect rect, bool erase) override;
    // The text starts right of the box.
    GridRect GetTextRect(GridRect rect) const override;
    GridSize GetCellExtent(const GridTextMeasure* measure = nullptr) const override;
    // The box is toggled by the mouse: no editor opens.
    bool Edit(int /*row*/, int /*col*/, const GridRect& /*rect*/, int /*key*/) override {
        return true;
    }
    void OnClick(GridPoint point) override;
    void SetCoords(int row, int col) override {
        row_ = row;
        col_ = col;
    }

private:
    GridRect PlacementIn(const GridRect& rect) const;
    // What the box and the text leave aside for the box.
    int BoxAllowance() const;
    // Where the cell is now, which a scroll or a resize since its last drawing moved; where it
    // was drawn when the grid has no window to tell.
    GridRect CurrentRect() const;

    bool checked_ = false;
    GridRect drawn_; // empty until the first drawing
    int row_ = -1;
    int col_ = -1;
};

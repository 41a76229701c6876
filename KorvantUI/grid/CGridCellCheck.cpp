/*
 * Draws a check box inside an ordinary text cell and toggles it on a click. Draw remembers the
 * rectangle it was given, and the placement, the repaint and the hit test start from that
 * rectangle or from the one the grid reports now for the coordinates set by SetCoords. A click is
 * compared with the box in the grid's coordinates and must pass the editable test before it
 * reaches SetCheck, which repaints.
 */
#include "KorvantUI/grid/CGridCellCheck.h"

#include "KorvantUI/grid/GridModel.h"

#include <algorithm>

const GridCellClass* CGridCellCheck::GetThisClass() {
    static const GridCellClass cellClass{
        "CGridCellCheck", [] { return std::unique_ptr<CGridCellBase>(new CGridCellCheck); }};
    return &cellClass;
}

void CGridCellCheck::SetCheck(bool checked) {
    checked_ = checked;
    // An empty drawn_ means the cell was not painted yet, so there is nothing on screen to
    // refresh.
    if (GridModel* grid = GetGrid(); grid && !drawn_.IsEmpty())
        grid->InvalidateRect(CurrentRect());
}

GridRect CGridCellCheck::CurrentRect() const {
    GridRect now;
    if (GridModel* grid = GetGrid(); grid && grid->GetCellRect(row_, col_, &now))
        return now;
    return drawn_;
}

void CGridCellCheck::CopyFrom(const CGridCellBase& source) {
    CGridCell::CopyFrom(source);
    if (auto* check = dynamic_cast<const CGridCellCheck*>(&source)) {
        checked_ = check->checked_;
        drawn_ = check->drawn_;
    }
}

GridRect CGridCellCheck::GetCheckPlacement() const {
    return PlacementIn(drawn_);
}

GridRect CGridCellCheck::PlacementIn(const GridRect& rect) const {
    const GridModel* grid = GetGrid();
    const int size = grid ? grid->CheckMarkSize() : GridModel::kCheckMarkSize;
    const int margin = static_cast<int>(GetMargin());
    const std::uint32_t format = GetFormat();
    GridRect box;
    // Centred between left 10 and right 110, a box of 13 starts at 10 + (100 - 13) / 2 = 53.
    if (format & GridFormat::Centre)
        box.left = rect.left + (rect.right - rect.left - size) / 2;
    else if (format & GridFormat::Right)
        box.left = rect.right - margin - size;
    else
        box.left = rect.left + margin;
    box.right = box.left + size;
    // Rounded down, as a negative spare height is too.
    const int spare = rect.bottom - rect.top - size + 1;
    // Integer division cuts toward zero, so a negative spare is lowered by one first: -3 gives -2
    // rather than -1.
    box.top = rect.top + (spare >= 0 ? spare / 2 : (spare - 1) / 2);
    box.bottom = box.top + size;
    return box;
}

int CGridCellCheck::BoxAllowance() const {
    const GridModel* grid = GetGrid();
    return (grid ? grid->ScrollArrowWidth() : GridModel::kScrollArrowWidth) +
           2 * static_cast<int>(GetMargin());
}

bool CGridCellCheck::Draw(GridCanvas& canvas, int row, int col, GridRect rect, bool erase) {
    // The base draws first so that the box lies over the background; when it refuses, drawn_ keeps
    // the earlier rectangle.
    if (!CGridCell::Draw(canvas, row, col, rect, erase))
        return false;
    drawn_ = rect;
    canvas.DrawCheckBox(GetCheckPlacement(), checked_);
    return true;
}

GridRect CGridCellCheck::GetTextRect(GridRect rect) const {
    GridRect text = CGridCell::GetTextRect(rect);
    // In a cell narrower than the allowance the text area ends up empty instead of starting beyond
    // its right edge.
    text.left = std::min(text.left + BoxAllowance(), text.right);
    return text;
}

GridSize CGridCellCheck::GetCellExtent(const GridTextMeasure* measure) const {
    GridSize size = CGridCell::GetCellExtent(measure);
    size.width += BoxAllowance();
    size.height += BoxAllowance();
    return size;
}

void CGridCellCheck::OnClick(GridPoint point) {
    const GridRect rect = CurrentRect();
    const GridRect box = PlacementIn(rect);
    // The point counts from the cell's top left, so the cell's origin is added back before the
    // comparison.
    const int x = point.x + rect.left, y = point.y + rect.top;
    GridModel* grid = GetGrid();
    // Without a window, before its first drawing the box is nowhere the user saw it.
    if (!grid || rect.IsEmpty() || x < box.left || x >= box.right || y < box.top || y >= box.bottom)
        return;
    if (!IsEditable() && !IsNotEditableOverridden())
        return;
    const CCellID focus = grid->GetFocusCell();
    grid->SetModified(true, focus.row, focus.col);
    SetCheck(!checked_);
}

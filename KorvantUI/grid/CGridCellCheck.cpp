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
    InvalidateDrawn();
}

void CGridCellCheck::InvalidateDrawn() {
    if (GridModel* grid = GetGrid(); grid && !drawn_.IsEmpty())
        grid->InvalidateRect(drawn_);
}

void CGridCellCheck::CopyFrom(const CGridCellBase& source) {
    CGridCell::CopyFrom(source);
    if (auto* check = dynamic_cast<const CGridCellCheck*>(&source)) {
        checked_ = check->checked_;
        drawn_ = check->drawn_;
    }
}

GridRect CGridCellCheck::GetCheckPlacement() const {
    const GridModel* grid = GetGrid();
    const int size = grid ? grid->CheckMarkSize() : GridModel::kCheckMarkSize;
    const int margin = static_cast<int>(GetMargin());
    const std::uint32_t format = GetFormat();
    GridRect box;
    if (format & GridFormat::Centre)
        box.left = drawn_.left + (drawn_.right - drawn_.left - size) / 2;
    else if (format & GridFormat::Right)
        box.left = drawn_.right - margin - size;
    else
        box.left = drawn_.left + margin;
    box.right = box.left + size;
    // Rounded down, as a negative spare height is too.
    const int spare = drawn_.bottom - drawn_.top - size + 1;
    box.top = drawn_.top + (spare >= 0 ? spare / 2 : (spare - 1) / 2);
    box.bottom = box.top + size;
    return box;
}

int CGridCellCheck::BoxAllowance() const {
    const GridModel* grid = GetGrid();
    return (grid ? grid->ScrollArrowWidth() : GridModel::kScrollArrowWidth) +
           2 * static_cast<int>(GetMargin());
}

bool CGridCellCheck::Draw(GridCanvas& canvas, int row, int col, GridRect rect, bool erase) {
    if (!CGridCell::Draw(canvas, row, col, rect, erase))
        return false;
    drawn_ = rect;
    canvas.DrawCheckBox(GetCheckPlacement(), checked_);
    return true;
}

GridRect CGridCellCheck::GetTextRect(GridRect rect) const {
    GridRect text = CGridCell::GetTextRect(rect);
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
    const GridRect box = GetCheckPlacement();
    const int x = point.x + drawn_.left, y = point.y + drawn_.top;
    GridModel* grid = GetGrid();
    // Before its first drawing the box is nowhere the user saw it.
    if (!grid || drawn_.IsEmpty() || x < box.left || x >= box.right || y < box.top ||
        y >= box.bottom)
        return;
    if (!IsEditable() && !IsNotEditableOverridden())
        return;
    const CCellID focus = grid->GetFocusCell();
    grid->SetModified(true, focus.row, focus.col);
    SetCheck(!checked_);
}

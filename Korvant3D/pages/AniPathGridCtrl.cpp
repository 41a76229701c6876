/*
 * Passes what happens in the grid on to the page that owns the rows: a finished name edit becomes
 * a rename request, and both forms of selection change refresh the buttons. Grid rows count the
 * fixed header row and page rows do not, so the fixed row count is subtracted wherever the two
 * meet.
 */
#include "Korvant3D/pages/AniPathGridCtrl.h"

#include "Korvant3D/model/EngineStrings.h"
#include "Korvant3D/pages/AnimationPathsPage.h"
#include "Korvant3D/pages/GridColumnScale.h"

namespace {

constexpr std::uint32_t nameTitle = 5686;
constexpr std::uint32_t typeTitle = 5702;
constexpr int nameWidth = 100;
constexpr int typeWidth = 70;

std::wstring wide(const QString& text) {
    return text.toStdWString();
}

} // namespace

AniPathGridCtrl::AniPathGridCtrl(AnimationPathsPage& page) : page_(page) {}

void AniPathGridCtrl::setUp() {
    SetColumnCount(2);
    SetRowCount(0);
    SetFixedRowCount(1);
    SetEditable(true);
    SetItemText(0, nameColumn,
                wide(QString::fromStdU16String(EngineStrings::text(nameTitle))).c_str());
    SetItemText(0, typeColumn,
                wide(QString::fromStdU16String(EngineStrings::text(typeTitle))).c_str());
    SetColumnWidth(nameColumn, GridColumnScale::pixels(nameWidth));
    SetColumnWidth(typeColumn, GridColumnScale::pixels(typeWidth));
}

void AniPathGridCtrl::showRow(int gridRow, const QString& name, const QString& type) {
    SetItemText(gridRow, nameColumn, wide(name).c_str());
    SetItemText(gridRow, typeColumn, wide(type).c_str());
    // The flag is OR-ed into the cell's present state, so its other state bits survive.
    SetItemState(gridRow, typeColumn, GetItemState(gridRow, typeColumn) | GridState::ReadOnly);
}

void AniPathGridCtrl::SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol,
                                       bool forceRepaint, bool selectCells) {
    // The base goes first, because refreshButtons reads the selection back from the grid.
    CGridCtrl::SetSelectedRange(minRow, minCol, maxRow, maxCol, forceRepaint, selectCells);
    page_.refreshButtons();
}

void AniPathGridCtrl::SetSelectedRange(const CCellRange& range, bool forceRepaint,
                                       bool selectCells) {
    CGridCtrl::SetSelectedRange(range, forceRepaint, selectCells);
    page_.refreshButtons();
}

bool AniPathGridCtrl::ValidateEdit(int row, int col, const std::wstring& text) {
    if (!CGridCtrl::ValidateEdit(row, col, text))
        return false;
    // Edits outside the names are accepted without asking the page. With one header row, an edit
    // in grid row 3 renames page row 2.
    if (col != nameColumn || row < GetFixedRowCount())
        return true;
    return page_.renameRow(row - GetFixedRowCount(),
                           QString::fromStdWString(text).toUtf8().toStdString());
}

void AniPathGridCtrl::OnEditCell(int row, int col, int key) {
    const auto index = static_cast<std::size_t>(row - GetFixedRowCount());
    // The row test comes first: for the header, row 0 - 1 wraps to a huge index.
    if (row >= GetFixedRowCount() && index < page_.rows().size() && page_.rows()[index].generated)
        return;
    CGridCtrl::OnEditCell(row, col, key);
}

/*
 * Connects the grid's editing and selection to the page, from which it reads the path list.
 * OnEditCell prepares the text of an edit and ValidateEdit hands the new name to the page; both
 * turn a grid row into a path index by subtracting the fixed header row. setUp has to run before
 * showRow, since it creates the two columns.
 */
#include "Korvant3D/pages/ArmAniGridCtrl.h"

#include "Korvant3D/model/EngineStrings.h"
#include "Korvant3D/pages/CPropPageRobotArmAnimation.h"
#include "Korvant3D/pages/GridColumnScale.h"

#include <QString>

namespace {

constexpr std::uint32_t armFromTitle = 5703;
constexpr std::uint32_t armToTitle = 5704;
constexpr std::uint32_t armDefaultOrientationText = 5672;
constexpr int armColumnWidth = 100;

// The text goes through QString because the engine's strings are UTF-16, while the grid takes wide
// strings, whose character size differs by platform.
std::wstring armTextOf(std::uint32_t number) {
    return QString::fromStdU16String(EngineStrings::text(number)).toStdWString();
}

} // namespace

ArmAniGridCtrl::ArmAniGridCtrl(CPropPageRobotArmAnimation& page) : page_(page) {}

std::wstring ArmAniGridCtrl::displayText(const std::string& name) {
    return name.empty() ? armTextOf(armDefaultOrientationText)
                        : QString::fromStdString(name).toStdWString();
}

void ArmAniGridCtrl::setUp() {
    SetColumnCount(2);
    SetRowCount(0);
    SetFixedRowCount(1);
    SetEditable(true);
    SetItemText(0, fromColumn, armTextOf(armFromTitle).c_str());
    SetItemText(0, toColumn, armTextOf(armToTitle).c_str());
    SetColumnWidth(fromColumn, GridColumnScale::pixels(armColumnWidth));
    SetColumnWidth(toColumn, GridColumnScale::pixels(armColumnWidth));
}

void ArmAniGridCtrl::showRow(int gridRow, const std::string& from, const std::string& to) {
    SetItemText(gridRow, fromColumn, displayText(from).c_str());
    SetItemText(gridRow, toColumn, displayText(to).c_str());
}

// The base class applies the selection first, so that the page sees the new one when it refreshes
// its buttons. Both overloads are overridden, so a call to either reaches the page.
void ArmAniGridCtrl::SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol,
                                      bool forceRepaint, bool selectCells) {
    CGridCtrl::SetSelectedRange(minRow, minCol, maxRow, maxCol, forceRepaint, selectCells);
    page_.refreshButtons();
}

void ArmAniGridCtrl::SetSelectedRange(const CCellRange& range, bool forceRepaint,
                                      bool selectCells) {
    CGridCtrl::SetSelectedRange(range, forceRepaint, selectCells);
    page_.refreshButtons();
}

bool ArmAniGridCtrl::ValidateEdit(int row, int col, const std::wstring& text) {
    // A text the base class refuses never reaches the page.
    if (!CGridCtrl::ValidateEdit(row, col, text))
        return false;
    // Header cells and other columns name no end of a path, so the base class's approval is enough
    // there.
    if (row < GetFixedRowCount() || (col != fromColumn && col != toColumn))
        return true;
    // Under one header row, grid row 1 is path 0. The page's answer decides whether the edit
    // stands.
    return page_.renameEnd(row - GetFixedRowCount(), col == fromColumn,
                           QString::fromStdWString(text).toUtf8().toStdString());
}

void ArmAniGridCtrl::OnEditCell(int row, int col, int key) {
    const int index = row - GetFixedRowCount();
    const ArmPathList& rows = page_.rows();
    // The header row gives index -1 and a row past the list has no path; both go straight to the
    // base class.
    if (index >= 0 && index < static_cast<int>(rows.size()) &&
        (col == fromColumn || col == toColumn)) {
        const ArmPath& path = rows[static_cast<std::size_t>(index)];
        const std::optional<std::string>& name = col == fromColumn ? path.fromName : path.toName;
        // The cell shows the default text for a missing or empty name. Emptying the edit text
        // before the base class takes over keeps that text from being committed as a real name.
        if (!name || name->empty())
            SetEditText(L"");
    }
    CGridCtrl::OnEditCell(row, col, key);
}

#include "KorvantUI/objectdialogs/pages/CObjectPathsPage.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/BlockPageKinds.h"

#include <QString>

#include <array>

namespace {

constexpr std::array<DialogControlRow, 1> objectPathsRows = {{
    {CGridCtrlPropertyPage::inheritBoxId, DialogControlKind::placeholder, 0, 254, 4, 10, 10},
}};
constexpr DialogTemplate objectPathsLayout{CObjectPathsPage::templateId, 0, 268, 100,
                                           objectPathsRows};

constexpr std::uint32_t centred = 0x1, right = 0x2;

} // namespace

CObjectPathsPage::CObjectPathsPage(int inheritAction, int validateAction)
    : CGridCtrlPropertyPage(templateId), inheritAction_(inheritAction),
      validateAction_(validateAction) {
    DialogTemplates::add(objectPathsLayout);
    setWindowTitle(QStringLiteral("Objects"));
}

std::optional<QColor> CObjectPathsPage::getTabColor() const {
    return BlockPageKinds::tabColor(BlockPageKind::setup);
}

void CObjectPathsPage::initGrid() {
    grid.SetColumnCount(2);
    grid.SetRowCount(2);
    grid.SetFixedColumnCount(1);
    grid.SetFixedRowCount(1);
    sizeGridColumns();
    for (int row = 0; row < grid.GetRowCount(); ++row)
        grid.SetItemFormat(row, 0, grid.GetItemFormat(row, 0) | right);
    grid.SetItemFormat(0, 1, (grid.GetItemFormat(0, 1) & ~right) | centred);
    grid.EnableDragAndDrop(true);
    grid.SetDropEffectCopy(true);
}

void CObjectPathsPage::sizeGridColumns() {
    const int width = grid.contentsRect().width();
    grid.SetColumnWidth(0, (width * 6 + 50) / 100);
    grid.SetColumnWidth(1, (width * 94 + 50) / 100);
    grid.ResetScrollBars();
}

void CObjectPathsPage::onGridCheck() {
    invokeOwnerAttribute(this, inheritAction_, false);
}

void CObjectPathsPage::validateGridCell(CCellID cell) {
    nameAccepted = false;
    checkedName = QString::fromStdWString(grid.GetItemText(cell.row, cell.col)).toStdString();
    if (checkedName.empty())
        nameAccepted = true;
    else if (mayAsk(checkedName))
        invokeOwnerAttribute(this, validateAction_, false);
    grid.SetItemBkColour(cell.row, cell.col,
                         nameAccepted ? grid.GetSystemColours().window : refusedColour);
    grid.RedrawCell(cell.row, cell.col);
    nameAccepted = false;
    checkedName.clear();
}

#include "KorvantUI/objectdialogs/pages/CNwSankey_Objects.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/BlockPageKinds.h"

#include <QString>

#include <array>

namespace {

constexpr std::array<DialogControlRow, 1> sankeyObjectsRows = {{
    {CGridCtrlPropertyPage::inheritBoxId, DialogControlKind::placeholder, 0, 254, 4, 10, 10},
}};
constexpr DialogTemplate sankeyObjectsLayout{CNwSankey_Objects::templateId, 0, 268, 100,
                                             sankeyObjectsRows};

constexpr std::uint32_t centred = 0x1, right = 0x2;

} // namespace

CNwSankey_Objects::CNwSankey_Objects() : CGridCtrlPropertyPage(templateId) {
    DialogTemplates::add(sankeyObjectsLayout);
    setWindowTitle(QStringLiteral("Objects"));
}

std::optional<QColor> CNwSankey_Objects::getTabColor() const {
    return BlockPageKinds::tabColor(BlockPageKind::setup);
}

void CNwSankey_Objects::initGrid() {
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

void CNwSankey_Objects::sizeGridColumns() {
    const int width = grid.contentsRect().width();
    grid.SetColumnWidth(0, (width * 6 + 50) / 100);
    grid.SetColumnWidth(1, (width * 94 + 50) / 100);
    grid.ResetScrollBars();
}

void CNwSankey_Objects::onGridCheck() {
    invokeOwnerAttribute(this, inheritAction, false);
}

void CNwSankey_Objects::validateGridCell(CCellID cell) {
    validity = false;
    validatedText = QString::fromStdWString(grid.GetItemText(cell.row, cell.col)).toStdString();
    // The diagram judges every path itself: it reads them from its frame, where a name seen
    // from the diagram object would name nothing.
    if (validatedText.empty())
        validity = true;
    else
        invokeOwnerAttribute(this, validateAction, false);
    grid.SetItemBkColour(cell.row, cell.col,
                         validity ? grid.GetSystemColours().window : refusedColour);
    grid.RedrawCell(cell.row, cell.col);
    validity = false;
    validatedText.clear();
}

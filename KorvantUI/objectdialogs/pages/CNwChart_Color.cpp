#include "KorvantUI/objectdialogs/pages/CNwChart_Color.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/grid/CGridCellCombo.h"
#include "platform/ui/ColorDialogWindow.h"
#include "platform/ui/QtText.h"

#include <QMenu>
#include <QPushButton>

#include <array>

namespace {

constexpr std::array<DialogControlRow, 5> chartColorRows = {{
    {CNwChart_Color::addId, DialogControlKind::button, 0, 4, 4, 40, 14, u"Add"},
    {CNwChart_Color::deleteId, DialogControlKind::button, 0, 48, 4, 40, 14, u"Delete"},
    {CNwChart_Color::markerSizeLabelId, DialogControlKind::staticText, 0, 100, 7, 50, 10,
     u"Marker size:"},
    {CNwChart_Color::markerSizeId, DialogControlKind::placeholder, 0, 150, 4, 60, 60},
    {CGridCtrlPropertyPage::inheritBoxId, DialogControlKind::placeholder, 0, 254, 6, 10, 10},
}};
constexpr DialogTemplate chartColorLayout{CNwChart_Color::templateId, 0, 268, 140, chartColorRows};

struct Header {
    std::uint32_t textId;
    int widthPercent;
};
constexpr std::array<Header, CNwChart_Color::columnCount> headers = {{
    {1051, 17},
    {3019, 14},
    {1052, 17},
    {1185, 27},
    {1088, 25},
}};
// "Grid", "Background", "Desk" and "Text".
constexpr std::array<std::uint32_t, 4> fixedRowTexts = {1040, 1053, 1054, 1055};
constexpr std::uint32_t centred = 0x1;
constexpr std::uint32_t swapTextId = 2892;
// The core's lists of the style, weight and marker columns.
constexpr int choiceLists[] = {VantrixAPI::lineStyleChoices, VantrixAPI::lineWeightChoices,
                               VantrixAPI::markerChoices};
constexpr std::uint32_t white = 0xFFFFFF, black = 0x000000;

std::wstring libraryText(std::uint32_t number) {
    const std::u16string* text = DialogIF::LoadString(number);
    return text ? toStdWString(*text) : std::wstring();
}

} // namespace

CNwChart_Color::CNwChart_Color()
    : CGridCtrlPropertyPage(templateId), chooseColour(ColorDialogWindow::choose) {
    DialogTemplates::add(chartColorLayout);
    setWindowTitle(QStringLiteral("Color"));
}

bool CNwChart_Color::OnInitDialog() {
    if (!markerSize.createControl(*this, markerSizeId, 0) || !button(addId) || !button(deleteId))
        return false;
    if (!CGridCtrlPropertyPage::OnInitDialog())
        return false;
    connect(button(addId), &QPushButton::clicked, this, [this] { onAdd(); });
    connect(button(deleteId), &QPushButton::clicked, this, [this] { onDelete(); });
    return true;
}

QPushButton* CNwChart_Color::button(int id) const {
    return qobject_cast<QPushButton*>(control(id));
}

QRect CNwChart_Color::getGridRectangle() {
    const QRect client = rect();
    const int distance = getFrameDistance();
    inherit.move(client.right() - 3 * distance - 1, 2 * distance + 2);
    const QPushButton* add = button(addId);
    const int top = (add ? add->geometry().bottom() : 0) + distance;
    return QRect(QPoint(client.left(), top), QPoint(client.right() - 1, client.bottom() - 3));
}

void CNwChart_Color::initGrid() {
    grid.setShowRowNumber(false);
    grid.SetColumnCount(columnCount);
    grid.SetRowCount(firstSeriesRow);
    grid.SetFixedRowCount(1);
    if (VantrixAPI* facade = DialogIF::facade())
        for (int i = 0; i < 3; ++i)
            for (const std::u16string& text : facade->PopUpMenu_entries(choiceLists[i]))
                choices_[i].push_back(toStdWString(text));
    for (int col = 0; col < columnCount; ++col)
        grid.SetItemText(0, col, libraryText(headers[col].textId).c_str());
    sizeGridColumns();
    for (int row = 1; row < firstSeriesRow; ++row) {
        grid.SetItemText(row, colorColumn, libraryText(fixedRowTexts[row - 1]).c_str());
        for (int col = styleColumn; col < columnCount; ++col) {
            grid.SetItemText(row, col, L"-");
            grid.SetItemState(row, col, grid.GetItemState(row, col) | GridState::ReadOnly);
        }
    }
    for (int row = 0; row < firstSeriesRow; ++row)
        for (int col = 0; col < columnCount; ++col)
            grid.SetItemFormat(row, col, centred);
}

void CNwChart_Color::sizeGridColumns() {
    const int width = grid.contentsRect().width();
    for (int col = 0; col < columnCount; ++col)
        grid.SetColumnWidth(col, (width * headers[col].widthPercent + 50) / 100);
    grid.ResetScrollBars();
}

void CNwChart_Color::makeSeriesChoices(int row) {
    for (int col = 0; col < columnCount; ++col) {
        if (col >= styleColumn)
            if (auto* cell = dynamic_cast<CGridCellCombo*>(
                    grid.SetCellType(row, col, CGridCellCombo::GetThisClass())))
                cell->SetOptions(choices_[col - styleColumn]);
        grid.SetItemFormat(row, col, centred);
    }
}

void CNwChart_Color::setRowCount(int rows) {
    const int before = grid.GetRowCount();
    grid.SetRowCount(std::max(rows, firstSeriesRow));
    for (int row = std::max(before, firstSeriesRow); row < grid.GetRowCount(); ++row)
        makeSeriesChoices(row);
}

void CNwChart_Color::setRowColorWithoutAlpha(int row, unsigned long colour) {
    const unsigned long rgb = colour & 0xFFFFFF;
    grid.SetItemBkColour(row, colorColumn, static_cast<GridColour>(rgb));
    const bool dark = (rgb & 0xFF) < 114 && ((rgb >> 8) & 0xFF) < 95 && ((rgb >> 16) & 0xFF) < 150;
    grid.SetItemFgColour(row, colorColumn, dark ? white : black);
    grid.RedrawCell(row, colorColumn);
}

void CNwChart_Color::setRowColor(int row, unsigned long argb) {
    setRowColorWithoutAlpha(row, argb);
    grid.SetItemText(row, opacityColumn, std::to_wstring((argb >> 24) & 0xFF).c_str());
    grid.SetItemState(row, colorColumn, grid.GetItemState(row, colorColumn) | GridState::ReadOnly);
}

std::optional<unsigned> CNwChart_Color::chosenEntry(int row, int col) {
    const auto* cell = dynamic_cast<const CGridCellCombo*>(grid.GetCell(row, col));
    if (!cell)
        return std::nullopt;
    const std::wstring text = grid.GetItemText(row, col);
    const std::vector<std::wstring>& options = cell->GetOptions();
    for (std::size_t i = 0; i < options.size(); ++i)
        if (options[i] == text)
            return static_cast<unsigned>(i);
    return std::nullopt;
}

void CNwChart_Color::setRowStyle(int row, unsigned int style, const char* marker) {
    const struct {
        int col;
        unsigned entry;
    } picks[] = {{styleColumn, style % 5}, {weightColumn, style / 5}};
    for (const auto& pick : picks)
        if (const auto* cell = dynamic_cast<const CGridCellCombo*>(grid.GetCell(row, pick.col));
            cell && pick.entry < cell->GetOptions().size())
            grid.SetItemText(row, pick.col, cell->GetOptions()[pick.entry].c_str());
    grid.SetItemText(row, markerColumn,
                     marker ? QString::fromUtf8(marker).toStdWString().c_str() : L"");
}

CNwChart_Color::RowData CNwChart_Color::getRowData(int row) {
    RowData data;
    unsigned long colour = grid.GetItemBkColour(row, colorColumn);
    if (colour == defaultColour) {
        const auto r = static_cast<unsigned long>(row);
        colour = (r << 20 | r << 13 | r << 6) & 0xFFFFFF;
    }
    const std::wstring opacity = grid.GetItemText(row, opacityColumn);
    const unsigned long alpha =
        opacity.empty()
            ? 255
            : static_cast<unsigned long>(std::wcstol(opacity.c_str(), nullptr, 10)) & 0xFF;
    data.argb = alpha << 24 | (colour & 0xFFFFFF);
    data.style =
        chosenEntry(row, styleColumn).value_or(0) + 5 * chosenEntry(row, weightColumn).value_or(0);
    data.marker = QString::fromStdWString(grid.GetItemText(row, markerColumn)).toStdString();
    return data;
}

void CNwChart_Color::releaseInherit() {
    inherit.SetCheck(false, true);
}

void CNwChart_Color::onGridDblClick() {
    if (grid.GetSelectedCellRange().maxCol != colorColumn)
        return;
    const CCellID focus = grid.GetFocusCell();
    if (!grid.IsValid(focus) || focus.row < 1)
        return;
    const std::optional<std::uint32_t> chosen =
        chooseColour(grid.GetItemBkColour(focus.row, colorColumn) & 0xFFFFFF);
    if (!chosen)
        return;
    unsigned long colour = *chosen & 0xFFFFFF;
    // The background of the chart window cannot be 1: it stands for none there.
    if (focus.row == backgroundRow && colour == 1)
        colour = 0;
    setRowColorWithoutAlpha(focus.row, colour);
    releaseInherit();
    grid.viewport()->update();
}

void CNwChart_Color::validateGridCell(CCellID cell) {
    if (cell.col == opacityColumn &&
        std::wcstol(grid.GetItemText(cell.row, cell.col).c_str(), nullptr, 10) >= 256)
        grid.SetItemText(cell.row, cell.col, L"255");
    releaseInherit();
}

void CNwChart_Color::onAdd() {
    releaseInherit();
    const int row = grid.GetRowCount();
    setRowCount(row + 1);
    grid.SetItemText(row, colorColumn, std::to_wstring(row - 4).c_str());
    setRowStyle(row, 0, nullptr);
    grid.SetFocusCell({row, colorColumn});
    grid.SetSelectedRange(row, colorColumn, row, colorColumn);
    onGridDblClick();
}

void CNwChart_Color::onDelete() {
    std::vector<int> rows;
    for (int row = grid.GetRowCount() - 1; row >= firstSeriesRow; --row)
        for (int col = 0; col < columnCount; ++col)
            if (grid.IsCellSelected(row, col)) {
                rows.push_back(row);
                break;
            }
    if (rows.empty())
        return;
    releaseInherit();
    for (int row : rows)
        grid.DeleteRow(row);
    grid.viewport()->update();
}

void CNwChart_Color::createGridMenuItems(QMenu& menu, int col, int row) {
    if (const std::u16string* text = DialogIF::LoadString(swapTextId)) {
        QAction* swap = menu.addAction(toQString(*text));
        swap->setData(swapColourCommand);
        swap->setEnabled(col == colorColumn && row > 0);
        menu.addSeparator();
    }
    CGridCtrlPropertyPage::createGridMenuItems(menu, col, row);
}

bool CNwChart_Color::onGridMenuCommand(int command, int col, int row) {
    if (command != swapColourCommand)
        return CGridCtrlPropertyPage::onGridMenuCommand(command, col, row);
    grid.SwapColorWithClipboard(row);
    releaseInherit();
    grid.RedrawCell(row, colorColumn);
    return true;
}

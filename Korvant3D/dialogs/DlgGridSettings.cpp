/*
 * Loads a GridConfigurationData into controls and writes it back on apply, from one of two
 * sources: the caller's record, changed in place, or the attribute of the current root object,
 * changed through a copy. In between, the grid cells themselves hold the line data: colour as a
 * cell's background, interval as text, visibility and snapping as check cells. Row 0 is the
 * header, so the line at index n sits in row n + 1, which is also how snapLine counts. Adding,
 * deleting and editing lines change only the cells until ApplyValues collects them through
 * readInto.
 */
#include "Korvant3D/dialogs/DlgGridSettings.h"

#include "Korvant3D/dialogs/DialogMessage.h"
#include "Korvant3D/dialogs/PlacedControl.h"
#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/pages/CColorBtn.h"
#include "Korvant3D/pages/RecentColors.h"
#include "KorvantBase/PhysLength.h"
#include "KorvantCore/api/GridConfigurationData.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/framework/GroupCheckChCtrl.h"
#include "KorvantUI/grid/CGridCellCheck.h"
#include "platform/ui/ColorDialogWindow.h"

#include <QPushButton>

#include <array>
#include <cmath>

namespace {

constexpr std::uint32_t colorHeaderText = 5683;
constexpr std::uint32_t intervalHeaderText = 5259;
constexpr std::uint32_t visibleHeaderText = 5711;
constexpr std::uint32_t snapHeaderText = 5260;
constexpr std::uint32_t positiveIntervalMessage = 5811;

// The first two rows share one rectangle: an untitled group box, and on it the placeholder that
// GroupCheckChCtrl takes for the titled check box.
constexpr std::array<DialogControlRow, 13> gridSettingsRows = {{
    {0, DialogControlKind::groupBox, 0, 7, 4, 150, 34, u""},
    {DlgGridSettings::basePlateId, DialogControlKind::placeholder, 0, 7, 4, 150, 34, u"Base plate"},
    {DlgGridSettings::basePlateLabelId, DialogControlKind::staticText, 0, 15, 20, 30, 8, u"Color:"},
    {DlgGridSettings::basePlateColorId, DialogControlKind::placeholder, 0, 50, 17, 40, 14},
    {0, DialogControlKind::groupBox, 0, 163, 4, 150, 34, u"Axes"},
    {0, DialogControlKind::staticText, 0, 171, 20, 30, 8, u"Color:"},
    {DlgGridSettings::axesColorId, DialogControlKind::placeholder, 0, 206, 17, 40, 14},
    {DlgGridSettings::linesPlaceholderId, DialogControlKind::groupBox, 0, 7, 42, 250, 92,
     u"Grid lines"},
    {DlgGridSettings::addId, DialogControlKind::button, 0, 263, 50, 50, 14, u"Add"},
    {DlgGridSettings::deleteId, DialogControlKind::button, 0, 263, 68, 50, 14, u"Delete"},
    {DlgBase::okButtonId, DialogControlKind::button, 0, 149, 140, 50, 14, u"OK"},
    {DlgBase::cancelButtonId, DialogControlKind::button, 0, 206, 140, 50, 14, u"Cancel"},
    {DlgBase::applyButtonId, DialogControlKind::button, 0, 263, 140, 50, 14, u"Apply"},
}};
constexpr DialogTemplate gridSettingsLayout{DlgGridSettings::templateId, 0, 320, 159,
                                            gridSettingsRows};

// The caption's text id and the column width at 96 dpi, which createGrid scales to the screen.
struct ColumnHeader {
    std::uint32_t textId;
    int width;
};
// Indexed by DlgGridSettings::Column, so the entries must keep the order of that enum.
constexpr std::array<ColumnHeader, DlgGridSettings::columnCount> lineColumns = {{
    {colorHeaderText, 76},
    {intervalHeaderText, 78},
    {visibleHeaderText, 60},
    {snapHeaderText, 120},
}};

// Set only after Create has succeeded and cleared by the destructor, so it is not null just while
// the modeless dialog exists. Modal dialogs are never entered here.
DlgGridSettings* modelessDialog = nullptr;

// Null without a current root, when that root is not a RootObject, or when the attribute has
// another type. It is looked up anew for each load and each apply, so the values go to the root
// that is current at that moment.
Attr<GridConfigurationData>* rootGrid() {
    auto* root = dynamic_cast<RootObject*>(currentRoot);
    return root ? dynamic_cast<Attr<GridConfigurationData>*>(
                      root->attribute(RootObject::gridConfigurationAttribute))
                : nullptr;
}

// Takes metres and gives the text PhysLength prints for them; readInto turns the cell text back
// into a length through PhysLength as well.
std::wstring lengthText(double metres) {
    char text[64];
    PhysLength(metres).printOn2(text, sizeof text);
    return QString::fromUtf8(text).toStdWString();
}

} // namespace

void DlgGridSettings::LineDefsGridControl::SetSelectedRange(int minRow, int minCol, int maxRow,
                                                            int maxCol, bool forceRepaint,
                                                            bool selectCells) {
    // The base class goes first: followSelection asks the cells whether they are selected and
    // would otherwise see the old selection.
    CGridCtrl::SetSelectedRange(minRow, minCol, maxRow, maxCol, forceRepaint, selectCells);
    dialog_.followSelection();
}

// A selection can arrive through either overload, so both are overridden. followSelection only
// recomputes the state of a button, so running it twice gives the same result.
void DlgGridSettings::LineDefsGridControl::SetSelectedRange(const CCellRange& range,
                                                            bool forceRepaint, bool selectCells) {
    CGridCtrl::SetSelectedRange(range, forceRepaint, selectCells);
    dialog_.followSelection();
}

// grid_ gets a reference to a dialog still under construction and does no more than store it. The
// record is not owned and must outlive the dialog; a null one selects the root object's grid for
// the dialog's whole life.
DlgGridSettings::DlgGridSettings(GridConfigurationData* grid, QWidget* parent)
    : DlgBase(templateId, false, parent), chooseColour(ColorDialogWindow::choose),
      callersGrid_(grid), grid_(*this) {
    DialogTemplates::add(gridSettingsLayout);
    setWindowTitle(QStringLiteral("Grid Settings"));
}

DlgGridSettings::~DlgGridSettings() {
    // A modal dialog, or one whose Create failed, was never entered in modelessDialog, and its end
    // must not clear the entry of another dialog.
    if (modelessDialog == this)
        modelessDialog = nullptr;
}

int DlgGridSettings::openGridSettingsDialog(GridConfigurationData* grid) {
    if (grid) {
        DlgGridSettings dialog(grid);
        return dialog.DoModal();
    }
    // A second request is answered with 1 and makes no new dialog, so two of them never edit the
    // root's grid side by side.
    if (modelessDialog)
        return 1;
    auto* dialog = new DlgGridSettings(nullptr);
    if (!dialog->Create()) {
        delete dialog;
        return 0;
    }
    modelessDialog = dialog;
    dialog->show();
    return 1;
}

DlgGridSettings* DlgGridSettings::openInstance() {
    return modelessDialog;
}

QPushButton* DlgGridSettings::deleteButton() const {
    return qobject_cast<QPushButton*>(control(deleteId));
}

// LoadValues comes last: it uses basePlate_ and both colour buttons without a null test and
// appends rows to a grid that must already have its columns.
void DlgGridSettings::OnInitDialog() {
    DlgBase::OnInitDialog();
    basePlate_ = std::make_unique<GroupCheckChCtrl>();
    basePlate_->createControl(*this, basePlateId, 0);
    basePlate_->SetChangeFlagWindowVisible(false);
    connect(&basePlate_->checkBox(), &QAbstractButton::clicked, this,
            [this] { onBasePlateClicked(); });
    basePlateColor_ = placeControl(*this, basePlateColorId, new CColorBtn);
    axesColor_ = placeControl(*this, axesColorId, new CColorBtn);
    if (auto* add = qobject_cast<QPushButton*>(control(addId)))
        connect(add, &QAbstractButton::clicked, this, [this] { onAdd(); });
    if (QPushButton* remove = deleteButton())
        connect(remove, &QAbstractButton::clicked, this, [this] { onDelete(); });
    createGrid();
    LoadValues();
}

void DlgGridSettings::createGrid() {
    if (gridMade_)
        return;
    gridMade_ = true;
    QWidget* placeholder = control(linesPlaceholderId);
    // Inset by 6 pixels at the left, right and bottom, and by 14 at the top to leave room for the
    // group title. A box of 300 by 120 leaves 288 by 100 for the grid.
    const QRect area = placeholder ? placeholder->geometry().adjusted(6, 14, -6, -6) : QRect();
    grid_.Create(area, this, linesPlaceholderId,
                 CGridCtrl::s_dwDefaultStyle | CGridCtrl::WS_VSCROLL);
    // The grid was created with the id of the group box and gives it up here, so that the two do
    // not share one.
    DialogTemplates::setControlId(grid_, 0);
    grid_.SetOwner(this);
    grid_.setShowRowNumber(false);
    grid_.SetColumnCount(columnCount);
    grid_.SetFixedRowCount(1);
    grid_.SetRowCount(1);
    // At 144 dpi the factor is 1.5 and the interval column grows from 78 to 117 pixels.
    const double scale = logicalDpiX() / 96.0;
    for (int col = 0; col < columnCount; ++col) {
        std::wstring header = DialogMessage::caption(lineColumns[col].textId).toStdWString();
        if (col == intervalColumn)
            header += L" [" +
                      QString::fromUtf8(PredestSettings::lengthUnitInEffect().name).toStdWString() +
                      L"]";
        grid_.SetItemText(0, col, header.c_str());
        grid_.SetColumnWidth(col, static_cast<int>(std::lround(lineColumns[col].width * scale)));
    }
    grid_.ResetScrollBars();
}

// The old row count, header included, is the index of the new row: with the header alone it is 1,
// and the line goes into row 1. The interval comes in metres.
void DlgGridSettings::appendRow(bool visible, std::uint32_t colour, double interval, bool snapped) {
    const int row = grid_.GetRowCount();
    grid_.SetRowCount(row + 1);
    // The cell background is the only place where the dialog keeps the line's colour, so readInto
    // depends on it. The mask leaves the 24 colour bits.
    grid_.SetItemBkColour(row, colorColumn, static_cast<GridColour>(colour & 0xFFFFFF));
    grid_.SetItemState(row, colorColumn,
                       grid_.GetItemState(row, colorColumn) | GridState::ReadOnly);
    grid_.SetItemText(row, intervalColumn, lengthText(interval).c_str());
    // The cell types must be set before the checks, because setCheck does nothing, without notice,
    // on a cell that is not a CGridCellCheck.
    grid_.SetCellType(row, visibleColumn, CGridCellCheck::GetThisClass());
    grid_.SetCellType(row, snapColumn, CGridCellCheck::GetThisClass());
    setCheck(row, visibleColumn, visible);
    setCheck(row, snapColumn, snapped);
}

void DlgGridSettings::setCheck(int row, int col, bool checked) {
    if (auto* cell = dynamic_cast<CGridCellCheck*>(grid_.GetCell(row, col)))
        cell->SetCheck(checked);
}

// A cell that is missing or of another type counts as not checked.
bool DlgGridSettings::isChecked(int row, int col) {
    const auto* cell = dynamic_cast<const CGridCellCheck*>(grid_.GetCell(row, col));
    return cell && cell->GetCheck();
}

// With neither a caller's record nor a root grid the controls stay as they are.
void DlgGridSettings::LoadValues() {
    Attr<GridConfigurationData>* attribute = callersGrid_ ? nullptr : rootGrid();
    if (!callersGrid_ && !attribute)
        return;
    const GridConfigurationData& grid = callersGrid_ ? *callersGrid_ : attribute->value();
    basePlate_->SetCheckBox(grid.basePlateShown);
    RecentColors::program().add(grid.basePlateColor);
    basePlateColor_->loadColor(grid.basePlateColor);
    // The mask makes a negative colour showable: -1 becomes 0xFFFFFF, white. The record itself
    // keeps the negative value until readInto finds the button changed.
    const auto axes = static_cast<std::uint32_t>(grid.axesColor) & 0xFFFFFF;
    RecentColors::program().add(axes);
    axesColor_->loadColor(axes);
    followBasePlate();
    // Back to the header alone, so that loading again replaces the lines instead of adding to
    // them.
    grid_.SetRowCount(1);
    for (std::size_t index = 0; index < grid.lines.size(); ++index) {
        const GridConfigurationData::GridLine& line = grid.lines[index];
        // A snapLine of 2 checks the line at index 1, which goes into row 2; a snapLine of 0
        // matches no index and leaves every line unchecked.
        appendRow(line.visible, line.color, line.interval,
                  static_cast<std::size_t>(grid.snapLine) == index + 1);
    }
    if (grid_.GetRowCount() > 1)
        grid_.SetSelectedRange(1, 0, 1, columnCount - 1);
    else
        grid_.SetSelectedRange(-1, -1, -1, -1);
    followSelection();
}

void DlgGridSettings::onAdd() {
    appendRow(false, 0, 1.0, false);
    grid_.viewport()->update();
}

// The rows are collected before any is deleted, and from the bottom up, so a deletion never shifts
// a row still to go: with 2 and 4 selected, 4 goes first and 2 keeps its number. The break lists a
// row once however many of its cells are selected. If the snapped line goes, its check goes with
// it, and readInto then stores 0 unless another row is checked.
void DlgGridSettings::onDelete() {
    std::vector<int> selected;
    for (int row = grid_.GetRowCount() - 1; row >= 1; --row)
        for (int col = 0; col < columnCount; ++col)
            if (grid_.IsCellSelected(row, col)) {
                selected.push_back(row);
                break;
            }
    for (int row : selected)
        grid_.DeleteRow(row);
    grid_.viewport()->update();
    followSelection();
}

void DlgGridSettings::onBasePlateClicked() {
    followBasePlate();
}

// Only the enabled state changes. The colour stays in its button, and readInto stores it even
// while the base plate is off.
void DlgGridSettings::followBasePlate() {
    const bool shown = basePlate_->GetCheckBox();
    if (QWidget* label = control(basePlateLabelId))
        label->setEnabled(shown);
    basePlateColor_->setEnabled(shown);
}

// Delete is enabled while at least one cell below the header is selected; the search starts at row
// 1, so a selected header does not count, and ends at the first hit.
void DlgGridSettings::followSelection() {
    QPushButton* remove = deleteButton();
    if (!remove)
        return;
    bool any = false;
    for (int row = 1; row < grid_.GetRowCount() && !any; ++row)
        for (int col = 0; col < columnCount && !any; ++col)
            any = grid_.IsCellSelected(row, col);
    remove->setEnabled(any);
}

// The meaning of the result depends on the notification: for BeginLabelEdit, 0 lets the edit start
// and -1 refuses it.
int DlgGridSettings::OnGridNotify(GridNotification& notification) {
    const int row = notification.row;
    const int col = notification.col;
    switch (notification.hdr.code) {
    case GridNotify::BeginLabelEdit:
        // Only the interval is typed; the checks are clicked and the colour is chosen.
        return col == intervalColumn || col == visibleColumn || col == snapColumn ? 0 : -1;
    case GridNotify::EndLabelEdit:
        // wcstod reads the leading number and gives 0 when there is none, so "abc" is turned down
        // like 0 or -2 and replaced by 1, while "0.5 m" passes as 0.5.
        if (col == intervalColumn && row >= 1 &&
            std::wcstod(grid_.GetItemText(row, col).c_str(), nullptr) <= 0) {
            DialogMessage::notify(positiveIntervalMessage);
            grid_.SetItemText(row, col, L"1");
        }
        return 0;
    case GridNotify::DoubleClick:
        // An empty answer from chooseColour means that nothing was picked, and the cell keeps its
        // colour.
        if (col == colorColumn && row >= 1)
            if (const std::optional<std::uint32_t> chosen =
                    chooseColour(grid_.GetItemBkColour(row, col) & 0xFFFFFF)) {
                grid_.SetItemBkColour(row, col, static_cast<GridColour>(*chosen & 0xFFFFFF));
                grid_.viewport()->repaint();
            }
        return 1;
    case GridNotify::Click:
        // Makes the column work like radio buttons: with three lines, a click in row 2 checks row
        // 2 and clears rows 1 and 3.
        if (col == snapColumn && row >= 1)
            for (int other = 1; other < grid_.GetRowCount(); ++other)
                setCheck(other, snapColumn, other == row);
        return 1;
    default:
        return 1;
    }
}

// The record passed in must already hold the former values, because the axes colour is decided by
// what it contains.
void DlgGridSettings::readInto(GridConfigurationData& grid) {
    grid.basePlateShown = basePlate_->GetCheckBox();
    grid.basePlateColor = basePlateColor_->GetColor();
    // An axes colour never set (negative) stays so until one is picked.
    if (axesColor_->isChanged() || grid.axesColor >= 0)
        grid.axesColor = static_cast<std::int32_t>(axesColor_->GetColor() & 0xFFFFFF);
    grid.lines.clear();
    grid.snapLine = 0;
    for (int row = 1; row < grid_.GetRowCount(); ++row) {
        GridConfigurationData::GridLine line;
        line.color = grid_.GetItemBkColour(row, colorColumn) & 0xFFFFFF;
        // The temporaries behind constData live until the end of the full expression, so the
        // pointer stays valid while PhysLength parses the text.
        line.interval = PhysLength(
            QString::fromStdWString(grid_.GetItemText(row, intervalColumn)).toUtf8().constData());
        line.visible = isChecked(row, visibleColumn);
        grid.lines.push_back(line);
        // The first checked row wins. Rows already count from 1 as snapLine does, so row 3 is
        // stored as 3 although its line has index 2.
        if (grid.snapLine == 0 && isChecked(row, snapColumn))
            grid.snapLine = row;
    }
}

void DlgGridSettings::ApplyValues() {
    if (callersGrid_) {
        readInto(*callersGrid_);
        return;
    }
    Attr<GridConfigurationData>* attribute = rootGrid();
    if (!attribute)
        return;
    // Works on a copy and hands it back whole through set, so the attribute receives one complete
    // value. Starting from the present value gives readInto the former axes colour it needs.
    GridConfigurationData grid = attribute->value();
    readInto(grid);
    attribute->set(grid);
}

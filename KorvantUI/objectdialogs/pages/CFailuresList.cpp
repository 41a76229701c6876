#include "KorvantUI/objectdialogs/pages/CFailuresList.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/grid/CGridCellCheck.h"
#include "KorvantUI/objectdialogs/SharedPages.h"
#include "platform/ui/QtText.h"

#include <QAbstractButton>
#include <QPointer>

#include <array>

namespace {

constexpr std::string_view failuresPageClass = "CFailuresList";

constexpr std::uint32_t windowBorder = 0x00800000;

// The group box around the grid has no id of its own.
constexpr int groupBoxId = 0;

constexpr std::array<DialogControlRow, 5> failuresRows = {{
    {groupBoxId, DialogControlKind::groupBox, 0, 4, 4, 252, 120},
    {CFailuresList::activeId, DialogControlKind::placeholder, 0, 10, 3, 50, 10, u"Active"},
    {CFailuresList::newId, DialogControlKind::button, 0, 10, 16, 50, 14, u"New..."},
    {CFailuresList::editId, DialogControlKind::button, 0, 64, 16, 50, 14, u"Edit..."},
    {CFailuresList::deleteId, DialogControlKind::button, 0, 118, 16, 50, 14, u"Delete"},
}};
constexpr DialogTemplate failuresLayout{CFailuresList::templateId, 0, 260, 128, failuresRows};

struct Column {
    std::uint32_t headerId;
    int widthPercent; // 0: the grid's default width
    std::uint32_t format;
};

constexpr std::uint32_t left = 0x0, centred = 0x1, right = 0x2;

constexpr std::array<Column, CFailuresList::columnCount> columns = {{
    {1000, 10, centred},
    {1167, 21, left},
    {1132, 15, right},
    {2322, 12, right},
    {1732, 21, left},
    {2323, 0, left},
    {2324, 0, left},
    {2325, 0, left},
    {2327, 0, left},
}};

bool isValid(const CCellRange& range) {
    return range.minRow >= 0 && range.minCol >= 0 && range.maxRow >= range.minRow &&
           range.maxCol >= range.minCol;
}

} // namespace

CFailuresList::CFailuresList() : CBasePropertyPage(templateId) {
    DialogTemplates::add(failuresLayout);
    setWindowTitle(SharedPages::tabTitle(failuresPageClass));
}

std::optional<QColor> CFailuresList::getTabColor() const {
    return SharedPages::tabColor(failuresPageClass);
}

bool CFailuresList::OnInitDialog() {
    if (!active.createControl(*this, activeId, 0) || !button(newId) || !button(editId) ||
        !button(deleteId))
        return false;
    active.SetCheckBoxName(QStringLiteral("Active"));
    const std::uint32_t style = (CGridCtrl::s_dwDefaultStyle & ~windowBorder) |
                                CGridCtrl::WS_HSCROLL | CGridCtrl::WS_VSCROLL;
    if (!grid.Create(QRect(), this, gridId, style))
        return false;
    grid.SetOwner(this);
    setUpColumns();
    layOutGrid();
    connect(button(newId), &QAbstractButton::clicked, this,
            [this] { invokeOwnerAttribute(this, actionNew, false); });
    connect(button(editId), &QAbstractButton::clicked, this,
            [this] { actOnSelection(actionEdit); });
    connect(button(deleteId), &QAbstractButton::clicked, this,
            [this] { actOnSelection(actionDelete); });
    return true;
}

void CFailuresList::setUpColumns() {
    grid.SetColumnCount(columnCount);
    grid.SetRowCount(1);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(0);
    grid.SetListMode(true);
    grid.SetSingleRowSelection(true);
    grid.SetEditable(false);
    grid.SetShowEditableState(false);
    for (int col = 0; col < columnCount; ++col) {
        const Column& column = columns[static_cast<std::size_t>(col)];
        if (const std::u16string* header = DialogIF::LoadString(column.headerId))
            grid.SetItemText(0, col, toStdWString(*header).c_str());
        grid.SetItemFormat(0, col, centred);
    }
}

void CFailuresList::formatRow(int row) {
    // The list is read-only, but its active boxes take clicks.
    if (CGridCellBase* active = grid.SetCellType(row, 0, CGridCellCheck::GetThisClass()))
        active->SetNotEditableOverride(1);
    for (int col = 0; col < columnCount; ++col)
        grid.SetItemFormat(row, col, columns[static_cast<std::size_t>(col)].format);
}

void CFailuresList::layOutGrid() {
    QAbstractButton* newButton = button(newId);
    if (!newButton)
        return;
    const int margin = newButton->x();
    const int top = newButton->geometry().bottom() + 1 + 5;
    const QRect rect(margin, top, qMax(0, width() - 2 * margin), qMax(0, height() - top - margin));
    grid.setGeometry(rect);
    for (int col = 0; col < columnCount; ++col)
        if (const int percent = columns[static_cast<std::size_t>(col)].widthPercent)
            grid.SetColumnWidth(col, rect.width() * percent / 100);
    if (QWidget* box = control(groupBoxId))
        box->resize(box->width(), rect.bottom() + 1 + 3 - box->y());
}

void CFailuresList::resizeEvent(QResizeEvent* event) {
    CBasePropertyPage::resizeEvent(event);
    if (isCreated())
        layOutGrid();
}

int CFailuresList::OnGridNotify(GridNotification& notification) {
    if (notification.hdr.code == GridNotify::DoubleClick)
        invokeOwnerAttribute(this, actionEdit, false);
    else if (notification.hdr.code == GridNotify::Click)
        onClick();
    return 0;
}

void CFailuresList::onClick() {
    VantrixAPI* facade = DialogIF::facade();
    ObjLink* link = getOwnerObjLink(this);
    const CCellRange range = grid.GetSelectedCellRange();
    if (!facade || !link || !isValid(range))
        return;
    if (QAbstractButton* remove = button(deleteId))
        remove->setEnabled(facade->IsFailureProfileDeletable(link, range.minRow - 1));
}

void CFailuresList::actOnSelection(int action) {
    const CCellRange range = grid.GetSelectedCellRange();
    if (!isValid(range))
        return;
    // The core may close the dialog meanwhile; the page is then left alone.
    QPointer<CFailuresList> self(this);
    invokeOwnerAttribute(this, action, false);
    if (self && !parentCreationFailed(self))
        self->grid.SetSelectedRange(range, true);
}

/*
 * Keeps one grid on a property page, beside an optional inherit box, and answers the grid's
 * notifications. OnInitDialog() places the box first, because getGridRectangle() takes the grid's
 * right edge from it, then creates the grid and has the derived page fill it. A right click builds
 * a menu and hands the chosen command on to onGridMenuCommand().
 */
#include "KorvantUI/framework/CGridCtrlPropertyPage.h"

#include "KorvantUI/framework/DialogIF.h"
#include "platform/ui/QtText.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>

#include <array>

namespace {

constexpr std::uint32_t windowBorder = 0x00800000;

struct MenuItem {
    std::uint32_t textId;
    int command;
    bool changesGrid;
};

// The last field marks commands that are greyed out while gridEditable is false.
constexpr std::array<MenuItem, 5> editItems = {{
    {3468, CGridCtrlPropertyPage::cutCommand, true},
    {3469, CGridCtrlPropertyPage::copyCommand, false},
    {3470, CGridCtrlPropertyPage::pasteCommand, true},
    {3471, CGridCtrlPropertyPage::deleteCommand, true},
    {3472, CGridCtrlPropertyPage::selectAllCommand, false},
}};

bool clipboardHasText() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

} // namespace

CGridCtrlPropertyPage::CGridCtrlPropertyPage(int templateId)
    : CBasePropertyPage(templateId), inherit(this) {
    // Stays hidden until OnInitDialog() finds a place for it in the template.
    inherit.hide();
}

bool CGridCtrlPropertyPage::OnInitDialog() {
    hasInheritButton_ = control(inheritBoxId) != nullptr;
    if (hasInheritButton_) {
        placeOver(inherit, inheritBoxId);
        inherit.setObjectName(QStringLiteral("inherit"));
        inherit.show();
        connect(&inherit, &QAbstractButton::clicked, this, [this] { onGridCheck(); });
    }
    // An id of 0 means the grid is not created yet, so a second run neither creates nor fills it
    // again.
    if (grid.GetDlgCtrlID() == 0) {
        const std::uint32_t style = (CGridCtrl::s_dwDefaultStyle & ~windowBorder) |
                                    CGridCtrl::WS_HSCROLL | CGridCtrl::WS_VSCROLL;
        if (!grid.Create(getGridRectangle(), this, gridId, style))
            return false;
        // Set before initGrid(), so the derived page fills a grid that already has its owner.
        grid.SetOwner(this);
        initGrid();
    }
    return true;
}

int CGridCtrlPropertyPage::getFrameDistance() const {
    // A point is 1/72 inch, and the division rounds down: 96 dpi gives 384 / 72 = 5 pixels.
    return logicalDpiX() * 4 / 72;
}

bool CGridCtrlPropertyPage::isInheritButtonVisible() const {
    // isHidden() tells of the box's own state, so the answer stays true while the whole page is
    // out of view.
    return hasInheritButton_ && !inherit.isHidden();
}

QRect CGridCtrlPropertyPage::getGridRectangle() {
    // QRect edges are inclusive. A page of 300 by 200 gives a grid from top 1 to bottom 195, with
    // right at 296 without the box; with the box's left at 250 and 96 dpi, right is 245.
    QRect area = rect();
    area.setTop(area.top() + 1);
    area.setBottom(area.bottom() - 4);
    area.setRight(hasInheritButton_ ? inherit.geometry().left() - getFrameDistance()
                                    : area.right() - 3);
    return area;
}

void CGridCtrlPropertyPage::placeGrid() {
    if (grid.GetDlgCtrlID() == 0)
        return;
    grid.setGeometry(getGridRectangle());
    sizeGridColumns();
}

void CGridCtrlPropertyPage::resizeEvent(QResizeEvent* event) {
    CBasePropertyPage::resizeEvent(event);
    // Earlier resizes need no action, as the grid takes its rectangle when it is created.
    if (isCreated())
        placeGrid();
}

int CGridCtrlPropertyPage::OnGridNotify(GridNotification& notification) {
    switch (notification.hdr.code) {
    case GridNotify::EndLabelEdit:
        // The focus cell stands for the edited one and may be invalid, in which case neither hook
        // runs. The end-of-edit hook comes before the validation.
        if (const CCellID cell = grid.GetFocusCell(); grid.IsValid(cell)) {
            onGridCellEndLabelEdit(cell);
            validateGridCell(cell);
        }
        break;
    case GridNotify::RightClick:
        openGridContextMenu();
        break;
    case GridNotify::DoubleClick:
        onGridDblClick();
        break;
    default:
        break;
    }
    return 1;
}

void CGridCtrlPropertyPage::openGridContextMenu() {
    const CCellID cell = grid.GetFocusCell();
    QMenu menu(this);
    createGridMenuItems(menu, cell.col, cell.row);
    const QAction* chosen = menu.exec(QCursor::pos());
    // A dismissed menu gives no action and is passed on as command 0, so overrides must expect it.
    // The cell is the one focused before the menu opened.
    onGridMenuCommand(chosen ? chosen->data().toInt() : 0, cell.col, cell.row);
}

void CGridCtrlPropertyPage::createGridMenuItems(QMenu& menu, int /*col*/, int /*row*/) {
    for (const MenuItem& item : editItems) {
        if (item.command == selectAllCommand)
            menu.addSeparator();
        // An item whose text the library lacks is left out.
        const std::u16string* text = DialogIF::LoadString(item.textId);
        if (!text)
            continue;
        QAction* action = menu.addAction(toQString(*text));
        action->setData(item.command);
        bool enabled = !item.changesGrid || gridEditable;
        // Paste needs an editable grid and text on the clipboard, read as the menu is built.
        if (item.command == pasteCommand)
            enabled = enabled && clipboardHasText();
        action->setEnabled(enabled);
    }
}

// False for a number it does not know, 0 included.
bool CGridCtrlPropertyPage::onGridMenuCommand(int command, int /*col*/, int /*row*/) {
    switch (command) {
    case cutCommand:
        grid.OnEditCut();
        return true;
    case copyCommand:
        grid.OnEditCopy();
        return true;
    case pasteCommand:
        grid.OnEditPaste();
        return true;
    case deleteCommand:
        grid.CutSelectedText();
        return true;
    case selectAllCommand:
        grid.OnEditSelectAll();
        return true;
    default:
        return false;
    }
}

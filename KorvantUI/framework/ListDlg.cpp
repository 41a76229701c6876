/*
 * Builds the toolbar once the base dialog has initialised and keeps it placed and up to date. A
 * button's command number travels as the action's data: a click passes it to OnCommand, and
 * updateToolBar passes it to updateMenuItem inside a probe to learn whether the button is enabled.
 * The toolbar pointer stays null until OnInitDialog has got past the base class, so the placing
 * and updating methods first test it.
 */
#include "KorvantUI/framework/ListDlg.h"

#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/CTestCmdUI.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <QAction>
#include <QMenuBar>
#include <QResizeEvent>
#include <QToolBar>

#include <array>

namespace {

struct ToolButton {
    int command; // 0: a separator
    const char* text;
};

// 3400 and 3401 have their rows in ObjectCommands, not in ListCommands; the other numbers here are
// list commands.
constexpr ToolButton listToolButtons[] = {
    {34103, "Formula"}, {34073, "Import"},     {34074, "Export as object file"},
    {0, nullptr},       {34076, "Print"},      {3400, "Open Location"},
    {0, nullptr},       {3401, "Open Origin"}, {34079, "Cut"},
    {34080, "Copy"},    {34081, "Paste"},      {34082, "Delete"},
    {34070, "Find"},    {0, nullptr},          {34084, "Insert Row"},
};

// The list dialogs' templates: the sheet below the toolbar, the buttons below the sheet.
constexpr std::array<DialogControlRow, 2> listDialogRows = {{
    {CVtxd_PropertySheetDlg::sheetPlaceholderId, DialogControlKind::placeholder, 0, 7, 22, 284,
     150},
    {CDefaultButtons::placeholderId, DialogControlKind::placeholder, 0, 130, 178, 160, 14},
}};
// The four genetic-algorithm codings, the time-sequence object and the plain time sequence.
constexpr std::array<DialogTemplate, 6> listDialogLayouts = {{
    {1371, 0, 298, 198, listDialogRows},
    {1375, 0, 298, 198, listDialogRows},
    {1376, 0, 298, 198, listDialogRows},
    {1377, 0, 298, 198, listDialogRows},
    {1336, 0, 298, 198, listDialogRows},
    {1407, 0, 298, 198, listDialogRows},
}};

} // namespace

ListDlg::ListDlg(int templateId, ObjLink* link) : CVtxd_PropertySheetDlg(templateId, link) {
    for (const DialogTemplate& layout : listDialogLayouts)
        if (layout.id == templateId)
            DialogTemplates::add(layout);
}

void ListDlg::OnInitDialog() {
    CVtxd_PropertySheetDlg::OnInitDialog();
    // A failed dialog gets no toolbar, and toolBar_ stays null.
    if (inqDialogState() == failed)
        return;
    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName("listToolBar");
    toolBar_->setMovable(false);
    for (const ToolButton& button : listToolButtons) {
        if (button.command == 0) {
            toolBar_->addSeparator();
            continue;
        }
        QAction* action = toolBar_->addAction(QString::fromUtf8(button.text));
        action->setData(button.command);
        const int command = button.command;
        QObject::connect(action, &QAction::triggered, this, [this, command] {
            // The command may change what the other buttons can do, so all states are asked for
            // again once it returns.
            OnCommand(command);
            updateToolBar();
        });
    }
    placeToolBar();
    // Qt does not show a child by itself when it is added to a parent that is already visible.
    toolBar_->show();
    updateToolBar();
}

void ListDlg::updateToolBar() {
    if (!toolBar_)
        return;
    for (QAction* action : toolBar_->actions()) {
        if (action->isSeparator())
            continue;
        // The probe stands in for a menu item, so a button follows the same decision as the menu
        // entry with its number.
        CTestCmdUI probe(action->data().toInt());
        updateMenuItem(probe);
        action->setEnabled(probe.enabled());
    }
}

void ListDlg::resizeEvent(QResizeEvent* event) {
    CVtxd_PropertySheetDlg::resizeEvent(event);
    placeToolBar();
}

void ListDlg::placeToolBar() {
    if (!toolBar_)
        return;
    // Below the dialog's menu bar, which lies at the top of the client area.
    const QMenuBar* menu = findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
    // QRect::bottom() is the last row inside the rectangle, hence the 1: a bar of height 22 at 0
    // has bottom 21, and the toolbar starts at 22.
    const int top = menu && menu->isVisible() ? menu->geometry().bottom() + 1 : 0;
    // Multiplying before dividing keeps the integer scale exact until the end: at 144 dots an
    // inch, 27 * 144 / 96 gives 40.
    toolBar_->setGeometry(0, top, width(), toolBarHeight * logicalDpiY() / 96);
}

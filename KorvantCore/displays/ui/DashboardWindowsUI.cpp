/*
 * Finds the panel dialogs through the dialog class's own lookup and makes new ones, so no list of
 * them is kept here.
 */
#include "KorvantCore/displays/ui/DashboardWindowsUI.h"

#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantUI/tooldialogs/CDashboardDialog.h"

#include <QGuiApplication>
#include <QScreen>

DashboardDialogView* DashboardWindowsUI::find(const NwIcon& icon) const {
    return CDashboardDialog::findDialog(&icon);
}

DashboardDialogView* DashboardWindowsUI::findForTable(const List& table) const {
    return CDashboardDialog::findDialogForTable(&table);
}

DashboardDialogView* DashboardWindowsUI::create(NwIcon& icon, Table& table) {
    auto* dialog = new CDashboardDialog(&icon, &table);
    // A dialog that cannot be created is deleted here, and the caller gets null.
    if (!dialog->CreateDlg()) {
        delete dialog;
        return nullptr;
    }
    // Centred over its owner, or the screen without one.
    const QWidget* owner = dialog->parentWidget();
    const QRect area = owner ? owner->geometry()
                       : QGuiApplication::primaryScreen()
                           ? QGuiApplication::primaryScreen()->availableGeometry()
                           : QRect();
    // The frame's rectangle is used because move places the frame's corner, not the content's. A
    // 400 by 300 dialog over a 1000 by 800 owner at 0, 0 lands at 300, 250.
    QRect placed = dialog->frameGeometry();
    placed.moveCenter(area.center());
    dialog->move(placed.topLeft());
    return dialog;
}

void DashboardWindowsUI::install() {
    static DashboardWindowsUI windows;
    DashboardWindows::install(&windows);
}

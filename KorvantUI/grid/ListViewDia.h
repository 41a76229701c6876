// The table view of a list inside a dialog. It paints, scrolls and takes drops as the table
// window's view does, but a dialog has no frame accelerators: its own keys go to the core
// (Ctrl with a letter as a list command, Tab, Return and the arrows as moves, Delete, F2 and
// F4), a right button press shows the host's context menu after the core has seen the button,
// and the menu's commands go to the owner dialog.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/grid/ListView.h"

#include <QPointer>

class CVantrixDialog;
class ListViewGroupe;

class KORVANT_UI_API ListViewDia : public ListView {
    Q_OBJECT

public:
    // The context menus a host may give the view.
    static constexpr int defaultContextMenu = 1408;
    static constexpr int pageContextMenu = 1434;

    ListViewDia(ListViewGroupe* group, ListHost* host);

    int contextMenuId() const { return contextMenuId_; }
    void setContextMenuId(int menuId) { contextMenuId_ = menuId; }
    // The dialog that receives the context menu's commands; none unless the host sets it.
    CVantrixDialog* ownerDialog() const;
    void setOwnerDialog(CVantrixDialog* owner);
    ListViewGroupe* group() const { return group_; }

    // The table editor's code of a key the view hands to the core as a list command, or 0.
    static int commandCodeOfKey(int key, Qt::KeyboardModifiers modifiers);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void showDialogMenu(const QPoint& globalPosition);

    int contextMenuId_ = defaultContextMenu;
    QPointer<CVantrixDialog> owner_;
    ListViewGroupe* group_;
};

// The table view of a table window: the grid the core paints, and the base of a dialog's
// table view. Paint requests go to the core with a device context over the view; mouse, key
// and size messages go to the core as window messages (a right button's release excepted); a
// wheel notch scrolls one line whatever its size; Tab (without Ctrl), Return and the arrows
// move the current cell. It holds the in-place edit box that the core places over the current
// cell, shows the context menu, and hands drops to the core.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QWidget>

class CListViewFrame;
class ListComboBox;
class ListEditBox;
class ListHost;
class QMenu;

class KORVANT_UI_API ListView : public QWidget {
    Q_OBJECT

public:
    // The context menu's commands: open object, cut, copy, paste, delete, insert row, insert
    // column, format, find, sort ascending, sort descending.
    enum MenuCommand : unsigned {
        openObjectCommand = 34329,
        cutCommand = 33227,
        copyCommand = 33228,
        pasteCommand = 33229,
        deleteCommand = 33231,
        insertRowCommand = 34120,
        insertColumnCommand = 34121,
        formatCommand = 34123,
        findCommand = 34360,
        sortAscendingCommand = 34375,
        sortDescendingCommand = 34376,
    };
    // The platform's scroll-bar codes.
    enum ScrollCode : int { lineUp = 0, lineDown = 1 };

    ListView(CListViewFrame* frame, QWidget* parent);

    ListEditBox* cellEditBox() const { return cellEditBox_; }
    ListComboBox* choiceBox() const { return choiceBox_; }
    // The menu shown last, while it is open.
    QMenu* contextMenu() const { return menu_; }

protected:
    // A view without a frame: keys and menus are the host's.
    ListView(ListHost* host, QWidget* parent);

    ListHost* host() const { return host_; }
    // Hands the event's window messages to the core; a right button's release only when asked.
    void forward(const QEvent& event, bool withRightButtonUp = false);
    // The context menu from now on; the one shown before goes.
    QMenu* newContextMenu();

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // A new palette of the desktop goes to the core as its colour change.
    void changeEvent(QEvent* event) override;
    // Drops: the core says what it takes.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Tab moves the current cell instead of the focus.
    bool focusNextPrevChild(bool) override { return false; }

private:
    ListView(ListHost* host, QWidget* parent, CListViewFrame* frame);

    // Mouse-opened menus leave out cut, copy, paste and delete; the items are enabled as the
    // frame's commands are, and the core adds the list's own entries.
    void showContextMenu(const QPoint& globalPosition, bool withClipboard);

    ListHost* host_;
    // Null in a dialog.
    CListViewFrame* frame_;
    ListEditBox* cellEditBox_;
    ListComboBox* choiceBox_;
    QMenu* menu_ = nullptr;
};

// The "Elements" page of a user dialog's definition dialog: the tree of the dialog's items
// (each entry carries its item; the core builds the tree), whether the window shows the
// default buttons and opens modally, each with its inherit state. A double click or Open
// edits an item, the context menu makes and deletes items, Shift+Up and Shift+Down move a
// tab page or menu, and dragging an entry onto another moves its item there. Every change is
// the core's: the page only sends the action.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CheckChCtrl.h"

#include <memory>

class DialogItem;
class QMenu;
class QPoint;
class QTreeWidget;
class QTreeWidgetItem;

class KORVANT_UI_API CNwDialogItems : public CBasePropertyPage {
public:
    static constexpr int templateId = 1221;
    static constexpr int treeId = 2955;
    static constexpr int showDefaultButtonsId = 2259;
    static constexpr int openModalId = 1813;
    // The item types that the context menu tests.
    static constexpr int tabControlType = 9;
    static constexpr int tabPageType = 12;

    CNwDialogItems();
    ~CNwDialogItems() override;

    CheckChCtrl showDefaultButtons;
    CheckChCtrl openModal;

    QTreeWidget& tree() const { return *tree_; }
    // The item an entry carries, or null.
    static DialogItem* itemOf(const QTreeWidgetItem* entry);
    static void setItemOf(QTreeWidgetItem& entry, DialogItem* item);

    // The context menu for the point in the tree's viewport: Open and Delete only on an entry,
    // the New commands always, New Tab Page only on a tab control or a tab page.
    std::unique_ptr<QMenu> contextMenu(const QPoint& at);

    // The drag of an entry: it starts, passes over another entry (which becomes the drop
    // target, selected), and ends with the drop.
    void beginDrag(QTreeWidgetItem* entry);
    void dragOver(QTreeWidgetItem* entry);
    void endDrag();
    QTreeWidgetItem* draggedItem() const { return dragged_; }
    QTreeWidgetItem* dropTarget() const { return target_; }

protected:
    bool OnInitDialog() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void send(const char* action, DialogItem* item);
    DialogItem* selectedItem() const;

    QTreeWidget* tree_;
    QTreeWidgetItem* dragged_ = nullptr;
    QTreeWidgetItem* target_ = nullptr;
};

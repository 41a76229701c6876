// The class-library tree: folders, libraries, frames and classes below one root item, as the
// core fills it item by item (SetTreeRoot, SyncTreeItem, DeleteRemainingTreeItems), so that an
// unchanged tree is updated in place and keeps its icons. Every item holds one use of a counted
// link to its object, given back when the item goes or is bound anew; an item whose object is
// gone counts as stale and goes at the next rebuild. The user's actions go back to the core:
// Enter and a double click open the object, F2 renames it (never the root), F5 rebuilds the
// tree, Ctrl+C and Ctrl+X copy and cut it into the clipboard (never the root), Ctrl+V pastes
// the clipboard into a folder, Delete, F3 and F8 run the class library's delete, find and
// attribute commands on it, the context menu offers the class library's commands, a change of
// the selection is reported, an object drags as its path, an object of the tree dropped on an
// item goes to the core with the keys held, and a dropped model file opens.
#pragma once

#include <QTreeWidget>

#include <functional>
#include <memory>

class NwObj;
class ObjLink;
class QMenu;

class CModelTreeCtrl : public QTreeWidget {
public:
    // The index of the object's own icon among the tree's images, appended when it has one;
    // negative without.
    using IconSource = std::function<int(NwObj* object)>;

    explicit CModelTreeCtrl(QWidget* parent = nullptr);
    ~CModelTreeCtrl() override;
    CModelTreeCtrl(const CModelTreeCtrl&) = delete;
    CModelTreeCtrl& operator=(const CModelTreeCtrl&) = delete;

    void setIconSource(IconSource source) { iconSource_ = std::move(source); }

    QTreeWidgetItem* root() const { return topLevelItem(0); }
    ObjLink* linkOf(const QTreeWidgetItem* item) const;
    NwObj* objectOf(const QTreeWidgetItem* item) const;
    int imageOf(const QTreeWidgetItem* item) const;
    // The first item, depth first from the root, bound to the object; null when none is.
    QTreeWidgetItem* itemOf(const NwObj* object) const;

    // What the core drives (the shell services' operations 8 to 17).
    QTreeWidgetItem* setRootText(const QString& text);
    QTreeWidgetItem* setRoot(const QString& text, NwObj* object, bool noObject);
    QTreeWidgetItem* syncItem(const QString& name, QTreeWidgetItem* parent, QTreeWidgetItem* after,
                              bool expanded, int image, bool imageFromObject, NwObj* object);
    void deleteRemaining(QTreeWidgetItem* parent, QTreeWidgetItem* after);
    void ensureVisible(const NwObj* object);
    // Unless the tree itself is reporting a selection to the core.
    void selectObject(const NwObj* object);
    // The in-place editor of the selected item's label; null when none can start.
    QWidget* editSelectedLabel();
    void forEachItem(const std::function<void(ObjLink* link, bool expanded)>& visit) const;
    // Every icon anew: the images are marked dirty and the core rebuilds the tree.
    void refresh();
    // The class library's context menu for the item, whose commands act on the selected item;
    // the highlighted command's prompt shows in the status bar.
    std::unique_ptr<QMenu> contextMenuFor(QTreeWidgetItem* item, bool shiftHeld);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Only while a model is loaded: the item under the mouse, or from the keyboard the selected
    // one, becomes the selection and gets the menu.
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    class NameDelegate;

    void setImage(QTreeWidgetItem* item, int image);
    void bind(QTreeWidgetItem* item, NwObj* object);
    void releaseLink(QTreeWidgetItem* item);
    // Gives back the links of the item and of everything below it, depth first, and deletes it.
    void deleteItem(QTreeWidgetItem* item);
    void reportSelection(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void openItem(QTreeWidgetItem* item, bool useControl);
    // The selected object into the clipboard folder: a copy, or for a cut the object moved.
    void copySelected(bool cut);
    // A new name typed into the label; false when the core refuses it.
    bool rename(QTreeWidgetItem* item, const QString& name);

    IconSource iconSource_;
    bool reportingSelection_ = false;
};

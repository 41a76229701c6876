// The structure or inheritance window of an object: a tree of objects with a search field and a
// toolbar of display switches. The core fills the tree (each item carries the link of its
// object, which the core takes and gives back) and carries out every command of the window,
// which reaches it as an action number for the core's hierarchy through the facade; what the
// context menu offers, the window asks of the facade too.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBaseDialog.h"

#include <QIcon>
#include <QTreeWidget>

#include <functional>
#include <string>
#include <vector>

class Hierarchie;
class ObjLink;
class QAction;
class QImage;
class QLineEdit;
class QPushButton;
class QToolBar;
class QTreeWidgetItem;

// The window's tree: it takes Enter and F5 itself, so that neither presses the window's default
// button.
class KORVANT_UI_API CMyTreeCtrl : public QTreeWidget {
public:
    explicit CMyTreeCtrl(QWidget* parent = nullptr);

    // Called with Enter and F5, which the tree takes for itself.
    std::function<void(int key)> onKey;
    // Called with the point of the viewport a context menu asks for: the mouse's, also for the
    // keyboard's menu key.
    std::function<void(const QPoint& position)> onContextMenu;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};

class KORVANT_UI_API CShowHierarchy : public CBaseDialog {
public:
    enum HrchType : int {
        inheritance = 0,
        structure = 1,
    };
    // The actions the window sends to the core.
    enum Action : int {
        actionClose = -1,
        actionOpen = 1,
        actionFind = 2,
        // Sent by no button: the core opens the frame or folder around the selected object.
        actionOpenLocation = 3,
        actionMemoryUsage = 4,
        actionRefresh = 5,
        actionShow = 6,
        actionChangedAttributes = 7,
        actionConnectors = 8,
        actionFramesOnly = 9,
        actionDelete = 113,
        actionShow3DStructure = 241,
        actionOpenIn3D = 242,
        actionEdit3DProperties = 249,
        actionShowIn3D = 259,
        actionShowAttributes = 289,
    };
    // The toolbar's commands.
    enum Command : int {
        showConnectorsCommand = 34468,
        showMemoryUsageCommand = 34374,
        showChangedAttributesCommand = 34647,
        showFramesOnlyCommand = 34590,
        expandTreeCommand = 34012,
        collapseTreeCommand = 34013,
        refreshCommand = 34591,
    };
    // The fixed images at the start of the image list: the two folder images and the
    // class-library folder image.
    static constexpr int folderImage = 0;
    static constexpr int markedFolderImage = 1;
    static constexpr int libraryFolderImage = 2;
    static constexpr int minimumSide = 200;

    // The window of the core's hierarchy, which it never frees.
    CShowHierarchy(QWidget* parent, Hierarchie* hierarchy, HrchType type);
    ~CShowHierarchy() override;

    // Lays the window out: toolbar, tree, search field, caption. True.
    bool CreateDlg();

    // An image for the tree's items, the colour RGB(0, 128, 128) transparent; its index.
    int addBitmap(const QImage& image);
    int imageCount() const { return static_cast<int>(images_.size()); }

    HrchType type() const { return type_; }
    // The switches as the toolbar shows them.
    bool showsConnectors() const { return connectors_; }
    bool showsMemoryUsage() const { return memoryUsage_; }
    bool showsChangedAttributes() const { return changedAttributes_; }
    bool showsFramesOnly() const { return framesOnly_; }
    // As the toolbar's button of the command: a switch flips and sends its action, the others
    // do what they say.
    void runCommand(int command);
    QAction* commandAction(int command) const;

    // The tree, filled by the core. A new item at the end of the parent (null: a top item).
    QTreeWidgetItem* addItem(QTreeWidgetItem* parent, const std::u16string& text, int image,
                             ObjLink* link);
    static ObjLink* linkOf(const QTreeWidgetItem* item);
    // The items in pre-order.
    std::vector<QTreeWidgetItem*> items() const;
    QTreeWidgetItem* selectedItem() const;
    // Null selects nothing.
    void selectItem(QTreeWidgetItem* item);
    ObjLink* selectedLink() const { return linkOf(selectedItem()); }
    // Every item goes; the links they carry are the caller's to give back first.
    void clearTree();

    std::u16string searchText() const;
    void setSearchText(const std::u16string& text);

    // The context menu's entries for the item, as the menu would show them (a null entry for
    // a separator), each with its action; the item becomes the selected one.
    struct MenuEntry {
        const char* text;
        int action;
        bool enabled;
    };
    std::vector<MenuEntry> contextMenuEntries(QTreeWidgetItem* item);
    // The item the context menu at a point of the tree's viewport acts on: the one under the
    // point, else the selected one, else the top item.
    QTreeWidgetItem* contextTarget(const QPoint& position) const;

    CMyTreeCtrl* tree() const { return tree_; }
    QLineEdit* searchField() const { return search_; }
    QPushButton* findButton() const { return find_; }
    QToolBar* toolBar() const { return toolbar_; }

protected:
    void reject() override { close(); }
    void closeEvent(QCloseEvent* event) override;

private:
    // What the core says of an item's object and of the 3D side.
    struct ItemFacts {
        bool engine3D = false; // the model's 3D side runs
        bool onlyIn3D = false; // the model is shown in 3D only
        bool newWindowAllowed = false;
        bool frame = false;
        bool connector = false;
        bool lockedParent = false;
    };

    // Nothing once the core has let go of the window.
    void send(int action);
    ItemFacts factsOf(ObjLink* link) const;
    void refreshButtons();
    void setExpandedBelow(QTreeWidgetItem* item, bool expanded);
    void showContextMenu(const QPoint& position);

    Hierarchie* hierarchy_;
    HrchType type_;
    CMyTreeCtrl* tree_;
    QLineEdit* search_;
    QPushButton* find_;
    QToolBar* toolbar_ = nullptr;
    std::vector<std::pair<int, QAction*>> buttons_;
    std::vector<QIcon> images_;
    bool connectors_ = false;
    bool memoryUsage_ = false;
    bool changedAttributes_ = false;
    bool framesOnly_ = false;
};

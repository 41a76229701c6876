// The scene structure of one 3D object as a tree: the object, its graphic groups, its state
// group and states, the nodes of every graphic and the child objects that exist only in 3D.
// Choosing an item selects its graphic in the 3D views; the keys, the toolbar and each item's
// context menu switch group flags, show states, rename, ungroup and delete graphics, add
// graphic groups and control the inheritance of the graphic groups. Several may be open at a
// time; each follows its object's deletion.
#pragma once

#include "Korvant3D/dialogs/DlgBase.h"

#include <QRect>

#include <memory>
#include <string>

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

class KORVANT_3D_API DlgStructure3D : public DlgBase {
public:
    static constexpr int templateId = 6100;
    static constexpr int treeId = 6101;
    static constexpr int findId = 6102;
    static constexpr int searchId = 6103;
    // The toolbar.
    static constexpr int inheritGroupsCommand = 5043;
    static constexpr int inheritVisibilitiesCommand = 5044;
    static constexpr int showInformationCommand = 35417;
    static constexpr int expandAllCommand = 35418;
    static constexpr int collapseAllCommand = 35419;
    static constexpr int refreshCommand = 35008;
    // The context menus.
    static constexpr int openCommand = 5685;
    static constexpr int openInNewWindowCommand = 5701;
    static constexpr int cutCommand = 33227;
    static constexpr int copyCommand = 33228;
    static constexpr int pasteCommand = 33229;
    static constexpr int renameCommand = 33232;
    static constexpr int deleteCommand = 33231;
    static constexpr int ungroupCommand = 35031;
    static constexpr int visibleCommand = 35420;
    static constexpr int internalCommand = 35323;
    static constexpr int lockedCommand = 35322;
    static constexpr int generatedCommand = 35422;
    static constexpr int showStateCommand = 35324;
    static constexpr int addGroupCommand = 35424;
    // The item's image index (StructureTree) under this role.
    static constexpr int imageRole = Qt::UserRole + 1;

    explicit DlgStructure3D(QWidget* parent = nullptr);
    ~DlgStructure3D() override;

    // Opens a dialog on the object with the item of the path chosen, else the root; null
    // without an object.
    static DlgStructure3D* openStructureDialog(GraphObject* object, const KvPath& path = {});
    // What the next dialog takes over: the window of the last closed one and its
    // information flag.
    static void forgetLastWindow();

    QTreeWidget& tree() const { return *tree_; }
    QLineEdit& searchEdit() const { return *search_; }
    QAction* toolbarAction(int command) const;
    QTreeWidgetItem* rootItem() const;

    // The tree after the scene: items still wanted keep their place and expansion.
    void refresh();
    // The scene path an item stands for; empty when its node left the scene.
    KvPath itemPath(const QTreeWidgetItem* item) const;
    // The next item below the chosen one whose text holds the search text, letter case
    // ignored; none chosen without a match.
    void find();
    bool showsInformation() const { return showInformation_; }

    // The item's context menu as it offers its commands; null for no menu.
    std::unique_ptr<QMenu> contextMenu(QTreeWidgetItem* item);
    // A command of the toolbar or of the chosen item's context menu.
    void runCommand(int command);
    // The Delete key on the chosen item: what may go goes, anything else beeps (false).
    bool deleteKey();

protected:
    void OnInitDialog() override;
    void OnDestroyDialog() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTreeWidgetItem* chosenItem() const;
    void fillChildren(QTreeWidgetItem& item);
    void mergeChildren(QTreeWidgetItem& item);
    void describe(QTreeWidgetItem& item) const;
    void followChoice();
    void chooseItemOfPath(const KvPath& path);
    void updateToolbar();
    void layOut();
    void deleteChosen();
    void toggleGroupFlag(int command);
    void toggleStates();
    void renameChosen();
    void switchGroupInheritance();
    void switchVisibilityInheritance();
    void addGraphicGroup();
    void setAllExpanded(bool expanded);
    void openObject(bool newWindow);
    void copyChosen(bool cut);
    void pasteOnChosen();

    QToolBar* toolbar_ = nullptr;
    QTreeWidget* tree_ = nullptr;
    QLineEdit* search_ = nullptr;
    QPushButton* findButton_ = nullptr;
    bool showInformation_ = false;
    bool followingChoice_ = false;
    bool placeRemembered_ = false;
};

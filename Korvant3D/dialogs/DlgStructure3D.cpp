/*
 * Shows the scene nodes of one object as a tree and lets the user edit them through a toolbar,
 * context menus and keys. refresh() matches the items to the scene by merging, and followChoice()
 * passes a choice in the tree on to the views. Commands from the toolbar and the menus meet in
 * runCommand(), which reads the chosen item afresh and works on the path that itemPath() derives
 * from it. That path is checked against the scene, so an empty one means the item is out of date.
 * Commands that change the scene therefore refresh the tree afterwards, and followingChoice_ keeps
 * the selection changes this causes from reaching the views.
 */
#include "Korvant3D/dialogs/DlgStructure3D.h"

#include "Korvant3D/dialogs/DialogMessage.h"
#include "Korvant3D/dialogs/DlgCreateGraphic.h"
#include "Korvant3D/dialogs/DlgRename.h"
#include "Korvant3D/dialogs/DlgSimplifyGraphic.h"
#include "Korvant3D/dialogs/DlgSpecMakeViewerObj.h"
#include "Korvant3D/dialogs/Edit3DPropertiesCommand.h"
#include "Korvant3D/dialogs/PlacedControl.h"
#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/Attribute.h"
#include "Korvant3D/model/EngineStrings.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/GraphicDeletion.h"
#include "Korvant3D/model/GraphicGrouping.h"
#include "Korvant3D/model/StateSettings.h"
#include "Korvant3D/model/StructureTree.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/GraphicsClipboard.h"
#include "Korvant3D/scene/KvCaptionGroup.h"
#include "Korvant3D/scene/KvContent.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvGroup.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/KvState.h"
#include "Korvant3D/scene/KvStateGroup.h"
#include "Korvant3D/scene/NodeMaterials.h"
#include "Korvant3D/scene/NodeNames.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/OptViewList.h"
#include "Korvant3D/scene/SceneNodeFunctions.h"
#include "Korvant3D/scene/StateDisplay.h"
#include "Korvant3D/shell/CVx3dFrm.h"
#include "KorvantBase/Clipboard.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "platform/jt/JtGroup.h"
#include "platform/jt/JtPrimitiveSet.h"
#include "platform/jt/JtShape.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/WaitCursor.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolBar>
#include <QTreeWidget>

#include <array>
#include <vector>

namespace {

using K = DialogControlKind;
using Structure = DlgStructure3D;

constexpr std::uint32_t statesText = 6064;
constexpr std::uint32_t deleteGraphicQuestion = 5798;
constexpr std::uint32_t deleteObjectQuestion = 5799;
constexpr std::uint32_t cutInheritanceQuestion = 5800;
constexpr std::uint32_t inheritQuestion = 5801;
constexpr std::uint32_t noOriginMessage = 5802;
// In the units of width() and height(), since layOut() uses it directly. It separates the controls
// from the edges and from one another.
constexpr int margin = 7;

// The tree's row is only a placeholder that OnInitDialog() replaces with the tree widget. The
// positions are starting values, for layOut() places the controls again; it does keep the button's
// width and the button's height, which becomes the height of the search row.
constexpr std::array<DialogControlRow, 3> structureRows = {{
    {Structure::treeId, K::placeholder, 0, 7, 20, 186, 204},
    {Structure::searchId, K::edit, 0, 7, 229, 130, 14},
    {Structure::findId, K::button, 0, 143, 229, 50, 14, u"Find"},
}};
constexpr DialogTemplate structureLayout{Structure::templateId, 0, 200, 250, structureRows};

// What the next dialog takes over.
struct LastWindow {
    // Applied only when remembered is set, so the default rectangle of a fresh LastWindow never
    // becomes a geometry.
    QRect rect;
    bool information = false;
    bool remembered = false;
};
// One record shared by the dialogs of the process: OnDestroyDialog() writes it, the constructor
// and OnInitDialog() read it. With two dialogs open, the one closed last decides what the next one
// takes over.
LastWindow& lastWindow() {
    static LastWindow last;
    return last;
}

// An item holds its node for as long as it lives.
class StructureItem : public QTreeWidgetItem {
public:
    explicit StructureItem(JtNode& node) : node_(&node) {}
    JtNode* node() const { return node_.get(); }

private:
    // The reference keeps a node alive after it has left the scene. mergeChildren() can therefore
    // compare addresses without meeting a new node at an old one's address, and itemPath() can
    // still ask a removed node for its parents.
    JtRef<JtNode> node_;
};

// The cast is unchecked, so the tree may hold no items but StructureItems. A null item gives a
// null node, which lets callers pass item->parent() of the root.
JtNode* nodeOf(const QTreeWidgetItem* item) {
    return item ? static_cast<const StructureItem*>(item)->node() : nullptr;
}

// The nodes listed below a node: content nodes give way to their children, caption groups are
// not listed, child objects only when they are 3D alone and copied with their parent.
void appendListed(const JtNode& node, std::vector<JtNode*>& listed) {
    // A node that is no group ends the descent and adds nothing.
    if (!node.isA(JtGroup::classType()))
        return;
    const auto& group = static_cast<const JtGroup&>(node);
    for (int i = 0; i < group.numChildren(); ++i) {
        JtNode* child = group.child(i);
        if (child->isA(KvCaptionGroup::classType()))
            continue;
        // The children of a content node are listed in its place, in order: for a node with the
        // children content(a, b) and c the list is a, b, c. An item's index in the tree may thus
        // differ from its node's index in the scene.
        if (child->isA(KvContent::classType())) {
            appendListed(*child, listed);
            continue;
        }
        // An exact comparison of types, as in isObjectNode(). An object node without an object
        // behind it, or whose object has a core object, is left out along with those flagged as
        // not copied with their parent.
        if (child->type() == KvObject::classType()) {
            const GraphObject* object = static_cast<KvObject*>(child)->getGraphObject();
            if (!object || object->coreObject() ||
                object->hasFlag(GraphObject::notCopiedWithParent))
                continue;
        }
        listed.push_back(child);
    }
}

std::vector<JtNode*> listedBelow(const JtNode& node) {
    std::vector<JtNode*> listed;
    appendListed(node, listed);
    return listed;
}

bool isObjectNode(const JtNode& node) {
    return node.type() == KvObject::classType();
}

// The node must have passed isObjectNode(), since the cast is unchecked. A missing object or name
// gives an empty string.
std::string objectNameOf(const JtNode& node) {
    const GraphObject* object = static_cast<const KvObject&>(node).getGraphObject();
    return object && object->getName() ? object->getName() : "";
}

// A toolkit node's text: its name and, with the information, its place, class, material,
// texture and primitive count; an unnamed node without it shows its place.
std::string structureLabel(const JtNode& node, int place, bool information) {
    // For an unnamed third child the plain text is "(3)". With the information on, a node named
    // Box at place 3, of a type named T, with a user material, no texture and 4 line strips, reads
    // "Box (3-T-M-P(4))".
    const std::string name = getJtNodeNameUtf8(node);
    if (!information)
        return name.empty() ? "(" + std::to_string(place) + ")" : name;
    std::string info = "(" + std::to_string(place) + "-" +
                       (node.type() ? node.type()->name() : std::string("unknownType"));
    if (findUserMaterial(node))
        info += "-M";
    if (findTexImage(node))
        info += "-T";
    // Line strips are tested ahead of the general shape because they count their primitives, where
    // other shapes count polygons. A node that is neither gets no count.
    if (node.isA(JtLineStripSet::classType()))
        info += "-P(" +
                std::to_string(static_cast<const JtLineStripSet&>(node).primitives().size()) + ")";
    else if (node.isA(JtShape::classType()))
        info += "-P(" + std::to_string(static_cast<const JtShape&>(node).numPolygons()) + ")";
    info += ")";
    return name.empty() ? info : name + " " + info;
}

// Compares addresses with child 0 of the owning object node. A group without an owner is not the
// first.
bool isFirstGraphicGroup(const JtNode& group) {
    const KvObject* owner = findOwningKvObject(group);
    return owner && owner->numChildren() > 0 && owner->child(0) == &group;
}

// The context menu applies the same test to Rename, so the first group and generated groups can be
// neither renamed nor deleted there.
bool isDeletableGroup(const KvGraphic& group) {
    return !group.hasGraphicFlag(KvGraphic::generated) && !isFirstGraphicGroup(group);
}

bool isState(const JtNode& node) {
    return node.isA(KvState::classType());
}

bool isStateGroup(const JtNode& node) {
    return node.isA(KvStateGroup::classType());
}

// State groups are excluded explicitly, so the branches for graphic groups never take one,
// whichever test comes first.
bool isGraphicGroup(const JtNode& node) {
    return node.isA(KvGraphic::classType()) && !isStateGroup(node);
}

// Only the full mask counts as shown. A state visible in just some views reads as hidden, and
// toggleStates() then shows it in all of them.
bool stateShown(const JtNode& node) {
    return node.travMask() == JtNode::allViews;
}

} // namespace

// The layout is registered here because openStructureDialog() calls Create() right after
// construction. The information setting is taken over even before a place has been remembered; it
// is then simply the default, off.
DlgStructure3D::DlgStructure3D(QWidget* parent) : DlgBase(templateId, false, parent) {
    DialogTemplates::add(structureLayout);
    setSizeGripEnabled(true);
    setMinimumSize(200, 200);
    const LastWindow& last = lastWindow();
    showInformation_ = last.information;
    // The remembered rectangle is applied later, in OnInitDialog(), once the controls exist.
    // Centring is turned off so that it does not compete with that place.
    if (last.remembered) {
        placeRemembered_ = true;
        setCentres(false);
    }
}

DlgStructure3D::~DlgStructure3D() = default;

// The object has to be set before Create(), since filling the tree reads the linked object. A
// dialog that cannot be created is deleted here and null is returned, as it is for a null object.
DlgStructure3D* DlgStructure3D::openStructureDialog(GraphObject* object, const KvPath& path) {
    if (!object)
        return nullptr;
    auto* dialog = new DlgStructure3D;
    dialog->SetGraphObject(object);
    if (!dialog->Create()) {
        delete dialog;
        return nullptr;
    }
    dialog->updateToolbar();
    // Setting the current item runs followChoice() when the selection changes, so opening on a
    // path also selects that path in the views and updates the toolbar for it.
    dialog->chooseItemOfPath(path);
    dialog->show();
    return dialog;
}

void DlgStructure3D::forgetLastWindow() {
    lastWindow() = LastWindow();
}

// Actions are found by the command number stored as their data. Separators carry no data and read
// as 0, so 0 cannot serve as a command here.
QAction* DlgStructure3D::toolbarAction(int command) const {
    if (!toolbar_)
        return nullptr;
    for (QAction* action : toolbar_->actions())
        if (action->data().toInt() == command)
            return action;
    return nullptr;
}

QTreeWidgetItem* DlgStructure3D::rootItem() const {
    return tree_ && tree_->topLevelItemCount() > 0 ? tree_->topLevelItem(0) : nullptr;
}

// The controls are built first, then the remembered geometry is applied, then the layout and the
// first fill of the tree follow. Each of these steps relies on the ones before it.
void DlgStructure3D::OnInitDialog() {
    DlgBase::OnInitDialog();
    toolbar_ = new QToolBar(this);
    toolbar_->setMovable(false);
    toolbar_->setIconSize(QSize(17, 17));
    const struct {
        int command;
        const char* text;
        bool checkable;
    } buttons[] = {
        {inheritGroupsCommand, "Inherit Graphic Groups", true},
        {inheritVisibilitiesCommand, "Inherit Graphic Group Visibilities", true},
        {0, nullptr, false},
        {showInformationCommand, "Show Graphic Information", true},
        {expandAllCommand, "Expand All", false},
        {collapseAllCommand, "Collapse All", false},
        {0, nullptr, false},
        {refreshCommand, "Refresh", false},
    };
    for (const auto& button : buttons) {
        // A row without text stands for a separator.
        if (!button.text) {
            toolbar_->addSeparator();
            continue;
        }
        QAction* action = toolbar_->addAction(QString::fromLatin1(button.text));
        action->setData(button.command);
        action->setCheckable(button.checkable);
        action->setToolTip(action->text());
        action->setStatusTip(action->text());
        // Copied out of the loop's row so that the lambda holds the number itself; the table of
        // buttons is gone once this method returns.
        const int command = button.command;
        // triggered comes from the user and not from setChecked(), so updateToolbar() can set the
        // check marks without running the commands again.
        connect(action, &QAction::triggered, this, [this, command] { runCommand(command); });
    }
    tree_ = placeControl(*this, treeId, new QTreeWidget);
    tree_->setHeaderHidden(true);
    tree_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Two filters are needed because keys arrive at the tree itself, while mouse events arrive at
    // its viewport.
    tree_->installEventFilter(this);
    tree_->viewport()->installEventFilter(this);
    search_ = qobject_cast<QLineEdit*>(control(searchId));
    findButton_ = qobject_cast<QPushButton*>(control(findId));
    if (findButton_) {
        // As the default button, Find also answers the Enter key pressed in the search edit.
        findButton_->setDefault(true);
        connect(findButton_, &QPushButton::clicked, this, [this] { find(); });
    }
    connect(tree_, &QTreeWidget::itemSelectionChanged, this, [this] { followChoice(); });
    connect(tree_, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        QTreeWidgetItem* item = tree_->itemAt(point);
        if (!item)
            return;
        // The menu's commands work on the chosen item, so the item under the pointer is chosen
        // first. The refresh may then delete that item, which is why the point is looked up again:
        // if another item or none lies there now, no menu opens.
        tree_->setCurrentItem(item);
        refresh();
        if (tree_->itemAt(point) != item)
            return;
        if (const std::unique_ptr<QMenu> menu = contextMenu(item))
            if (QAction* chosen = menu->exec(tree_->viewport()->mapToGlobal(point)))
                runCommand(chosen->data().toInt());
    });
    if (placeRemembered_)
        setGeometry(lastWindow().rect);
    // Called directly because resizeEvent() lays out only a visible dialog, and setGeometry()
    // above ran before the dialog was shown.
    layOut();
    refresh();
}

void DlgStructure3D::OnDestroyDialog() {
    const QRect rect = geometry();
    // Saved on each close, so the next dialog opens at this place with the same information
    // setting.
    lastWindow() = {rect, showInformation_, true};
    // States shown from the dialog do not outlive it.
    if (GraphObject* object = GetLinkedObject())
        if (KvObject* node = object->sceneNode(); node && getStateGroup(*node)) {
            object->reapplyStates();
            OptViewList::requestRedraw();
        }
    // Releases the nodes the items hold before the base class finishes the dialog.
    if (tree_)
        tree_->clear();
    DlgBase::OnDestroyDialog();
}

void DlgStructure3D::resizeEvent(QResizeEvent* event) {
    DlgBase::resizeEvent(event);
    if (isVisible())
        layOut();
}

// The toolbar across the top, the tree below it down to the search row, the search edit and
// the button in one row at the bottom, the button at the right edge.
void DlgStructure3D::layOut() {
    // Does nothing until the controls are there, so a resize during creation has no effect.
    if (!toolbar_ || !tree_ || !search_ || !findButton_)
        return;
    const int toolbarHeight = toolbar_->sizeHint().height();
    toolbar_->setGeometry(0, 0, width(), toolbarHeight);
    const int rowHeight = findButton_->height();
    // With a dialog of 400 by 300, a button of 50 by 20 and a toolbar 24 high, the row starts at
    // 300 - 7 - 20 = 273. The button stands at x 343, and the search edit runs from 7 to 336, one
    // margin short of it. The tree starts at 26 and is 273 - 7 - 24 - 2 = 240 high, so it ends at
    // 266, one margin above the row.
    const int rowTop = height() - margin - rowHeight;
    const int buttonWidth = findButton_->width();
    findButton_->move(width() - margin - buttonWidth, rowTop);
    search_->setGeometry(margin, rowTop, width() - 3 * margin - buttonWidth, rowHeight);
    tree_->setGeometry(margin, toolbarHeight + 2, width() - 2 * margin,
                       rowTop - margin - toolbarHeight - 2);
}

// Sets the text and the image of one item from its node. The item must already hang under its
// parent, because both the place and the test for the state display look upwards; fillChildren()
// and mergeChildren() add an item before describing it.
void DlgStructure3D::describe(QTreeWidgetItem& item) const {
    JtNode& node = *nodeOf(&item);
    std::string text;
    bool shown = true;
    if (isObjectNode(node)) {
        text = objectNameOf(node);
    } else if (isStateGroup(node)) {
        text = QString::fromStdU16String(EngineStrings::text(statesText)).toStdString();
    } else if (isState(node)) {
        text = QString::fromStdU16String(getStateName(static_cast<const KvState&>(node)))
                   .toStdString();
        shown = stateShown(node);
    } else if (isGraphicGroup(node)) {
        text = getJtNodeNameUtf8(node);
        shown = static_cast<const KvGraphic&>(node).hasGraphicFlag(KvGraphic::visible);
    } else {
        // The place counts from 1 among the children the parent node really has. Caption groups
        // and other children that are not listed count too, so the places shown may have gaps.
        const JtNode* parent = nodeOf(item.parent());
        int place = 0;
        if (parent && parent->isA(JtGroup::classType()))
            place = static_cast<const JtGroup*>(parent)->findChild(&node) + 1;
        text = structureLabel(node, place, showInformation_);
    }
    // Whatever lies in the state display counts as shown.
    for (const QTreeWidgetItem* above = item.parent(); above; above = above->parent())
        if (isStateGroup(*nodeOf(above)))
            shown = true;
    item.setText(0, QString::fromStdString(text));
    const GraphObject* object =
        isObjectNode(node) ? static_cast<const KvObject&>(node).getGraphObject() : nullptr;
    // An object node with its object takes the image of the object's category; every other node
    // takes one chosen by the node and by whether it is shown.
    const int image = object ? static_cast<int>(StructureTree::treeCategory(*object))
                             : StructureTree::treeImageIndex(node, shown);
    item.setData(0, imageRole, image);
}

// Builds the whole subtree at once, depth first. The item must have no children yet, or they would
// appear twice. Adding a child hands its ownership to the item.
void DlgStructure3D::fillChildren(QTreeWidgetItem& item) {
    for (JtNode* node : listedBelow(*nodeOf(&item))) {
        auto* child = new StructureItem(*node);
        item.addChild(child);
        describe(*child);
        fillChildren(*child);
    }
}

// The items of a level against the nodes wanted there, in order: an item of the next wanted
// node stays (renewed, its children merged), any other item goes, wanted nodes left over are
// appended.
void DlgStructure3D::mergeChildren(QTreeWidgetItem& item) {
    // Items A, B, C against the nodes A, C, D: A stays, B goes, C stays and D is appended. Keeping
    // items preserves their expansion and selection. Matching only looks forward, so a change of
    // order costs items: with A, B against B, A the item of A is deleted, B stays, and a new item
    // of A is appended, collapsed and unselected.
    const std::vector<JtNode*> wanted = listedBelow(*nodeOf(&item));
    std::size_t next = 0;
    for (int i = 0; i < item.childCount();) {
        QTreeWidgetItem* child = item.child(i);
        if (next < wanted.size() && nodeOf(child) == wanted[next]) {
            describe(*child);
            if (child->childCount() == 0)
                fillChildren(*child);
            else
                mergeChildren(*child);
            ++next;
            ++i;
        } else {
            // takeChild() hands the item over, so it has to be deleted here, which also deletes
            // its subtree. The index stays put because the next item has moved into this position.
            delete item.takeChild(i);
        }
    }
    for (; next < wanted.size(); ++next) {
        auto* child = new StructureItem(*wanted[next]);
        item.addChild(child);
        describe(*child);
        fillChildren(*child);
    }
}

// Brings the tree in line with the scene and may delete items, so item pointers held across a call
// have to be looked up again. Without a linked object or a scene node the tree is left as it is.
void DlgStructure3D::refresh() {
    GraphObject* object = GetLinkedObject();
    if (!tree_ || !object || !object->sceneNode())
        return;
    const WaitCursor waiting;
    // Deleting items can change the selection, and the flag keeps followChoice() from answering
    // that. The former value is restored rather than cleared, so a refresh within a guarded
    // stretch leaves the guard in place.
    const bool wasFollowing = followingChoice_;
    followingChoice_ = true;
    tree_->setUpdatesEnabled(false);
    QTreeWidgetItem* root = rootItem();
    // When the object has a different scene node than before, nothing can be merged and the tree
    // is rebuilt, with the expansion and the choice lost.
    if (!root || nodeOf(root) != object->sceneNode()) {
        tree_->clear();
        root = new StructureItem(*object->sceneNode());
        tree_->addTopLevelItem(root);
        describe(*root);
        fillChildren(*root);
    } else {
        describe(*root);
        mergeChildren(*root);
    }
    root->setExpanded(true);
    // A chosen item without a valid path can serve no command, so the choice is dropped. The views
    // keep their selection, since followChoice() is held off here.
    if (QTreeWidgetItem* chosen = chosenItem(); chosen && itemPath(chosen).length() == 0)
        tree_->clearSelection();
    tree_->setUpdatesEnabled(true);
    followingChoice_ = wasFollowing;
}

// Goes by the selection and not by the current item, so clearSelection() alone is enough to leave
// nothing chosen.
QTreeWidgetItem* DlgStructure3D::chosenItem() const {
    if (!tree_)
        return nullptr;
    const QList<QTreeWidgetItem*> chosen = tree_->selectedItems();
    return chosen.isEmpty() ? nullptr : chosen.front();
}

// Builds the path from an object node down to the item's node. For object O, its group G and a
// shape S in G, the item of S gives O, G, S with length 3, that of G gives O, G and that of O just
// O. Commands tell their targets apart by these lengths. An empty path means there is no item, or
// that its node no longer hangs where the tree shows it.
KvPath DlgStructure3D::itemPath(const QTreeWidgetItem* item) const {
    KvPath path;
    JtNode* node = nodeOf(item);
    if (!node)
        return path;
    // An object node starts a path of its own, even when its item lies below another object's.
    // Commands on a child object therefore reach that child and not the object of the dialog.
    if (isObjectNode(*node)) {
        path.append(JtRef<JtNode>(node));
        return path;
    }
    // The item may be the last holder of a node taken out of the scene; such a node has no parent
    // and gets no path.
    if (node->numParents() == 0)
        return path;
    // The path of a graphic is made from its owning object directly, not from the items above it.
    if (node->isA(KvGraphic::classType())) {
        KvObject* owner = findOwningKvObject(*node);
        if (owner && nodeOf(item->parent())->numParents() > 0) {
            path.append(JtRef<JtNode>(owner));
            path.append(JtRef<JtNode>(node));
        }
        return path;
    }
    // The path of the parent item is built first, then the node is added only if it is still a
    // child of the last node there. One broken link anywhere above makes the whole path empty.
    path = itemPath(item->parent());
    JtNode* above = path.last();
    if (!above || !above->isA(JtGroup::classType()) ||
        static_cast<JtGroup*>(above)->findChild(node) < 0)
        return {};
    path.append(JtRef<JtNode>(node));
    return path;
}

void DlgStructure3D::followChoice() {
    // Ignores changes of the selection made while this method or refresh() is already at work.
    if (followingChoice_)
        return;
    followingChoice_ = true;
    if (QTreeWidgetItem* chosen = chosenItem()) {
        const KvPath path = itemPath(chosen);
        if (path.length() > 0) {
            for (OptView* view : OptViewList::views())
                view->selectOnly(path);
        } else {
            // The node has left the scene since the last merge. The tree is brought up to date
            // instead, and the selection in the views is not touched.
            followingChoice_ = false;
            refresh();
            followingChoice_ = true;
        }
    } else {
        // With nothing chosen in the tree the views select nothing either; copyChosen() and
        // deleteChosen() rely on this when they clear the selection before a graphic goes.
        for (OptView* view : OptViewList::views())
            view->clearSelection();
    }
    OptViewList::requestRedraw();
    updateToolbar();
    followingChoice_ = false;
}

void DlgStructure3D::chooseItemOfPath(const KvPath& path) {
    QTreeWidgetItem* item = rootItem();
    if (!item)
        return;
    // Node by node from the root, as far as the items lead.
    for (int n = 1; n < path.length(); ++n) {
        QTreeWidgetItem* found = nullptr;
        for (int i = 0; i < item->childCount() && !found; ++i)
            if (nodeOf(item->child(i)) == path.node(n))
                found = item->child(i);
        if (!found)
            break;
        item = found;
    }
    tree_->setCurrentItem(item);
    tree_->scrollToItem(item);
}

void DlgStructure3D::find() {
    if (!search_ || !tree_)
        return;
    // Compares in lower case with the text the items show, so class names and marks are found only
    // while the information is switched on.
    const QString wanted = search_->text().toLower();
    if (wanted.isEmpty())
        return;
    // The tree is refreshed before the start item is read, because the refresh may delete items or
    // drop the choice.
    refresh();
    QTreeWidgetItem* item = chosenItem() ? chosenItem() : rootItem();
    // Steps through the tree in display order, whether or not items are expanded: first child,
    // else next sibling, else the next sibling of the nearest ancestor that has one. With A
    // (holding a1) and B below the root, the order is root, A, a1, B, then null.
    const auto next = [](QTreeWidgetItem* at) -> QTreeWidgetItem* {
        if (at->childCount() > 0)
            return at->child(0);
        for (; at; at = at->parent()) {
            QTreeWidgetItem* parent = at->parent();
            if (!parent)
                return nullptr;
            const int index = parent->indexOfChild(at);
            if (index + 1 < parent->childCount())
                return parent->child(index + 1);
        }
        return nullptr;
    };
    // Starts behind the chosen item, so pressing Find again moves on to the next match. The start
    // item itself is not tested, which means the root is never found.
    for (item = item ? next(item) : nullptr; item; item = next(item))
        if (item->text(0).toLower().contains(wanted)) {
            tree_->setCurrentItem(item);
            tree_->scrollToItem(item);
            tree_->setFocus();
            return;
        }
    // There is no wrap within one search. Clearing the choice makes the next Find start from the
    // root again.
    tree_->clearSelection();
    tree_->setCurrentItem(nullptr);
}

namespace {

constexpr int editPropertiesCommand = Edit3DPropertiesCommand::commandId;
constexpr int optimizeCommand = 35034;
constexpr int makeAnimatableCommand = DlgSpecMakeViewerObj::command;
constexpr int makeSimulationObjectCommand = 35033;
constexpr int pasteCommandId = DlgStructure3D::pasteCommand;

struct MenuEntry {
    int command;
    const char* text;
};

QAction* addEntry(QMenu& menu, int command, const char* text) {
    QAction* action = menu.addAction(QString::fromUtf8(text));
    // The number travels as the action's data, from which the handler of the context menu reads it
    // back for runCommand().
    action->setData(command);
    return action;
}

QAction* entry(QMenu& menu, int command) {
    for (QAction* action : menu.actions())
        if (action->data().toInt() == command)
            return action;
    return nullptr;
}

// An entry the menu does not have is passed over, so callers may name commands that only some
// menus contain.
void enableEntry(QMenu& menu, int command, bool on) {
    if (QAction* action = entry(menu, command))
        action->setEnabled(on);
}

void checkEntry(QMenu& menu, int command, bool on) {
    if (QAction* action = entry(menu, command)) {
        action->setCheckable(true);
        action->setChecked(on);
    }
}

// Parts go into a group that is not generated; whole groups only onto an object.
void enablePaste(QMenu& menu, const KvPath& path) {
    const JtNode* last = path.last();
    // Callers pass paths of at least two nodes, so node 1 is the group right below the object,
    // however deep the last node lies.
    const JtNode* group = path.node(1);
    const bool generated =
        group && group->isA(KvGraphic::classType()) &&
        static_cast<const KvGraphic*>(group)->hasGraphicFlag(KvGraphic::generated);
    enableEntry(menu, pasteCommandId,
                !GraphicsClipboard::holdsGroups() && !GraphicsClipboard::empty() && last &&
                    last->isA(JtGroup::classType()) && !generated);
}

} // namespace

// Chooses the menu by the length of the path first and by the kind of its last node second.
// Returns null when the item has no valid path, and then no menu is shown.
std::unique_ptr<QMenu> DlgStructure3D::contextMenu(QTreeWidgetItem* item) {
    const KvPath path = itemPath(item);
    JtNode* last = path.last();
    if (!last)
        return nullptr;
    // Owned by the caller alone, so that it may outlive the dialog.
    auto menu = std::make_unique<QMenu>();
    if (path.length() == 1) {
        menu->setTitle(QStringLiteral("Object Root"));
        addEntry(*menu, openCommand, "Open");
        addEntry(*menu, openInNewWindowCommand, "Open in New 3D Window");
        addEntry(*menu, editPropertiesCommand, "Edit 3D Properties...");
        addEntry(*menu, renameCommand, "Rename...");
        addEntry(*menu, pasteCommand, "Paste");
        addEntry(*menu, deleteCommand, "Delete");
        addEntry(*menu, addGroupCommand, "Add Graphic Group...");
        // The opposite condition to enablePaste(): an object takes whole groups from the
        // clipboard, not parts.
        enableEntry(*menu, pasteCommand,
                    GraphicsClipboard::holdsGroups() && !GraphicsClipboard::empty());
        return menu;
    }
    if (isGraphicGroup(*last) && path.length() == 2) {
        const auto& group = static_cast<const KvGraphic&>(*last);
        menu->setTitle(QStringLiteral("Graphic Group"));
        const MenuEntry flags[] = {{visibleCommand, "Visible"},
                                   {internalCommand, "Internal"},
                                   {lockedCommand, "Locked"},
                                   {generatedCommand, "Generated"}};
        for (const MenuEntry& flag : flags)
            addEntry(*menu, flag.command, flag.text);
        checkEntry(*menu, visibleCommand, group.hasGraphicFlag(KvGraphic::visible));
        checkEntry(*menu, internalCommand, group.hasGraphicFlag(KvGraphic::internal));
        checkEntry(*menu, lockedCommand, group.hasGraphicFlag(KvGraphic::locked));
        checkEntry(*menu, generatedCommand, group.hasGraphicFlag(KvGraphic::generated));
        // Shown for information only; runCommand() has no case for it.
        enableEntry(*menu, generatedCommand, false);
        menu->addSeparator();
        addEntry(*menu, renameCommand, "Rename...");
        addEntry(*menu, copyCommand, "Copy");
        addEntry(*menu, pasteCommand, "Paste");
        addEntry(*menu, deleteCommand, "Delete");
        enableEntry(*menu, renameCommand, isDeletableGroup(group));
        enableEntry(*menu, deleteCommand, isDeletableGroup(group));
        enablePaste(*menu, path);
        return menu;
    }
    if (isState(*last)) {
        menu->setTitle(QStringLiteral("State Graphic"));
        addEntry(*menu, showStateCommand, "Show");
        checkEntry(*menu, showStateCommand, stateShown(*last));
        addEntry(*menu, pasteCommand, "Paste");
        enablePaste(*menu, path);
        return menu;
    }
    if (isStateGroup(*last)) {
        menu->setTitle(QStringLiteral("State Group"));
        addEntry(*menu, showStateCommand, "Show All");
        checkEntry(*menu, showStateCommand,
                   areAllStatesShown(static_cast<const KvStateGroup&>(*last)));
        addEntry(*menu, editPropertiesCommand, "Edit 3D Properties...");
        addEntry(*menu, pasteCommand, "Paste");
        addEntry(*menu, deleteCommand, "Delete");
        enablePaste(*menu, path);
        return menu;
    }
    // Node 1 tells whether the graphic lies in the state display, whatever its depth below it.
    const bool inStates = path.length() > 1 && isStateGroup(*path.node(1));
    if (inStates) {
        menu->setTitle(QStringLiteral("State Geometry"));
        addEntry(*menu, editPropertiesCommand, "Edit 3D Properties...");
        addEntry(*menu, renameCommand, "Rename...");
        addEntry(*menu, copyCommand, "Copy");
        addEntry(*menu, pasteCommand, "Paste");
        addEntry(*menu, deleteCommand, "Delete");
        enablePaste(*menu, path);
    } else {
        menu->setTitle(QStringLiteral("Graphic"));
        addEntry(*menu, editPropertiesCommand, "Edit 3D Properties...");
        addEntry(*menu, cutCommand, "Cut");
        addEntry(*menu, copyCommand, "Copy");
        addEntry(*menu, deleteCommand, "Delete");
        addEntry(*menu, makeAnimatableCommand, "Make Animatable Object...");
        addEntry(*menu, makeSimulationObjectCommand, "Make Simulation Object...");
        addEntry(*menu, optimizeCommand, "Optimize...");
        addEntry(*menu, ungroupCommand, "Ungroup");
        // Ungrouping needs a plain group with at least one child to set free.
        enableEntry(*menu, ungroupCommand, isPlainGroupNode(last) && numChildrenOf(*last) > 0);
        // Only what lies right in a group of the engine is cut or copied alone.
        const JtNode* above = path.node(path.length() - 2);
        const bool inEngineGroup = above && above->isA(KvGroup::classType());
        enableEntry(*menu, cutCommand, inEngineGroup);
        enableEntry(*menu, copyCommand, inEngineGroup);
    }
    // The geometry of a generated group is the object's to make.
    if (const JtNode* group = path.node(1);
        group && isGraphicGroup(*group) &&
        static_cast<const KvGraphic*>(group)->hasGraphicFlag(KvGraphic::generated))
        for (int command :
             {ungroupCommand, deleteCommand, renameCommand, optimizeCommand, cutCommand})
            enableEntry(*menu, command, false);
    return menu;
}

// The one entry for toolbar and menu commands. Cases that need a target read the chosen item
// again, so nothing has to be carried over from the time the menu was built. Unknown numbers are
// ignored.
void DlgStructure3D::runCommand(int command) {
    switch (command) {
    case inheritGroupsCommand:
        switchGroupInheritance();
        return;
    case inheritVisibilitiesCommand:
        switchVisibilityInheritance();
        return;
    case showInformationCommand:
        showInformation_ = !showInformation_;
        refresh();
        updateToolbar();
        return;
    case expandAllCommand:
        setAllExpanded(true);
        return;
    case collapseAllCommand:
        setAllExpanded(false);
        return;
    case refreshCommand:
        refresh();
        return;
    case deleteCommand:
        deleteChosen();
        return;
    case renameCommand:
        renameChosen();
        return;
    case ungroupCommand:
        GraphicGrouping::ungroupGraphic(itemPath(chosenItem()));
        OptViewList::requestFullRedraw();
        refresh();
        return;
    case visibleCommand:
    case internalCommand:
    case lockedCommand:
        toggleGroupFlag(command);
        return;
    case showStateCommand:
        toggleStates();
        return;
    case addGroupCommand:
        addGraphicGroup();
        return;
    case cutCommand:
    case copyCommand:
        copyChosen(command == cutCommand);
        return;
    case pasteCommand:
        pasteOnChosen();
        return;
    case openCommand:
    case openInNewWindowCommand:
        openObject(command == openInNewWindowCommand);
        return;
    case editPropertiesCommand: {
        // The span points at this local path, so it must not be kept beyond the call.
        const KvPath path = itemPath(chosenItem());
        if (path.length() > 0)
            Edit3DPropertiesCommand::run(path.graphObject(), std::span<const KvPath>(&path, 1));
        return;
    }
    case optimizeCommand: {
        const KvPath path = itemPath(chosenItem());
        // Length 2 would be a whole group; only a graphic inside one is passed on.
        if (path.length() > 2)
            DlgSimplifyGraphic::openSimplifyGraphicDialog(path);
        return;
    }
    case makeAnimatableCommand:
    case makeSimulationObjectCommand:
        // Without a view the dialog runs modally, so the tree is refreshed only after it has ended
        // with OK.
        if (DlgSpecMakeViewerObj::openMakeObjectDialog(itemPath(chosenItem()), nullptr,
                                                       command == makeSimulationObjectCommand))
            refresh();
        return;
    default:
        return;
    }
}

// Copy puts a copy of the graphic on the engine's clipboard and its reference text on the
// system's; Cut then takes the graphic out of the scene.
void DlgStructure3D::copyChosen(bool cut) {
    // The path is taken before anything is cleared, since the choice is gone by the time the
    // graphic is deleted. Only Cut asks for confirmation, because Copy leaves the scene alone. The
    // length must be at least 2: an object itself is not copied here.
    const KvPath path = itemPath(chosenItem());
    GraphObject* object = path.graphObject();
    if (!object || path.length() < 2 || (cut && !object->confirmGraphicEdit(path)))
        return;
    // The views let go of the graphic before it leaves the scene.
    if (cut)
        for (OptView* view : OptViewList::views())
            view->deselect(path, true);
    GraphicsClipboard::clear();
    std::string record;
    GraphicsClipboard::copyPickedGraphic(path, &record);
    // Cut leaves the system's clipboard as it was, for the text refers to a graphic that is about
    // to go.
    if (!cut && !record.empty())
        BaseDLL::copyStringToClipboard(record.c_str());
    if (!cut)
        return;
    tree_->clearSelection();
    GraphicDeletion::deleteGraphicAtPath(path);
    OptViewList::requestFullRedraw();
    refresh();
}

void DlgStructure3D::pasteOnChosen() {
    const KvPath path = itemPath(chosenItem());
    GraphObject* object = path.graphObject();
    if (!object || GraphicsClipboard::empty() || !object->confirmGraphicEdit(path))
        return;
    // The refresh has to come before the choice: until then the pasted graphic has no item, and
    // chooseItemOfPath() would stop at its parent. An empty result leaves the choice alone.
    const KvPath pasted = GraphicsClipboard::pasteUnder(path);
    OptViewList::requestFullRedraw();
    refresh();
    if (pasted.length() > 0)
        chooseItemOfPath(pasted);
}

// Open shows the object in the active view, Open in New 3D Window in a window of its own.
void DlgStructure3D::openObject(bool newWindow) {
    // Only an object node has a path of length 1, so a chosen graphic opens nothing.
    const KvPath path = itemPath(chosenItem());
    GraphObject* object = path.length() == 1 ? path.graphObject() : nullptr;
    if (!object)
        return;
    OptView* view = newWindow ? nullptr : OptViewList::currentView();
    // Reached for a new window, and also for a plain Open while there is no current view.
    if (!view) {
        CVx3dFrm::openInMainWindow(object);
        return;
    }
    if (view->object() != object)
        view->showObject(object);
    view->requestRedraw();
}

void DlgStructure3D::setAllExpanded(bool expanded) {
    if (!tree_)
        return;
    tree_->setUpdatesEnabled(false);
    if (expanded)
        tree_->expandAll();
    else
        tree_->collapseAll();
    // Collapsing closes the root as well, so it is opened again and the first level stays in
    // sight.
    if (QTreeWidgetItem* root = rootItem())
        root->setExpanded(true);
    tree_->setUpdatesEnabled(true);
}

// The key bypasses the context menu, so the rules by which the menus offer Delete are checked
// again here. The result tells whether deleteChosen() was run, not whether anything was deleted:
// the user may still have declined.
bool DlgStructure3D::deleteKey() {
    const KvPath path = itemPath(chosenItem());
    if (path.length() == 0) {
        refresh();
        return false;
    }
    bool allowed = true;
    // A single state has the path object, state group, state, and its menu offers no Delete. The
    // state group itself, with length 2, passes the tests below and may be deleted.
    if (path.length() == 3 && isState(*path.node(2)))
        allowed = false;
    else if (path.length() == 2 && isGraphicGroup(*path.node(1)))
        allowed = isDeletableGroup(static_cast<const KvGraphic&>(*path.node(1)));
    else if (path.length() > 2 && path.node(1) && isGraphicGroup(*path.node(1)))
        allowed =
            !static_cast<const KvGraphic*>(path.node(1))->hasGraphicFlag(KvGraphic::generated);
    if (!allowed) {
        UiApplication::beep(UiSound::error);
        return false;
    }
    deleteChosen();
    return true;
}

void DlgStructure3D::deleteChosen() {
    // Path length 1 deletes the object, length 2 with a state group switches the state display
    // off, and anything else takes a graphic out of the scene. Each way asks the user first.
    QTreeWidgetItem* chosen = chosenItem();
    KvPath path = itemPath(chosen);
    GraphObject* object = path.graphObject();
    if (!object)
        return;
    if (path.length() == 1) {
        const std::string name = object->getName() ? object->getName() : "";
        if (DialogMessage::show(deleteObjectQuestion, {name.c_str()}, buttonsYesNo, iconQuestion) !=
            answerYes)
            return;
        // Worked out before the deletion, since the item may not be there to compare afterwards.
        const bool rootChosen = chosen == rootItem();
        // An object with a core object is deleted through that one, not directly.
        if (NwObj* core = object->coreObject())
            core->deleteObject();
        else
            object->deleteObject();
        OptViewList::requestFullRedraw();
        // With the root chosen, the object just deleted is the one the dialog shows, so there is
        // nothing left to refresh from.
        if (!rootChosen)
            refresh();
        return;
    }
    if (DialogMessage::show(deleteGraphicQuestion, {getPathText(path).c_str()}, buttonsYesNo,
                            iconQuestion) == answerNo ||
        !object->confirmGraphicEdit(path))
        return;
    // Clears the selection of the views too, by way of followChoice(), before the graphic goes.
    // The path was taken earlier and remains usable.
    tree_->clearSelection();
    if (path.length() == 2 && isStateGroup(*path.node(1))) {
        // No state display any more; its places stay for when one is chosen again.
        if (auto* settings = dynamic_cast<Attr<StateSettings>*>(
                object->attribute(GraphObject::stateSettingsAttribute))) {
            // The settings are copied, changed in one field and set as a whole, so the other
            // fields keep their values.
            StateSettings value = settings->value();
            value.type = 0;
            settings->set(value);
        }
    } else {
        GraphicDeletion::deleteGraphicAtPath(path);
    }
    OptViewList::requestFullRedraw();
    refresh();
}

void DlgStructure3D::renameChosen() {
    const KvPath path = itemPath(chosenItem());
    if (path.length() == 0)
        return;
    // Length 1 names an object, anything longer a graphic, and each has its own dialog. The tree
    // is refreshed only if a new name was given.
    const bool renamed = path.length() == 1 ? DlgRename::renameObjectModal(path.graphObject())
                                            : DlgRename::renameGraphicModal(path);
    if (renamed)
        refresh();
}

void DlgStructure3D::toggleGroupFlag(int command) {
    const KvPath path = itemPath(chosenItem());
    GraphObject* object = path.graphObject();
    if (!object || path.length() != 2 || !isGraphicGroup(*path.node(1)))
        return;
    auto& group = static_cast<KvGraphic&>(*path.node(1));
    // Any command other than the first two falls to locked; runCommand() passes just these three.
    const KvGraphic::GraphicFlag flag = command == visibleCommand    ? KvGraphic::visible
                                        : command == internalCommand ? KvGraphic::internal
                                                                     : KvGraphic::locked;
    // The flag is switched first, because the update of the views and the sync of the object both
    // follow from its new value.
    group.setGraphicFlag(flag, !group.hasGraphicFlag(flag));
    // Visible and internal are passed on to the views with their new value; locking changes
    // nothing in the display.
    if (flag != KvGraphic::locked)
        updateGraphicGroupInViews(group, group.hasGraphicFlag(flag));
    if (flag == KvGraphic::visible)
        object->syncVisibleGraphicGroups();
    else if (flag == KvGraphic::internal)
        object->syncInternalGraphicGroups();
    else
        object->syncLockedGraphicGroups();
    OptViewList::requestRedraw();
    refresh();
}

void DlgStructure3D::toggleStates() {
    const KvPath path = itemPath(chosenItem());
    JtNode* last = path.last();
    if (!last)
        return;
    // Works on the traversal mask of the node alone, which OnDestroyDialog() undoes by reapplying
    // the states.
    if (isState(*last))
        last->setTravMask(stateShown(*last) ? 0 : JtNode::allViews);
    else if (isStateGroup(*last))
        setAllStatesShown(static_cast<KvStateGroup&>(*last),
                          !areAllStatesShown(static_cast<const KvStateGroup&>(*last)));
    else
        return;
    OptViewList::requestRedraw();
    refresh();
}

void DlgStructure3D::addGraphicGroup() {
    // The group is added to the object of the dialog. The question about its own graphics comes
    // first, so a refusal ends the command before the dialog opens.
    GraphObject* object = GetLinkedObject();
    if (!object || !object->confirmOwnGraphics())
        return;
    DlgCreateGraphic dialog(this, object);
    if (dialog.DoModal() == QDialog::Accepted)
        refresh();
}

void DlgStructure3D::switchGroupInheritance() {
    GraphObject* object = GetLinkedObject();
    if (!object)
        return;
    const bool inherits = !object->hasOwnGraphics();
    // Inheriting again needs an origin to inherit from, so an object without one keeps its own
    // graphics and the user is told.
    if (!inherits && !object->getOrigin()) {
        DialogMessage::show(noOriginMessage, {object->getPath()}, buttonsOk, iconInformation);
        // The click has already flipped the button's check mark. updateToolbar() sets it back to
        // the true state of the object, here and after the question below is answered with No.
        updateToolbar();
        return;
    }
    if (DialogMessage::show(inherits ? cutInheritanceQuestion : inheritQuestion, {}, buttonsYesNo,
                            iconQuestion) == answerYes)
        object->setGraphicSettingsInheritance(!inherits);
    refresh();
    updateToolbar();
}

void DlgStructure3D::switchVisibilityInheritance() {
    GraphObject* object = GetLinkedObject();
    Attribute* visible =
        object ? object->attribute(GraphObject::visibleGraphicsAttribute) : nullptr;
    if (!visible)
        return;
    // An owned attribute goes back to inheriting, which needs an origin; an inherited one becomes
    // the object's own. Either way the group settings are applied afterwards, so that the scene
    // follows the attribute.
    if (visible->hasFlag(Attribute::owned)) {
        if (!object->getOrigin()) {
            DialogMessage::show(noOriginMessage, {object->getPath()}, buttonsOk, iconInformation);
            updateToolbar();
            return;
        }
        visible->reinherit(true, 0);
    } else {
        visible->makeOwn(true);
    }
    object->applyGraphicGroupSettings();
    OptViewList::requestRedraw();
    refresh();
    updateToolbar();
}

// Takes the check marks from the object and the dialog's state, never from the last click. The two
// inheritance buttons are enabled only while an object node or a node right below one is chosen,
// so with nothing chosen they are grey.
void DlgStructure3D::updateToolbar() {
    GraphObject* object = GetLinkedObject();
    const int length = itemPath(chosenItem()).length();
    const bool near = object && (length == 1 || length == 2);
    if (QAction* action = toolbarAction(inheritGroupsCommand)) {
        action->setEnabled(near);
        action->setChecked(object && !object->hasOwnGraphics());
    }
    if (QAction* action = toolbarAction(inheritVisibilitiesCommand)) {
        const Attribute* visible =
            object ? object->attribute(GraphObject::visibleGraphicsAttribute) : nullptr;
        action->setEnabled(near && visible);
        // Checked means inherited, that is, the attribute exists and is not owned.
        action->setChecked(visible && !visible->hasFlag(Attribute::owned));
    }
    if (QAction* action = toolbarAction(showInformationCommand))
        action->setChecked(showInformation_);
}

bool DlgStructure3D::eventFilter(QObject* watched, QEvent* event) {
    // F5 and Delete are consumed here, so the tree does not handle them as well. Delete is
    // consumed even when deleteKey() refuses.
    if (tree_ && watched == tree_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_F5) {
            refresh();
            return true;
        }
        if (key == Qt::Key_Delete) {
            deleteKey();
            return true;
        }
    }
    // The root never collapses on a double click.
    if (tree_ && watched == tree_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Consuming the event keeps the tree from toggling the root; double clicks on other items
        // go on to the base class and expand or collapse as usual.
        if (QTreeWidgetItem* item = tree_->itemAt(mouse->position().toPoint());
            item && item == rootItem())
            return true;
    }
    return DlgBase::eventFilter(watched, event);
}

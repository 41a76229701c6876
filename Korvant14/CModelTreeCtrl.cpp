#include "Korvant14/CModelTreeCtrl.h"

#include "Korvant14/AppStrings.h"
#include "Korvant14/ClassLibraryMenu.h"
#include "Korvant14/TreeImageList.h"
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/ClassLibraryContextMenuActionEnum.h"
#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/api/VantrixAPI3D.h"
#include "KorvantCore/frames/ui/DragDropMime.h"
#include "KorvantCore/graphics/CDragDropData.h"
#include "KorvantCore/objects/NwObj.h"
#include "platform/ui/ImageFile.h"

#include <QContextMenuEvent>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QUrl>

#include <string>

namespace {

constexpr int linkRole = Qt::UserRole;
constexpr int imageRole = Qt::UserRole + 1;

// The pane's keys (while no label is edited).
enum class KeyCommand { open, rename, refresh, copy, cut, classLibraryAction };

struct TreeKey {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    KeyCommand command;
    int action;
};

constexpr Qt::KeyboardModifiers none{};

const TreeKey treeKeys[] = {
    {Qt::Key_Return, none, KeyCommand::open, 0},
    {Qt::Key_Enter, none, KeyCommand::open, 0},
    {Qt::Key_F2, none, KeyCommand::rename, 0},
    {Qt::Key_F5, none, KeyCommand::refresh, 0},
    {Qt::Key_C, Qt::ControlModifier, KeyCommand::copy, 0},
    {Qt::Key_X, Qt::ControlModifier, KeyCommand::cut, 0},
    {Qt::Key_V, Qt::ControlModifier, KeyCommand::classLibraryAction, clPaste},
    {Qt::Key_Delete, none, KeyCommand::classLibraryAction, clDelete},
    {Qt::Key_F3, none, KeyCommand::classLibraryAction, clFindObject},
    {Qt::Key_F8, none, KeyCommand::classLibraryAction, clShowAttributes},
};

QTreeWidgetItem* nextSibling(QTreeWidgetItem* item) {
    QTreeWidgetItem* parent = item->parent();
    return parent ? parent->child(parent->indexOfChild(item) + 1) : nullptr;
}

const char16_t* utf16(const QString& text) {
    return reinterpret_cast<const char16_t*>(text.utf16());
}

// A single model file, or objects named by their paths as the tree's and a frame's drags carry
// them.
bool takesDrop(const QMimeData& data) {
    return data.urls().size() == 1 || data.hasText();
}

int dropKeys(Qt::KeyboardModifiers modifiers) {
    int keys = 0;
    if (modifiers & Qt::ShiftModifier)
        keys |= VantrixAPI::treeDropShift;
    if (modifiers & Qt::ControlModifier)
        keys |= VantrixAPI::treeDropCtrl;
    if (modifiers & Qt::AltModifier)
        keys |= VantrixAPI::treeDropAlt;
    return keys;
}

void setStatusText(const QString& text) {
    if (IFrameWindowViewers* services = IFrameWindowViewers::installed())
        services->SetStatusText(utf16(text));
}

} // namespace

// The label's editor: the typed name goes to the core, and the label takes it only when the
// core accepts it.
class CModelTreeCtrl::NameDelegate : public QStyledItemDelegate {
public:
    explicit NameDelegate(CModelTreeCtrl* tree) : QStyledItemDelegate(tree), tree_(tree) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        editor_ = QStyledItemDelegate::createEditor(parent, option, index);
        return editor_;
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        auto* line = qobject_cast<QLineEdit*>(editor);
        QTreeWidgetItem* item = tree_->itemFromIndex(index);
        if (line && item && tree_->rename(item, line->text()))
            model->setData(index, line->text());
    }

    QWidget* editor() const { return editor_; }

private:
    CModelTreeCtrl* tree_;
    mutable QPointer<QWidget> editor_;
};

CModelTreeCtrl::CModelTreeCtrl(QWidget* parent) : QTreeWidget(parent) {
    setObjectName("ModelTree");
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(true);
    setAcceptDrops(true);
    setItemDelegate(new NameDelegate(this));
    auto* rootItem = new QTreeWidgetItem(this);
    rootItem->setText(0, AppStrings::text(AppStrings::noModelLoaded));
    rootItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    setImage(rootItem, TreeImageList::noModelImage);
    rootItem->setExpanded(true);
    iconSource_ = [](NwObj* object) {
        return VantrixAPI::Vantrix()->AddClassLibraryIconToTreeView(
            [](const ImageFile::Picture& picture) {
                return TreeImageList::shared().append(ImageFile::toImage(picture));
            },
            object);
    };
    connect(this, &QTreeWidget::currentItemChanged, this, &CModelTreeCtrl::reportSelection);
}

CModelTreeCtrl::~CModelTreeCtrl() {
    // The items go after this part of the tree: no selection may be reported then.
    disconnect(this, &QTreeWidget::currentItemChanged, this, nullptr);
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        releaseLink(*it);
}

ObjLink* CModelTreeCtrl::linkOf(const QTreeWidgetItem* item) const {
    return item ? reinterpret_cast<ObjLink*>(item->data(0, linkRole).value<quintptr>()) : nullptr;
}

NwObj* CModelTreeCtrl::objectOf(const QTreeWidgetItem* item) const {
    return VantrixAPI::Vantrix()->GetNwObj(linkOf(item));
}

int CModelTreeCtrl::imageOf(const QTreeWidgetItem* item) const {
    return item->data(0, imageRole).toInt();
}

QTreeWidgetItem* CModelTreeCtrl::itemOf(const NwObj* object) const {
    if (!object)
        return nullptr;
    for (QTreeWidgetItemIterator it(const_cast<CModelTreeCtrl*>(this)); *it; ++it)
        if (objectOf(*it) == object)
            return *it;
    return nullptr;
}

QTreeWidgetItem* CModelTreeCtrl::setRootText(const QString& text) {
    if (root()->text(0) != text)
        root()->setText(0, text);
    return root();
}

QTreeWidgetItem* CModelTreeCtrl::setRoot(const QString& text, NwObj* object, bool noObject) {
    TreeImageList::shared().startRebuild();
    QTreeWidgetItem* rootItem = root();
    const bool bound = linkOf(rootItem) != nullptr;
    if (bound != noObject && rootItem->text(0) == text)
        return rootItem;
    bind(rootItem, noObject ? nullptr : object);
    rootItem->setText(0, text);
    rootItem->setExpanded(true);
    return rootItem;
}

QTreeWidgetItem* CModelTreeCtrl::syncItem(const QString& name, QTreeWidgetItem* parent,
                                          QTreeWidgetItem* after, bool expanded, int image,
                                          bool imageFromObject, NwObj* object) {
    TreeImageList& images = TreeImageList::shared();
    QTreeWidgetItem* candidate = after ? nextSibling(after) : parent->child(0);
    while (candidate && objectOf(candidate) != object) {
        QTreeWidgetItem* next = nextSibling(candidate);
        deleteItem(candidate);
        images.mismatch();
        candidate = next;
    }
    if (!candidate) {
        auto* item = new QTreeWidgetItem();
        parent->insertChild(after ? parent->indexOfChild(after) + 1 : 0, item);
        item->setText(0, name);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable |
                       Qt::ItemIsDragEnabled);
        bind(item, object);
        item->setExpanded(expanded);
        int shown = image;
        if (imageFromObject)
            if (int own = iconSource_(object); own >= 0)
                shown = own;
        setImage(item, shown);
        return item;
    }
    if (imageFromObject) {
        if (!images.takeExpected(imageOf(candidate))) {
            images.mismatch();
            const int own = iconSource_(object);
            // Index 0 too: an item never keeps an icon that the list no longer holds.
            setImage(candidate, own >= 0 ? own : image);
        }
    } else if (imageOf(candidate) != image) {
        setImage(candidate, image);
    }
    if (candidate->text(0) != name)
        candidate->setText(0, name);
    return candidate;
}

void CModelTreeCtrl::deleteRemaining(QTreeWidgetItem* parent, QTreeWidgetItem* after) {
    const int first = after ? parent->indexOfChild(after) + 1 : 0;
    while (parent->childCount() > first)
        deleteItem(parent->child(first));
}

void CModelTreeCtrl::ensureVisible(const NwObj* object) {
    if (QTreeWidgetItem* item = itemOf(object))
        scrollToItem(item);
}

void CModelTreeCtrl::selectObject(const NwObj* object) {
    if (reportingSelection_)
        return;
    QTreeWidgetItem* item = itemOf(object);
    if (!item)
        return;
    setFocus();
    setCurrentItem(item);
    scrollToItem(item);
}

QWidget* CModelTreeCtrl::editSelectedLabel() {
    QTreeWidgetItem* item = currentItem();
    if (!item || item == root())
        return nullptr;
    editItem(item);
    return static_cast<NameDelegate*>(itemDelegate())->editor();
}

void CModelTreeCtrl::forEachItem(
    const std::function<void(ObjLink* link, bool expanded)>& visit) const {
    for (QTreeWidgetItemIterator it(const_cast<CModelTreeCtrl*>(this)); *it; ++it)
        visit(linkOf(*it), (*it)->isExpanded());
}

void CModelTreeCtrl::refresh() {
    TreeImageList::shared().markDirty();
    VantrixAPI::Vantrix()->UpdateTreeView();
    viewport()->update();
}

void CModelTreeCtrl::keyPressEvent(QKeyEvent* event) {
    for (const TreeKey& entry : treeKeys) {
        if (event->key() != entry.key ||
            (event->modifiers() & ~Qt::KeypadModifier) != entry.modifiers)
            continue;
        switch (entry.command) {
        case KeyCommand::open:
            if (QTreeWidgetItem* item = currentItem())
                openItem(item, true);
            break;
        case KeyCommand::rename:
            editSelectedLabel();
            break;
        case KeyCommand::refresh:
            refresh();
            break;
        case KeyCommand::copy:
        case KeyCommand::cut:
            copySelected(entry.command == KeyCommand::cut);
            break;
        case KeyCommand::classLibraryAction:
            VantrixAPI::Vantrix()->ClassLibraryContextMenuAction(linkOf(currentItem()),
                                                                 entry.action);
            break;
        }
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

std::unique_ptr<QMenu> CModelTreeCtrl::contextMenuFor(QTreeWidgetItem* item, bool shiftHeld) {
    std::unique_ptr<QMenu> menu = ClassLibraryMenu::build(linkOf(item), item == root(), shiftHeld,
                                                          [this] { return linkOf(currentItem()); });
    // The highlighted command's prompt stands in the status bar.
    connect(menu.get(), &QMenu::hovered,
            [](QAction* action) { setStatusText(action->statusTip()); });
    return menu;
}

void CModelTreeCtrl::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    if (!VantrixAPI::Vantrix()->IsModelLoaded())
        return;
    const bool fromKeyboard = event->reason() == QContextMenuEvent::Keyboard;
    QTreeWidgetItem* item = fromKeyboard ? currentItem() : itemAt(event->pos());
    if (!item)
        return;
    setCurrentItem(item);
    setFocus();
    const QRect label = visualItemRect(item);
    const QPoint at = fromKeyboard ? QPoint(label.center().x(), label.top()) : event->pos();
    std::unique_ptr<QMenu> menu = contextMenuFor(item, event->modifiers() & Qt::ShiftModifier);
    menu->exec(viewport()->mapToGlobal(at));
}

void CModelTreeCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint position = event->position().toPoint();
    if (itemAt(position) == root()) {
        event->accept();
        return;
    }
    QTreeWidget::mouseDoubleClickEvent(event);
    if (QTreeWidgetItem* item = itemAt(position))
        openItem(item, !event->modifiers().testFlag(Qt::AltModifier));
}

void CModelTreeCtrl::startDrag(Qt::DropActions) {
    NwObj* object = objectOf(currentItem());
    std::optional<std::string> path = object ? object->getPath() : std::nullopt;
    if (!path)
        return;
    CDragDropData dragged;
    dragged.setObjects({object});
    auto* drag = new QDrag(this);
    drag->setMimeData(DragDropMime::toMime(dragged).release());
    drag->setPixmap(TreeImageList::shared().icon(imageOf(currentItem())).pixmap(16));
    setStatusText(AppStrings::text(AppStrings::moveWithShift));
    drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);
    setStatusText(QString());
}

void CModelTreeCtrl::dragEnterEvent(QDragEnterEvent* event) {
    if (takesDrop(*event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void CModelTreeCtrl::dragMoveEvent(QDragMoveEvent* event) {
    if (takesDrop(*event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void CModelTreeCtrl::dropEvent(QDropEvent* event) {
    const QMimeData& data = *event->mimeData();
    const QList<QUrl> urls = data.urls();
    if (urls.size() == 1 && urls.front().isLocalFile()) {
        event->acceptProposedAction();
        const QString path = urls.front().toLocalFile();
        VantrixAPI::Vantrix()->OpenModel(utf16(path), false);
        return;
    }
    // Every object the drag names goes to the core, in the drag's order; what the drop does to
    // the model is the core's decision.
    const CDragDropData dropped = DragDropMime::fromMime(data);
    NwObj* target = objectOf(itemAt(event->position().toPoint()));
    if (!dropped.objects().empty() && VantrixAPI::Vantrix()->DropOnTreeView(
                                          target, dropped.objects(), dropKeys(event->modifiers())))
        event->acceptProposedAction();
    else
        event->ignore();
}

void CModelTreeCtrl::copySelected(bool cut) {
    QTreeWidgetItem* item = currentItem();
    NwObj* object = objectOf(item);
    // The root folder is the whole library.
    if (!object || item == root())
        return;
    VantrixAPI3D::addToCopylist(object);
    std::string paths;
    VantrixAPI3D::copyListToClipboard(cut, &paths);
    if (cut)
        VantrixAPI::Vantrix()->UpdateTreeView();
}

void CModelTreeCtrl::setImage(QTreeWidgetItem* item, int image) {
    item->setData(0, imageRole, image);
    item->setIcon(0, TreeImageList::shared().icon(image));
}

void CModelTreeCtrl::bind(QTreeWidgetItem* item, NwObj* object) {
    releaseLink(item);
    ObjLink* link = object ? VantrixAPI::Vantrix()->GetObjLink(object) : nullptr;
    item->setData(0, linkRole, QVariant::fromValue(reinterpret_cast<quintptr>(link)));
}

void CModelTreeCtrl::releaseLink(QTreeWidgetItem* item) {
    VantrixAPI::Vantrix()->ForgetObjLink(linkOf(item));
    item->setData(0, linkRole, QVariant::fromValue(quintptr{0}));
}

void CModelTreeCtrl::deleteItem(QTreeWidgetItem* item) {
    while (item->childCount() > 0)
        deleteItem(item->child(item->childCount() - 1));
    releaseLink(item);
    delete item;
}

void CModelTreeCtrl::reportSelection(QTreeWidgetItem* current, QTreeWidgetItem* previous) {
    VantrixAPI* facade = VantrixAPI::Vantrix();
    reportingSelection_ = true;
    if (ObjLink* link = linkOf(previous))
        facade->SetSelected(link, false, false);
    if (ObjLink* link = linkOf(current))
        facade->SetSelected(link, true, false);
    reportingSelection_ = false;
}

void CModelTreeCtrl::openItem(QTreeWidgetItem* item, bool useControl) {
    if (ObjLink* link = linkOf(item))
        VantrixAPI::Vantrix()->OpenObject(link, useControl);
}

bool CModelTreeCtrl::rename(QTreeWidgetItem* item, const QString& name) {
    NwObj* object = objectOf(item);
    return object && VantrixAPI::Vantrix()->SetName(object, name.toUtf8().constData());
}

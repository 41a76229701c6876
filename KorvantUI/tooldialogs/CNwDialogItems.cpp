#include "KorvantUI/tooldialogs/CNwDialogItems.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <QAction>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTreeWidget>

#include <array>
#include <cstdint>
#include <string_view>

namespace {

using Kind = DialogControlKind;
using ItemsPage = CNwDialogItems;

constexpr std::array<DialogControlRow, 3> itemsRows = {{
    {ItemsPage::treeId, Kind::placeholder, 0, 7, 7, 254, 82},
    {ItemsPage::showDefaultButtonsId, Kind::placeholder, 0, 7, 95, 120, 12,
     u"Show default buttons"},
    {ItemsPage::openModalId, Kind::placeholder, 0, 140, 95, 120, 12, u"Open modal"},
}};
constexpr DialogTemplate itemsLayout{ItemsPage::templateId, 0, 268, 115, itemsRows};

struct NewCommand {
    const char* text;
    const char* action;
};
constexpr std::array<NewCommand, 13> newCommands = {{
    {"New Static Text Box", "insert_text"},
    {"New Edit Text Box", "insert_edit"},
    {"New Image", "insert_image"},
    {"New Button", "insert_button"},
    {"New Radio Button", "insert_radio"},
    {"New Check Box", "insert_check"},
    {"New Drop-Down List Box", "insert_poptext"},
    {"New List Box", "insert_listbox"},
    {"New List View", "insert_listview"},
    {"New Tab Control", "insert_tab"},
    {"New Tab Page", "insert_tabpage"},
    {"New Group Box", "insert_group"},
    {"New Menu / Menu Item", "insert_menu"},
}};

// The tree hands its drag and drop to the page, which tells the core; the core moves the
// item and builds the tree anew, so the tree itself moves nothing.
class ItemTree : public QTreeWidget {
public:
    ItemTree(CNwDialogItems& page) : QTreeWidget(&page), page_(page) {
        setHeaderHidden(true);
        setDragEnabled(true);
        setAcceptDrops(true);
        setDragDropMode(QAbstractItemView::DragDrop);
        setContextMenuPolicy(Qt::CustomContextMenu);
    }

protected:
    void startDrag(Qt::DropActions actions) override {
        page_.beginDrag(currentItem());
        QTreeWidget::startDrag(actions);
    }
    void dragMoveEvent(QDragMoveEvent* event) override {
        QTreeWidget::dragMoveEvent(event);
        page_.dragOver(itemAt(event->position().toPoint()));
        event->accept();
    }
    void dropEvent(QDropEvent* event) override {
        page_.dragOver(itemAt(event->position().toPoint()));
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
        page_.endDrag();
    }

private:
    CNwDialogItems& page_;
};

} // namespace

CNwDialogItems::CNwDialogItems() : CBasePropertyPage(templateId), tree_(new ItemTree(*this)) {
    DialogTemplates::add(itemsLayout);
    setWindowTitle(QStringLiteral("Elements"));
}

CNwDialogItems::~CNwDialogItems() = default;

bool CNwDialogItems::OnInitDialog() {
    if (!showDefaultButtons.createControl(*this, showDefaultButtonsId, 0) ||
        !openModal.createControl(*this, openModalId, 0))
        return false;
    placeOver(*tree_, treeId);
    tree_->installEventFilter(this);
    QObject::connect(tree_, &QTreeWidget::itemDoubleClicked, this,
                     [this](QTreeWidgetItem* entry) { send("CHANGE", itemOf(entry)); });
    QObject::connect(tree_, &QTreeWidget::customContextMenuRequested, this,
                     [this](const QPoint& at) {
                         std::unique_ptr<QMenu> menu = contextMenu(at);
                         menu->exec(tree_->viewport()->mapToGlobal(at));
                     });
    return true;
}

DialogItem* CNwDialogItems::itemOf(const QTreeWidgetItem* entry) {
    if (!entry)
        return nullptr;
    return reinterpret_cast<DialogItem*>(entry->data(0, Qt::UserRole).value<quintptr>());
}

void CNwDialogItems::setItemOf(QTreeWidgetItem& entry, DialogItem* item) {
    entry.setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(item)));
}

DialogItem* CNwDialogItems::selectedItem() const {
    return itemOf(tree_->currentItem());
}

void CNwDialogItems::send(const char* action, DialogItem* item) {
    if (parentCreationFailed(this))
        return;
    if (VantrixAPI* facade = DialogIF::facade())
        facade->UserDialogFunction(getOwnerNwObj(this), action, item, true);
}

std::unique_ptr<QMenu> CNwDialogItems::contextMenu(const QPoint& at) {
    QTreeWidgetItem* entry = tree_->itemAt(at);
    // Only the entry's icon and text count as a hit, not the room beside them.
    if (entry && !tree_->visualItemRect(entry).contains(at))
        entry = nullptr;
    if (entry) {
        const QRect text = tree_->visualItemRect(entry);
        const int textWidth = tree_->fontMetrics().horizontalAdvance(entry->text(0));
        if (at.x() > text.left() + tree_->iconSize().width() + textWidth + 8)
            entry = nullptr;
    }
    QTreeWidgetItem* rowEntry = tree_->itemAt(at);
    DialogItem* atPoint = itemOf(rowEntry);
    if (entry)
        tree_->setCurrentItem(entry);
    auto menu = std::make_unique<QMenu>(tree_);
    QAction* open = menu->addAction(QStringLiteral("&Open"));
    open->setEnabled(entry != nullptr);
    QObject::connect(open, &QAction::triggered, this, [this] { send("CHANGE", selectedItem()); });
    QAction* erase = menu->addAction(QStringLiteral("&Delete"));
    erase->setEnabled(entry != nullptr);
    QObject::connect(erase, &QAction::triggered, this, [this, atPoint] { send("erase", atPoint); });
    menu->addSeparator();
    VantrixAPI* facade = DialogIF::facade();
    const int typeAtPoint = facade && atPoint ? facade->getTypeOfDialogItem(atPoint) : 0;
    for (const NewCommand& command : newCommands) {
        QAction* action = menu->addAction(QString::fromUtf8(command.text));
        if (std::string_view(command.action) == "insert_tabpage")
            action->setEnabled(typeAtPoint == tabControlType || typeAtPoint == tabPageType);
        QObject::connect(action, &QAction::triggered, this,
                         [this, command, atPoint] { send(command.action, atPoint); });
    }
    return menu;
}

bool CNwDialogItems::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tree_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->modifiers() & Qt::ShiftModifier) &&
            (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            send(key->key() == Qt::Key_Up ? "TREE_MOVE_UP" : "TREE_MOVE_DOWN", selectedItem());
            return true;
        }
    }
    return CBasePropertyPage::eventFilter(watched, event);
}

void CNwDialogItems::beginDrag(QTreeWidgetItem* entry) {
    dragged_ = entry;
    target_ = nullptr;
}

void CNwDialogItems::dragOver(QTreeWidgetItem* entry) {
    if (!dragged_)
        return;
    target_ = entry;
    if (entry)
        tree_->setCurrentItem(entry);
}

void CNwDialogItems::endDrag() {
    if (!dragged_)
        return;
    send("DROP_ITEM_ON_TREE", nullptr);
    dragged_ = nullptr;
    target_ = nullptr;
}

#include "KorvantUI/tooldialogs/CShowHierarchy.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogHelpers.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/tooldialogs/NamedWidget.h"
#include "platform/ui/QtText.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCursor>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <cstdint>
#include <utility>

namespace {

constexpr int linkRole = Qt::UserRole;
constexpr std::uint32_t inheritanceCaption = 1083;
constexpr std::uint32_t structureCaption = 1084;
constexpr int imageSide = 16;
constexpr QRgb transparentColour = qRgb(0, 128, 128);

struct ToolButton {
    int command;
    const char* text;
    bool separatorBefore;
};

constexpr ToolButton toolButtons[] = {
    {CShowHierarchy::showConnectorsCommand, "Show Connectors", false},
    {CShowHierarchy::showMemoryUsageCommand, "Show Memory Usage", false},
    {CShowHierarchy::showChangedAttributesCommand, "Show Changed Attributes", false},
    {CShowHierarchy::showFramesOnlyCommand, "Show Frames Only", false},
    {CShowHierarchy::expandTreeCommand, "Expand Tree", true},
    {CShowHierarchy::collapseTreeCommand, "Collapse Tree", false},
    {CShowHierarchy::refreshCommand, "Refresh", true},
};

QIcon standardIcon(QStyle::StandardPixmap pixmap) {
    return QApplication::style()->standardIcon(pixmap);
}

} // namespace

// The tree

CMyTreeCtrl::CMyTreeCtrl(QWidget* parent) : QTreeWidget(parent) {}

void CMyTreeCtrl::keyPressEvent(QKeyEvent* event) {
    const bool taken = (event->key() == Qt::Key_F5 && event->modifiers() == Qt::NoModifier) ||
                       event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!taken) {
        QTreeWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    if (onKey)
        onKey(event->key());
}

void CMyTreeCtrl::contextMenuEvent(QContextMenuEvent* event) {
    const QPoint position = event->reason() == QContextMenuEvent::Keyboard
                                ? viewport()->mapFromGlobal(QCursor::pos())
                                : event->pos();
    event->accept();
    if (onContextMenu)
        onContextMenu(position);
}

// The window

CShowHierarchy::CShowHierarchy(QWidget* parent, Hierarchie* hierarchy, HrchType type)
    : CBaseDialog(parent), hierarchy_(hierarchy), type_(type), tree_(new CMyTreeCtrl),
      search_(new QLineEdit), find_(new QPushButton) {
    setObjectName(QStringLiteral("ShowHierarchy"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
}

CShowHierarchy::~CShowHierarchy() = default;

bool CShowHierarchy::CreateDlg() {
    setMinimumSize(minimumSide, minimumSide);
    setSizeGripEnabled(true);
    setWindowTitle(
        DialogHelpers::libraryText(type_ == inheritance ? inheritanceCaption : structureCaption));

    toolbar_ = named(new QToolBar, "toolbar");
    for (const ToolButton& button : toolButtons) {
        if (button.separatorBefore)
            toolbar_->addSeparator();
        QAction* action = toolbar_->addAction(QString::fromLatin1(button.text));
        action->setToolTip(toolTipFor(button.command).value_or(QString::fromLatin1(button.text)));
        const bool toggle = button.command != expandTreeCommand &&
                            button.command != collapseTreeCommand &&
                            button.command != refreshCommand;
        action->setCheckable(toggle);
        connect(action, &QAction::triggered, this,
                [this, command = button.command] { runCommand(command); });
        buttons_.emplace_back(button.command, action);
    }
    refreshButtons();

    tree_->setObjectName(QStringLiteral("tree"));
    tree_->setHeaderHidden(true);
    tree_->setIconSize(QSize(imageSide, imageSide));
    tree_->onKey = [this](int key) {
        if (key == Qt::Key_F5)
            send(actionRefresh);
        else
            send(factsOf(selectedLink()).onlyIn3D ? actionOpenIn3D : actionOpen);
    };
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) {
        selectItem(item);
        send(actionOpen);
    });
    tree_->onContextMenu = [this](const QPoint& position) { showContextMenu(position); };

    images_ = {standardIcon(QStyle::SP_DirIcon), standardIcon(QStyle::SP_DirOpenIcon),
               standardIcon(QStyle::SP_DriveHDIcon)};

    search_->setObjectName(QStringLiteral("search"));
    find_->setObjectName(QStringLiteral("find"));
    find_->setText(QStringLiteral("Find"));
    find_->setDefault(true);
    connect(find_, &QPushButton::clicked, this, [this] { send(actionFind); });

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(search_, 1);
    bottom->addWidget(find_);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(toolbar_);
    layout->addWidget(tree_, 1);
    layout->addLayout(bottom);
    return true;
}

int CShowHierarchy::addBitmap(const QImage& image) {
    QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(argb.scanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if ((row[x] & 0x00FFFFFF) == (transparentColour & 0x00FFFFFF))
                row[x] = 0;
    }
    images_.emplace_back(QPixmap::fromImage(argb));
    return static_cast<int>(images_.size()) - 1;
}

void CShowHierarchy::send(int action) {
    VantrixAPI* facade = DialogIF::facade();
    if (hierarchy_ && facade)
        facade->InvokeAttribute(hierarchy_, action);
}

CShowHierarchy::ItemFacts CShowHierarchy::factsOf(ObjLink* link) const {
    ItemFacts facts;
    VantrixAPI* facade = DialogIF::facade();
    if (!facade)
        return facts;
    facts.engine3D = facade->GetVantrix3dAPI() != nullptr;
    facts.onlyIn3D = facade->is3DOnlyModel();
    facts.newWindowAllowed = facade->canOpenNew3DWindow();
    NwObj* object = facade->GetNwObj(link);
    facts.frame = facade->IsNetwork(link);
    facts.connector = facade->IsNwArc(object);
    facts.lockedParent = facade->IsLockedFolder(facade->inqParent(object));
    return facts;
}

QAction* CShowHierarchy::commandAction(int command) const {
    for (const auto& [id, action] : buttons_)
        if (id == command)
            return action;
    return nullptr;
}

void CShowHierarchy::refreshButtons() {
    const std::pair<int, bool> states[] = {{showConnectorsCommand, connectors_},
                                           {showMemoryUsageCommand, memoryUsage_},
                                           {showChangedAttributesCommand, changedAttributes_},
                                           {showFramesOnlyCommand, framesOnly_}};
    for (const auto& [command, on] : states)
        if (QAction* action = commandAction(command))
            action->setChecked(on);
    // What an inheritance tree does not show; the buttons still show their switches.
    for (int command : {showConnectorsCommand, showFramesOnlyCommand})
        if (QAction* action = commandAction(command))
            action->setEnabled(type_ != inheritance);
}

void CShowHierarchy::runCommand(int command) {
    switch (command) {
    case showConnectorsCommand:
        connectors_ = !connectors_;
        refreshButtons();
        send(actionConnectors);
        return;
    case showMemoryUsageCommand:
        memoryUsage_ = !memoryUsage_;
        refreshButtons();
        send(actionMemoryUsage);
        return;
    case showChangedAttributesCommand:
        changedAttributes_ = !changedAttributes_;
        refreshButtons();
        send(actionChangedAttributes);
        return;
    case showFramesOnlyCommand:
        framesOnly_ = !framesOnly_;
        refreshButtons();
        send(actionFramesOnly);
        return;
    case expandTreeCommand:
    case collapseTreeCommand: {
        QTreeWidgetItem* root = tree_->topLevelItem(0);
        if (!root)
            return;
        tree_->setUpdatesEnabled(false);
        setExpandedBelow(root, command == expandTreeCommand);
        root->setExpanded(true);
        tree_->setUpdatesEnabled(true);
        return;
    }
    case refreshCommand:
        send(actionRefresh);
        return;
    default:
        return;
    }
}

void CShowHierarchy::setExpandedBelow(QTreeWidgetItem* item, bool expanded) {
    item->setExpanded(expanded);
    for (int i = 0; i < item->childCount(); ++i)
        setExpandedBelow(item->child(i), expanded);
}

// The tree's items

QTreeWidgetItem* CShowHierarchy::addItem(QTreeWidgetItem* parent, const std::u16string& text,
                                         int image, ObjLink* link) {
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree_);
    item->setText(0, toQString(text));
    if (image >= 0 && image < imageCount())
        item->setIcon(0, images_[static_cast<std::size_t>(image)]);
    item->setData(0, linkRole, QVariant::fromValue(reinterpret_cast<quintptr>(link)));
    return item;
}

ObjLink* CShowHierarchy::linkOf(const QTreeWidgetItem* item) {
    return item ? reinterpret_cast<ObjLink*>(item->data(0, linkRole).value<quintptr>()) : nullptr;
}

std::vector<QTreeWidgetItem*> CShowHierarchy::items() const {
    std::vector<QTreeWidgetItem*> all;
    for (QTreeWidgetItemIterator it(tree_); *it; ++it)
        all.push_back(*it);
    return all;
}

QTreeWidgetItem* CShowHierarchy::selectedItem() const {
    const QList<QTreeWidgetItem*> selected = tree_->selectedItems();
    return selected.isEmpty() ? nullptr : selected.front();
}

void CShowHierarchy::selectItem(QTreeWidgetItem* item) {
    if (item) {
        tree_->setCurrentItem(item);
        item->setSelected(true);
        tree_->scrollToItem(item);
    } else {
        tree_->clearSelection();
        tree_->setCurrentItem(nullptr);
    }
}

void CShowHierarchy::clearTree() {
    tree_->clear();
}

std::u16string CShowHierarchy::searchText() const {
    return fromQString(search_->text());
}

void CShowHierarchy::setSearchText(const std::u16string& text) {
    search_->setText(toQString(text));
}

// The context menu

QTreeWidgetItem* CShowHierarchy::contextTarget(const QPoint& position) const {
    if (QTreeWidgetItem* under = tree_->itemAt(position)) {
        // On the item's label or icon, not in the indentation before it.
        const QRect row = tree_->visualItemRect(under);
        if (position.x() >= row.left())
            return under;
    }
    if (QTreeWidgetItem* selected = selectedItem())
        return selected;
    return tree_->topLevelItem(0);
}

std::vector<CShowHierarchy::MenuEntry> CShowHierarchy::contextMenuEntries(QTreeWidgetItem* item) {
    if (item)
        selectItem(item);
    const ItemFacts facts = factsOf(linkOf(item));
    std::vector<MenuEntry> entries = {
        {"Open", actionOpen, true},
        // A 3D-only model shows its objects in 3D.
        {"Show", facts.onlyIn3D ? actionShowIn3D : actionShow, true},
        {"Show Attributes and Methods", actionShowAttributes, true},
        {"Delete", actionDelete, true},
    };
    if (facts.engine3D) {
        entries.push_back({nullptr, 0, true});
        if (!facts.connector && !(facts.onlyIn3D && facts.frame))
            entries.push_back({"Open in 3D", actionOpenIn3D, facts.newWindowAllowed});
        if (!facts.onlyIn3D)
            entries.push_back({"Show in 3D", actionShowIn3D, facts.newWindowAllowed});
        if (!facts.connector && !facts.lockedParent) {
            entries.push_back({"Show 3D Graphic Structure", actionShow3DStructure, true});
            entries.push_back({"Edit 3D Properties...", actionEdit3DProperties, true});
        }
    }
    while (!entries.empty() && !entries.back().text)
        entries.pop_back();
    return entries;
}

void CShowHierarchy::showContextMenu(const QPoint& position) {
    QTreeWidgetItem* target = contextTarget(position);
    const std::vector<MenuEntry> entries = contextMenuEntries(target);
    QMenu menu(this);
    std::vector<std::pair<QAction*, int>> actions;
    for (const MenuEntry& entry : entries) {
        if (!entry.text) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(QString::fromLatin1(entry.text));
        action->setEnabled(entry.enabled);
        if (entry.action == actionOpen)
            menu.setDefaultAction(action);
        actions.emplace_back(action, entry.action);
    }
    QAction* chosen = menu.exec(tree_->viewport()->mapToGlobal(position));
    for (const auto& [action, code] : actions)
        if (action == chosen)
            send(code);
}

void CShowHierarchy::closeEvent(QCloseEvent* event) {
    // The core lets go of the window once; a second close sends nothing.
    send(actionClose);
    hierarchy_ = nullptr;
    QWidget::closeEvent(event);
}

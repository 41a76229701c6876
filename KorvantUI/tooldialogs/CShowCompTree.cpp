#include "KorvantUI/tooldialogs/CShowCompTree.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/tooldialogs/NamedWidget.h"
#include "platform/ui/QtText.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

unsigned CShowCompTree::s_filter = 0xDE;

namespace {

constexpr int entryRole = Qt::UserRole;
constexpr int coloursRole = Qt::UserRole + 1;
constexpr int recordRole = Qt::UserRole;

struct FilterButton {
    const char* text;
    const char* tip;
    unsigned bits;
};

constexpr FilterButton filterButtonTable[] = {
    {"Only in Current Model", "Show objects that only exist in the current model.",
     CShowCompTree::onlyCurrentBits},
    {"Missing in Current Model", "Show objects that do not exist in the current model.",
     CShowCompTree::onlyComparedBits},
    {"Different", "Show objects that have different attribute values in the models.",
     CShowCompTree::differentBits},
    {"Identical Objects", "Show objects that are identical in both models.",
     CShowCompTree::identicalBits},
};

QString versionText(const int (&version)[3]) {
    return QStringLiteral("%1.%2.%3").arg(version[0]).arg(version[1]).arg(version[2]);
}

} // namespace

CShowCompTree::CShowCompTree(CompTreeEntry* root)
    : root_(root), tree_(new QTreeWidget), list_(new QTableWidget(0, 3)),
      comparedPath_(named(new QLabel, "comparedPath")),
      comparedVersion_(named(new QLabel, "comparedVersion")),
      currentPath_(named(new QLabel, "currentPath")),
      currentVersion_(named(new QLabel, "currentVersion")), search_(new QLineEdit) {
    setWindowTitle(QStringLiteral("Model Comparison Results "));
    setObjectName(QStringLiteral("ModelComparison"));
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(450, 260);

    auto* paths = new QGridLayout;
    paths->addWidget(new QLabel(QStringLiteral("Compared model:")), 0, 0);
    paths->addWidget(comparedPath_, 0, 1);
    paths->addWidget(new QLabel(QStringLiteral("Version:")), 0, 2);
    paths->addWidget(comparedVersion_, 0, 3);
    paths->addWidget(new QLabel(QStringLiteral("Current model:")), 1, 0);
    paths->addWidget(currentPath_, 1, 1);
    paths->addWidget(new QLabel(QStringLiteral("Version:")), 1, 2);
    paths->addWidget(currentVersion_, 1, 3);
    paths->setColumnStretch(1, 1);
    // A file's path shows as it is written, even where it looks like markup.
    for (QLabel* label : {comparedPath_, comparedVersion_, currentPath_, currentVersion_})
        label->setTextFormat(Qt::PlainText);

    auto* toolbar = new QToolBar;
    for (const FilterButton& button : filterButtonTable) {
        QAction* action = toolbar->addAction(QString::fromLatin1(button.text));
        action->setToolTip(QString::fromLatin1(button.tip));
        action->setCheckable(true);
        connect(action, &QAction::triggered, this,
                [this, bits = button.bits] { toggleFilter(bits); });
        filterButtons_.emplace_back(action, button.bits);
    }
    refreshFilterButtons();

    tree_->setObjectName(QStringLiteral("tree"));
    tree_->setHeaderHidden(true);
    tree_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tree_, &QTreeWidget::itemSelectionChanged, this,
            [this] { send(root_, actionFillList); });
    connect(tree_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { showContextMenu(position); });

    list_->setObjectName(QStringLiteral("list"));
    list_->setHorizontalHeaderLabels({QStringLiteral("Name"),
                                      QStringLiteral("Value in Current Model"),
                                      QStringLiteral("Value in Compared Model")});
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->verticalHeader()->hide();
    list_->setColumnWidth(0, 150);
    list_->setColumnWidth(1, 175);
    list_->setColumnWidth(2, 175);
    connect(list_, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { activateRow(row); });

    auto* left = new QWidget;
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(toolbar);
    leftLayout->addWidget(tree_, 1);
    auto* splitter = new QSplitter;
    splitter->addWidget(left);
    splitter->addWidget(list_);
    splitter->setStretchFactor(1, 1);

    auto* findButton = new QPushButton(QStringLiteral("Find"));
    // The search field's Return finds by itself; as the dialog's default the button would too.
    findButton->setAutoDefault(false);
    search_->setObjectName(QStringLiteral("search"));
    connect(findButton, &QPushButton::clicked, this, [this] { find(); });
    connect(search_, &QLineEdit::returnPressed, this, [this] { find(); });
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(search_, 1);
    bottom->addWidget(findButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(paths);
    layout->addWidget(splitter, 1);
    layout->addLayout(bottom);
}

CShowCompTree::~CShowCompTree() = default;

void CShowCompTree::send(CompTreeEntry* entry, int action) {
    if (!entry)
        return;
    if (VantrixAPI* facade = DialogIF::facade())
        facade->InvokeAttribute(entry, action);
}

void CShowCompTree::toggleFilter(unsigned bits) {
    s_filter ^= bits;
    refreshFilterButtons();
    if (VantrixAPI* facade = DialogIF::facade())
        facade->UpdateCompTreeView();
}

void CShowCompTree::refreshFilterButtons() {
    for (auto& [action, bits] : filterButtons_)
        action->setChecked((s_filter & bits) != 0);
}

void CShowCompTree::setPaths(const std::u16string& compared, const std::u16string& current) {
    comparedPath_->setText(toQString(compared));
    currentPath_->setText(toQString(current));
}

void CShowCompTree::setVersions(const int (&compared)[3], const int (&current)[3]) {
    comparedVersion_->setText(versionText(compared));
    currentVersion_->setText(versionText(current));
}

// The tree

void CShowCompTree::clearTree() {
    tree_->blockSignals(true);
    tree_->clear();
    tree_->blockSignals(false);
}

QTreeWidgetItem* CShowCompTree::addItem(QTreeWidgetItem* parent, const char* text,
                                        CompTreeEntry* entry, const std::vector<QColor>& colours) {
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree_);
    item->setText(0, QString::fromUtf8(text ? text : ""));
    item->setData(0, entryRole, QVariant::fromValue(static_cast<void*>(entry)));
    QVariantList values;
    for (const QColor& colour : colours)
        values.push_back(colour);
    item->setData(0, coloursRole, values);
    if (!colours.empty())
        item->setForeground(0, colours.front());
    return item;
}

CompTreeEntry* CShowCompTree::entryOf(const QTreeWidgetItem* item) {
    return item ? static_cast<CompTreeEntry*>(item->data(0, entryRole).value<void*>()) : nullptr;
}

std::vector<QColor> CShowCompTree::coloursOf(const QTreeWidgetItem* item) {
    std::vector<QColor> colours;
    for (const QVariant& value : item->data(0, coloursRole).toList())
        colours.push_back(value.value<QColor>());
    return colours;
}

std::vector<QTreeWidgetItem*> CShowCompTree::items() const {
    std::vector<QTreeWidgetItem*> all;
    for (QTreeWidgetItemIterator it(tree_); *it; ++it)
        all.push_back(*it);
    return all;
}

QTreeWidgetItem* CShowCompTree::selectedItem() const {
    const QList<QTreeWidgetItem*> selected = tree_->selectedItems();
    return selected.isEmpty() ? nullptr : selected.front();
}

void CShowCompTree::selectItem(QTreeWidgetItem* item) {
    if (item) {
        tree_->setCurrentItem(item);
        item->setSelected(true);
    } else {
        tree_->clearSelection();
    }
}

CompTreeEntry* CShowCompTree::selectedEntry() const {
    return entryOf(selectedItem());
}

// The list

void CShowCompTree::clearList() {
    list_->setRowCount(0);
    clicked_ = nullptr;
}

void CShowCompTree::addRow(const char* name, const char* current, const char* compared,
                           CompAttrRecord* record) {
    const int row = list_->rowCount();
    list_->insertRow(row);
    const char* texts[] = {name, current, compared};
    for (int column = 0; column < 3; ++column) {
        auto* cell = new QTableWidgetItem(QString::fromUtf8(texts[column] ? texts[column] : ""));
        if (column > 0)
            cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        list_->setItem(row, column, cell);
    }
    list_->item(row, 0)->setData(recordRole, QVariant::fromValue(static_cast<void*>(record)));
}

void CShowCompTree::sortRows() {
    // Ordinal order of the names: the first column sorts by its texts as they stand.
    list_->sortItems(0);
}

int CShowCompTree::rowCount() const {
    return list_->rowCount();
}

std::u16string CShowCompTree::cellText(int row, int column) const {
    const QTableWidgetItem* cell = list_->item(row, column);
    return cell ? fromQString(cell->text()) : std::u16string();
}

CompAttrRecord* CShowCompTree::recordAt(int row) const {
    const QTableWidgetItem* cell = list_->item(row, 0);
    return cell ? static_cast<CompAttrRecord*>(cell->data(recordRole).value<void*>()) : nullptr;
}

void CShowCompTree::activateRow(int row) {
    clicked_ = recordAt(row);
    if (clicked_)
        send(selectedEntry(), actionCompareTexts);
}

// Search and commands

std::u16string CShowCompTree::searchText() const {
    return fromQString(search_->text());
}

void CShowCompTree::setSearchText(const std::u16string& text) {
    search_->setText(toQString(text));
}

void CShowCompTree::find() {
    send(root_, actionFind);
}

void CShowCompTree::contextMenuState(QTreeWidgetItem* item, bool& openShow,
                                     bool& expandCollapse) const {
    int kind = 0;
    NwObj* object = nullptr;
    if (VantrixAPI* facade = DialogIF::facade())
        object = facade->GetCompTreeObject(entryOf(item), kind);
    expandCollapse = kind != 0;
    openShow = kind != 1 && object != nullptr;
}

void CShowCompTree::showContextMenu(const QPoint& position) {
    QTreeWidgetItem* item = tree_->itemAt(position);
    if (!item)
        return;
    selectItem(item);
    tree_->setFocus();
    bool openShow = false;
    bool expandCollapse = false;
    contextMenuState(item, openShow, expandCollapse);
    QMenu menu(this);
    QAction* open = menu.addAction(QStringLiteral("Open"));
    QAction* show = menu.addAction(QStringLiteral("Show"));
    menu.addSeparator();
    QAction* expand = menu.addAction(QStringLiteral("Expand"));
    QAction* collapse = menu.addAction(QStringLiteral("Collapse"));
    open->setEnabled(openShow);
    show->setEnabled(openShow);
    expand->setEnabled(expandCollapse);
    collapse->setEnabled(expandCollapse);
    QAction* chosen = menu.exec(tree_->viewport()->mapToGlobal(position));
    if (chosen == open) {
        send(entryOf(item), actionOpen);
    } else if (chosen == show) {
        send(entryOf(item), actionShow);
    } else if (chosen == expand || chosen == collapse) {
        const bool expanded = chosen == expand;
        std::vector<QTreeWidgetItem*> pending{item};
        while (!pending.empty()) {
            QTreeWidgetItem* next = pending.back();
            pending.pop_back();
            next->setExpanded(expanded);
            for (int i = 0; i < next->childCount(); ++i)
                pending.push_back(next->child(i));
        }
    }
}

void CShowCompTree::closeEvent(QCloseEvent* event) {
    CompTreeEntry* root = root_;
    root_ = nullptr;
    send(root, actionClosed);
    // Not the dialog's own handling, which would reject, and so close, once more.
    QWidget::closeEvent(event);
}

#include "KorvantUI/objectdialogs/pages/CHtmlReportStructure.h"

#include "KorvantUI/objectdialogs/CHtmlObjectFormatDialog.h"
#include "KorvantUI/objectdialogs/CHtmlPageFormatDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The modal run of a dialog registered in `open` while it runs. A page that goes while the
// dialog runs takes the dialog with it (a child), so neither is touched afterwards; -1 then.
template <class Dialog> int runRegistered(Dialog* dialog, Dialog*& open) {
    QPointer<Dialog> alive(dialog);
    open = dialog;
    const int result = dialog->DoModal();
    if (!alive)
        return -1;
    open = nullptr;
    delete dialog;
    return result;
}

} // namespace

CHtmlReportStructure::CHtmlReportStructure() : CBasePropertyPage(0) {
    setWindowTitle(QStringLiteral("Structure"));
}

void CHtmlReportStructure::showPageFormat(const QTreeWidgetItem& item) {
    runRegistered(new CHtmlPageFormatDialog(item.data(0, pageRole).toInt(), this), pageFormatDlg_);
}

void CHtmlReportStructure::showObjectFormat() {
    const int row = grid_->currentRow();
    const int column = grid_->currentColumn();
    if (row < 0 || column < 1)
        return;
    auto* dialog = new CHtmlObjectFormatDialog(row, column, this);
    QString shown;
    connect(dialog, &QDialog::accepted, this,
            [&shown, dialog] { shown = QString::fromStdU16String(dialog->result()); });
    if (runRegistered(dialog, objectFormatDlg_) != QDialog::Accepted)
        return;
    if (QTableWidgetItem* cell = grid_->item(row, column))
        cell->setText(shown);
    else
        grid_->setItem(row, column, new QTableWidgetItem(shown));
}

QMenu* CHtmlReportStructure::freshMenu(QMenu*& menu) {
    delete menu;
    menu = new QMenu(this);
    return menu;
}

QMenu* CHtmlReportStructure::treeMenuAt(const QPoint& point) {
    QTreeWidgetItem* item = tree_->itemAt(point);
    if (!item)
        return nullptr;
    tree_->setCurrentItem(item);
    QMenu* menu = freshMenu(treeMenu_);
    QAction* format = menu->addAction(QStringLiteral("Format"));
    format->setData(formatCommand);
    connect(format, &QAction::triggered, this, [this, item] { showPageFormat(*item); });
    return menu;
}

QMenu* CHtmlReportStructure::gridMenuAt(const QPoint& point) {
    const QModelIndex cell = grid_->indexAt(point);
    if (cell.isValid())
        grid_->setCurrentCell(cell.row(), cell.column());
    QMenu* menu = freshMenu(gridMenu_);
    QAction* format = menu->addAction(QStringLiteral("Format"));
    format->setData(cellFormatCommand);
    format->setEnabled(grid_->currentRow() >= 0 && grid_->currentColumn() >= 1);
    connect(format, &QAction::triggered, this, [this] { showObjectFormat(); });
    return menu;
}

bool CHtmlReportStructure::OnInitDialog() {
    tree_ = new QTreeWidget(this);
    tree_->setHeaderHidden(true);
    grid_ = new QTableWidget(0, gridColumns, this);
    grid_->setHorizontalHeaderLabels({QStringLiteral("Headline"), QStringLiteral("First column"),
                                      QStringLiteral("Second column"),
                                      QStringLiteral("Third column")});
    grid_->horizontalHeader()->setStretchLastSection(true);
    inherit_ = new QCheckBox(QStringLiteral("Inherited"), this);
    newPage_ = new QPushButton(QStringLiteral("New Page"), this);
    deletePage_ = new QPushButton(QStringLiteral("Delete Page"), this);
    insertRow_ = new QPushButton(QStringLiteral("Insert Row"), this);
    removeRow_ = new QPushButton(QStringLiteral("Remove Row"), this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(inherit_);
    buttons->addStretch();
    buttons->addWidget(insertRow_);
    buttons->addWidget(removeRow_);
    buttons->addWidget(newPage_);
    buttons->addWidget(deletePage_);
    auto* panes = new QHBoxLayout;
    panes->addWidget(tree_, 1);
    panes->addWidget(grid_, 3);
    auto* page = new QVBoxLayout(this);
    page->addLayout(panes);
    page->addLayout(buttons);

    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(tree_), static_cast<QAbstractItemView*>(grid_)})
        view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tree_, &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        if (QMenu* menu = treeMenuAt(point))
            menu->exec(tree_->viewport()->mapToGlobal(point));
    });
    connect(grid_, &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        gridMenuAt(point)->exec(grid_->viewport()->mapToGlobal(point));
    });
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
        if (column >= 1)
            showObjectFormat();
    });
    const auto send = [this](int action) { invokeOwnerAttribute(this, action, true); };
    connect(tree_, &QTreeWidget::itemSelectionChanged, this, [send] { send(selectAction); });
    connect(newPage_, &QAbstractButton::clicked, this, [send] { send(newAction); });
    connect(deletePage_, &QAbstractButton::clicked, this, [send] { send(deleteAction); });
    connect(inherit_, &QAbstractButton::clicked, this, [send] { send(inheritAction); });
    connect(insertRow_, &QAbstractButton::clicked, this,
            [this] { grid_->insertRow(std::max(grid_->currentRow(), 0)); });
    connect(removeRow_, &QAbstractButton::clicked, this, [this] {
        if (grid_->currentRow() >= 0)
            grid_->removeRow(grid_->currentRow());
    });
    return true;
}

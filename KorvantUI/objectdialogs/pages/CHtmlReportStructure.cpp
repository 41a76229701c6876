#include "KorvantUI/objectdialogs/pages/CHtmlReportStructure.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

CHtmlReportStructure::CHtmlReportStructure() : CBasePropertyPage(0) {
    setWindowTitle(QStringLiteral("Structure"));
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

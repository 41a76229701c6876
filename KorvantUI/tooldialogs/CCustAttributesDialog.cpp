#include "KorvantUI/tooldialogs/CCustAttributesDialog.h"

#include "KorvantUI/objectdialogs/pages/CCustAttrStats.h"
#include "KorvantUI/objectdialogs/pages/CValue.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr const char* columnHeaders[] = {"Name", "Value", "Type", "", ""};

QString mark(bool on) {
    return on ? QStringLiteral("*") : QString();
}

} // namespace

CCustAttributesDialog::CCustAttributesDialog(ObjLink* object, QWidget* parent, bool modify)
    : QDialog(parent), object_(object), modify_(modify) {
    setWindowTitle(QStringLiteral("User-defined Attribute"));
    auto* layout = new QVBoxLayout(this);
    list_ = new QTreeWidget(this);
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->header()->setSectionsClickable(false);
    QStringList headers;
    for (const char* header : columnHeaders)
        headers << QString::fromLatin1(header);
    list_->setHeaderLabels(headers);
    layout->addWidget(list_);
    auto* pages = new QTabWidget(this);
    value_ = new CValue(false);
    statistics_ = new CCustAttrStats;
    value_->setStatisticsPage(statistics_);
    pages->addTab(value_, value_->windowTitle());
    pages->addTab(statistics_, statistics_->windowTitle());
    value_->createPage();
    statistics_->createPage();
    layout->addWidget(pages);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

CCustAttributesDialog::~CCustAttributesDialog() = default;

void CCustAttributesDialog::setRows(const std::vector<Row>& rows) {
    list_->clear();
    for (const Row& row : rows) {
        auto* item = new QTreeWidgetItem(list_);
        item->setText(0, QString::fromStdU16String(row.name));
        item->setText(1, QString::fromStdU16String(row.value));
        item->setText(2, QString::fromStdU16String(row.type));
        item->setText(3, mark(row.own));
        item->setText(4, mark(row.inheritsValue));
    }
}

void CCustAttributesDialog::accept() {
    if (!apply_ || apply_())
        QDialog::accept();
}

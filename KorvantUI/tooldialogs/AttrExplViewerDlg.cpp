#include "KorvantUI/tooldialogs/AttrExplViewerDlg.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

QListWidget* nameList(const QString& header, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName(header);
    list->setMinimumWidth(200);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return list;
}

QString viewerText(const std::u16string& text) {
    return QString::fromStdU16String(text);
}

} // namespace

AttrExplViewerDlg::AttrExplViewerDlg(ObjLink* explorer, QWidget* parent)
    : QDialog(parent), explorer_(explorer), kind_(new QComboBox(this)),
      object_(new QLineEdit(this)), available_(nameList(QStringLiteral("Object Attributes"), this)),
      chosen_(nameList(QStringLiteral("Explorer Attributes"), this)) {
    setWindowTitle(QStringLiteral("Attribute Viewer"));
    kind_->addItems({QStringLiteral("Built-in Attributes"), QStringLiteral("Custom Attributes")});
    auto* add = new QPushButton(QStringLiteral(">>"), this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    auto* layout = new QGridLayout(this);
    layout->addWidget(kind_, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Object Selection"), this), 1, 0);
    layout->addWidget(object_, 1, 1, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Object Attributes"), this), 2, 0);
    layout->addWidget(new QLabel(QStringLiteral("Explorer Attributes"), this), 2, 2);
    layout->addWidget(available_, 3, 0);
    layout->addWidget(add, 3, 1);
    layout->addWidget(chosen_, 3, 2);
    layout->addWidget(buttons, 4, 0, 1, 3);
    connect(add, &QPushButton::clicked, this, [this] { transfer(); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(object_, &QLineEdit::editingFinished, this, [this] { invoke(actionObjectChanged); });
    connect(kind_, &QComboBox::currentIndexChanged, this, [this] { invoke(actionObjectChanged); });
}

int AttrExplViewerDlg::run() {
    invoke(actionOpened);
    return exec();
}

void AttrExplViewerDlg::invoke(int code) {
    if (filling_)
        return;
    if (VantrixAPI* facade = DialogIF::facade())
        facade->InvokeAttribute(explorer_, code);
}

void AttrExplViewerDlg::setKind(int kind) {
    filling_ = true;
    kind_->setCurrentIndex(kind);
    filling_ = false;
}

int AttrExplViewerDlg::kind() const {
    return kind_->currentIndex();
}

void AttrExplViewerDlg::setObjectPath(const std::u16string& path) {
    filling_ = true;
    object_->setText(viewerText(path));
    filling_ = false;
}

std::u16string AttrExplViewerDlg::objectPath() const {
    return object_->text().toStdU16String();
}

void AttrExplViewerDlg::setAvailable(const std::vector<std::u16string>& names) {
    available_->clear();
    for (const std::u16string& name : names)
        available_->addItem(viewerText(name));
}

void AttrExplViewerDlg::setChosen(const std::vector<std::u16string>& names) {
    chosen_->clear();
    for (const std::u16string& name : names)
        chosen_->addItem(viewerText(name));
}

std::vector<std::u16string> AttrExplViewerDlg::chosen() const {
    std::vector<std::u16string> names;
    for (int row = 0; row < chosen_->count(); ++row)
        names.push_back(chosen_->item(row)->text().toStdU16String());
    return names;
}

void AttrExplViewerDlg::transfer() {
    for (int row = 0; row < available_->count(); ++row) {
        const QListWidgetItem* item = available_->item(row);
        if (item->isSelected() && chosen_->findItems(item->text(), Qt::MatchFixedString).isEmpty())
            chosen_->addItem(item->text());
    }
}

void AttrExplViewerDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QDialog::keyPressEvent(event);
        return;
    }
    // The object field has told the explorer of its Enter itself.
    if (focusWidget() != object_)
        invoke(actionObjectChanged);
    setFocus();
}

void AttrExplViewerDlg::accept() {
    invoke(actionConfirmed);
    QDialog::accept();
}

/*
 * Offers a list of texts and a field in which the chosen one can be changed. The list only feeds
 * the field: choosing a row copies its text there, and accept takes its result from the field
 * alone. OK stays disabled until a row is chosen or something is typed, and a double click and OK
 * both end in accept.
 */
#include "KorvantUI/tooldialogs/CStringEditSelection.h"

#include "platform/ui/QtText.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CStringEditSelection::CStringEditSelection(const std::vector<std::u16string>& texts,
                                           std::u16string& text, QWidget* parent)
    : QDialog(parent), list_(new QListWidget(this)),
      label_(new QLabel(QStringLiteral("Edit:"), this)), edit_(new QLineEdit(this)), text_(text) {
    list_->setObjectName(QStringLiteral("list"));
    edit_->setObjectName(QStringLiteral("edit"));
    for (const std::u16string& entry : texts)
        list_->addItem(toQString(entry));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setEnabled(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &CStringEditSelection::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // setText does not emit textEdited, so this handler has to enable OK itself.
    connect(list_, &QListWidget::currentTextChanged, this, [this](const QString& chosen) {
        edit_->setText(chosen);
        ok_->setEnabled(true);
    });
    // On a newly chosen row the handler above has filled the field before this runs; on the row
    // already current the field keeps what was typed.
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    connect(edit_, &QLineEdit::textEdited, this, [this] { ok_->setEnabled(true); });
    label_->setBuddy(edit_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(label_);
    layout->addWidget(edit_);
    layout->addWidget(buttons);
    // The edit takes the focus when the box opens: a list given it would choose its first entry
    // before the user chose anything.
    edit_->setFocus();
}

void CStringEditSelection::setTitle(const std::u16string& title) {
    setWindowTitle(toQString(title));
}

void CStringEditSelection::setStaticTextEdit(const std::u16string& label) {
    label_->setText(toQString(label));
}

void CStringEditSelection::accept() {
    text_ = edit_->text().toStdU16String();
    QDialog::accept();
}

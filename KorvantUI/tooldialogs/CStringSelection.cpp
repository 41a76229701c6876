/*
 * Shows the texts as list rows in the order given and turns OK or a double click into a call of
 * accept(), which hands the row back through the caller's int.
 */
#include "KorvantUI/tooldialogs/CStringSelection.h"

#include "platform/ui/QtText.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

CStringSelection::CStringSelection(const std::vector<std::u16string>& texts, int& selected,
                                   QWidget* parent)
    : QDialog(parent), list_(new QListWidget(this)), selected_(selected) {
    list_->setObjectName(QStringLiteral("list"));
    for (const std::u16string& text : texts)
        list_->addItem(toQString(text));
    if (list_->count() > 0)
        list_->setCurrentRow(0);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CStringSelection::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(buttons);
}

void CStringSelection::setTitle(const std::u16string& title) {
    setWindowTitle(toQString(title));
}

void CStringSelection::accept() {
    // selected_ refers to the caller's variable, so that int must outlive the dialog. It is
    // written only here; Cancel goes through reject() and leaves it as it was.
    selected_ = list_->currentRow();
    QDialog::accept();
}

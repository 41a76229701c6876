/*
 * Shows UTF-16 texts in a modeless Qt list window and reads them back in display order, converting
 * in both directions.
 */
#include "KorvantUI/framework/CTextListDialog.h"

#include "platform/ui/QtText.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

CTextListDialog::CTextListDialog(const QString& caption) : list_(new QListWidget) {
    setWindowTitle(caption);
    // Qt deletes the dialog after it closes, so a raw pointer to it must not be used past that
    // point.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    QObject::connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void CTextListDialog::setEntries(const std::vector<std::u16string>& entries) {
    // Clearing first makes each call replace the earlier list.
    list_->clear();
    for (const std::u16string& entry : entries)
        list_->addItem(toQString(entry));
}

std::vector<std::u16string> CTextListDialog::entries() const {
    std::vector<std::u16string> texts;
    for (int i = 0; i < list_->count(); ++i)
        texts.push_back(fromQString(list_->item(i)->text()));
    return texts;
}

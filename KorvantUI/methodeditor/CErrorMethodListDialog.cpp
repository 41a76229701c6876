#include "KorvantUI/methodeditor/CErrorMethodListDialog.h"

#include "platform/ui/QtText.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

CErrorMethodListDialog* openList = nullptr;

} // namespace

CErrorMethodListDialog::CErrorMethodListDialog() : list_(new QListWidget) {
    setWindowTitle(QStringLiteral("Incorrect Methods"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    QObject::connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    openList = this;
}

CErrorMethodListDialog::~CErrorMethodListDialog() {
    if (openList == this)
        openList = nullptr;
}

CErrorMethodListDialog* CErrorMethodListDialog::instance() {
    return openList;
}

void CErrorMethodListDialog::setEntries(const std::vector<std::u16string>& entries) {
    list_->clear();
    for (const std::u16string& entry : entries)
        list_->addItem(toQString(entry));
}

std::vector<std::u16string> CErrorMethodListDialog::entries() const {
    std::vector<std::u16string> texts;
    for (int i = 0; i < list_->count(); ++i) {
        texts.push_back(fromQString(list_->item(i)->text()));
    }
    return texts;
}

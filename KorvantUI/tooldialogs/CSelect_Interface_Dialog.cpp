#include "KorvantUI/tooldialogs/CSelect_Interface_Dialog.h"

#include "platform/ui/QtText.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

const QString interfaceMark = QStringLiteral("  ");

} // namespace

CSelect_Interface_Dialog::CSelect_Interface_Dialog(const std::vector<std::u16string>& lines,
                                                   QWidget* parent)
    : QDialog(parent), list_(new QListWidget(this)) {
    setWindowTitle(QStringLiteral("Select Interface"));
    list_->setObjectName(QStringLiteral("list"));
    for (const std::u16string& line : lines)
        list_->addItem(toQString(line));
    choose(0);
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { choose(row); });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(buttons);
}

int CSelect_Interface_Dialog::interfaceFrom(int row) const {
    const int count = list_->count();
    for (int step = 0; step < count; ++step) {
        const int at = (row + step) % count;
        if (list_->item(at)->text().startsWith(interfaceMark))
            return at;
    }
    return -1;
}

void CSelect_Interface_Dialog::choose(int row) {
    selected_ = row < 0 ? -1 : interfaceFrom(row);
    const QSignalBlocker quiet(list_);
    list_->setCurrentRow(selected_);
}

#include "platform/ui/PrintingInfoBox.h"

#include "platform/ui/UiApplication.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

PrintingInfoBox* currentBox = nullptr;

} // namespace

PrintingInfoBox::PrintingInfoBox() : previous_(currentBox) {
    currentBox = this;
    if (!UiApplication::ensure()) {
        return;
    }
    dialog_ = std::make_unique<QDialog>();
    dialog_->setObjectName(objectName);
    dialog_->setWindowTitle(QStringLiteral("Printing..."));
    dialog_->setWindowModality(Qt::NonModal);
    auto* layout = new QVBoxLayout(dialog_.get());
    layout->addWidget(new QLabel(QStringLiteral("Click cancel to stop printing.")));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Cancel)->setDefault(true);
    layout->addWidget(buttons);
    // Cancel and Escape reject the dialog: the job is marked, the box stays until it ends.
    QObject::connect(dialog_.get(), &QDialog::rejected, dialog_.get(), [this] {
        canceled_ = true;
        dialog_->show();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog_.get(), &QDialog::reject);
    dialog_->show();
    QApplication::processEvents();
}

PrintingInfoBox::~PrintingInfoBox() {
    currentBox = previous_;
}

bool PrintingInfoBox::wasCanceled() {
    if (dialog_) {
        QApplication::processEvents();
    }
    return canceled_;
}

PrintingInfoBox* PrintingInfoBox::current() {
    return currentBox;
}

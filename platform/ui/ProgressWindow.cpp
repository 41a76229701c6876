#include "platform/ui/ProgressWindow.h"

#include "platform/ui/QtText.h"
#include "platform/ui/UiApplication.h"

#include <QApplication>
#include <QProgressDialog>

ProgressWindow::ProgressWindow(std::u16string_view caption, std::u16string_view message,
                               int maximum, bool cancellable) {
    UiApplication::ensure();
    dialog_ = std::make_unique<QProgressDialog>();
    dialog_->setWindowTitle(toQString(caption));
    dialog_->setLabelText(toQString(message));
    if (!cancellable)
        dialog_->setCancelButton(nullptr);
    dialog_->setWindowModality(Qt::NonModal);
    // The bar shows what the caller sets, also at the maximum: no reset, no closing by itself.
    dialog_->setAutoReset(false);
    dialog_->setAutoClose(false);
    dialog_->setMinimumDuration(0);
    dialog_->setRange(0, maximum);
    dialog_->setValue(0);
    dialog_->show();
    processEvents();
}

ProgressWindow::~ProgressWindow() = default;

void ProgressWindow::setMessage(std::u16string_view message) {
    dialog_->setLabelText(toQString(message));
}

void ProgressWindow::setMaximum(int maximum) {
    dialog_->setRange(0, maximum);
}

void ProgressWindow::setPosition(int position) {
    dialog_->setValue(position);
}

void ProgressWindow::processEvents() {
    QCoreApplication::processEvents();
}

std::u16string ProgressWindow::message() const {
    return dialog_->labelText().toStdU16String();
}

int ProgressWindow::maximum() const {
    return dialog_->maximum();
}

int ProgressWindow::position() const {
    return dialog_->value();
}

bool ProgressWindow::cancelled() const {
    return dialog_->wasCanceled();
}

#include "platform/ui/InfoBoxWindow.h"

#include "platform/ui/UiApplication.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// The one box; Qt deletes it with the application, when the pointer turns null.
QPointer<QWidget> box;
QPointer<QLabel> label;

} // namespace

bool InfoBoxWindow::show(std::string_view text, bool keepUserOut) {
    if (!UiApplication::ensure())
        return false;
    if (!box) {
        box = new QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
        box->setWindowTitle(QStringLiteral("Quandrel Korvant"));
        box->setAttribute(Qt::WA_ShowWithoutActivating);
        label = new QLabel(box);
        (new QVBoxLayout(box))->addWidget(label);
    }
    label->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    // Modality only takes effect while the window is hidden.
    box->hide();
    box->setWindowModality(keepUserOut ? Qt::ApplicationModal : Qt::NonModal);
    box->adjustSize();
    box->show();
    return true;
}

void InfoBoxWindow::hide() {
    if (box)
        box->hide();
}

bool InfoBoxWindow::isShown() {
    return box && box->isVisible();
}

std::string InfoBoxWindow::text() {
    return isShown() ? label->text().toStdString() : std::string();
}

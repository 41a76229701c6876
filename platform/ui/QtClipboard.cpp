#include "platform/ui/QtClipboard.h"

#include "platform/ui/QtText.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>

namespace {

QClipboard* desktop() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance())
               ? QGuiApplication::clipboard()
               : nullptr;
}

} // namespace

bool QtClipboard::setText(std::u16string_view text) {
    QClipboard* clipboard = desktop();
    if (!clipboard)
        return false;
    clipboard->setText(toQString(text));
    return true;
}

std::optional<std::u16string> QtClipboard::text() const {
    QClipboard* clipboard = desktop();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data || !data->hasText())
        return std::nullopt;
    return data->text().toStdU16String();
}

bool QtClipboard::setMarkedText(std::u16string_view text) {
    QClipboard* clipboard = desktop();
    if (!clipboard)
        return false;
    auto* data = new QMimeData;
    data->setText(toQString(text));
    // The mark's data says nothing: a paste takes the cells from the process's own copy.
    data->setData(QString::fromStdString(markFormat()), QByteArray(8, '\0'));
    clipboard->setMimeData(data);
    return true;
}

bool QtClipboard::carriesMark() const {
    QClipboard* clipboard = desktop();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    return data && data->hasFormat(QString::fromStdString(markFormat()));
}

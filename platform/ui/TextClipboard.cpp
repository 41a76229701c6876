#include "platform/ui/TextClipboard.h"

#include "platform/ui/UiApplication.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QString>

bool TextClipboard::put(const std::u16string& text) {
    if (!UiApplication::ensure())
        return false;
    QGuiApplication::clipboard()->setText(QString::fromStdU16String(text));
    return true;
}

std::u16string TextClipboard::take() {
    if (!UiApplication::ensure())
        return {};
    return QGuiApplication::clipboard()->text().toStdU16String();
}

#include "platform/ui/PromptWindow.h"

#include "platform/ui/UiApplication.h"

#include <QInputDialog>

std::optional<std::string> PromptWindow::ask(std::string_view prompt) {
    if (!UiApplication::ensure())
        return std::nullopt;
    bool accepted = false;
    QString text = QInputDialog::getText(
        nullptr, QStringLiteral("Quandrel Korvant"),
        QString::fromUtf8(prompt.data(), static_cast<qsizetype>(prompt.size())), QLineEdit::Normal,
        QString(), &accepted);
    if (!accepted)
        return std::nullopt;
    return text.toStdString();
}

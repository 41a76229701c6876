#include "platform/ui/ModSavingCommentDlg.h"

#include "platform/ui/UiApplication.h"

#include <QInputDialog>

namespace {

QString qtText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

std::optional<std::string> ModSavingCommentDlg::ask(std::string_view title,
                                                    std::string_view label) {
    if (!UiApplication::ensure())
        return std::nullopt;
    QInputDialog dialog;
    dialog.setWindowTitle(qtText(title));
    dialog.setLabelText(qtText(label));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.resize(420, dialog.sizeHint().height());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue().toStdString();
}

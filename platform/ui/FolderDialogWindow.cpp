/*
 * Runs a modal Qt dialog restricted to folders and hands back the first selected path, converting
 * between UTF-8 and Qt's strings on the way.
 */
#include "platform/ui/FolderDialogWindow.h"

#include "platform/ui/UiApplication.h"

#include <QFileDialog>

namespace {

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

std::optional<std::string> FolderDialogWindow::choose(std::string_view title,
                                                      std::string_view start) {
    // Must come before the dialog, as a widget cannot be built without an application.
    if (!UiApplication::ensure())
        return std::nullopt;
    QFileDialog dialog(nullptr, fromUtf8(title), fromUtf8(start));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    // Cancelling and an empty selection both end in no folder.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

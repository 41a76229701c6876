#include "platform/ui/ColorDialogWindow.h"

#include "platform/ui/UiApplication.h"

#include <QColorDialog>

std::optional<std::uint32_t> ColorDialogWindow::choose(std::uint32_t start) {
    if (!UiApplication::ensure())
        return std::nullopt;
    QColorDialog dialog(QColor(static_cast<int>(start & 0xFF), static_cast<int>(start >> 8 & 0xFF),
                               static_cast<int>(start >> 16 & 0xFF)));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QColor chosen = dialog.selectedColor();
    return static_cast<std::uint32_t>(chosen.red()) |
           static_cast<std::uint32_t>(chosen.green()) << 8 |
           static_cast<std::uint32_t>(chosen.blue()) << 16;
}

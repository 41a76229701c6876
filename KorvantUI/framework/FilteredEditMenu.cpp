#include "KorvantUI/framework/FilteredEditMenu.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>

namespace {

// Whether the item was connected to the field's own paste, which it no longer is; Qt connects
// it by name, or by member in the versions that connect it so.
bool takePasteFrom(QAction& item, QLineEdit& field) {
    return QObject::disconnect(&item, SIGNAL(triggered()), &field, SLOT(paste())) ||
           QObject::disconnect(&item, &QAction::triggered, &field, &QLineEdit::paste);
}

} // namespace

QMenu* FilteredEditMenu::create(QLineEdit& field, std::function<void()> paste) {
    QMenu* menu = field.createStandardContextMenu();
    for (QAction* item : menu->actions())
        if (takePasteFrom(*item, field)) {
            QObject::connect(item, &QAction::triggered, &field, std::move(paste));
            break;
        }
    return menu;
}

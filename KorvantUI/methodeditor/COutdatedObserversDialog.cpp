/*
 * Passes the double-clicked row to the facade as the observer's index, and on destruction takes
 * down what depends on the list. The open dialog is registered for instance() from construction to
 * destruction.
 */
#include "KorvantUI/methodeditor/COutdatedObserversDialog.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/methodeditor/COutdatedObsDlg.h"

#include <QListWidget>

namespace {

COutdatedObserversDialog* openObserversList = nullptr;

} // namespace

COutdatedObserversDialog::COutdatedObserversDialog()
    : CTextListDialog(QStringLiteral("Outdated Observers")) {
    openObserversList = this;
    QObject::connect(list(), &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        if (VantrixAPI* facade = DialogIF::facade())
            facade->OpenOutdatedObserver(list()->row(item));
    });
}

COutdatedObserversDialog::~COutdatedObserversDialog() {
    // The objects list holds an index into the observers' list, so it goes before that list is
    // deleted. Null is harmless here.
    delete COutdatedObsDlg::instance();
    if (openObserversList == this)
        openObserversList = nullptr;
    if (VantrixAPI* facade = DialogIF::facade())
        facade->deleteOutdatedObserversList();
}

COutdatedObserversDialog* COutdatedObserversDialog::instance() {
    return openObserversList;
}

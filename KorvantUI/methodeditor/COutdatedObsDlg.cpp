/*
 * Turns a double click into a request to the facade, made of the current observer's index and the
 * clicked row. instance() finds the open list, which showObserver can then point at another
 * observer.
 */
#include "KorvantUI/methodeditor/COutdatedObsDlg.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"

#include <QListWidget>

namespace {

COutdatedObsDlg* openObjectsList = nullptr;

} // namespace

COutdatedObsDlg::COutdatedObsDlg() : CTextListDialog(QString()) {
    openObjectsList = this;
    QObject::connect(list(), &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        if (VantrixAPI* facade = DialogIF::facade())
            facade->ShowOutdatedObserverAt(observer_, list()->row(item));
    });
}

COutdatedObsDlg::~COutdatedObsDlg() {
    if (openObjectsList == this)
        openObjectsList = nullptr;
}

COutdatedObsDlg* COutdatedObsDlg::instance() {
    return openObjectsList;
}

void COutdatedObsDlg::showObserver(int observer, const QString& name) {
    // The double-click handler reads this at the time of the click, so rows and index must belong
    // to the same observer.
    observer_ = observer;
    setWindowTitle(name);
}

/*
 * Fills a sheet with watch pages according to the mode and leaves closing to the facade. Without a
 * facade, execution counts as not protected.
 */
#include "KorvantUI/methodeditor/CWatchWindowDialog.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"

#include <QVBoxLayout>

CWatchWindowDialog::CWatchWindowDialog(bool suspendedOnly)
    : suspendedOnly_(suspendedOnly), sheet_(new WatchPageSheet) {
    setWindowTitle(QStringLiteral("Watch Window"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(sheet_);
    VantrixAPI* facade = DialogIF::facade();
    if (suspendedOnly)
        sheet_->addPage(WatchPageKind::suspended);
    else
        sheet_->AddWatchWindowPages(!(facade && facade->IsProtectedExecution()));
}

void CWatchWindowDialog::reject() {
    // The dialog does not hide itself here; CloseWatchWindow decides its end. QDialog's own reject
    // serves when there is no facade.
    if (VantrixAPI* facade = DialogIF::facade())
        facade->CloseWatchWindow();
    else
        QDialog::reject();
}

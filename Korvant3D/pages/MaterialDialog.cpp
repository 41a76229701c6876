/*
 * Runs the free material page in a modal dialog and hands its material back to the button only
 * when the user accepts.
 */
#include "Korvant3D/pages/MaterialDialog.h"

#include "Korvant3D/dialogs/DlgSingleProperty.h"
#include "Korvant3D/model/EngineStrings.h"
#include "Korvant3D/pages/CMaterialButton.h"
#include "Korvant3D/pages/CPropPageFreeMaterial.h"

#include <QDialog>

bool MaterialDialog::editButtonMaterial(CMaterialButton& button, QWidget* parent) {
    DlgSingleProperty dialog(0, PropPageBase::Kind::freeMaterial, parent);
    auto* page = dynamic_cast<CPropPageFreeMaterial*>(dialog.singlePage());
    if (!page)
        return false;
    page->setFreeMaterialPageMaterial(button.material());
    dialog.setBaseTitle(QString::fromStdU16String(EngineStrings::text(titleText)));
    if (dialog.DoModal() != QDialog::Accepted)
        return false;
    // Must come before the function ends, since the page is the dialog's and the dialog is local.
    button.setMaterial(page->material());
    return true;
}

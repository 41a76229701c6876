/*
 * Passes double-clicked rows to the facade by index and owns the find-and-replace dialog of the
 * list. The constructor registers the dialog as the open one, which instance() returns, and the
 * destructor withdraws it.
 */
#include "KorvantUI/methodeditor/COutdatedFeaturesDialog.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/methodeditor/COutdatedFeatureDlg.h"

#include <QListWidget>

namespace {

COutdatedFeaturesDialog* openFeaturesList = nullptr;

} // namespace

COutdatedFeaturesDialog::COutdatedFeaturesDialog()
    : CTextListDialog(QStringLiteral("Outdated Methods, Attributes and Functions")) {
    openFeaturesList = this;
    QObject::connect(list(), &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        if (VantrixAPI* facade = DialogIF::facade())
            facade->OpenOutdatedFeature(list()->row(item));
    });
}

COutdatedFeaturesDialog::~COutdatedFeaturesDialog() {
    // Goes before the core's list, because the dialog keeps a pointer to one of its features.
    closeFindReplaceDialog();
    // The test keeps the entry if another list has registered since.
    if (openFeaturesList == this)
        openFeaturesList = nullptr;
    if (VantrixAPI* facade = DialogIF::facade())
        facade->deleteOutdatedFeaturesList();
}

COutdatedFeaturesDialog* COutdatedFeaturesDialog::instance() {
    return openFeaturesList;
}

COutdatedFeatureDlg& COutdatedFeaturesDialog::findReplaceDialog() {
    // The guarded pointer turns null when Cancel deletes the dialog, so a later call makes a new
    // one.
    if (!findReplace_)
        findReplace_ = new COutdatedFeatureDlg(this);
    return *findReplace_;
}

COutdatedFeatureDlg* COutdatedFeaturesDialog::openFindReplaceDialog() const {
    return findReplace_;
}

void COutdatedFeaturesDialog::closeFindReplaceDialog() {
    // Deleting null does nothing, and the guarded pointer clears itself.
    delete findReplace_.data();
}

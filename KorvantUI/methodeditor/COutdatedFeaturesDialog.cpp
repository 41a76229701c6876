#include "KorvantUI/methodeditor/COutdatedFeaturesDialog.h"

namespace {

COutdatedFeaturesDialog* openFeaturesList = nullptr;

} // namespace

COutdatedFeaturesDialog::COutdatedFeaturesDialog()
    : CTextListDialog(QStringLiteral("Outdated Methods, Attributes and Functions")) {
    openFeaturesList = this;
}

COutdatedFeaturesDialog::~COutdatedFeaturesDialog() {
    if (openFeaturesList == this)
        openFeaturesList = nullptr;
}

COutdatedFeaturesDialog* COutdatedFeaturesDialog::instance() {
    return openFeaturesList;
}

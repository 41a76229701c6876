#include "KorvantUI/methodeditor/COutdatedFeaturesDialog.h"

namespace {

COutdatedFeaturesDialog* openList = nullptr;

} // namespace

COutdatedFeaturesDialog::COutdatedFeaturesDialog()
    : CTextListDialog(QStringLiteral("Outdated Methods, Attributes and Functions")) {
    openList = this;
}

COutdatedFeaturesDialog::~COutdatedFeaturesDialog() {
    if (openList == this)
        openList = nullptr;
}

COutdatedFeaturesDialog* COutdatedFeaturesDialog::instance() {
    return openList;
}

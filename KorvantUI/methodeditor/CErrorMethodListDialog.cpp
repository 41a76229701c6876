/*
 * Keeps a pointer to the newest list dialog for callers who do not hold it; destroying that dialog
 * resets it to null.
 */
#include "KorvantUI/methodeditor/CErrorMethodListDialog.h"

namespace {

CErrorMethodListDialog* openList = nullptr;

} // namespace

CErrorMethodListDialog::CErrorMethodListDialog()
    : CTextListDialog(QStringLiteral("Incorrect Methods")) {
    openList = this;
}

CErrorMethodListDialog::~CErrorMethodListDialog() {
    if (openList == this)
        openList = nullptr;
}

CErrorMethodListDialog* CErrorMethodListDialog::instance() {
    return openList;
}

#include "KorvantUI/framework/CBaseDialog.h"

#include <algorithm>
#include <vector>

namespace {

// Oldest first.
std::vector<CBaseDialog*>& dialogs() {
    static std::vector<CBaseDialog*> open;
    return open;
}

} // namespace

CBaseDialog::CBaseDialog(QWidget* parent) : QDialog(parent) {
    dialogs().push_back(this);
}

CBaseDialog::~CBaseDialog() {
    std::erase(dialogs(), this);
}

bool CBaseDialog::showInstances(bool show) {
    for (CBaseDialog* dialog : dialogs())
        dialog->setVisible(show);
    return std::all_of(dialogs().begin(), dialogs().end(),
                       [show](const CBaseDialog* dialog) { return dialog->isVisible() == show; });
}

std::size_t CBaseDialog::getInstanceCount() {
    return dialogs().size();
}

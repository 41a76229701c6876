/*
 * Asks for a login or a model in modal dialogs and returns the answers through reference
 * parameters; a cancelled login leaves its parameter as it was.
 */
#include "KorvantCore/links/ui/DorhavenActionDialogs.h"

#include "KorvantUI/objectdialogs/CLoginDialog.h"
#include "KorvantUI/objectdialogs/COpenModelFromDorvDialog.h"

#include <QDialog>

#include <algorithm>

namespace {

// The login of the model actions shows the server fields.
constexpr int actionLoginMode = 0;

} // namespace

bool DorhavenActionDialogs::askLogin(Login& login) {
    CLoginDialog dialog(login.user, std::string(), login.server, login.webClient, actionLoginMode);
    if (dialog.DoModal() != QDialog::Accepted)
        return false;
    std::string typed;
    const int changed = dialog.getStrings(login.user, typed, login.server, login.webClient);
    login.passwordChanged = (changed & CLoginDialog::changedPassword) != 0;
    // The SecretText must be made before the fill, which overwrites the typed characters with
    // zeros.
    login.password = SecretText(typed);
    std::fill(typed.begin(), typed.end(), '\0');
    return true;
}

int DorhavenActionDialogs::chooseModel(const std::vector<std::string>& names, bool& ownModels) {
    COpenModelFromDorvDialog dialog;
    dialog.names = names;
    dialog.onlyOwn = ownModels;
    dialog.exchangeIn();
    const bool chosen = dialog.DoModal() == QDialog::Accepted;
    // The setting is handed back even after a cancel, while the result is then -1 and not an
    // index.
    ownModels = dialog.onlyOwn;
    return chosen ? dialog.selectedIndex : -1;
}

void DorhavenActionDialogs::install() {
    static DorhavenActionDialogs dialogs;
    DorhavenActionPrompt::install(&dialogs);
}

/*
 * Asks for a user and a password in a modal dialog and changes the caller's values only when it is
 * accepted.
 */
#include "KorvantCore/links/ui/DorhavenLoginDialog.h"

#include "KorvantCore/util/SecretText.h"
#include "KorvantUI/objectdialogs/CLoginDialog.h"

#include <QDialog>

#include <algorithm>

bool DorhavenLoginDialog::ask(std::string& user, SecretText& password) {
    CLoginDialog dialog(user, std::string());
    if (dialog.DoModal() != QDialog::Accepted)
        return false;
    std::string typed;
    dialog.getPassword(typed);
    // Must come before the fill, which zeroes the typed text.
    password = SecretText(typed);
    std::fill(typed.begin(), typed.end(), '\0');
    user = dialog.userName();
    return true;
}

void DorhavenLoginDialog::install() {
    static DorhavenLoginDialog dialog;
    DorhavenLoginPrompt::install(&dialog);
}

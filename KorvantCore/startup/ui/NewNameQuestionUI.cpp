/*
 * Asks for a new name in a modal dialog that writes into a fixed character buffer.
 */
#include "KorvantCore/startup/ui/NewNameQuestionUI.h"

#include "KorvantUI/tooldialogs/CNeuerNameDialog.h"
#include "platform/ui/QtText.h"

#include <QDialog>

#include <algorithm>
#include <array>

std::optional<std::string> NewNameQuestionUI::askNewName(const std::string& existing,
                                                         const std::string& proposed) {
    std::array<char, nameCapacity> name{};
    // A proposal of 60 bytes is cut to 49; the zeroed array supplies the terminator.
    std::copy_n(proposed.begin(), std::min(proposed.size(), nameCapacity - 1), name.begin());
    CNeuerNameDialog dialog(nullptr, fromQString(QString::fromStdString(existing)), name.data(),
                            name.size());
    // Cancelling gives no value, which differs from an accepted empty name.
    if (dialog.DoModal() != QDialog::Accepted)
        return std::nullopt;
    return std::string(name.data());
}

void NewNameQuestionUI::install() {
    // Static, so the installed pointer stays valid after this returns.
    static NewNameQuestionUI question;
    NewNameQuestion::install(&question);
}

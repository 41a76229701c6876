#include "KorvantCore/util/ui/PasswordPromptUI.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantUI/tooldialogs/CPasswordDialog.h"

#include <QDialog>

std::optional<std::string> PasswordPromptUI::askUser(const char* caption, bool define,
                                                     const char* preset, const char* note) {
    CPasswordDialog dialog(std::u16string(BaseDLL::ConvertToUnicode(caption)), define);
    dialog.note = BaseDLL::ConvertToUnicode(note);
    dialog.result = preset;
    if (dialog.DoModal() != QDialog::Accepted || !dialog.result)
        return std::nullopt;
    return std::string(dialog.result);
}

void PasswordPromptUI::install() {
    static PasswordPromptUI prompt;
    PasswordPrompt::install(&prompt);
}

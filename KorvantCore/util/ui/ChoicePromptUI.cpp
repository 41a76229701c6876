#include "KorvantCore/util/ui/ChoicePromptUI.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantUI/tooldialogs/CEditAttribute.h"

#include <QDialog>

std::optional<std::string> ChoicePromptUI::askUser(const std::string& title,
                                                   const std::string& prompt,
                                                   const std::vector<std::string>& rows,
                                                   const std::string& preselected) {
    CEditAttribute editor(nullptr, BaseDLL::ConvertToUnicode(title.c_str()),
                          BaseDLL::ConvertToUnicode(prompt.c_str()), "string", false, &rows);
    editor.SetValue(std::string_view(preselected));
    if (editor.DoModal() != QDialog::Accepted)
        return std::nullopt;
    return editor.GetValue();
}

void ChoicePromptUI::install() {
    static ChoicePromptUI prompt;
    ChoicePrompt::install(&prompt);
}

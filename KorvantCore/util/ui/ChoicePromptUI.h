// The core's choices among texts in the library's attribute editor.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/util/ChoicePrompt.h"

class KORVANT_CORE_API ChoicePromptUI : public ChoicePrompt {
public:
    // The editor from now on.
    static void install();

protected:
    std::optional<std::string> askUser(const std::string& title, const std::string& prompt,
                                       const std::vector<std::string>& rows,
                                       const std::string& preselected) override;
};

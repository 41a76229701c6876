// The core's password question in the library's password dialog.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/util/PasswordPrompt.h"

class KORVANT_CORE_API PasswordPromptUI : public PasswordPrompt {
public:
    // The dialog from now on.
    static void install();

protected:
    std::optional<std::string> askUser(const char* caption, bool define, const char* preset,
                                       const char* note) override;
};

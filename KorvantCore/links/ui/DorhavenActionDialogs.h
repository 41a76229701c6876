// The model actions ask in the login dialog with its server fields and in the dialog that
// chooses a model of the system.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/links/DorhavenActionPrompt.h"

class KORVANT_CORE_API DorhavenActionDialogs : public DorhavenActionPrompt {
public:
    bool askLogin(Login& login) override;
    int chooseModel(const std::vector<std::string>& names, bool& ownModels) override;

    // The prompt of the model actions from now on.
    static void install();
};

// The interface objects' login asks in the login dialog: the user preset, the password empty.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/links/DorhavenLoginPrompt.h"

class KORVANT_CORE_API DorhavenLoginDialog : public DorhavenLoginPrompt {
public:
    bool ask(std::string& user, SecretText& password) override;

    // The prompt of the interface objects from now on.
    static void install();
};

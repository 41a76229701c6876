// Where an interface object's login asks for the password: the login dialog, installed by the
// windows at start-up; none in a batch run, where such a login fails.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <string>

class SecretText;

class KORVANT_CORE_API DorhavenLoginPrompt {
public:
    virtual ~DorhavenLoginPrompt() = default;
    // Asks with the user preset; false when the user cancelled. The user may be changed.
    virtual bool ask(std::string& user, SecretText& password) = 0;

    static void install(DorhavenLoginPrompt* prompt);
    static DorhavenLoginPrompt* installed();
};

// Where the model actions ask the user: the login with the server fields and the choice of a
// model to open; installed by the windows at start-up, none in a batch run, where every action
// ends at its login.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/util/SecretText.h"

#include <string>
#include <vector>

class KORVANT_CORE_API DorhavenActionPrompt {
public:
    struct Login {
        std::string user;
        std::string server;
        std::string webClient;
        // Typed by the user; empty when the password was left as it was.
        SecretText password;
        bool passwordChanged = false;
    };

    virtual ~DorhavenActionPrompt() = default;
    // False when the user cancelled; the fields hold what the user left in them.
    virtual bool askLogin(Login& login) = 0;
    // The position of the chosen model among the names, -1 for a cancel; the own-models
    // choice may be changed, and the models are listed anew then.
    virtual int chooseModel(const std::vector<std::string>& names, bool& ownModels) = 0;

    static void install(DorhavenActionPrompt* prompt);
    static DorhavenActionPrompt* installed();
};

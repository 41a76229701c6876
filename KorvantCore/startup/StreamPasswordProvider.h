// Who supplies the key of a stream encrypted with a user's password, and tells the user when a
// typed one does not fit. The facade installs itself; without a provider such streams stay shut.
#pragma once

#include "KorvantCore/startup/AES_Password.h"

#include <filesystem>
#include <optional>

class StreamPasswordProvider {
public:
    virtual ~StreamPasswordProvider() = default;
    // A remembered key while mayUseRemembered is set (the flag stays set), otherwise one the
    // user types (the flag is cleared); none when the user cancels. `file` is null when the key
    // is to become the password of the model.
    virtual std::optional<AES_Password> getIdent(bool& mayUseRemembered,
                                                 const std::filesystem::path* file) = 0;
    // "Incorrect password." after a typed key did not fit.
    virtual void showIncorrectPassword() = 0;
};

/*
 * Hands the stream reader's key questions on to the facade and copies the key it points to into
 * the result.
 */
#include "KorvantCore/api/FacadePasswordProvider.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/util/PasswordPrompt.h"
#include "KorvantCore/util/ResMessage.h"

#include <string>

std::optional<AES_Password> FacadePasswordProvider::getIdent(bool& mayUseRemembered,
                                                             const std::filesystem::path* file) {
    // Kept in a local because GetIdentP receives a bare pointer into it; without a file it
    // receives null, not an empty name.
    std::u16string name = file ? file->u16string() : std::u16string();
    const AES_Password* key =
        VantrixAPI::Vantrix()->GetIdentP(mayUseRemembered, file ? name.c_str() : nullptr);
    return key ? std::optional<AES_Password>(*key) : std::nullopt;
}

void FacadePasswordProvider::showIncorrectPassword() {
    ResMessage::loadUtf8(PasswordPrompt::incorrectPasswordMessage).showErrorUtf8();
}

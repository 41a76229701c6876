// The model stream reader's source of keys while the facade runs: the facade's key question,
// and "Incorrect password." after a typed key did not fit.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/startup/StreamPasswordProvider.h"

#include <cstdint>

class KORVANT_CORE_API FacadePasswordProvider : public StreamPasswordProvider {
public:
    std::optional<AES_Password> getIdent(bool& mayUseRemembered,
                                         const std::filesystem::path* file) override;
    void showIncorrectPassword() override;
};

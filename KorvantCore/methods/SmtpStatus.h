// The reply codes of SMTP servers and their reasons, as a failed mail reports them.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <string>
#include <string_view>

class KORVANT_CORE_API SmtpStatus {
public:
    // "\"reason\" (code)" for the reply's first three characters; an unknown code gives
    // "\"unknown status code\" (xyz)".
    static std::string printed(std::string_view reply);
};

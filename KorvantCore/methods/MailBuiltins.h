// The built-in that sends mail through an SMTP server.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/methods/BuiltinRow.h"

#include <span>

class KORVANT_CORE_API MailBuiltins {
public:
    static const std::span<const BuiltinRow<4>> rows4;
};

// Faults in the registered data or in the order of start-up: programming errors that would
// otherwise corrupt the member hashes silently. They stop the process with a message on the
// standard error stream.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class KORVANT_CORE_API RegistrationFault {
public:
    // Prints "Class registration: " and the formatted text, then aborts.
    [[noreturn]] static void stop(const char* format, ...) __attribute__((format(printf, 1, 2)));
};

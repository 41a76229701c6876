/*
 * Writes the message in pieces and ends with abort, which runs no destructors or exit handlers;
 * callers rely on stop never returning.
 */
#include "KorvantCore/registry/RegistrationFault.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

void RegistrationFault::stop(const char* format, ...) {
    std::fputs("Class registration: ", stderr);
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(stderr, format, arguments);
    va_end(arguments);
    std::fputs("\n", stderr);
    std::abort();
}

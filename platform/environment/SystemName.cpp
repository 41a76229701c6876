/*
 * Asks uname for the kernel's name and release, joined by a space.
 */
#include "platform/environment/SystemName.h"

#include <sys/utsname.h>

std::string SystemName::describe() {
    utsname names{};
    if (uname(&names) != 0)
        return {};
    return std::string(names.sysname) + " " + names.release;
}

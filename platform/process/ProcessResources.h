// What the process has used and what it has left: processor time, free address space, and the
// command line it was started with.
#pragma once

#include "platform/PlatformExport.h"

#include <cstdint>
#include <string>

class KORVANT_PLATFORM_API ProcessResources {
public:
    // User plus system time so far, in seconds.
    static double processorSeconds();
    // The address space the process may still map: its limit (the user half of a 64-bit space
    // when unlimited) less what it has mapped.
    static std::uint64_t freeAddressSpaceBytes();
    // The arguments the process was started with, separated by blanks; an argument holding a
    // blank is in double quotes, as a command line of one text shows it.
    static std::string commandLine();
};

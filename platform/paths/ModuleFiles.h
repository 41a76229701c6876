// Where the program's own files lie: the running executable, and the shared library that holds
// a given piece of code.
#pragma once

#include "platform/PlatformExport.h"

#include <filesystem>

class KORVANT_PLATFORM_API ModuleFiles {
public:
    // The running program's file; empty when the system does not tell.
    static std::filesystem::path executable();
    // The file of the library (or program) whose code holds the address; empty when none does.
    static std::filesystem::path containing(const void* address);
};

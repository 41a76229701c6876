// Shared objects loaded by the program at run time: opened by an absolute path only, so that
// no search of the system's folders can put another file in its place.
#pragma once

#include "platform/PlatformExport.h"

#include <string>

class KORVANT_PLATFORM_API DynamicLibrary {
public:
    // The library's handle, or null with the system's reason in `failure`; a relative path is
    // refused.
    static void* open(const std::string& absolutePath, std::string& failure);
    // The address of an exported symbol; null when the library has none of the name.
    static void* symbol(void* library, const char* name);
    // False when the system refuses to unload it.
    static bool close(void* library);
    // The file the library was loaded from; empty when the system cannot tell.
    static std::string path(void* library);
};

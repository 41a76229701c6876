// The one place where a Windows kernel-object name ("Local\Plant", "Global\Plant") becomes the
// name of a POSIX shared-memory object: one leading slash, no other slash or backslash, the
// session prefixes of Windows dropped. Mutexes live in objects of their own beside the blocks.
#pragma once

#include "platform/PlatformExport.h"

#include <string>

class KORVANT_PLATFORM_API SharedObjectName {
public:
    // The object that holds a block of the name; empty for an empty name.
    static std::string ofBlock(const std::string& name);
    // The object that holds a mutex of the name; empty for an empty name.
    static std::string ofMutex(const std::string& name);
};

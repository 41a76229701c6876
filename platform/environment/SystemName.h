// The name and release of the operating system the program runs on, as its kernel reports them.
#pragma once

#include "platform/PlatformExport.h"

#include <string>

class KORVANT_PLATFORM_API SystemName {
public:
    // For example "Linux 6.1.0-18-amd64"; empty when the kernel does not answer.
    static std::string describe();
};

// How the system schedules this process: its priority, the processors it may run on, and how
// many logical processors there are.
#pragma once

#include "platform/PlatformExport.h"

#include <string>
#include <vector>

class KORVANT_PLATFORM_API ProcessScheduling {
public:
    // Below normal (a nice value of 10) or normal priority; false when the system refuses.
    static bool setBelowNormalPriority(bool below);
    // Whether the process now runs at below-normal priority.
    static bool belowNormalPriority();
    // The processors the process may run on, entry i for processor i; empty for every
    // processor of the system. The empty text on success, else the system's reason.
    static std::string setAffinity(const std::vector<bool>& processors);
    // The processors the process may run on now.
    static std::vector<bool> affinity();
    static int logicalProcessorCount();
};

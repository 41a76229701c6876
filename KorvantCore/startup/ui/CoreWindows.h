// The windows' share of the core's start-up: each subsystem's windows install the hooks through
// which the kernel reaches them. The facade's start runs it before the core starts; a test
// program of windows runs it before its first test.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class KORVANT_CORE_API CoreWindows {
public:
    static void install();
};

// The switches that decide where the method debugger stops a running method. The user interface
// toggles them by its command ids (the same ids the debugger window's menu sends); the facade
// queries them.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class KORVANT_CORE_API DebuggerSwitches {
public:
    // The user interface's command ids of the switches.
    enum Command : std::int32_t {
        commandStopOnWakeup = 2961,
        commandStopOnControl = 3481,
        commandStopOnErrorHandler = 3482,
        commandStopOnFormula = 3483,
        commandIgnoreBreakpoints = 3486,
        commandStopOnError = 3487,
        commandStopOnFormulaError = 3491,
        commandStepIntoOtherChains = 1964,
        commandStepIntoFormulas = 1965,
    };

    // Inverts the switch of the command; false for an id that names no switch.
    bool toggle(std::int32_t command);
    // Back to the start values.
    void reset() { *this = DebuggerSwitches(); }

    bool ignoreBreakpoints = false;
    bool stopOnError = true;
    bool stopOnFormulaError = true;
    bool stopOnControl = false;
    bool stopOnErrorHandler = false;
    bool stopOnFormula = false;
    bool stopOnWakeup = false;
    bool stepIntoOtherChains = true;
    bool stepIntoFormulas = false;
};

/*
 * Flips one debugger switch for a command id, found by a linear search of a constant table that
 * pairs ids with members.
 */
#include "KorvantCore/script/DebuggerSwitches.h"

#include <algorithm>
#include <iterator>

namespace {

struct SwitchRow {
    std::int32_t command;
    // A pointer to member, so the one constant table serves whichever object toggle runs on.
    bool DebuggerSwitches::*flag;
};

constexpr SwitchRow switchRows[] = {
    {DebuggerSwitches::commandStopOnWakeup, &DebuggerSwitches::stopOnWakeup},
    {DebuggerSwitches::commandStopOnControl, &DebuggerSwitches::stopOnControl},
    {DebuggerSwitches::commandStopOnErrorHandler, &DebuggerSwitches::stopOnErrorHandler},
    {DebuggerSwitches::commandStopOnFormula, &DebuggerSwitches::stopOnFormula},
    {DebuggerSwitches::commandIgnoreBreakpoints, &DebuggerSwitches::ignoreBreakpoints},
    {DebuggerSwitches::commandStopOnError, &DebuggerSwitches::stopOnError},
    {DebuggerSwitches::commandStopOnFormulaError, &DebuggerSwitches::stopOnFormulaError},
    {DebuggerSwitches::commandStepIntoOtherChains, &DebuggerSwitches::stepIntoOtherChains},
    {DebuggerSwitches::commandStepIntoFormulas, &DebuggerSwitches::stepIntoFormulas},
};

} // namespace

// On a fresh object 3487 turns stopOnError from true to false and gives true. Only the flag
// changes here: the opcode entries follow when DebuggerHooks::install runs.
bool DebuggerSwitches::toggle(std::int32_t command) {
    const auto* row = std::find_if(std::begin(switchRows), std::end(switchRows),
                                   [command](const SwitchRow& r) { return r.command == command; });
    if (row == std::end(switchRows))
        return false;
    this->*(row->flag) = !(this->*(row->flag));
    return true;
}

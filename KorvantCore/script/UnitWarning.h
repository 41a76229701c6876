// Units that do not match where values are combined (8768) or assigned (8769). The instruction's
// result stands either way; whether the warning stops the method depends on how the method was
// written: methods of the current syntax check units and fail, methods of the old syntax and
// formulas only warn on the console while it is shown. A member's argument of another unit
// (8664) is taken with a warning of methods of the current syntax.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class CallFrame;

class KORVANT_CORE_API UnitWarning {
public:
    static constexpr std::uint32_t combined = 8768;
    static constexpr std::uint32_t assigned = 8769;
    // A member's argument of another physical unit than its parameter's.
    static constexpr std::uint32_t argument = 8664;

    static void report(CallFrame& frame, std::uint32_t message);
    // Only a warning on the console, which methods of the old syntax do not give.
    static void warn(CallFrame& frame, std::uint32_t message);

private:
    static void writeToConsole(CallFrame& frame, std::uint32_t message);
};

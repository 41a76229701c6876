// Units that do not match where values are combined (8768) or assigned (8769). The instruction's
// result stands either way; whether the warning stops the method depends on how the method was
// written: methods of the current syntax check units and fail, methods of the old syntax and
// formulas only warn on the console while it is shown.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class CallFrame;

class KORVANT_CORE_API UnitWarning {
public:
    static constexpr std::uint32_t combined = 8768;
    static constexpr std::uint32_t assigned = 8769;

    static void report(CallFrame& frame, std::uint32_t message);
};

// The built-ins of times, dates and datetimes: parsing and printing them, the parts of a date
// in the base library's local time, and the time representation in force.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/methods/BuiltinRow.h"

#include <span>

class KORVANT_CORE_API DateTimeBuiltins {
public:
    // A duration typed as "[-][[[days:]hours:]minutes:]seconds[.fraction]" in the time
    // representation in force; false for a text that is none.
    static bool parseTime(const char* text, double& seconds);

    static const std::span<const BuiltinRow<0>> rows0;
    static const std::span<const BuiltinRow<1>> rows1;
    static const std::span<const BuiltinVarRow> rowsVar;
};

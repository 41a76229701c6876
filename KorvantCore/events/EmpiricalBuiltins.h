// The method language's draws from the frequencies of a table: z_emp (a row number), z_dEmp (a
// value of column 1) and z_cEmp (a point of an interval). They share the caches of the
// empirical kinds; tables that no generator draws from are kept by four scratch generators per
// kind, the last four such tables used.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/methods/BuiltinRow.h"

#include <span>

class KORVANT_CORE_API EmpiricalBuiltins {
public:
    // z_dEmp and z_cEmp: (stream number, table).
    static const std::span<const BuiltinRow<2>> rows2;
    // z_emp: (stream number, table, column).
    static const std::span<const BuiltinRow<3>> rows3;
};

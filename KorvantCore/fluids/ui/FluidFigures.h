// The figures of the fluid objects' dialogs as text: a number with its unit, and a tank's or
// mixer's amounts, rates and throughput.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <QString>

#include <string>

class KORVANT_CORE_API FluidFigures {
public:
    // "%.15g" and the unit, as "2.5 l/s".
    static QString numberText(double value, const char* unit);
    // Above 0.001 with three decimals rounded half up (beyond the int range as "%.15g"), a
    // smaller one as "%.15g".
    static std::string figure(double value);
    // The amount held as a figure with " l": next to nothing as 0, next to the volume as the
    // volume.
    static std::string amountText(double amount, double volume);
    // The throughput of a tank's or mixer's Statistics page, as "12.50   l ".
    static std::string throughputText(double litres);
};

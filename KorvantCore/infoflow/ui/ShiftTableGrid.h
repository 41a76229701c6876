// The copies between a shift calendar's table and the grid of its dialog page: times of day
// shown as hours and minutes ("0:30", "8:30", "24:00") and read back as times of day; error
// values shown without their error mark; empty grid rows left out.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <string>

class List;
class ShiftGridPage;

class KORVANT_CORE_API ShiftTableGrid {
public:
    // The grid takes one row per table row (at least one), the headings and the table's texts;
    // it is editable exactly when the table is not inherited.
    static void tableToGrid(ShiftGridPage& page, List& table, bool inherited);
    // The table is emptied and takes the grid's rows that hold any text, in order.
    static void gridToTable(ShiftGridPage& page, List& table);
    // The grid text of a time of day in seconds.
    static std::string timeOfDayText(double seconds);
};

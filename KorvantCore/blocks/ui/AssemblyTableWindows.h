// The tables an assembly station's dialog opens: the parts to be deleted and the times the
// station waited for each predecessor, each a table of its own that goes with its window, and
// the edit copy of the assembly table, which the dialog keeps until it is applied or closed.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class NwAssembler;
class Table;

class KORVANT_CORE_API AssemblyTableWindows {
public:
    static void showPartsToBeDeleted(NwAssembler& station);
    static void showWaitingTimes(NwAssembler& station);
    // The edit copy, made on first use for the part-list mode chosen, editable while the mode
    // and table are the station's own, shown in a table window.
    static void showEditCopy(NwAssembler& station, std::int32_t mode, bool own);
    // The copy, when there is one, is editable exactly while the mode and table are own.
    static void followOwnership(const NwAssembler& station, bool own);
    // The copy, when there is one, takes the columns of the part-list mode chosen; a first
    // cell that no longer fits the first column empties the column's first rows.
    static void setUpForMode(const NwAssembler& station, std::int32_t mode);
    // Null while the station's dialog made none.
    static Table* editCopyOf(const NwAssembler& station);
    // The copy goes with its window.
    static void dropEditCopy(const NwAssembler& station);
};

// Which statistic table types an object offers and accepts, by its class: stations and their
// special kinds, drains, moving units, vehicles, brokers, nodes with a resource exporter, stations
// with importers, and frames through their statistics objects.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <vector>

class NwObj;

namespace StatisticTableRules {

// Whether the object can stand in statistics tables at all.
KORVANT_CORE_API bool hasStatisticsTables(NwObj* object);
// The type an object gets when none is named; 0 for none.
KORVANT_CORE_API int defaultStatisticTableType(NwObj* object);
// The types the object offers, ascending; false for an object that is no node.
KORVANT_CORE_API bool validStatisticTableTypes(NwObj* object, std::vector<int>& types);
// Whether a table of the type accepts the object as a row (a frame: any of its statistics
// objects).
KORVANT_CORE_API bool tableAppliesTo(int type, NwObj* object);
// Whether the object has collected what a row of the type shows.
KORVANT_CORE_API bool objectHasTableData(int type, NwObj* object);
// The class of a unit, following origins up to the class.
KORVANT_CORE_API NwObj* classOf(NwObj* object);

} // namespace StatisticTableRules

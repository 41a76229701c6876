// Which objects a shift calendar can control, and how an object comes to name a calendar: a
// frame through its calendar path, a station or a worker pool through the shift link of its
// material carrier, a fluid object through its own shift link, an exporter through the shift
// link of its resource exporter.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class NwObj;
class PathVar;

class KORVANT_CORE_API ShiftControl {
public:
    static bool isControllable(const NwObj& object);
    // The object's own calendar reference becomes the value (void detaches it); its link leaves
    // the old calendar and registers with the one the value names.
    static void assign(NwObj& object, const PathVar& calendar);
};

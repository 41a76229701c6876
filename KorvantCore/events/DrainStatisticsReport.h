// The statistics of the parts that the drains of a controller's frame deleted, one row per part
// type, as an HTML page: shown at the end of a run with the summary report switched on, or when
// the controller's dialog asks for it.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <string>

class EventCtl;

class KORVANT_CORE_API DrainStatisticsReport {
public:
    // The page; empty before the run has begun (absolute time 0) and when no drain of the frame
    // has a part type to show.
    static std::string html(EventCtl& controller);
    // The page in an HTML window titled with the frame's path; false when there is nothing to
    // show or no window can show it.
    static bool show(EventCtl& controller);
};

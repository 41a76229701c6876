// The statistics wizard as the kernel reaches it: a chart hands it its statistics set-up and
// gets back what the user chose. The windows' side installs it at the core's start-up; while
// none is installed (a batch host, a model test) the wizard command asks nothing and changes
// nothing.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class KORVANT_CORE_API StatisticsWizard {
public:
    struct Setup {
        // Bit k: entry k of the chart's statistics classes is taken.
        std::int32_t classes = -1;
        // 0 the names, else the 1-based entry of the template whose attribute sorts.
        int sortCriterion = 0;
        // 0 resource, 1 energy, 2 occupancy.
        int statisticsType = 0;
        bool inherit = false;
        bool reapplyAtInit = false;
        bool includeSubframes = false;
        // Bit t: material carriers of resource type t (production, transport, storage).
        unsigned resourceTypes = 7;
    };

    virtual ~StatisticsWizard();

    // Shows the set-up; true, with the user's choice in it, when the user confirmed it.
    virtual bool ask(Setup& setup) = 0;

    // The installed wizard, or null.
    static StatisticsWizard* installed();
    // The caller keeps it alive while it is installed; null removes it.
    static void install(StatisticsWizard* wizard);
};

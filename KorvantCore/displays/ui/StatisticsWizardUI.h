// The statistics wizard the main program shows: the modal "Statistics Wizard" over the main
// window, one class box an entry of the chart's statistics classes.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/displays/StatisticsWizard.h"

class KORVANT_CORE_API StatisticsWizardUI : public StatisticsWizard {
public:
    bool ask(Setup& setup) override;

    // The wizard from now on.
    static void install();
};

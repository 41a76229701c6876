/*
 * Shows the statistics wizard and carries the setup into it and, once accepted, back out.
 */
#include "KorvantCore/displays/ui/StatisticsWizardUI.h"

#include "KorvantCore/displays/NwChart.h"
#include "KorvantUI/tooldialogs/CStatisticsWizardDialog.h"

#include <QDialog>

#include <array>
#include <cstddef>

bool StatisticsWizardUI::ask(Setup& setup) {
    // The box ids and the chart's class table are read with the same index, so they must be
    // equally long; a class added to just one of them stops the build here.
    static_assert(CStatisticsWizardDialog::classBoxIds.size() == NwChart::statisticsClassCount);
    std::array<CStatisticsWizardDialog::ClassInfo, NwChart::statisticsClassCount> classes;
    for (std::size_t k = 0; k < classes.size(); ++k)
        classes[k] = {NwChart::statisticsClassTable[k].classRecord,
                      static_cast<int>(NwChart::statisticsClassTable[k].nameKeyword),
                      CStatisticsWizardDialog::classBoxIds[k], ((setup.classes >> k) & 1) != 0};
    CStatisticsWizardDialog dialog(
        classes.data(), static_cast<int>(classes.size()), setup.sortCriterion, setup.statisticsType,
        setup.inherit, setup.reapplyAtInit, setup.includeSubframes, setup.resourceTypes);
    // Cancelling returns before anything is written, so the caller's setup is unchanged.
    if (dialog.DoModal() != QDialog::Accepted)
        return false;
    // The bits of classes the wizard does not show stay as they were.
    std::int32_t chosen = setup.classes;
    // Box k stands for bit k: with classes 5 (bits 0 and 2), clearing box 0 and ticking box 1
    // gives 6 (bits 1 and 2).
    for (std::size_t k = 0; k < classes.size(); ++k)
        chosen = classes[k].selected ? chosen | (1 << k) : chosen & ~(1 << k);
    setup.classes = chosen;
    setup.sortCriterion = dialog.sortCriterion;
    setup.statisticsType = dialog.statisticsType;
    setup.inherit = dialog.inherit;
    setup.reapplyAtInit = dialog.reapplyAtInit;
    setup.includeSubframes = dialog.includeSubframes;
    setup.resourceTypes = dialog.resourceTypes;
    return true;
}

void StatisticsWizardUI::install() {
    static StatisticsWizardUI wizard;
    StatisticsWizard::install(&wizard);
}

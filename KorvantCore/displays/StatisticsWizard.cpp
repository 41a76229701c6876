/*
 * Holds one unowned pointer for the whole process: null until install() sets it, replaced by each
 * later call.
 */
#include "KorvantCore/displays/StatisticsWizard.h"

namespace {

StatisticsWizard* installedWizard = nullptr;

} // namespace

StatisticsWizard::~StatisticsWizard() = default;

StatisticsWizard* StatisticsWizard::installed() {
    return installedWizard;
}

void StatisticsWizard::install(StatisticsWizard* wizard) {
    installedWizard = wizard;
}

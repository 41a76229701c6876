/*
 * Lays out two rows of two edit fields, a start value and a change per generation for crossover
 * and for mutation. The constructor registers the layout and sets the title, and OnInitDialog
 * leaves the creation of the fields to GaPageFields.
 */
#include "KorvantUI/objectdialogs/pages/GaAllocationOperators.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/SharedPages.h"
#include "KorvantUI/objectdialogs/pages/GaPageFields.h"

#include <array>

namespace {

using AllocationOperatorPage = GaAllocationOperators;

// The ids don't run along the rows: crossover has 2435 and 2437, mutation 2436 and 2438. Use the
// named constants rather than counting upwards.
constexpr std::array<DialogControlRow, 8> allocationOperatorRows = {{
    {0, DialogControlKind::staticText, 0, 80, 7, 70, 10, u"Start probability"},
    {0, DialogControlKind::staticText, 0, 160, 7, 80, 10, u"Delta per generation"},
    {0, DialogControlKind::staticText, 0, 7, 24, 70, 10, u"Cross over:"},
    {AllocationOperatorPage::crossoverStartId, DialogControlKind::placeholder, 0, 80, 22, 60, 12},
    {AllocationOperatorPage::crossoverDeltaId, DialogControlKind::placeholder, 0, 160, 22, 60, 12},
    {0, DialogControlKind::staticText, 0, 7, 42, 70, 10, u"Mutation:"},
    {AllocationOperatorPage::mutationStartId, DialogControlKind::placeholder, 0, 80, 40, 60, 12},
    {AllocationOperatorPage::mutationDeltaId, DialogControlKind::placeholder, 0, 160, 40, 60, 12},
}};
constexpr DialogTemplate allocationOperatorLayout{AllocationOperatorPage::templateId, 0, 268, 130,
                                                  allocationOperatorRows};

} // namespace

GaAllocationOperators::GaAllocationOperators() : CBasePropertyPage(templateId) {
    DialogTemplates::add(allocationOperatorLayout);
    setWindowTitle(SharedPages::tabTitle("GaAllocationOperators"));
}

bool GaAllocationOperators::OnInitDialog() {
    // Ties each member to its placeholder id and the characters it accepts. A swapped id would
    // still compile but show the value under the wrong heading. The helper's result becomes the
    // page's own.
    return GaPageFields::create(*this, {},
                                {{crossoverStart, crossoverStartId, ValidSyntax::floatingPoint},
                                 {crossoverDelta, crossoverDeltaId, ValidSyntax::floatingPoint},
                                 {mutationStart, mutationStartId, ValidSyntax::floatingPoint},
                                 {mutationDelta, mutationDeltaId, ValidSyntax::floatingPoint}});
}

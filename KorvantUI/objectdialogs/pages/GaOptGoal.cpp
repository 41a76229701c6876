/*
 * Creates a drop-down and two edit fields on the placeholders of a static table, then sets the
 * same input rules on both fitness fields.
 */
#include "KorvantUI/objectdialogs/pages/GaOptGoal.h"

#include "KorvantUI/framework/CVisValidEdit.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/SharedPages.h"

#include <array>

namespace {

constexpr std::array<DialogControlRow, 6> goalPageRows = {{
    {2471, DialogControlKind::staticText, 0, 7, 9, 90, 10, u"Direction:"},
    {GaOptGoal::directionId, DialogControlKind::placeholder, 0, 100, 7, 120, 12},
    {2472, DialogControlKind::staticText, 0, 7, 27, 90, 10, u"Fitness:"},
    {GaOptGoal::fitnessId, DialogControlKind::placeholder, 0, 100, 25, 80, 12},
    {2473, DialogControlKind::staticText, 0, 7, 45, 90, 10, u"Average fitness:"},
    {GaOptGoal::averageFitnessId, DialogControlKind::placeholder, 0, 100, 43, 80, 12},
}};
constexpr DialogTemplate goalPageLayout{GaOptGoal::templateId, 0, 268, 130, goalPageRows};

} // namespace

GaOptGoal::GaOptGoal() : CBasePropertyPage(templateId) {
    DialogTemplates::add(goalPageLayout);
    setWindowTitle(SharedPages::tabTitle("GaOptGoal"));
}

bool GaOptGoal::OnInitDialog() {
    // All three controls must be created before the input rules are applied; one failure ends the
    // initialisation.
    if (!direction.createDropDownControl(*this, directionId, 0) ||
        !fitness.createControl(*this, fitnessId, 0) ||
        !averageFitness.createControl(*this, averageFitnessId, 0))
        return false;
    // Both targets take floating-point characters and may stay empty, since an empty field means
    // that there is no target. Without the permission, that state could not be told apart from a
    // wrong entry.
    for (EditChCtrl* target : {&fitness, &averageFitness}) {
        target->SetCharSet(CVisValidEdit::VVEset::floatingPoint);
        target->SetAllowEmpty(1);
    }
    return true;
}

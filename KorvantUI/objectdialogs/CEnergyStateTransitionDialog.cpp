/*
 * Lets the user choose the start and end of an energy state transition for pauses and for
 * unplanned stops, each with a "Power up early" box. CreateDlg creates the window from the
 * registered layout, OnInitDialog binds the four lists and two boxes to their placeholders, and
 * the base class receives the action codes for OK and Cancel.
 */
#include "KorvantUI/objectdialogs/CEnergyStateTransitionDialog.h"

#include "KorvantUI/framework/DialogTemplate.h"

#include <array>

namespace {

using Kind = DialogControlKind;
using TransitionDialog = CEnergyStateTransitionDialog;

// The "Unplanned" group repeats the "Pause" group 157 units to the right (7 becomes 164, 50
// becomes 207), so a change to one belongs in both. Captions and frames have id 0 because no code
// looks them up.
constexpr std::array<DialogControlRow, 14> transitionRows = {{
    {0, Kind::groupBox, 0, 7, 4, 150, 62, u"Pause"},
    {0, Kind::staticText, 0, 14, 18, 30, 10, u"Start:"},
    {TransitionDialog::pauseStartId, Kind::placeholder, 0, 50, 16, 100, 12},
    {0, Kind::staticText, 0, 14, 33, 30, 10, u"End:"},
    {TransitionDialog::pauseEndId, Kind::placeholder, 0, 50, 31, 100, 12},
    {TransitionDialog::pausePowerUpEarlyId, Kind::placeholder, 0, 14, 48, 136, 12,
     u"Power up early"},
    {0, Kind::groupBox, 0, 164, 4, 150, 62, u"Unplanned"},
    {0, Kind::staticText, 0, 171, 18, 30, 10, u"Start:"},
    {TransitionDialog::unplannedStartId, Kind::placeholder, 0, 207, 16, 100, 12},
    {0, Kind::staticText, 0, 171, 33, 30, 10, u"End:"},
    {TransitionDialog::unplannedEndId, Kind::placeholder, 0, 207, 31, 100, 12},
    {TransitionDialog::unplannedPowerUpEarlyId, Kind::placeholder, 0, 171, 48, 136, 12,
     u"Power up early"},
    {TransitionDialog::okId, Kind::button, 0, 206, 74, 50, 14, u"OK"},
    {TransitionDialog::cancelId, Kind::button, 0, 264, 74, 50, 14, u"Cancel"},
}};
constexpr DialogTemplate transitionLayout{TransitionDialog::templateId, 0, 321, 95, transitionRows};

} // namespace

CEnergyStateTransitionDialog::CEnergyStateTransitionDialog(NwObj* object)
    : CObjectActionDialog(object, actionOk, actionCancel) {
    DialogTemplates::add(transitionLayout);
}

// Returns 1 on success and 0 on failure; the title is set only once the window exists.
int CEnergyStateTransitionDialog::CreateDlg() {
    if (!Create(templateId))
        return 0;
    setWindowTitle(QStringLiteral("Energy State Transition"));
    return 1;
}

void CEnergyStateTransitionDialog::OnInitDialog() {
    const struct {
        ComboChCtrl* list;
        int id;
    } lists[] = {{&pauseStart, pauseStartId},
                 {&pauseEnd, pauseEndId},
                 {&unplannedStart, unplannedStartId},
                 {&unplannedEnd, unplannedEndId}};
    for (const auto& entry : lists)
        if (!entry.list->createControl(*this, entry.id, 0)) {
            // The method returns nothing, so a failed control is reported through this flag and
            // the rest of the setup is skipped.
            setCreationFailure();
            return;
        }
    if (!pausePowerUpEarly.createControl(*this, pausePowerUpEarlyId, 0) ||
        !unplannedPowerUpEarly.createControl(*this, unplannedPowerUpEarlyId, 0)) {
        setCreationFailure();
        return;
    }
    // Reached only when all six controls exist, so OK and Cancel are not connected on a half-built
    // dialog.
    connectOkCancel(okId, cancelId);
}

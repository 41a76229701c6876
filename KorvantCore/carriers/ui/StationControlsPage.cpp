/*
 * Copies a station's controls and their trigger switches between its carrier and the controls
 * page. Three tables tie page fields to carrier settings, and fill and apply loop over the same
 * tables, so a row added to one is shown and stored alike. apply skips rows the page does not show
 * and triggers the carrier does not let change.
 */
#include "KorvantCore/carriers/ui/StationControlsPage.h"

#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ui/DialogFields.h"
#include "KorvantUI/objectdialogs/CControls.h"

#include <QAbstractButton>

namespace {

using Control = MatCarrier::Control;
using Setting = MatCarrier::FlagSetting;

// Ties an edit field, given as a pointer to member, to the id that tells whether it is shown and
// to the control it edits.
struct PathRow {
    EditChCtrl CControls::*field;
    int id;
    Control control;
};

constexpr PathRow pathRows[] = {
    {&CControls::entrance, CControls::entranceId, Control::entry},
    {&CControls::exit, CControls::exitId, Control::exit},
    {&CControls::setUp, CControls::setUpId, Control::setUp},
    {&CControls::pull, CControls::pullId, Control::pull},
};

// A row's triggers: its plain "Front" box and the "Rear" box whose inherit state both share.
struct TriggerRow {
    int frontId;
    Setting front;
    CheckChCtrl CControls::*rear;
    Setting rearSetting;
    bool entrance;
};

constexpr TriggerRow triggerRows[] = {
    {CControls::entranceFrontId, Setting::entryBeginTrigger, &CControls::entranceRear,
     Setting::entryEndTrigger, true},
    {CControls::exitFrontId, Setting::exitBeginTrigger, &CControls::exitRear,
     Setting::exitEndTrigger, false},
};

// The switches of their own beside the rows.
struct SwitchRow {
    CheckChCtrl CControls::*box;
    int id;
    Setting setting;
    bool entrance;
};

constexpr SwitchRow switchRows[] = {
    {&CControls::beforeActions, CControls::beforeActionsId, Setting::beforeActionsTrigger, true},
    {&CControls::exitControlOnce, CControls::exitControlOnceId, Setting::exitControlOnce, false},
};

// The row's entrance flag picks the permission: the entrance's triggers and the exit's are locked
// separately.
bool mayChange(const MatCarrier& carrier, bool entrance) {
    return entrance ? carrier.mayChangeEntranceTrigger() : carrier.mayChangeExitTrigger();
}

} // namespace

void StationControlsPage::fill(const MatCarrier& carrier, CControls& page) {
    for (const PathRow& row : pathRows) {
        // The ownership bit is looked up by the control's enum value, so controlOwnBits has to
        // keep the order of MatCarrier::Control.
        DialogFields::writeBoxPathVar(
            page.*row.field,
            carrier.owns(MatCarrier::controlOwnBits[static_cast<int>(row.control)]),
            carrier.control(row.control));
    }
    for (const TriggerRow& row : triggerRows) {
        // The front button can be missing; the rear box is written all the same.
        if (QAbstractButton* front = page.button(row.frontId))
            front->setChecked(carrier.flagSetting(row.front));
        (page.*row.rear)
            .WriteChBox(carrier.flagSetting(row.rearSetting),
                        carrier.ownsFlagSetting(row.rearSetting));
    }
    for (const SwitchRow& row : switchRows)
        (page.*row.box)
            .WriteChBox(carrier.flagSetting(row.setting), carrier.ownsFlagSetting(row.setting));
}

void StationControlsPage::apply(MatCarrier& carrier, CControls& page) {
    for (const PathRow& row : pathRows) {
        // A hidden row is skipped, or its field would replace a control the user cannot see.
        if (!page.isShown(row.id))
            continue;
        EditChCtrl& field = page.*row.field;
        PathVar control;
        DialogFields::readBoxPathVarAlways(field, control);
        // Set without comparing first, so each shown row is stored on every apply, changed or not.
        carrier.setControl(row.control, &control, field.GetChangeFlag());
    }
    for (const TriggerRow& row : triggerRows) {
        QAbstractButton* front = page.button(row.frontId);
        // When the carrier refuses exit trigger changes, the exit's front and rear settings stay
        // as they are while the entrance row is still applied.
        if (!front || !page.isShown(row.frontId) || !mayChange(carrier, row.entrance))
            continue;
        bool rear = false;
        bool own = false;
        (page.*row.rear).ReadChBox(rear, own);
        // The front button has no inherit state of its own, so the flag read from the rear box is
        // stored with both settings.
        carrier.setFlagSetting(row.front, front->isChecked(), own);
        carrier.setFlagSetting(row.rearSetting, rear, own);
    }
    for (const SwitchRow& row : switchRows) {
        // beforeActions follows the entrance permission and exitControlOnce the exit one, as set
        // in switchRows.
        if (!page.isShown(row.id) || !mayChange(carrier, row.entrance))
            continue;
        bool on = false;
        bool own = false;
        (page.*row.box).ReadChBox(on, own);
        carrier.setFlagSetting(row.setting, on, own);
    }
}

/*
 * Connects the entrance and exit fields of the page with the carrier's controls through one table
 * of id and control pairs. Both directions walk that table, so a control added as a row is filled
 * and applied alike, and a row whose field the page lacks is skipped.
 */
#include "KorvantCore/transport/ui/WorkplaceControlsPage.h"

#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ui/DialogFields.h"
#include "KorvantUI/framework/EditPushChCtrl.h"
#include "KorvantUI/objectdialogs/pages/CNwWorkplaceCtrl.h"

namespace {

using Control = MatCarrier::Control;

struct PathRow {
    int id;
    Control control;
};

constexpr PathRow pathRows[] = {
    {CNwWorkplaceCtrl::entranceId, Control::entry},
    {CNwWorkplaceCtrl::exitId, Control::exit},
};

} // namespace

void WorkplaceControlsPage::fill(const MatCarrier* carrier, CNwWorkplaceCtrl& page) {
    for (const PathRow& row : pathRows) {
        EditPushChCtrl* field = page.path(row.id);
        if (!field)
            continue;
        field->setEnabled(carrier != nullptr);
        if (carrier)
            DialogFields::writeBoxPathVar(
                *field, carrier->owns(MatCarrier::controlOwnBits[static_cast<int>(row.control)]),
                carrier->control(row.control));
    }
}

void WorkplaceControlsPage::apply(MatCarrier* carrier, CNwWorkplaceCtrl& page) {
    if (!carrier)
        return;
    for (const PathRow& row : pathRows) {
        EditPushChCtrl* field = page.path(row.id);
        if (!field)
            continue;
        // The path is read whatever the inherit state, and the change flag goes along with it, so
        // the carrier gets both in one call.
        PathVar control;
        DialogFields::readBoxPathVarAlways(*field, control);
        carrier->setControl(row.control, &control, field->GetChangeFlag());
    }
}

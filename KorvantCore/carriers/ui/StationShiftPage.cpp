#include "KorvantCore/carriers/ui/StationShiftPage.h"

#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/ShiftManager.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ui/DialogFields.h"
#include "KorvantUI/objectdialogs/CControls.h"

void StationShiftPage::fill(const MatCarrier& carrier, CControls& page) {
    fill(carrier, page.shiftCalendar);
}

void StationShiftPage::apply(MatCarrier& carrier, CControls& page) {
    if (page.isShown(CControls::shiftCalendarId))
        apply(carrier, page.shiftCalendar);
}

void StationShiftPage::fill(const MatCarrier& carrier, EditInterface& field) {
    const ShiftManager& link = carrier.shiftLink();
    DialogFields::writeBoxPathVar(field, link.ownsCalendar() || !carrier.originCarrier(),
                                  link.calendar());
}

void StationShiftPage::apply(MatCarrier& carrier, EditInterface& field) {
    ShiftManager& link = carrier.shiftLink();
    const MatCarrier* origin = carrier.originCarrier();
    if (!field.GetChangeFlag() && origin) {
        link.followCalendarOf(origin->shiftLink());
        return;
    }
    PathVar value;
    DialogFields::readBoxPathVarAlways(field, value);
    if (!link.ownsCalendar() || !link.calendar() || !(*link.calendar() == value))
        link.setOwnCalendar(value);
}

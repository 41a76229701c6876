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
    const MatCarrier* origin = carrier.originCarrier();
    fill(carrier.shiftLink(), origin ? &origin->shiftLink() : nullptr, field);
}

void StationShiftPage::apply(MatCarrier& carrier, EditInterface& field) {
    const MatCarrier* origin = carrier.originCarrier();
    apply(carrier.shiftLink(), origin ? &origin->shiftLink() : nullptr, field);
}

void StationShiftPage::fill(const ShiftManager& link, const ShiftManager* origin,
                            EditInterface& field) {
    DialogFields::writeBoxPathVar(field, link.ownsCalendar() || !origin, link.calendar());
}

void StationShiftPage::apply(ShiftManager& link, const ShiftManager* origin, EditInterface& field) {
    if (!field.GetChangeFlag() && origin) {
        link.followCalendarOf(*origin);
        return;
    }
    PathVar value;
    DialogFields::readBoxPathVarAlways(field, value);
    if (!link.ownsCalendar() || !link.calendar() || !(*link.calendar() == value))
        link.setOwnCalendar(value);
}

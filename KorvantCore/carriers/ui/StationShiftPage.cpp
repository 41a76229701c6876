#include "KorvantCore/carriers/ui/StationShiftPage.h"

#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/ui/ControlPathField.h"
#include "KorvantCore/elements/ShiftManager.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantUI/objectdialogs/CControls.h"

void StationShiftPage::fill(const MatCarrier& carrier, CControls& page) {
    const ShiftManager& link = carrier.shiftLink();
    ControlPathField::show(page.shiftCalendar, link.calendar(),
                           link.ownsCalendar() || !carrier.originCarrier());
}

void StationShiftPage::apply(MatCarrier& carrier, CControls& page) {
    if (!page.isShown(CControls::shiftCalendarId))
        return;
    ShiftManager& link = carrier.shiftLink();
    const MatCarrier* origin = carrier.originCarrier();
    if (!page.shiftCalendar.GetChangeFlag() && origin) {
        link.followCalendarOf(origin->shiftLink());
        return;
    }
    const PathVar value = ControlPathField::read(page.shiftCalendar);
    if (!link.ownsCalendar() || !link.calendar() || !(*link.calendar() == value))
        link.setOwnCalendar(value);
}

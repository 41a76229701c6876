#include "KorvantCore/carriers/ui/StationShiftPage.h"

#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/ShiftManager.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantUI/objectdialogs/CControls.h"

#include <QString>

#include <optional>
#include <string>

void StationShiftPage::fill(const MatCarrier& carrier, CControls& page) {
    const ShiftManager& link = carrier.shiftLink();
    const PathVar* calendar = link.calendar();
    const std::optional<std::string> path = calendar ? calendar->getPath() : std::nullopt;
    page.shiftCalendar.field().setText(QString::fromStdString(path.value_or(std::string())));
    page.shiftCalendar.SetChangeFlag(link.ownsCalendar() || !carrier.originCarrier());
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
    PathVar value;
    value.assignText(page.shiftCalendar.field().text().trimmed().toUtf8().constData());
    if (!link.ownsCalendar() || !link.calendar() || !(*link.calendar() == value))
        link.setOwnCalendar(value);
}

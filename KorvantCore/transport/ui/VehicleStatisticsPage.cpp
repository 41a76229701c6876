/*
 * Fills the figures of a transporter's statistics page, reading the vehicle and changing nothing
 * in it. The figures are hidden or shown first, and with statistics off nothing more happens.
 * State shares come as fractions from the vehicle's members and are shown as percentages; the
 * loading bay's come from its carrier, whose statistics have a switch of their own.
 */
#include "KorvantCore/transport/ui/VehicleStatisticsPage.h"

#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/StationStatistics.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/transport/Vehicle.h"
#include "KorvantCore/transport/ui/VehicleMemberRows.h"
#include "KorvantCore/util/ui/DialogFields.h"
#include "KorvantUI/objectdialogs/pages/CVehicleStat.h"

#include <QLabel>
#include <QString>

namespace {

// A label the page does not have is skipped, so a figure can be missing without stopping the
// others.
void setStatText(CVehicleStat& page, int id, const QString& text) {
    if (QLabel* shown = page.value(id))
        shown->setText(text);
}

void setStatPercent(CVehicleStat& page, int id, double percent) {
    if (QLabel* shown = page.value(id))
        DialogFields::writeBoxPercent(*shown, percent);
}

// The loading bay's figures from a copy of its statistics closed now: the shares of the time it
// was available, its contents and its entries and exits.
void fillLoadBayFigures(MatCarrier& carrier, CVehicleStat& page) {
    EventCtl* controller = carrier.eventController();
    const double now = controller ? controller->absoluteTime() : 0;
    const StationStatistics copy = carrier.statistics()->closedAt(now);
    // Without an event controller, or with no time passed since the start, the span is 0 and the
    // divisions below are skipped. With a start at 100, now at 400, 200 of those 300 available and
    // 50 spent empty, the empty share is 50 * 100 / 200 = 25 percent.
    const double span = controller && now > copy.start() ? now - copy.start() : 0;
    const double available = span > 0 ? copy.availableSpan(span) : 0;
    const double empty =
        available > 0 ? copy.period(StationStatistics::empty).time * 100 / available : 0;
    setStatPercent(page, CVehicleStat::relativeEmptyId, empty);
    // The occupation is a fraction and is scaled here, whereas the empty share above is a
    // percentage already.
    setStatPercent(page, CVehicleStat::relativeOccupationId, copy.netOccupation(span) * 100);
    setStatText(page, CVehicleStat::minimumContentsId, QString::number(copy.minContents()));
    setStatText(page, CVehicleStat::maximumContentsId, QString::number(copy.maxContents()));
    setStatText(page, CVehicleStat::entriesId, QString::number(copy.entries()));
    setStatText(page, CVehicleStat::exitsId, QString::number(copy.exits()));
}

} // namespace

void VehicleStatisticsPage::fill(Vehicle& vehicle, CVehicleStat& page) {
    const bool on = vehicle.statistics() != nullptr;
    page.SetStatValuesVisible(on);
    if (!on)
        return;
    struct Share {
        int id;
        const char* member;
    };
    static const Share shares[] = {
        {CVehicleStat::orderOccupiedId, "StatOrderOccPortion"},
        {CVehicleStat::orderEmptyId, "StatOrderEmptyPortion"},
        {CVehicleStat::homeDrivingId, "StatHomeDrivingPortion"},
        {CVehicleStat::readyId, "StatTspReadyPortion"},
        {CVehicleStat::failedId, "StatTspFailPortion"},
        {CVehicleStat::pausedId, "StatTspPausingPortion"},
        {CVehicleStat::unplannedId, "StatTspUnplannedPortion"},
    };
    // Without an event controller the members are not read and the shares show 0.
    const bool timed = vehicle.getEventCtl() != nullptr;
    for (const Share& share : shares) {
        const double portion = timed ? VehicleMemberRows::number(vehicle, share.member) * 100 : 0;
        setStatPercent(page, share.id, portion);
    }
    TransientObject distance;
    // Goes through a length value so that the distance is printed with its unit.
    distance.setLength(vehicle.traveledDistance());
    char text[64];
    distance.printWithUnit(text, sizeof text, nullptr);
    setStatText(page, CVehicleStat::traveledDistanceId, QString::fromUtf8(text));
    // Another kind of carrier, or none, ends the filling here, leaving the contents and loading
    // bay labels as they were.
    auto* carrier = dynamic_cast<MatCarrier*>(vehicle.getCarrier());
    if (!carrier)
        return;
    setStatText(page, CVehicleStat::contentsId, QString::number(carrier->unitCount()));
    // The contents need no statistics, but fillLoadBayFigures dereferences the carrier's
    // statistics unchecked, so this test has to come first.
    if (carrier->statisticsOn())
        fillLoadBayFigures(*carrier, page);
}

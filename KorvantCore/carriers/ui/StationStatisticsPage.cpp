#include "KorvantCore/carriers/ui/StationStatisticsPage.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/ResourceTypes.h"
#include "KorvantCore/carriers/StationStatistics.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/util/ui/DialogFields.h"
#include "KorvantUI/objectdialogs/pages/CResStat.h"

#include <QLabel>
#include <QString>

#include <cstdint>

namespace {

struct Share {
    CResStat::Value value;
    StationStatistics::Kind kind;
};

// Shares of the whole statistics period.
constexpr Share periodShares[] = {
    {CResStat::working, StationStatistics::work},
    {CResStat::settingUp, StationStatistics::setUp},
    {CResStat::waiting, StationStatistics::wait},
    {CResStat::blocked, StationStatistics::block},
    {CResStat::poweringUpDown, StationStatistics::power},
    {CResStat::stopped, StationStatistics::stopped},
    {CResStat::failed, StationStatistics::fault},
    {CResStat::paused, StationStatistics::pause},
    {CResStat::unplanned, StationStatistics::unplanned},
    {CResStat::waitingResources, StationStatistics::waitRes},
    {CResStat::waitingParts, StationStatistics::waitParts},
};

// Shares of the part of the period the station was available.
constexpr Share availableShares[] = {
    {CResStat::relEmpty, StationStatistics::empty},
    {CResStat::relFull, StationStatistics::full},
};

void showPercent(CResStat& page, CResStat::Value id, double portion) {
    if (QLabel* shown = page.value(id))
        DialogFields::writeBoxPercent(*shown, portion * 100);
}

void showCount(CResStat& page, CResStat::Value id, std::int64_t count) {
    if (QLabel* shown = page.value(id))
        shown->setText(QString::number(count));
}

} // namespace

void StationStatisticsPage::fill(MatCarrier& carrier, CResStat& page) {
    page.resourceType.ResetContent();
    for (const ResourceTypes::Row& row : ResourceTypes::rows())
        page.resourceType.AddString(BaseDLL::ConvertToUnicode(ResourceTypes::nameOf(row.type)));
    page.resourceType.SetCurSel(carrier.resourceType() - 1);
    page.resourceType.SetChangeFlag(carrier.owns(MatCarrier::ownResourceType));
    page.SetEnergyButtonVisible(carrier.energy() != nullptr);
    const bool on = carrier.statisticsOn();
    page.statistics.WriteChBox(on, carrier.owns(MatCarrier::ownStatistics));
    page.SetStatValuesVisible(on);
    if (on)
        fillValues(carrier, page);
}

void StationStatisticsPage::fillValues(MatCarrier& carrier, CResStat& page) {
    EventCtl* controller = carrier.eventController();
    const double now = controller ? controller->absoluteTime() : 0;
    const StationStatistics copy = carrier.statistics()->closedAt(now);
    const double span = controller && now > copy.start() ? now - copy.start() : 0;
    const double available = span > 0 ? copy.availableSpan(span) : 0;
    for (const Share& share : periodShares)
        showPercent(page, share.value, span > 0 ? copy.period(share.kind).time / span : 0);
    for (const Share& share : availableShares)
        showPercent(page, share.value,
                    available > 0 ? copy.period(share.kind).time / available : 0);
    showPercent(page, CResStat::relOccupation, copy.netOccupation(span));
    showCount(page, CResStat::contents, carrier.unitCount());
    showCount(page, CResStat::minContents, copy.minContents());
    showCount(page, CResStat::maxContents, copy.maxContents());
    showCount(page, CResStat::entries, copy.entries());
    showCount(page, CResStat::exits, copy.exits());
}

void StationStatisticsPage::apply(MatCarrier& carrier, CResStat& page) {
    const long type = page.resourceType.GetCurSel();
    if (type >= 0)
        carrier.setResourceType(static_cast<std::uint8_t>(type + 1),
                                page.resourceType.GetChangeFlag());
    bool on = false;
    bool own = false;
    page.statistics.ReadChBox(on, own);
    carrier.setStatistics(on, own);
}

/*
 * Fills a list with one row per service of a broker's statistics: the name, then six columns for
 * the stays and six for the waits. The columns are laid out first; then each service's completed
 * samples are copied, and the durations still running at the controller's present time are added
 * to the copies. Both versions go to the writing of a group, because some columns count the
 * running durations and others do not.
 */
#include "KorvantCore/broker/ServiceStatisticsTable.h"

#include "KorvantCore/broker/BrokerStatistics.h"
#include "KorvantCore/broker/ResBroker.h"
#include "KorvantCore/broker/ResImporter.h"
#include "KorvantCore/broker/ServiceRequestList.h"
#include "KorvantCore/broker/ServiceStatistics.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/TableColumnSpec.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

// One column of the table. The place in the array decides the column number, so the order must
// match the cells that fill and writeGroup write.
struct ServiceColumn {
    std::uint8_t dataType;
    std::int16_t width;
    // The header's text number, 0 for a fixed header; the counts' headers name their group.
    std::uint32_t text;
    std::uint32_t group;
    const char* fixed;
};

using StatTable = ServiceStatisticsTable;

// clang-format off
constexpr std::array<ServiceColumn, StatTable::columnCount> statisticsColumns = {{
    {ListDataType::ldtString, 18, StatTable::servicesText, 0, nullptr},
    {ListDataType::ldtInteger, 15, StatTable::countText, StatTable::dwellingText, nullptr},
    {ListDataType::ldtTime, 10, StatTable::sumText, 0, nullptr},
    {ListDataType::ldtTime, 10, StatTable::meanText, 0, nullptr},
    {ListDataType::ldtTime, 12, StatTable::deviationText, 0, nullptr},
    {ListDataType::ldtTime, 10, 0, 0, "Min"},
    {ListDataType::ldtTime, 10, 0, 0, "Max"},
    {ListDataType::ldtInteger, 15, StatTable::countText, StatTable::mediationText, nullptr},
    {ListDataType::ldtTime, 10, StatTable::sumText, 0, nullptr},
    {ListDataType::ldtTime, 10, StatTable::meanText, 0, nullptr},
    {ListDataType::ldtTime, 12, StatTable::deviationText, 0, nullptr},
    {ListDataType::ldtTime, 10, 0, 0, "Min"},
    {ListDataType::ldtTime, 10, 0, 0, "Max"},
}};
// clang-format on

void layOut(List& table) {
    // The rows hold pointers into these strings, which therefore have to live until the columns
    // are applied.
    std::array<std::string, StatTable::columnCount> headers;
    std::array<TableColumnSpec::Row, StatTable::columnCount> rows{};
    for (std::size_t i = 0; i < statisticsColumns.size(); ++i) {
        const ServiceColumn& column = statisticsColumns[i];
        if (column.text == 0)
            headers[i] = column.fixed;
        else if (column.group != 0)
            headers[i] = std::string(loadResourceStringUtf8(column.group)) + ": " +
                         loadResourceStringUtf8(column.text);
        else
            headers[i] = loadResourceStringUtf8(column.text);
        // Column numbers start at 1, so the service name at index 0 is column 1.
        rows[i] = {static_cast<std::int32_t>(i + 1), column.dataType, column.width,
                   headers[i].c_str(), headers[i].c_str()};
    }
    table.deleteContents();
    TableColumnSpec(&table, rows).apply();
}

// Columns from `first` on: the count, the sum, the mean and deviation of the completed
// samples, and the extremes with the running ones.
void writeGroup(List& table, std::int32_t row, std::int32_t first,
                const ServiceStatistics::Extremes& completed,
                const ServiceStatistics::Extremes& withRunning) {
    TransientObject value;
    // With completed samples of 10 and 20 and a running one of 40, the count is 3, the sum 70 and
    // the largest 40, while the mean stays 15. The mean shown is thus not the sum shown divided by
    // the count.
    value.setInteger(withRunning.samples.count);
    table.setCell(first, row, value, false);
    const double times[] = {withRunning.samples.sum, completed.samples.mean(),
                            completed.samples.deviation(), withRunning.smallest,
                            withRunning.largest};
    // A group starting at column 2 has its count there and its times in columns 3 to 7.
    for (std::int32_t i = 0; i < 5; ++i) {
        value.setTime(times[i]);
        table.setCell(first + 1 + i, row, value, false);
    }
}

// The stays still running of the satisfied requests whose granted set names the service.
void addRunningStays(ServiceStatistics::Extremes& stays, const ZYQ_TableString& service,
                     const std::vector<ServiceRequestList*>& satisfied, double now) {
    // The direction matters while there is no smallest yet: the first duration added sets it and
    // later ones do not lower it, so the matching request nearest the end of the list decides.
    for (auto each = satisfied.rbegin(); each != satisfied.rend(); ++each) {
        const ServiceRequestList& request = **each;
        // chosenIndex is used as an index just below and is -1 while nothing is chosen.
        if (!request.hasValidChoice())
            continue;
        const std::vector<ImporterService>& needed =
            request.importer().alternatives()[request.chosenIndex()].services();
        // A request counts once, even if its alternative names the service more than once.
        if (std::any_of(needed.begin(), needed.end(),
                        [&](const ImporterService& one) { return one.name == service; }))
            stays.addOngoing(now - request.statTime());
    }
}

// The waits still running of the open requests for the service.
void addRunningWaits(ServiceStatistics::Extremes& waits, const ZYQ_TableString& service,
                     const std::vector<ServiceRequestList*>& open, double now) {
    for (auto each = open.rbegin(); each != open.rend(); ++each) {
        const ServiceRequestList& request = **each;
        // A request that began at this very moment has not waited yet.
        if (now - request.statTime() <= 0)
            continue;
        for (const ServiceWithWaitingTime& record : request.waitTimes()) {
            if (!(record.name == service))
                continue;
            // A wait begun at 100 counts 60 when it is now 160. One that has ended counts with its
            // stored length, since its request is still open and may be waiting for another
            // service.
            const double wait = record.isWaiting() ? now - record.waitStart : record.waitTime;
            if (wait > 0)
                waits.addOngoing(wait);
            // A service has one record per request, so the search can end here.
            break;
        }
    }
}

} // namespace

void ServiceStatisticsTable::fill(List& table, const ResBroker& broker) {
    // Done before the statistics are looked for, so a broker without them still gets an empty
    // table with its headers.
    layOut(table);
    const BrokerStatistics* statistics = broker.statistics();
    if (!statistics)
        return;
    const EventCtl* controller = broker.node().getEventCtl();
    std::int32_t row = 0;
    for (const ServiceStatistics& service : statistics->services()) {
        ++row;
        TransientObject name;
        name.setString(service.name().getText());
        table.setCell(1, row, name, false);
        // Copies, so that the running durations never enter the broker's own statistics; otherwise
        // each filling of the table would add them again.
        ServiceStatistics::Extremes stays = service.stays();
        ServiceStatistics::Extremes waits = service.waits();
        // Without a controller there is no present time, and the table shows the completed
        // durations alone.
        if (controller) {
            const double now = controller->absoluteTime();
            addRunningStays(stays, service.name(), broker.satisfiedRequests(), now);
            addRunningWaits(waits, service.name(), broker.openRequests(), now);
        }
        // The stays take columns 2 to 7 and the waits 8 to 13, as laid out in statisticsColumns.
        writeGroup(table, row, 2, service.stays(), stays);
        writeGroup(table, row, 8, service.waits(), waits);
    }
}

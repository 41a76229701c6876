// The exporter's "exp_resource" block in the model file.
#include "KorvantCore/broker/ExpResource.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

namespace ExporterKey {
// 1 to n in row order, which the table checks when the core starts.
enum Id : std::int32_t {
    self = 1,
    orderControl,
    releaseControl,
    brokerRecord,
    broker,
    available,
    priority,
    services,
    capacity,
    statisticsSwitch,
    statistics,
    failureManager,
    failServices,
    unavailableByUser,
};

constinit const KeywordRow rows[] = {
    {self, "this"},
    {orderControl, "orderCtl"},
    {releaseControl, "releaseCtl"},
    {brokerRecord, "brokexp"},
    {broker, "broker"},
    {available, "avail"},
    {priority, "priority"},
    {services, "services"},
    {capacity, "capacity"},
    {statisticsSwitch, "chStat"},
    {statistics, "statistics"},
    {failureManager, "failureManager"},
    {failServices, "failServices"},
    {unavailableByUser, "unAvailByUser"},
    {0, nullptr},
};
} // namespace ExporterKey

} // namespace

constinit KeywordTable ExpResource::keywords("ExpResource", ExporterKey::rows);

void ExpResource::writeTo(ObjFileWriter& writer) const {
    writer.beginBlock("exp_resource");
    writeSharedLines(writer);
    writeControlLines(writer);
    // Statistics kept without a switch of its own are its origin's; a file without the line
    // is an older one, whose statistics were the exporter's own.
    if (ownsValue(ownStatistics) || statistics()) {
        writer.writeKeyword("chStat");
        writer.writeBool(ownsValue(ownStatistics));
    }
    writeStatisticsLines(writer);
    writer.beginBlock("failureManager");
    failures_.writeTo(writer);
    writer.endBlock();
    writeUnavailableByUserLine(writer);
    shiftLink_.writeTo(writer);
    writeBrokerPathLine(writer);
    writer.endBlock();
}

void ExpResource::readFrom(ObjFileReader& reader) {
    ReadSettings settings = currentSettings();
    // Each value the file holds is the exporter's own.
    setOwnValues(0);
    bool switchRead = false;
    reader.readBlockKeywords([&](std::string_view keyword) {
        if (readSharedLine(keyword, reader, settings))
            return true;
        const std::int32_t id = keywords.find(std::string(keyword).c_str());
        if (id == 0)
            return shiftLink_.readFrom(reader);
        reader.consumeKeyword();
        switch (id) {
        case ExporterKey::statisticsSwitch:
            // Whether the switch is the exporter's own; the statistics' own lines say that they
            // are on.
            setOwnValues(reader.readBool()
                             ? static_cast<std::uint8_t>(ownValues() | ownStatistics)
                             : static_cast<std::uint8_t>(ownValues() & ~ownStatistics));
            switchRead = true;
            break;
        case ExporterKey::failureManager:
            while (reader.nextBlockKeyword())
                if (!failures_.readFrom(reader))
                    reader.skipKeyword();
            break;
        default:
            // The shared lines took the controls, "failServices", "unAvailByUser" and the
            // statistics.
            break;
        }
        return true;
    });
    loadSettings(settings.capacity, settings.priority, std::move(settings.services),
                 settings.available);
    if (!switchRead && statistics())
        setOwnValues(static_cast<std::uint8_t>(ownValues() | ownStatistics));
}

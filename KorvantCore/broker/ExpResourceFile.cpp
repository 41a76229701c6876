// The exporter's "exp_resource" block in the model file.
#include "KorvantCore/broker/BrokerRecordFile.h"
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

void writeControl(ObjFileWriter& writer, const char* keyword, const PathVar& control) {
    if (control.isVoid())
        return;
    writer.writeKeyword(keyword);
    PathVar::writeTo(&control, writer);
}

} // namespace

constinit KeywordTable ExpResource::keywords("ExpResource", ExporterKey::rows);

void ExpResource::writeTo(ObjFileWriter& writer) const {
    writer.beginBlock("exp_resource");
    // The number the broker's record names it by.
    writer.writeKeyword("this");
    BrokerRecordFile::writeNumber(writer, static_cast<const ResExporter*>(this));
    if (!isAvailableForMediation()) {
        writer.writeKeyword("avail");
        writer.writeSpacedInt(0);
    }
    writer.writeKeyword("priority");
    writer.writeSpacedInt(priority());
    writer.writeKeyword("capacity");
    writer.writeSpacedInt(capacity());
    writer.writeKeyword("services");
    ExporterService::writeList(writer, services());
    writeControl(writer, "orderCtl", orderControl_);
    writeControl(writer, "releaseCtl", releaseControl_);
    writer.writeKeyword("failServices");
    writer.writeBool(failServices_);
    writer.beginBlock("failureManager");
    failures_.writeTo(writer);
    writer.endBlock();
    shiftLink_.writeTo(writer);
    if (!brokerPath().isVoid()) {
        writer.writeKeyword("brokPath");
        PathVar::writeTo(&brokerPath(), writer);
    }
    writer.endBlock();
}

void ExpResource::readFrom(ObjFileReader& reader) {
    std::int32_t readCapacity = capacity();
    std::int32_t readPriority = priority();
    std::vector<ExporterService> readServiceNames = services();
    bool readAvailable = isAvailableForMediation();
    reader.readBlockKeywords([&](std::string_view keyword) {
        const std::int32_t id = keywords.find(std::string(keyword).c_str());
        if (id == 0) {
            if (shiftLink_.readFrom(reader))
                return true;
            if (keyword != "brokPath")
                return false;
            reader.consumeKeyword();
            brokerPathValue().readFrom(reader);
            return true;
        }
        reader.consumeKeyword();
        switch (id) {
        case ExporterKey::self:
            ObjFileReader::registerSavedRecord(static_cast<ResExporter*>(this),
                                               static_cast<int>(reader.readHex()),
                                               BrokerRecordFile::exporterKind);
            break;
        case ExporterKey::brokerRecord:
        case ExporterKey::broker:
            // The broker's record names the exporter; without one it registers at its path.
            reader.readHex64();
            break;
        case ExporterKey::orderControl:
            orderControl_.readFrom(reader);
            break;
        case ExporterKey::releaseControl:
            releaseControl_.readFrom(reader);
            break;
        case ExporterKey::available:
            readAvailable = reader.readInt() != 0;
            break;
        case ExporterKey::priority:
            readPriority = reader.readInt();
            break;
        case ExporterKey::capacity:
            // A negative capacity from a damaged file would offer less than nothing.
            readCapacity = std::max(reader.readInt(), 0);
            break;
        case ExporterKey::services:
            readServiceNames = ExporterService::readList(reader);
            break;
        case ExporterKey::failServices:
            failServices_ = reader.readBool();
            break;
        case ExporterKey::statisticsSwitch:
            // Exporter statistics are not kept: the switch and the block are passed over.
            reader.readBool();
            break;
        case ExporterKey::statistics:
            reader.skipRestOfBlock();
            break;
        case ExporterKey::failureManager:
            while (reader.nextBlockKeyword())
                if (!failures_.readFrom(reader))
                    reader.skipKeyword();
            break;
        case ExporterKey::unavailableByUser:
            break;
        }
        return true;
    });
    loadSettings(readCapacity, readPriority, std::move(readServiceNames), readAvailable);
}

// The lines that every exporter's block in the model file holds.
#include "KorvantCore/broker/BrokerRecordFile.h"
#include "KorvantCore/broker/ResExporter.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/transport/NwWorker.h"

#include <algorithm>
#include <tuple>
#include <utility>

void ResExporter::writeSharedLines(ObjFileWriter& writer) const {
    // The number the broker's record names it by.
    writer.writeKeyword("this");
    BrokerRecordFile::writeNumber(writer, this);
    if (!available_) {
        writer.writeKeyword("avail");
        writer.writeSpacedInt(0);
    }
    // What it inherits its derived object's origin gives again when the file is read.
    if (ownsValue(ownPriority)) {
        writer.writeKeyword("priority");
        writer.writeSpacedInt(priority_);
    }
    if (ownsValue(ownCapacity)) {
        writer.writeKeyword("capacity");
        writer.writeSpacedInt(capacity_);
    }
    if (ownsValue(ownServices)) {
        writer.writeKeyword("services");
        ExporterService::writeList(writer, services_);
    }
}

void ResExporter::writeBrokerPathLine(ObjFileWriter& writer) const {
    if (!ownsValue(ownBrokerPath) || brokerPath_.isVoid())
        return;
    writer.writeKeyword("brokPath");
    PathVar::writeTo(&brokerPath_, writer);
}

void ResExporter::writeControlLines(ObjFileWriter& writer) const {
    for (const auto& [keyword, control, own] :
         {std::tuple{"orderCtl", &orderControl_, ownOrderControl},
          std::tuple{"releaseCtl", &releaseControl_, ownReleaseControl}}) {
        if (!ownsValue(own) || control->isVoid())
            continue;
        writer.writeKeyword(keyword);
        PathVar::writeTo(control, writer);
    }
    if (ownsValue(ownFailServices)) {
        writer.writeKeyword("failServices");
        writer.writeBool(failServices_);
    }
}

void ResExporter::writeUnavailableByUserLine(ObjFileWriter& writer) const {
    if (!automaticMediation_)
        writer.writeKeyword("unAvailByUser");
}

void ResExporter::writeStatisticsLines(ObjFileWriter& writer) const {
    if (statistics_)
        statistics_->writeTo(writer);
}

ResExporter::ReadSettings ResExporter::currentSettings() const {
    return {capacity_, priority_, services_, available_};
}

void ResExporter::readOwnPath(ObjFileReader& reader, PathVar& path, OwnValue value) {
    path.readFrom(reader);
    // A path that reads as none leaves the value to the origin.
    if (!path.isVoid())
        ownValues_ |= value;
}

bool ResExporter::readSharedLine(std::string_view keyword, ObjFileReader& reader,
                                 ReadSettings& settings) {
    if (keyword == "this") {
        reader.consumeKeyword();
        ObjFileReader::registerSavedRecord(this, static_cast<int>(reader.readHex()),
                                           BrokerRecordFile::exporterKind);
    } else if (keyword == "brokexp" || keyword == "broker") {
        // The broker's record names the exporter; without one it registers at its path.
        reader.consumeKeyword();
        reader.readHex64();
    } else if (keyword == "avail") {
        reader.consumeKeyword();
        settings.available = reader.readInt() != 0;
    } else if (keyword == "priority") {
        reader.consumeKeyword();
        settings.priority = reader.readInt();
        ownValues_ |= ownPriority;
    } else if (keyword == "capacity") {
        reader.consumeKeyword();
        // A negative capacity from a damaged file would offer less than nothing.
        settings.capacity = std::max(reader.readInt(), 0);
        ownValues_ |= ownCapacity;
    } else if (keyword == "services") {
        reader.consumeKeyword();
        settings.services = ExporterService::readList(reader);
        ownValues_ |= ownServices;
    } else if (keyword == "orderCtl") {
        reader.consumeKeyword();
        readOwnPath(reader, orderControl_, ownOrderControl);
    } else if (keyword == "releaseCtl") {
        reader.consumeKeyword();
        readOwnPath(reader, releaseControl_, ownReleaseControl);
    } else if (keyword == "failServices") {
        reader.consumeKeyword();
        failServices_ = reader.readBool();
        ownValues_ |= ownFailServices;
    } else if (keyword == "unAvailByUser") {
        reader.consumeKeyword();
        automaticMediation_ = false;
    } else if (keyword == "brokPath") {
        reader.consumeKeyword();
        readOwnPath(reader, brokerPath_, ownBrokerPath);
    } else if (keyword == "statistics") {
        reader.consumeKeyword();
        // The record's keys up to the first key of another.
        statistics_ = std::make_unique<ExporterStatistics>(owner_->isKindOf(NwWorker::Class()));
        while (const char* key = reader.peekKeyword())
            if (!*key || !statistics_->readKey(key, reader))
                break;
    } else {
        return false;
    }
    return true;
}

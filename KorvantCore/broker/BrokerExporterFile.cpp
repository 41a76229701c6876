// The exporter record's block "brokerExporter" in its broker's keyword text, and the resolution
// of its references after loading.
#include "KorvantCore/broker/BrokerExporter.h"
#include "KorvantCore/broker/BrokerRecordFile.h"
#include "KorvantCore/broker/ResExporter.h"
#include "KorvantCore/broker/ServiceRequestList.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <algorithm>
#include <string>

namespace {

namespace RecordKey {
// 1 to n in row order, which the table checks when the core starts.
enum Id : std::int32_t {
    self = 1,
    availableCapacity,
    realCapacity,
    mediatedCapacity,
    exporter,
    tasks,
    grants,
    grant,
    service,
    request,
    name,
    amount,
};

constinit const KeywordRow rows[] = {
    {self, "this"},
    {availableCapacity, "availCap"},
    {realCapacity, "realCap"},
    {mediatedCapacity, "medCap"},
    {exporter, "resExp"},
    {tasks, "tasks"},
    {grants, "expdServs"},
    {grant, "expd_serv"},
    {service, "imp_serv"},
    {request, "brokImp"},
    {name, "name"},
    {amount, "amount"},
    {0, nullptr},
};
} // namespace RecordKey

std::int32_t keyOf(ObjFileReader& reader) {
    return BrokerExporter::keywords.find(reader.peekKeyword());
}

} // namespace

constinit KeywordTable BrokerExporter::keywords("BrokerExporter", RecordKey::rows);

void BrokerExporter::writeTo(ObjFileWriter& writer) const {
    writer.beginBlock("brokerExporter");
    writer.writeKeyword("this");
    BrokerRecordFile::writeNumber(writer, this);
    const std::pair<const char*, std::int32_t> capacities[] = {
        {"availCap", freeCapacity()}, {"realCap", exporter_->capacity()}, {"medCap", mediated_}};
    for (const auto& [keyword, value] : capacities) {
        writer.writeKeyword(keyword);
        writer.writeSpacedInt(value);
    }
    writer.writeKeyword("resExp");
    BrokerRecordFile::writeNumber(writer, exporter_);
    std::vector<const ServiceRequestList*> tasks;
    for (const Grant& grant : grants_)
        if (std::find(tasks.begin(), tasks.end(), grant.request) == tasks.end())
            tasks.push_back(grant.request);
    if (!tasks.empty()) {
        writer.writeKeyword("tasks");
        writer.writeSpacedInt(static_cast<int>(tasks.size()));
        for (const ServiceRequestList* task : tasks)
            BrokerRecordFile::writeNumber(writer, task);
    }
    if (grants_.empty()) {
        writer.endBlock();
        return;
    }
    writer.writeKeyword("expdServs");
    writer.writeSpacedInt(static_cast<int>(grants_.size()));
    for (const Grant& grant : grants_) {
        writer.beginBlock("expd_serv");
        writer.beginBlock("imp_serv");
        writer.writeKeyword("name");
        writer.writeString(grant.service.getText());
        writer.writeKeyword("amount");
        writer.writeSpacedInt(grant.amount);
        writer.endBlock();
        writer.writeKeyword("brokImp");
        BrokerRecordFile::writeNumber(writer, grant.request);
        writer.endBlock();
    }
    writer.endBlock();
}

std::unique_ptr<BrokerExporter> BrokerExporter::readFrom(ObjFileReader& reader) {
    std::unique_ptr<BrokerExporter> record(new BrokerExporter);
    bool counted = true;
    reader.readBlockKeywords([&](std::string_view keyword) {
        const std::int32_t id = keywords.find(std::string(keyword).c_str());
        if (id == 0 || id > RecordKey::grants)
            return false;
        reader.consumeKeyword();
        switch (id) {
        case RecordKey::self:
            // Nothing refers to the record by its number: the requests find it by their grants.
            reader.readHex();
            break;
        case RecordKey::availableCapacity:
        case RecordKey::realCapacity:
        case RecordKey::mediatedCapacity:
            // Counted anew from the exporter and the grants.
            reader.readInt();
            reader.skipLine();
            break;
        case RecordKey::exporter:
            record->savedExporter_ = reader.readHex();
            break;
        case RecordKey::tasks:
            // The requests served are those the grants name.
            counted =
                counted && BrokerRecordFile::readExactlyCounted(reader, [&] { reader.readHex(); });
            break;
        case RecordKey::grants: {
            int count = 0;
            counted = counted && BrokerRecordFile::readBlockCount(reader, count);
            for (int i = 0; counted && i < count; ++i) {
                counted = keyOf(reader) == RecordKey::grant && record->readGrant(reader);
                if (!counted)
                    reader.refuseFormat(ObjFileReader::FormatError::countOutOfRange);
            }
            break;
        }
        }
        return true;
    });
    return counted ? std::move(record) : nullptr;
}

bool BrokerExporter::readGrant(ObjFileReader& reader) {
    reader.consumeKeyword();
    SavedGrant grant{0, {}, 0};
    reader.readBlockKeywords([&](std::string_view) {
        switch (keyOf(reader)) {
        case RecordKey::service:
            reader.consumeKeyword();
            reader.readBlockKeywords([&](std::string_view) {
                const std::int32_t id = keyOf(reader);
                if (id != RecordKey::name && id != RecordKey::amount)
                    return false;
                reader.consumeKeyword();
                if (id == RecordKey::amount) {
                    grant.amount = reader.readInt();
                } else if (const char* text = reader.readString()) {
                    grant.service.assign(text);
                }
                return true;
            });
            return true;
        case RecordKey::request:
            reader.consumeKeyword();
            grant.request = reader.readHex();
            return true;
        default:
            return false;
        }
    });
    if (reader.textEnded())
        return false;
    savedGrants_.push_back(std::move(grant));
    return true;
}

bool BrokerExporter::relocate(ResBroker& broker) {
    exporter_ = static_cast<ResExporter*>(
        ObjFileReader::lookupSavedRecord(savedExporter_, BrokerRecordFile::exporterKind));
    // A second record naming the exporter would take it from the first.
    if (!exporter_ || exporter_->record()) {
        BrokerRecordFile::reportMissing(savedExporter_);
        exporter_ = nullptr;
        return false;
    }
    exporter_->attachLoadedRecord(broker, *this);
    return true;
}

void BrokerExporter::linkGrants() {
    std::vector<SavedGrant> saved;
    saved.swap(savedGrants_);
    for (SavedGrant& grant : saved) {
        auto* request = static_cast<ServiceRequestList*>(
            ObjFileReader::lookupSavedRecord(grant.request, BrokerRecordFile::requestKind));
        // A grant that would leave the request unknown, or give more than nothing, goes.
        if (!request || grant.amount <= 0) {
            BrokerRecordFile::reportMissing(grant.request);
            continue;
        }
        hold(*request, grant.service, grant.amount);
        request->addMediatedExporter(*this);
    }
}

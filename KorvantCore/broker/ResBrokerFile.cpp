// The broker's records in its node's block "tolvanebrok", and their resolution after loading.
#include "KorvantCore/broker/BrokerExporter.h"
#include "KorvantCore/broker/BrokerRecordFile.h"
#include "KorvantCore/broker/ResBroker.h"
#include "KorvantCore/broker/ServiceRequestList.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/Console.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

namespace {

// One "serv_sup" block after its keyword: its service and the numbers of its exporter records.
bool passSupplier(ObjFileReader& reader) {
    // The callback's return value only says whether a keyword was taken, so a wrong count is
    // remembered out here while the block is read to its end.
    bool counted = true;
    reader.readBlockKeywords([&](std::string_view keyword) {
        if (keyword == "imp_serv") {
            reader.consumeKeyword();
            // The service's name and amount are passed over unread, because relocate() files the
            // services anew from the exporters.
            reader.skipRestOfBlock();
            return true;
        }
        if (keyword != "suppliers")
            return false;
        reader.consumeKeyword();
        // The read stands left of && so that it runs even after an earlier count failed; the other
        // way round, its numbers would stay in the text.
        counted = BrokerRecordFile::readCountedOnLine(reader, [&] { reader.readHex(); }) && counted;
        return true;
    });
    return counted;
}

} // namespace

// Both request lists are written in list order, and readRequests() appends in the order read, so
// the order by priority survives saving without sorting.
void ResBroker::writeRecords(ObjFileWriter& writer) const {
    using Listed = std::pair<const char*, const std::vector<ServiceRequestList*>*>;
    for (const auto& [keyword, list] :
         {Listed{"satImps", &satisfied_}, Listed{"openImps", &open_}}) {
        writer.writeKeyword(keyword);
        writer.writeSpacedInt(static_cast<int>(list->size()));
        for (const ServiceRequestList* request : *list)
            request->writeTo(writer);
    }
    writer.writeKeyword("exporters");
    writer.writeSpacedInt(static_cast<int>(exporters_.size()));
    for (const auto& record : exporters_)
        record->writeTo(writer);
    writer.writeKeyword("servs");
    writer.writeSpacedInt(static_cast<int>(services_.size()));
    // services_ is ordered by the addresses of the name entries, which can differ from run to run;
    // the order by name keeps the saved text stable.
    for (const ServiceSupplier* service : servicesByName()) {
        const ServiceSupplier& supplier = *service;
        writer.beginBlock("serv_sup");
        writer.beginBlock("imp_serv");
        writer.writeKeyword("name");
        writer.writeString(supplier.text());
        writer.writeKeyword("amount");
        // A service on offer has no amount of its own, so a fixed 0 fills the field;
        // passSupplier() skips it.
        writer.writeSpacedInt(0);
        writer.endBlock();
        if (!supplier.suppliers.empty()) {
            writer.writeKeyword("suppliers");
            writer.writeSpacedInt(static_cast<int>(supplier.suppliers.size()));
            for (const BrokerExporter* record : supplier.suppliers)
                BrokerRecordFile::writeNumber(writer, record);
        }
        writer.endBlock();
    }
}

void ResBroker::writeSettings(ObjFileWriter& writer) const {
    for (const auto& [keyword, control, bit] :
         {std::tuple{"impReqCtl", &importControl_, ownImportControl},
          std::tuple{"expReqCtl", &exportControl_, ownExportControl}}) {
        // A control followed from the origin is the origin's again when read.
        if (!ownsValue(bit))
            continue;
        writer.writeKeyword(keyword);
        PathVar::writeTo(control, writer);
    }
    // A followed control is recognised by its missing keyword, but the switch is written in either
    // case, its value saying whether it is set here.
    writer.writeKeyword("chBrStat");
    writer.writeBool(ownsValue(ownStatisticsSwitch));
}

// Any value other than ownImportControl reads into the export control, so the caller may pass only
// one of the two control bits.
void ResBroker::readControl(ObjFileReader& reader, OwnValue which) {
    (which == ownImportControl ? importControl_ : exportControl_).readFrom(reader);
    ownValues_ |= which;
}

// Only the ownership bit changes; the statistics record itself is neither made nor dropped.
void ResBroker::readStatisticsSwitch(ObjFileReader& reader) {
    ownValues_ =
        reader.readBool() ? ownValues_ | ownStatisticsSwitch : ownValues_ & ~ownStatisticsSwitch;
}

// The importers are not resolved yet; relocate() does that. On failure the requests already read
// stay in their list.
bool ResBroker::readRequests(ObjFileReader& reader, bool satisfied) {
    int count = 0;
    if (!BrokerRecordFile::readBlockCount(reader, count))
        return false;
    for (int i = 0; i < count; ++i) {
        if (!BrokerRecordFile::expectBlock(reader, "brokerImporter"))
            return false;
        // The list holds plain pointers, so release() passes ownership to it, and relocate() has
        // to delete whatever it drops.
        std::unique_ptr<ServiceRequestList> request = ServiceRequestList::readFrom(reader);
        if (!request)
            return false;
        (satisfied ? satisfied_ : open_).push_back(request.release());
    }
    return true;
}

bool ResBroker::readExporters(ObjFileReader& reader) {
    int count = 0;
    if (!BrokerRecordFile::readBlockCount(reader, count))
        return false;
    for (int i = 0; i < count; ++i) {
        if (!BrokerRecordFile::expectBlock(reader, "brokerExporter"))
            return false;
        std::unique_ptr<BrokerExporter> record = BrokerExporter::readFrom(reader);
        if (!record)
            return false;
        exporters_.push_back(std::move(record));
    }
    return true;
}

void ResBroker::readServices(ObjFileReader& reader) const {
    const int count = reader.readInt();
    int passed = 0;
    bool sound = true;
    // The keyword ends the loop, not the count, so a wrong count leaves no block unread. With a
    // count of 3 and two sound blocks, passed ends at 2 and the line is written.
    for (; std::string_view(reader.peekKeyword()) == "serv_sup"; ++passed) {
        reader.consumeKeyword();
        sound = passSupplier(reader) && sound;
    }
    if (sound && passed == count)
        return;
    const std::string line = "Damaged service list in " +
                             node_->getPath().value_or(node_->getName()) +
                             " passed over; its services are filed anew from its exporters";
    consoleWriteLine(line.c_str(), consoleDebug);
}

void ResBroker::relocate() {
    // Erasing keeps the order of the remaining requests, and with it the order by priority.
    for (std::vector<ServiceRequestList*>* list : {&open_, &satisfied_})
        std::erase_if(*list, [&](ServiceRequestList* request) {
            if (request->relocate(*node_))
                return false;
            delete request;
            return true;
        });
    std::erase_if(exporters_, [&](const std::unique_ptr<BrokerExporter>& record) {
        if (record->relocate(*this))
            return false;
        const std::string line =
            "Deleting invalid BrokerExporter in " + node_->getPath().value_or(node_->getName());
        consoleWriteLine(line.c_str(), consoleDebug);
        return true;
    });
    // Filing comes after the erasing, because the suppliers are plain pointers to records and must
    // name only those that remain.
    services_.clear();
    for (const auto& record : exporters_)
        fileExporter(*record);
}

// A request may hold exporters of another broker reached through connectors, so its grants can be
// linked only when the requests of every broker are in place.
void ResBroker::linkLoadedGrants() {
    for (const auto& record : exporters_)
        record->linkGrants();
}

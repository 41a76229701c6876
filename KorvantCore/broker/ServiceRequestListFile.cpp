// The request record's block "brokerImporter" in its broker's keyword text, and the resolution
// of its references after loading.
#include "KorvantCore/broker/BrokerExporter.h"
#include "KorvantCore/broker/BrokerRecordFile.h"
#include "KorvantCore/broker/ResImporter.h"
#include "KorvantCore/broker/ServiceRequestList.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/units/MatToken.h"

#include <string>

namespace {

namespace RequestKey {
// 1 to n in row order, which the table checks when the core starts.
enum Id : std::int32_t {
    // Numbering starts at 1 because 0 has two other meanings here: it ends the row list, and
    // readFrom takes it from the table's find as "keyword not known".
    self = 1,
    importer,
    mediated,
    waitTimes,
    unit,
    controller,
    statTime,
    alternative,
    settingUpFor,
    usage,
};

constinit const KeywordRow rows[] = {
    {self, "this"},
    {importer, "resImp"},
    {mediated, "medExps"},
    {waitTimes, "waitTimes"},
    {unit, "mattok"},
    {controller, "ectl"},
    {statTime, "statTime"},
    {alternative, "nrOFAlternative"},
    {settingUpFor, "settingUpFor"},
    {usage, "usage"},
    {0, nullptr},
};
} // namespace RequestKey

// The object a saved number names, of the class asked for; a number naming none is reported.
template <class T> T* savedObjectOf(std::uint32_t number) {
    // 0 is the number of no reference: a block without "mattok" or "ectl" leaves it in Saved, and
    // that is no error to report.
    if (number == 0)
        return nullptr;
    // An object of another class fails the cast and is treated like a number that names nothing.
    auto* found =
        dynamic_cast<T*>(ObjFileReader::lookupSavedObject(static_cast<int>(number), true));
    if (!found)
        BrokerRecordFile::reportMissing(number);
    return found;
}

} // namespace

constinit KeywordTable ServiceRequestList::keywords("ServiceRequestList", RequestKey::rows);

// Keys with nothing to tell are left out: unit, controller, set-up type and usage appear only when
// there is one, and the reader then keeps its defaults of 0 or none. Every list is preceded by its
// count, which readFrom checks against the entries that follow.
void ServiceRequestList::writeTo(ObjFileWriter& writer) const {
    writer.beginBlock("brokerImporter");
    writer.writeKeyword("this");
    BrokerRecordFile::writeNumber(writer, this);
    writer.writeKeyword("resImp");
    BrokerRecordFile::writeNumber(writer, importer_);
    writer.writeKeyword("medExps");
    writer.writeSpacedInt(static_cast<int>(mediated_.size()));
    for (const BrokerExporter* record : mediated_)
        BrokerRecordFile::writeNumber(writer, record);
    writer.writeKeyword("waitTimes");
    writer.writeSpacedInt(static_cast<int>(waitTimes_.size()));
    // Each waiting record is a block within which a second block holds the name and amount; the
    // two times follow that inner block, start first. readWaitTime reads the times in this same
    // order, since they have no keywords of their own.
    for (const ServiceWithWaitingTime& record : waitTimes_) {
        writer.beginBlock("serv_waitTimes");
        writer.beginBlock("imp_serv");
        writer.writeKeyword("name");
        writer.writeString(record.text());
        writer.writeKeyword("amount");
        writer.writeSpacedInt(record.amount);
        writer.endBlock();
        writer.writeKeyword("times");
        writer.writeSpacedDouble(record.waitStart);
        writer.writeSpacedDouble(record.waitTime);
        writer.endBlock();
    }
    // The unit is asked for through its link, so one that is gone meanwhile yields null and no
    // number is written for it.
    if (const MatToken* token = unit()) {
        writer.writeKeyword("mattok");
        writer.writeSpacedHex(static_cast<std::uint32_t>(writer.objectNumber(token)));
    }
    if (const EventCtl* running = controller()) {
        writer.writeKeyword("ectl");
        writer.writeSpacedHex(static_cast<std::uint32_t>(writer.objectNumber(running)));
    }
    writer.writeKeyword("statTime");
    writer.writeSpacedDouble(statTime_);
    writer.writeKeyword("nrOFAlternative");
    writer.writeSpacedInt(chosenIndex_);
    if (settingUpFor_) {
        writer.writeKeyword("settingUpFor");
        writer.writeString(settingUpFor_->c_str());
    }
    // The job its units serve, whose end the exporters' statistics book.
    if (usage_ != 0) {
        writer.writeKeyword("usage");
        writer.writeSpacedInt(usage_);
    }
    writer.endBlock();
}

// Takes in the values but resolves nothing: the numbers of importer, unit and controller stay in
// saved_ until relocate looks them up, when the objects they name have been loaded as well.
std::unique_ptr<ServiceRequestList> ServiceRequestList::readFrom(ObjFileReader& reader) {
    std::unique_ptr<ServiceRequestList> request(new ServiceRequestList);
    request->saved_ = std::make_unique<Saved>();
    Saved& saved = *request->saved_;
    // Once false it stays false, because the later lists are tried only while it holds. The
    // remaining simple keys are still taken in, and the request is dropped at the end.
    bool counted = true;
    reader.readBlockKeywords([&](std::string_view keyword) {
        const std::int32_t id = keywords.find(std::string(keyword).c_str());
        // An unknown keyword is left unconsumed, and the false result hands it back to
        // readBlockKeywords.
        if (id == 0)
            return false;
        reader.consumeKeyword();
        switch (id) {
        case RequestKey::self:
            // Registering under the saved number is what lets the exporters' grants find this
            // request. If the registration is refused, the number goes back to 0, so the record
            // does not keep one it is not registered under.
            request->savedNumber_ = static_cast<int>(reader.readHex());
            if (!ObjFileReader::registerSavedRecord(request.get(), request->savedNumber_,
                                                    BrokerRecordFile::requestKind))
                request->savedNumber_ = 0;
            break;
        case RequestKey::importer:
            saved.importer = reader.readHex();
            break;
        case RequestKey::mediated:
            // The exporters are linked again from their grants, which name the request.
            counted =
                counted && BrokerRecordFile::readExactlyCounted(reader, [&] { reader.readHex(); });
            break;
        case RequestKey::waitTimes: {
            int count = 0;
            counted = counted && BrokerRecordFile::readBlockCount(reader, count);
            // With a count of 3 and only two blocks, the third pass finds no "serv_waitTimes",
            // counted turns false and the whole request is refused.
            for (int i = 0; counted && i < count; ++i) {
                counted = BrokerRecordFile::expectBlock(reader, "serv_waitTimes");
                if (!counted)
                    break;
                request->readWaitTime(reader);
            }
            break;
        }
        case RequestKey::unit:
            saved.unit = reader.readHex();
            break;
        case RequestKey::controller:
            saved.controller = reader.readHex();
            break;
        case RequestKey::statTime:
            request->statTime_ = reader.readDouble();
            break;
        case RequestKey::alternative:
            request->chosenIndex_ = reader.readInt();
            break;
        case RequestKey::settingUpFor:
            if (const char* text = reader.readString())
                request->settingUpFor_ = text;
            break;
        case RequestKey::usage:
            request->usage_ = reader.readInt();
            break;
        }
        return true;
    });
    return counted ? std::move(request) : nullptr;
}

// Works once per loaded record: the first call uses up saved_, and a later one only tells whether
// an importer was found. A request made by the public constructor has no saved_ and returns at
// once.
bool ServiceRequestList::relocate(Node& brokerNode) {
    if (!saved_)
        return importer_ != nullptr;
    // Copied before the reset, since the unit and controller numbers are still needed at the end.
    const Saved saved = *saved_;
    saved_.reset();
    // The cast relies on the kind given to the lookup, as no class is checked here, unlike in
    // savedObjectOf.
    importer_ = static_cast<ResImporter*>(
        ObjFileReader::lookupSavedRecord(saved.importer, BrokerRecordFile::importerKind));
    // A second record naming the importer would take it from the first.
    if (!importer_ || importer_->request()) {
        BrokerRecordFile::reportMissing(saved.importer);
        // The void record must not keep the pointer: the importer may belong to another request,
        // and destroying this one would otherwise clear that reference.
        importer_ = nullptr;
        return false;
    }
    // Comes before the waiting records are completed, because initWaitTimes goes through the
    // alternatives of the importer.
    importer_->restoreRequest(*this, brokerNode);
    // The largest amounts are not saved; a file without waiting records gets them here.
    if (waitTimes_.empty() || waitTimes_.front().maxAmount < 1)
        initWaitTimes();
    // A unit or controller that is not found is reported and becomes null, but the request stays
    // valid; only a missing or taken importer makes it void.
    setUnit(savedObjectOf<MatToken>(saved.unit));
    setController(savedObjectOf<EventCtl>(saved.controller));
    return true;
}

// Gathers one block in a local record and appends it only when complete. The keys may come in any
// order, since each is recognised by its keyword.
void ServiceRequestList::readWaitTime(ObjFileReader& reader) {
    ServiceWithWaitingTime record;
    reader.readBlockKeywords([&](std::string_view keyword) {
        if (keyword == "times") {
            reader.consumeKeyword();
            record.waitStart = reader.readDouble();
            record.waitTime = reader.readDouble();
            return true;
        }
        if (keyword != "imp_serv")
            return false;
        reader.consumeKeyword();
        reader.readBlockKeywords([&](std::string_view key) {
            // Told apart before anything is consumed, so that an unknown key is still there for
            // readBlockKeywords.
            const bool amount = key == "amount";
            if (!amount && key != "name")
                return false;
            reader.consumeKeyword();
            if (amount) {
                record.amount = reader.readInt();
            } else if (const char* text = reader.readString()) {
                record.name.assign(text);
            }
            return true;
        });
        return true;
    });
    // A record of no service, or one named twice, stands for nothing.
    if (*record.text() != '\0' && !waitRecordOf(record.name))
        waitTimes_.push_back(std::move(record));
}

/*
 * Ties the broker node to the ResBroker it owns: run events, loading phases, saving and printing
 * go to the Node base first and then to that broker. Saving nests the broker's own block behind
 * the node's keys, and loading sends the keys of that block through one switch over the ids of the
 * keyword table. A node built without a template in modeCopy has no broker until readFrom ends.
 * The run and load methods use the pointer unchecked, so they must come after that.
 */
#include "KorvantCore/broker/NwBroker.h"

#include "KorvantCore/blocks/BlockFrame.h"
#include "KorvantCore/broker/BrokerRecordFile.h"
#include "KorvantCore/broker/BrokerStatistics.h"
#include "KorvantCore/broker/ResBroker.h"
#include "KorvantCore/broker/ServiceStatisticsTable.h"
#include "KorvantCore/lists/ListPrintout.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/PathVar.h"

#include <cstring>
#include <utility>

namespace {

namespace BrokerKey {
// 1 to n in row order, which the table checks when the core starts.
enum Id : std::int32_t {
    self = 1,
    statisticsSwitch,
    releasedExporters,
    checkAndMedEvent,
    findNewImpEvent,
    eventInserted,
    importRequestControl,
    exportRequestControl,
    satisfiedRequests,
    openRequests,
    exporters,
    services,
    statistics,
};

// The id 0 of the closing row is also what a search for an unknown key gives, so no real key may
// use it.
constinit const KeywordRow rows[] = {
    {self, "this"},
    {statisticsSwitch, "chBrStat"},
    {releasedExporters, "releasedExporters"},
    {checkAndMedEvent, "checkAndMedEventAlreadyInserted"},
    {findNewImpEvent, "findNewImpEventAlreadyInserted"},
    {eventInserted, "eventAlreadyInserted"},
    {importRequestControl, "impReqCtl"},
    {exportRequestControl, "expReqCtl"},
    {satisfiedRequests, "satImps"},
    {openRequests, "openImps"},
    {exporters, "exporters"},
    {services, "servs"},
    {statistics, "brokStatistics"},
    {0, nullptr},
};
} // namespace BrokerKey

} // namespace

XQHRuntimeClass NwBroker::myXQHRuntimeClass = {&Node::myXQHRuntimeClass, 0, 0, "NwBroker",
                                               sizeof(NwBroker)};
const ClassFactory::Registration NwBroker::factory = {
    "NwBroker", "NwBroker", [](int mode) -> NwObj* { return new NwBroker(nullptr, mode); }};
constinit KeywordTable NwBroker::keywords("NwBroker", BrokerKey::rows);

NwBroker::NwBroker(NwBroker* templateObject, int mode) : Node(templateObject, mode) {
    if (templateObject && templateObject->broker_)
        broker_ = std::make_unique<ResBroker>(*this, *templateObject->broker_, mode);
    else if (templateObject || mode != modeCopy)
        broker_ = std::make_unique<ResBroker>(*this);
}

// Defined in this file because ResBroker's full type is included here, which unique_ptr needs to
// delete it.
NwBroker::~NwBroker() = default;

const XQHRuntimeClass* NwBroker::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* NwBroker::cloneObject(int mode) {
    return new NwBroker(this, mode);
}

bool NwBroker::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("NwBroker");
    if (!Node::writeTo(writer))
        return false;
    // Without a broker the block is left out, and a later readFrom gives the node a new broker
    // instead.
    if (broker_)
        writeBrokerBlock(writer);
    writer.endBlock();
    return true;
}

void NwBroker::writeBrokerBlock(ObjFileWriter& writer) const {
    writer.beginBlock("tolvanebrok");
    writer.writeKeyword("this");
    // The number is taken from the broker's pointer; readBrokerBlock reads past it and keeps
    // nothing of it.
    BrokerRecordFile::writeNumber(writer, broker_.get());
    broker_->writeRecords(writer);
    broker_->writeSettings(writer);
    if (const BrokerStatistics* statistics = broker_->statistics())
        statistics->writeTo(writer);
    writer.endBlock();
}

int NwBroker::readFrom(ObjFileReader& reader) {
    // The lambda answers false for another keyword without consuming it. For the broker's block it
    // answers true even when the content was rejected: the half-read broker is dropped, and the
    // code after the block puts a new one in its place.
    const int result = BlockFrame::readBlock(*this, reader, [&](const char* keyword) {
        if (std::strcmp(keyword, "tolvanebrok") != 0)
            return false;
        reader.consumeKeyword();
        // Each value the block does not say is set here follows the origin's broker.
        broker_ = std::make_unique<ResBroker>(*this, 0);
        if (!readBrokerBlock(reader))
            broker_.reset();
        return true;
    });
    // A node without a broker from the file gets a new one, as a new node does.
    if (!broker_)
        broker_ = std::make_unique<ResBroker>(*this);
    return result;
}

void NwBroker::simReset(EventCtl& controller) {
    Node::simReset(controller);
    broker_->resetStatistics();
}

void NwBroker::printDocumentation(DocumentationPrinter& printer) {
    Node::printDocumentation(printer);
    Table table(nullptr, List::copyMode);
    ServiceStatisticsTable::fill(table, *broker_);
    table.setName(modelLanguage == memberGerman ? "Service Statistik" : "Service Statistics");
    ListPrintout(printer).print(table);
}

void NwBroker::simInit(EventCtl& controller) {
    Node::simInit(controller);
    broker_->rebuildServiceStatistics();
}

void NwBroker::resetStatistics(EventCtl& controller) {
    Node::resetStatistics(controller);
    broker_->resetStatistics();
}

void NwBroker::relocate() {
    Node::relocate();
    broker_->relocate();
}

void NwBroker::afterLoad(int phase) {
    Node::afterLoad(phase);
    // Every broker's requests and exporters are found by now.
    if (phase == 0)
        broker_->linkLoadedGrants();
    // The derived brokers have followed their origins' by now.
    if (phase == 1)
        broker_->ownControlsWithoutOrigin();
}

// An origin that has no broker changes nothing here.
void NwBroker::takeOriginSettings(Node& origin) {
    if (const ResBroker* theirs = origin.resBroker())
        broker_->followOrigin(*theirs);
}

// Each case has to consume exactly the value of its key, because the loop takes the next keyword
// from where the case stopped. For an unknown key the length of the value is not known, so the
// rest of the block is skipped before the block is refused.
bool NwBroker::readBrokerBlock(ObjFileReader& reader) {
    while (const char* keyword = reader.nextBlockKeyword()) {
        const std::int32_t key = keywords.find(keyword);
        if (key == 0) {
            reader.skipRestOfBlock();
            return false;
        }
        reader.consumeKeyword();
        switch (key) {
        case BrokerKey::self:
            // Nothing refers to the broker by its number yet.
            reader.readHex();
            break;
        case BrokerKey::statisticsSwitch:
            broker_->readStatisticsSwitch(reader);
            break;
        // The three flags are read just to move past their values; no pending event is restored
        // from them.
        case BrokerKey::checkAndMedEvent:
        case BrokerKey::findNewImpEvent:
        case BrokerKey::eventInserted:
            reader.readBool();
            break;
        case BrokerKey::importRequestControl:
            broker_->readControl(reader, ResBroker::ownImportControl);
            break;
        case BrokerKey::exportRequestControl:
            broker_->readControl(reader, ResBroker::ownExportControl);
            break;
        case BrokerKey::satisfiedRequests:
        case BrokerKey::openRequests:
            // Both lists go through one reader, and the flag tells it which of the two the key
            // named. A false answer ends the reading here and costs the whole broker, not just
            // this list.
            if (!broker_->readRequests(reader, key == BrokerKey::satisfiedRequests))
                return false;
            break;
        case BrokerKey::exporters:
            if (!broker_->readExporters(reader))
                return false;
            break;
        case BrokerKey::services:
            broker_->readServices(reader);
            break;
        case BrokerKey::statistics:
            broker_->readStatistics(reader);
            break;
        case BrokerKey::releasedExporters:
            // Older files listed the exporters freed during a mediation; they are offered anew.
            reader.readCounted([&] { reader.readHex64(); });
            break;
        }
    }
    return true;
}

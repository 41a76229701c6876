/*
 * Puts one owned exporter and one seed number behind the interface of a node. Member access, file
 * blocks, drops, events and shift changes arrive at the node, which passes them to the exporter
 * and lets Node do its own share. Drawing, copying or assigning the seed also reseeds the
 * exporter's streams, so the two stay in step. A node built for the reader starts without an
 * exporter, and readFrom or a later afterLoad phase supplies it; this is why so many methods test
 * the pointer first.
 */
#include "KorvantCore/broker/NwExporter.h"

#include "KorvantCore/blocks/BlockFrame.h"
#include "KorvantCore/broker/ExpResource.h"
#include "KorvantCore/broker/NwBroker.h"
#include "KorvantCore/events/ObjectSeed.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/ui/UiApplication.h"

#include <cstring>
#include <optional>
#include <string>

namespace {

namespace NwExporterMember {
// Both language rows carry this one id, so accessOwnMember handles them in a single place.
enum Id : std::int32_t { randomSeed = 1 };
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(randomSeed, "RandomSeed", english, dtInteger).writable(),
    member(randomSeed, "ZufallszahlenStartwert", german, dtInteger).writable(),
    endOfRows(NwExporter::members),
};
// clang-format on
} // namespace NwExporterMember

// Both deriving modes make the constructor draw a new number; with a template, any other mode
// keeps the template's.
bool isDerivingMode(int mode) {
    return mode == NwObj::modeDerive || mode == NwObj::modeDeriveClass;
}

} // namespace

XQHRuntimeClass NwExporter::myXQHRuntimeClass = {&Node::myXQHRuntimeClass, 0, 0, "NwExporter",
                                                 sizeof(NwExporter)};
const ClassFactory::Registration NwExporter::factory = {
    "NwExporter", "NwExporter", [](int mode) -> NwObj* { return new NwExporter(nullptr, mode); }};
constinit MemberTable NwExporter::members("NwExporter", NwExporterMember::rows);
std::int32_t NwExporter::classNumber = 0;

NwExporter::NwExporter(NwExporter* templateObject, int mode) : Node(templateObject, mode) {
    if (!templateObject) {
        // The node stays bare here because readFrom turns an exp_resource block away once an
        // exporter exists.
        if (mode == modeCopy)
            return;
        exporter_ = std::make_unique<ExpResource>(*this, nullptr, mode);
        // This has to follow the creation of the exporter, since takeNewSeed seeds streams only
        // when there is one.
        takeNewSeed();
        return;
    }
    exporter_ = std::make_unique<ExpResource>(*this, templateObject->exporter_.get(), mode);
    if (isDerivingMode(mode))
        takeNewSeed();
    else
        seed_ = templateObject->seed_;
    // For a copy this is the first seeding, with the template's number; a derived node just gets
    // the number from takeNewSeed again.
    exporter_->seedStreams(seed_);
}

NwExporter::~NwExporter() = default;

ResExporter* NwExporter::exporterOf(NwObj* object) {
    auto* node = dynamic_cast<NwExporter*>(object);
    return node ? node->exporter() : nullptr;
}

const ResExporter* NwExporter::resourceExporter() const {
    return exporter_.get();
}

ResExporter* NwExporter::getResExporter() {
    return exporter_.get();
}

void NwExporter::takeOriginSettings(Node& origin) {
    // The origin may be another kind of node or have no exporter yet; in both cases nothing is
    // inherited.
    if (ResExporter* theirs = exporterOf(&origin); theirs && exporter_)
        exporter_->inheritValuesFrom(*theirs);
}

void NwExporter::becomeIndependent() {
    Node::becomeIndependent();
    if (exporter_)
        exporter_->holdEveryValue();
}

const XQHRuntimeClass* NwExporter::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* NwExporter::cloneObject(int mode) {
    return new NwExporter(this, mode);
}

void NwExporter::takeNewSeed() {
    // The number is taken before the counter moves on: a counter at 7 gives this node 7 and leaves
    // 8 for the next object.
    seed_ = ObjectSeed::seedCounter++;
    if (exporter_)
        exporter_->seedStreams(seed_);
}

// Members

std::unique_ptr<MemberList> NwExporter::memberTable() {
    std::unique_ptr<MemberList> list = members.collectVisibleMembers(Node::memberTable());
    if (exporter_) {
        std::unique_ptr<MemberList> exporterRows = ResExporter::members.collectVisibleMembers();
        // Rows are left out while the exporter's list is still separate, before it is merged into
        // the node's.
        ResExporter::leaveOutWorkerRows(*exporterRows);
        list->mergeAndFree(exporterRows);
        std::unique_ptr<MemberList> shift = exporter_->shiftLink().memberTable();
        list->mergeAndFree(shift);
        std::unique_ptr<MemberList> failures = FailureManager::members.collectVisibleMembers();
        list->mergeAndFree(failures);
    }
    return list;
}

// The nested calls form one chain: the failure list, the exporter's, failures' and shift link's
// tables, then Node. The exporter's check ends in a plain true because the && carries the chain
// on. Only static tables are asked, so this works without an exporter too.
bool NwExporter::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] {
        return !FailureManager::namesFailureList(name) &&
               ResExporter::members.allowsUserAttribute(name, [] { return true; }) &&
               FailureManager::members.allowsUserAttribute(name, [&] {
                   return ShiftManager::members.allowsUserAttribute(
                       name, [&] { return Node::canAddUserAttribute(name); });
               });
    });
}

bool NwExporter::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessOwnMember(id, request); },
        [&] {
            // The first of the exporter, its failures and its shift link to answer true ends the
            // search; Node comes last.
            if (exporter_ &&
                (exporter_->accessMember(request) || exporter_->failures().accessMember(request) ||
                 exporter_->shiftLink().accessMember(request)))
                return true;
            return Node::accessMember(request);
        });
}

bool NwExporter::accessOwnMember(std::int32_t id, MemberAccess& request) {
    if (id != NwExporterMember::randomSeed)
        return false;
    TransientObject& result = *request.result;
    if (request.mode != MemberAccess::assignment) {
        result.setInteger(static_cast<std::int32_t>(seed_));
        return true;
    }
    // Only numbers already given out are in use; another would collide with a later object.
    const std::uint32_t number = ObjectSeed::givenOut(request.assigned->numericValue());
    // Zero stands for a refused number. The seed then stays as it was, and the result is still
    // true because the member was recognised; the error travels in the result.
    if (!number) {
        result.setErrorId(ObjectSeed::seedOutOfRangeMessage);
        return true;
    }
    seed_ = number;
    exporter_->seedStreams(seed_);
    return true;
}

// File

bool NwExporter::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("NwExporter");
    if (!Node::writeTo(writer))
        return false;
    if (exporter_)
        exporter_->writeTo(writer);
    // The seed goes inside the node's block, after the exporter's, under the keyword that readFrom
    // looks for.
    writer.writeKeyword("seed");
    writer.writeSpacedInt(static_cast<int>(seed_));
    writer.endBlock();
    return true;
}

int NwExporter::readFrom(ObjFileReader& reader) {
    return BlockFrame::readBlock(*this, reader, [&](const char* keyword) {
        if (std::strcmp(keyword, "seed") == 0) {
            // A keyword is consumed only once it is recognised; the false below leaves it
            // unconsumed.
            reader.consumeKeyword();
            const int number = reader.readInt();
            // Zero means no seed, so a stored -5 becomes 0 and afterLoad draws a new number.
            seed_ = number > 0 ? static_cast<std::uint32_t>(number) : 0;
            return true;
        }
        if (std::strcmp(keyword, "exp_resource") != 0 || exporter_)
            return false;
        reader.consumeKeyword();
        exporter_ = std::make_unique<ExpResource>(*this, nullptr, modeCopy);
        exporter_->readFrom(reader);
        return true;
    });
}

// No value means the drop is not for this node, while an empty string means a broker without a
// path. Callers rely on the difference.
std::optional<std::string> NwExporter::droppedBrokerPath(const std::vector<NwObj*>& dropped) const {
    if (dropped.size() != 1 || !dropped.front()->isKindOf(NwBroker::Class()) || !exporter_)
        return std::nullopt;
    const NwObj& broker = *dropped.front();
    return broker.location() == location() ? std::string(broker.getName())
                                           : broker.getPath().value_or("");
}

bool NwExporter::takeDrop(const std::vector<NwObj*>& dropped) {
    // A value also proves that the exporter exists, so it is used below without a test.
    const std::optional<std::string> path = droppedBrokerPath(dropped);
    if (!path)
        return false;
    // An empty path would leave the broker the exporter has for none at all.
    const bool taken = !path->empty() && exporter_->setBrokerPath(path->c_str()) == 0;
    UiApplication::beep(taken ? UiSound::standard : UiSound::error);
    return true;
}

std::string NwExporter::dropHint(const std::vector<NwObj*>& dragged) const {
    // The path comes from the same helper as in takeDrop, but here the exporter is only asked and
    // nothing changes.
    const std::optional<std::string> path = droppedBrokerPath(dragged);
    return path && !path->empty() && exporter_->mayTakeBrokerPath(path->c_str())
               ? loadResourceStringUtf8(setsTheBrokerHint)
               : std::string();
}

void NwExporter::relocate() {
    Node::relocate();
    if (exporter_)
        exporter_->relocate();
}

void NwExporter::afterLoad(int phase) {
    // Without an exporter the draw waits for the later phase, when there are streams to seed.
    if (phase == 0 && seed_ == 0 && exporter_)
        takeNewSeed();
    if (phase > 0 && !exporter_) {
        // The cast holds because the kind is checked first; an origin of another kind counts as
        // none.
        auto* origin = static_cast<NwExporter*>(
            this->origin() && this->origin()->isKindOf(Class()) ? this->origin() : nullptr);
        exporter_ = std::make_unique<ExpResource>(*this, origin ? origin->exporter_.get() : nullptr,
                                                  modeDerive);
        if (seed_ == 0)
            takeNewSeed();
    }
    // An exporter created just above goes through this phase as well.
    if (exporter_)
        exporter_->afterLoad(phase);
    Node::afterLoad(phase);
}

// Run

void NwExporter::simReset(EventCtl& controller) {
    // Node resets first, so the exporter works on a node that is already reset.
    Node::simReset(controller);
    if (exporter_)
        exporter_->simReset(controller);
}

void NwExporter::resetStatistics(EventCtl& controller) {
    Node::resetStatistics(controller);
    if (exporter_)
        exporter_->resetStatistics();
}

void NwExporter::simInit(EventCtl& controller) {
    Node::simInit(controller);
    if (exporter_)
        exporter_->simInit(controller);
}

void NwExporter::onEvent(EventRecord& record, EventCtl& controller) {
    // An event the exporter accepts ends here and never reaches Node; a removed event, in
    // contrast, is reported to both.
    if (exporter_ && exporter_->onEvent(record, controller))
        return;
    Node::onEvent(record, controller);
}

void NwExporter::onEventRemoved(EventRecord& record) {
    if (exporter_)
        exporter_->onEventRemoved(record);
    Node::onEventRemoved(record);
}

void NwExporter::resetRandomStreams() {
    if (exporter_)
        exporter_->failures().resetStreams();
    Node::resetRandomStreams();
}

bool NwExporter::changeShiftState(int kind, bool on, double delay, bool) {
    if (!exporter_)
        return false;
    // Kind 1 is passed on as true and any other kind as false.
    exporter_->shiftLink().changeState(kind == 1, on, delay, true);
    return true;
}

/*
 * Keeps a length that derived footpaths can follow and a list of the workers walking on the path,
 * and guards which connectors may join the walking network. addWalker and removeWalker maintain
 * the list, and statistics, relocation, loading and deletion are passed on through it. A changed
 * length, a new connector or a finished deletion ends in NwWorkerPool::refreshAllWorkerRoutes,
 * because the routes found before may no longer hold. In a file the walkers stand inside the
 * footpath's block; they are listed as they are read and get their location in afterLoad.
 */
#include "KorvantCore/transport/NwFootPath.h"

#include "KorvantCore/blocks/BlockFrame.h"
#include "KorvantCore/broker/WorkerExporter.h"
#include "KorvantCore/broker/workerGPS.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/TableColumnSpec.h"
#include "KorvantCore/objects/KeptInUse.h"
#include "KorvantCore/registry/ClassKeywords.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/transport/NwWorker.h"
#include "KorvantCore/transport/NwWorkerPool.h"
#include "KorvantCore/transport/NwWorkplace.h"
#include "KorvantCore/util/CommonMessages.h"

#include <algorithm>

namespace {

namespace NwFootPathMember {
enum Id : std::int32_t { length = 1, contentsList = 2 };
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(length, "Length", english, dtLength).writable(),
    member(length, "Länge", german, dtLength).writable(),
    member(length, "Laenge", outdated, dtLength).writable(),
    member(contentsList, "contentsList", english, dtVoid).method().args({dtAny}, 1).help("(Table:table)"),
    member(contentsList, "inhaltsliste", german, dtVoid).method().args({dtAny}, 1).help("(Tabelle:table)"),
    endOfRows(NwFootPath::members),
};
// clang-format on
} // namespace NwFootPathMember

constexpr TableColumnSpec::Row walkerColumns[] = {
    {1, ListDataType::ldtObject, 35, "Objekt", "Object"},
};

bool isWalkingNode(const BaseNode* node) {
    // Exact classes are compared here, not isKindOf: a class derived from one of these with a
    // runtime class of its own does not count.
    return node &&
           (node->getClass() == NwFootPath::Class() || node->getClass() == NwWorkplace::Class() ||
            node->getClass() == NwWorkerPool::Class());
}

// The footpaths reached from the node over connectors other than the one left out, a footpath
// ending the way there.
void collectFootpathsReached(BaseNode* from, const NwArc& leftOut, std::vector<BaseNode*>& seen,
                             std::vector<BaseNode*>& footpaths) {
    // Connectors are followed both ways, so a ring of workplaces would be walked without end if
    // the nodes seen were not remembered. A connector with an open end gives null and adds
    // nothing.
    if (!from || std::find(seen.begin(), seen.end(), from) != seen.end())
        return;
    seen.push_back(from);
    if (from->getClass() == NwFootPath::Class()) {
        footpaths.push_back(from);
        return;
    }
    for (NwArc* arc : from->successors())
        if (arc != &leftOut)
            collectFootpathsReached(arc->succNode(), leftOut, seen, footpaths);
    for (NwArc* arc : from->predecessors())
        if (arc != &leftOut)
            collectFootpathsReached(arc->predNode(), leftOut, seen, footpaths);
}

} // namespace

XQHRuntimeClass NwFootPath::myXQHRuntimeClass = {&NwPolyNode::myXQHRuntimeClass, 0, 0, "NwFootPath",
                                                 sizeof(NwFootPath)};
const ClassFactory::Registration NwFootPath::factory = {
    "NwFootPath", "NwFootPath", [](int mode) -> NwObj* { return new NwFootPath(nullptr, mode); }};
constinit MemberTable NwFootPath::members("NwFootPath", NwFootPathMember::rows);

NwFootPath::NwFootPath(NwFootPath* templateObject, int mode) : NwPolyNode(templateObject, mode) {
    if (!templateObject) {
        if (mode != modeCopy)
            setName(ClassKeywords::displayName(ClassKeywords::footPathName).c_str(), 4);
        return;
    }
    length_ = templateObject->length_;
    // Any other mode leaves the new footpath without an own length, so that later changes of the
    // template's length reach it through handDownLength.
    ownLength_ = mode == modeNewClass || (mode == modeDuplicate && templateObject->ownLength_);
}

NwFootPath::~NwFootPath() = default;

const XQHRuntimeClass* NwFootPath::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* NwFootPath::cloneObject(int mode) {
    return new NwFootPath(this, mode);
}

// Length

std::uint32_t NwFootPath::setFootpathLength(double value, bool own) {
    // The passed value counts only if the footpath is to own it or has no footpath as origin. With
    // an origin of 5 m, a call with (7, false) takes 5 m and follows; without one, the same call
    // takes 7 m as the own length, as there is nothing to follow.
    const NwObj* from = origin();
    if (!own && from && from->isKindOf(Class()))
        value = static_cast<const NwFootPath*>(from)->length_;
    else
        own = true;
    // Both must match. A path of 5 m that follows an origin of 5 m and is now to own its length
    // goes on, or the origin's next change would still overwrite it.
    if (value == length_ && own == ownLength_)
        return 0;
    if (value < 0)
        return CommonMessages::negativeValue;
    // The walkers are checked before anything is changed, so a refusal leaves the footpath as it
    // was. With a walker at 6.5 m a length of 6 m is refused; 6.5 m is taken, since the walker
    // then stands just at the end.
    for (const NwWorker* walker : walkers_)
        if (walker->exporter().walk().fractional() > value)
            return walkerBeyondLengthMessage;
    length_ = value;
    ownLength_ = own;
    handDownLength();
    NwWorkerPool::refreshAllWorkerRoutes();
    return 0;
}

void NwFootPath::handDownLength() {
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwObj* derived = derivativeAt(i);
        if (!derived || !derived->isKindOf(Class()))
            continue;
        auto& follower = static_cast<NwFootPath&>(*derived);
        // An own length shields the whole branch below it. If B owns 5 m and C follows B, a change
        // of their origin A to 4 m leaves both at 5 m.
        if (follower.ownLength_)
            continue;
        follower.length_ = length_;
        follower.handDownLength();
    }
}

void NwFootPath::propagateToDerivatives() {
    NwPolyNode::propagateToDerivatives();
    handDownLength();
}

// Walkers

void NwFootPath::addWalker(NwWorker& worker) {
    // A worker is listed once even if it is added twice: removeWalker takes out a single entry,
    // and a second one would stay behind.
    if (std::find(walkers_.begin(), walkers_.end(), &worker) == walkers_.end())
        walkers_.push_back(&worker);
    worker.setWaiting(false);
    worker.setLocation(this);
}

// Removal does not keep the order: taking b from {a, b, c, d} leaves {a, d, c}. A worker that is
// not listed is ignored, so callers need not check first.
void NwFootPath::removeWalker(NwWorker& worker) {
    auto found = std::find(walkers_.begin(), walkers_.end(), &worker);
    if (found == walkers_.end())
        return;
    // The last walker takes the place of the one that leaves.
    *found = walkers_.back();
    walkers_.pop_back();
}

bool NwFootPath::runsTowards(const NwObj& node) const {
    // Successor connectors count unless flipPred is set and are asked through leadsTo; predecessor
    // connectors count only with flipSucc set and are compared by their source node alone.
    for (NwArc* arc : successors())
        if (!(arc->flags() & NwArc::flipPred) &&
            arc->leadsTo(static_cast<const BaseNode*>(&node), nullptr))
            return true;
    for (NwArc* arc : predecessors())
        if ((arc->flags() & NwArc::flipSucc) && arc->predNode() == &node)
            return true;
    return false;
}

void NwFootPath::simReset(EventCtl& controller) {
    // Only the list is emptied, the workers are not called. A worker that calls removeWalker
    // afterwards finds nothing, and the call has no effect.
    walkers_.clear();
    NwPolyNode::simReset(controller);
}

void NwFootPath::resetStatistics(EventCtl& controller) {
    NwPolyNode::resetStatistics(controller);
    for (auto walker = walkers_.rbegin(); walker != walkers_.rend(); ++walker)
        (*walker)->resetStatistics(controller);
}

void NwFootPath::prepareDelete(TolvaneObject* root) {
    NwPolyNode::prepareDelete(root);
    deletion_.prepare(root);
}

void NwFootPath::destroyNow() {
    // Each walker is taken off the list before its walk is told. The loop thus ends whatever the
    // walk does, and a removeWalker called on the way finds nothing more to remove.
    while (!walkers_.empty()) {
        NwWorker& walker = *walkers_.back();
        walkers_.pop_back();
        // Its observers, told where it goes, may delete it: it stays until it is there.
        const KeptInUse kept(walker);
        walker.exporter().walk().footpathRemoved(*this);
    }
    if (deletion_.finish(hasFlag(flagDeleted)))
        NwWorkerPool::refreshAllWorkerRoutes();
    NwPolyNode::destroyNow();
}

// Connectors

void NwFootPath::successorArcAttached(NwArc* arc) {
    NwPolyNode::successorArcAttached(arc);
    NwWorkerPool::refreshAllWorkerRoutes();
}

void NwFootPath::predecessorArcAttached(NwArc* arc) {
    NwPolyNode::predecessorArcAttached(arc);
    // From a footpath, the connector was handled as that footpath's successor.
    if (arc->predNode() && arc->predNode()->isKindOf(Class()))
        return;
    NwWorkerPool::refreshAllWorkerRoutes();
}

// Take a footpath F between the workplaces A and B and a new connector from A to B. Without the
// new connector the search from A reaches F, and so does the one from B, so it is refused with F's
// name. A connector between two different footpaths passes, because each search ends at once at
// its own footpath; one from a footpath to itself is refused. Connectors with no walking node at
// either end are not searched.
bool NwFootPath::checkWalkingConnector(NwArc& arc, Refusal& refusal) {
    BaseNode* source = arc.predNode();
    BaseNode* target = arc.succNode();
    if (!isWalkingNode(source) && !isWalkingNode(target))
        return true;
    std::vector<BaseNode*> seen;
    std::vector<BaseNode*> fromSource;
    collectFootpathsReached(source, arc, seen, fromSource);
    // The second search must start afresh: nodes left over from the first would stop it early, and
    // a shared footpath would go unnoticed.
    seen.clear();
    std::vector<BaseNode*> fromTarget;
    collectFootpathsReached(target, arc, seen, fromTarget);
    for (BaseNode* footpath : fromSource)
        if (std::find(fromTarget.begin(), fromTarget.end(), footpath) != fromTarget.end()) {
            refusal.number = bypassMessage;
            refusal.text = footpath->getName();
            return false;
        }
    return true;
}

bool NwFootPath::checkNewSuccessorArc(NwArc* arc, Refusal& refusal) {
    // The base class decides first. If it refuses, the walking check is not run and its refusal
    // stands.
    return NwPolyNode::checkNewSuccessorArc(arc, refusal) && checkWalkingConnector(*arc, refusal);
}

// Members

std::unique_ptr<MemberList> NwFootPath::memberTable() {
    return members.collectVisibleMembers(NwPolyNode::memberTable());
}

bool NwFootPath::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return NwPolyNode::canAddUserAttribute(name); });
}

bool NwFootPath::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessOwnMember(id, request); },
        [&] { return NwPolyNode::accessMember(request); });
}

void NwFootPath::fillContentsList(List& table) const {
    // The columns are set before the old rows are cleared. Cells are addressed by column, then
    // row, both counted from 1: three walkers fill (1, 1), (1, 2) and (1, 3).
    TableColumnSpec(&table, walkerColumns).applyIfNeeded(0);
    table.deleteContents();
    std::int32_t row = 1;
    for (NwWorker* walker : walkers_) {
        TransientObject cell;
        cell.setObjectPath(walker);
        table.setCell(1, row++, cell, false);
    }
}

bool NwFootPath::accessOwnMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    if (id == NwFootPathMember::contentsList) {
        if (List* table = request.arguments[0]->getList())
            fillContentsList(*table);
        else
            result.setErrorId(notATableMessage);
        return true;
    }
    if (id != NwFootPathMember::length)
        return false;
    // A length assigned by a script becomes the footpath's own. A refusal is reported as the
    // result, with the footpath's name, and the old length stays.
    if (request.mode == MemberAccess::assignment) {
        if (const std::uint32_t refusal = setFootpathLength(request.assigned->numericValue(), true))
            result.setErrorIdString(refusal, getName());
        return true;
    }
    result.setLength(length_);
    request.ownership = ownLength_ ? 1 : 0;
    return true;
}

// File

bool NwFootPath::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("NwFootPath");
    writePolyKeys(writer);
    // The key is written only for an own length, since readFrom takes its presence as the sign of
    // ownership.
    if (ownLength_) {
        writer.writeKeyword("PathLength");
        writer.writeSpacedDouble(length_);
    }
    if (!polyline_.empty()) {
        writer.writeKeyword("WorldCoords");
        writer.writeSpacedInt(static_cast<int>(polyline_.size()));
        for (const FCoordinate3D& point : polyline_)
            writer.writeFloatPointInt({point.x, point.y, point.level});
    }
    if (!walkers_.empty() && !NwWorker::writeBlock(writer, walkers_))
        return false;
    // Node's part is called directly, past NwPolyNode, whose keys were already written at the head
    // of the block.
    if (!Node::writeTo(writer))
        return false;
    writer.endBlock();
    return true;
}

int NwFootPath::readFrom(ObjFileReader& reader) {
    // A footpath read holds its length only when its block says so.
    ownLength_ = false;
    return BlockFrame::readBlock(*this, reader,
                                 [&](const char* keyword) { return readOwnKey(keyword, reader); });
}

bool NwFootPath::readOwnKey(const char* keyword, ObjFileReader& reader) {
    // The keyword is consumed only once it is recognised; otherwise readPolyKey must still find it
    // in the reader.
    const std::string_view key(keyword);
    if (key == "PathLength") {
        reader.consumeKeyword();
        length_ = reader.readDouble();
        ownLength_ = true;
        return true;
    }
    if (key == "WorldCoords") {
        reader.consumeKeyword();
        polyline_.clear();
        // The count is only an upper limit. With a count of 4 and three points on the line, three
        // are kept; a point that cannot be read ends the list too.
        const int count = reader.readInt();
        for (int i = 0; i < count && !reader.atLineEnd(); ++i) {
            ObjFileReader::FloatPointInt point{};
            if (!reader.readFloatPointInt(point))
                break;
            polyline_.push_back({point.x, point.y, point.n});
        }
        return true;
    }
    if (key == "Worker") {
        reader.consumeKeyword();
        // The walker goes straight into the list. addWalker would also end its waiting, which is
        // not wanted for a worker that is only being read back.
        NwWorker::readBlock(reader, [this](NwWorker& walker) {
            walkers_.push_back(&walker);
            return true;
        });
        return true;
    }
    return readPolyKey(reader, keyword);
}

void NwFootPath::relocate() {
    NwPolyNode::relocate();
    for (auto walker = walkers_.rbegin(); walker != walkers_.rend(); ++walker)
        (*walker)->relocate();
}

void NwFootPath::afterLoad(int phase) {
    NwPolyNode::afterLoad(phase);
    // Workers without a pool go before the loop below, which would otherwise locate and call
    // workers already destroyed. One that took itself off through leavePlace is no longer found by
    // the erase, which then does nothing.
    if (phase == 1) {
        // A dropped worker may take itself off the path as it goes: drop from a copy.
        const std::vector<NwWorker*> loaded = walkers_;
        for (NwWorker* walker : loaded)
            if (walker->dropIfWithoutPool(*this))
                std::erase(walkers_, walker);
    }
    for (auto walker = walkers_.rbegin(); walker != walkers_.rend(); ++walker) {
        (*walker)->setLocation(this);
        (*walker)->afterLoad(phase);
    }
}

/*
 * Implements a model node as a shell around two owned parts: a carrier, which takes units in, and
 * an optional set of resource importers with on/off switches. Calls from the simulation, scripts,
 * saved files and the display arrive at the node, which answers from its own state, passes the
 * rest to the carrier and mostly ends at BaseNode. The cached carrierKind_ must change together
 * with carrier_, because the check and the entry of a unit choose their path by it. Switch values
 * flow from an origin to its derived nodes until a node sets a switch itself, which ownSwitches_
 * records. When importers or switches change at run time, importersChanged() has to follow so that
 * the station's exit settings keep up.
 */
#include "KorvantCore/objects/Node.h"

#include "KorvantCore/blocks/BlockedByList.h"
#include "KorvantCore/blocks/BlockingList.h"
#include "KorvantCore/broker/ImpDisrupt.h"
#include "KorvantCore/broker/ImpPlace.h"
#include "KorvantCore/broker/ImporterCollection.h"
#include "KorvantCore/broker/ResExporter.h"
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/carriers/StationStateStripe.h"
#include "KorvantCore/elements/PE_PassiveLane.h"
#include "KorvantCore/elements/PosSeg.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/frames/DrawRecord.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/infoflow/LockoutZoneList.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/methods/TraceRouteMethods.h"
#include "KorvantCore/objects/Carrier.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/objects/RouteTraceJournal.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberDescriptor.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/startup/ReaderRegistries.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <vector>

XQHRuntimeClass Node::myXQHRuntimeClass = {&BaseNode::myXQHRuntimeClass, 0, 0, "Node",
                                           sizeof(Node)};
std::int32_t Node::classNumber = 0;

namespace {

namespace NodeMember {
// The values are used in arithmetic as well as in the rows: importer to transportImporter must
// stay consecutive and in this order, since importerOfMember() indexes its kinds by id - importer
// and accessOwnMember() its names by id - exporter.
enum Id : std::int32_t {
    exporter = 1,
    importerSwitch = 2,
    failureSwitch = 3,
    importer = 4,
    setupImporter = 5,
    failureImporter = 6,
    transportImporter = 7,
    workplaces = 8,
    lockoutZones = 9,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(importer, "Imp", both, dtBoolean).expert().in(categorySimulation),
    member(setupImporter, "SetupImp", english, dtBoolean).expert().in(categorySimulation),
    member(setupImporter, "RüstImp", german, dtBoolean).expert().in(categorySimulation),
    member(failureImporter, "FailImp", english, dtBoolean).expert().in(categorySimulation),
    member(failureImporter, "StörImp", german, dtBoolean).expert().in(categorySimulation),
    member(transportImporter, "TransportImp", both, dtBoolean).expert().in(categorySimulation),
    member(exporter, "Exp", both, dtBoolean).expert().in(categorySimulation),
    member(workplaces, "assignedWorkplaces", english, dtAny).expert().args({dtTable}, -1).help("[Workplaces:table]"),
    member(workplaces, "zugeordneteArbeitsplätze", german, dtAny).expert().args({dtTable}, -1).help("[Arbeitsplätze:table]"),
    member(lockoutZones, "AssignedLockoutZones", english, dtArray).expert(),
    member(lockoutZones, "ZugeordneteSchutzkreise", german, dtArray).expert(),
    // Outdated names.
    member(importerSwitch, "ImporterAktiv", outdated, dtBoolean).writable().expert().in(categorySimulation),
    member(importerSwitch, "ImporterActive", outdated, dtBoolean).writable().expert().in(categorySimulation),
    member(failureSwitch, "StörImporterAktiv", outdated, dtBoolean).writable().expert().in(categorySimulation),
    member(failureSwitch, "FailImporterActive", outdated, dtBoolean).writable().expert().in(categorySimulation),
    member(failureSwitch, "StoerImporterAktiv", outdated, dtBoolean).writable().expert().in(categorySimulation),
    member(failureImporter, "StoerImp", outdated, dtBoolean).expert().in(categorySimulation).help("StörImp"),
    member(setupImporter, "RuestImp", outdated, dtBoolean).expert().in(categorySimulation).help("RüstImp"),
    endOfRows(Node::members),
};
// clang-format on
} // namespace NodeMember

namespace NodeKeyword {
// 1 to n in row order, which the table checks when the core starts.
enum Id : std::int32_t {
    importerSwitch = 1,
    failureSwitch,
    setupSwitch,
    blockBegin,
    blockedByFlowCtrl,
    cantTransfer,
    canTransfer,
    blockedBy,
};

// These strings are part of the file format. writeTo() puts out the three switch keywords and
// blockBegin as literals of its own, so a spelling that changes in one place alone makes
// readFrom() miss the saved value.
constinit const KeywordRow rows[] = {
    {importerSwitch, "resImp_active"},
    {failureSwitch, "resDisImp_active"},
    {setupSwitch, "resSetupImp_acitve"},
    {blockBegin, "blockBegin"},
    {blockedByFlowCtrl, "blocked_by_FlowCtrl"},
    {cantTransfer, "cantTransfer"},
    {canTransfer, "can_transfer"},
    {blockedBy, "blby"},
    {0, nullptr},
};
} // namespace NodeKeyword

// A station copied in a mode copies its importers in the matching way: derived ones follow the
// class's, a new class owns all, a copy keeps the template's own bits.
ResImporter::Way importerWay(int mode) {
    // The two copying modes share one way; a mode not named here, such as plain derivation, takes
    // the way of the default branch.
    switch (mode) {
    case NwObj::modeNewClass:
        return ResImporter::copyWay;
    case NwObj::modeCopy:
    case NwObj::modeDuplicate:
        return ResImporter::duplicateWay;
    default:
        return ResImporter::newWay;
    }
}

// The event types that the carrier handles.
constexpr std::int32_t carrierEventTypes[] = {2, 6, 7, 8};

// The node's carrier where it is a Carrier. The kind the node keeps answers for a station
// without asking the carrier for its class, which every entry and check of a unit would.
Carrier* carrierOfNode(const Node& node) {
    TolvaneObject* carrier = node.getCarrier();
    // The kind is a cache of the carrier's class. Code that replaces carrier_ without renewing
    // carrierKind_ trips this assertion, and in a build without assertions the cast below would
    // rest on a stale kind.
    assert(node.carrierHoldsUnits() == (carrier && carrier->isKindOf(MatCarrier::Class())));
    if (node.carrierHoldsUnits())
        return static_cast<MatCarrier*>(carrier);
    // A carrier may be a TolvaneObject that is no Carrier, a List for instance. It gives null
    // here, which the callers turn into a refusal of the unit.
    return carrier && carrier->isKindOf(Carrier::Class()) ? static_cast<Carrier*>(carrier)
                                                          : nullptr;
}

// A station's carrier, which the node's kind names. A unit's check and entry pass on to it by a
// jump; a node of another carrier asks its carrier's class apart, so that they save no
// registers for it.
MatCarrier* stationCarrierOf(const Node& node) {
    assert(node.carrierHoldsUnits());
    return static_cast<MatCarrier*>(node.getCarrier());
}

[[gnu::noinline]] bool otherCarrierCanTake(const Node& node, MatToken& unit, ProdElement* place,
                                           double position) {
    Carrier* carrier = carrierOfNode(node);
    return carrier && carrier->canTakeUnit(unit, place, position);
}

[[gnu::noinline]] bool otherCarrierTakesIn(const Node& node, MatToken& unit, ProdElement* place,
                                           double position, int mode) {
    Carrier* carrier = carrierOfNode(node);
    return carrier && carrier->takeUnitIn(unit, place, position, mode);
}

} // namespace

// With constinit both tables are initialised statically, so initialisers of other static objects
// can already use them whatever the order of the translation units.
constinit MemberTable Node::members("Node", NodeMember::rows);
constinit KeywordTable Node::keywords("Node", NodeKeyword::rows);

// Stands here because delete needs the complete ImporterCollection type to run its destructor.
void Node::ImportersDeletion::operator()(ImporterCollection* importers) const {
    delete importers;
}

// Gives this node its own copies of the template's parts. A carrier that is no Carrier cannot be
// cloned and is passed over, so carrier_ then stays as it was; the kind is derived afresh in
// either case.
void Node::copyCarrierAndImporters(const Node& templateObject, int mode) {
    if (templateObject.carrier_ && templateObject.carrier_->getClass()->isKindOf_(Carrier::Class()))
        carrier_ = static_cast<const Carrier&>(*templateObject.carrier_).cloneCarrier(*this, mode);
    carrierKind_ = kindOf(carrier_.get());
    if (templateObject.importers_)
        importers_.reset(
            new ImporterCollection(*this, *templateObject.importers_, importerWay(mode)));
}

const XQHRuntimeClass* Node::getClass() const {
    return &myXQHRuntimeClass;
}

std::size_t Node::memUsage() const {
    return BaseNode::memUsage() + (carrier_ ? carrier_->memUsage() : 0);
}

void Node::stealObjLinksFrom(OLObject* other) {
    if (other->isKindOf(Class())) {
        TolvaneObject* theirs = static_cast<Node*>(other)->carrier_.get();
        // The carriers exchange links only when both are MatCarriers or both are not. A station's
        // carrier and a list, for example, are left alone, and just the base class's links move.
        if (carrier_ && theirs &&
            carrier_->isKindOf(MatCarrier::Class()) == theirs->isKindOf(MatCarrier::Class()))
            carrier_->stealObjLinksFrom(theirs);
    }
    BaseNode::stealObjLinksFrom(other);
}

// The base class changes the origin first; then the carriers are matched up. Without a carrier on
// either side, or with an origin that is no Node, there is nothing more to do.
void Node::inheritFrom(NwObj* newOrigin, bool takeValues) {
    BaseNode::inheritFrom(newOrigin, takeValues);
    if (!newOrigin || !newOrigin->isKindOf(Class()) || !carrier_)
        return;
    TolvaneObject* theirs = static_cast<Node*>(newOrigin)->carrier_.get();
    // Equal classes, not merely related ones, are required. That is also what makes the casts of
    // the origin's carrier below valid, as only this node's own carrier is asked for its kind.
    if (!theirs || theirs->getClass() != carrier_->getClass())
        return;
    // What a list shared with its old origin may go with that origin.
    if (carrier_->isKindOf(List::Class()))
        static_cast<List&>(*carrier_).shareWithNewOrigin(static_cast<List&>(*theirs));
    else if (takeValues && carrier_->isKindOf(MatCarrier::Class()))
        static_cast<MatCarrier&>(*carrier_).originChanged(static_cast<MatCarrier&>(*theirs), true);
}

// Each derived node takes the settings before its own propagation, within the icon's, passes
// them on: every node down the chain takes them once.
void Node::propagateToDerivatives() {
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwObj* derived = derivativeAt(i);
        if (!derived || !derived->isKindOf(Class()))
            continue;
        // The importers and the switches it does not own follow this node's.
        auto& node = static_cast<Node&>(*derived);
        // Both nodes need a collection here; a derived node without one is not given one by the
        // propagation.
        if (node.importers_ && importers_)
            node.importers_->followOrigin(*importers_);
        // Picks the switches that differ and that the derived node does not own. With 101 here,
        // 110 there and 010 owned there, the difference 011 shrinks to 001, and the XOR below
        // turns 110 into 111: the owned middle bit survives, the last one follows this node.
        if (const std::uint8_t differing =
                (node.switches_ ^ switches_) & ~node.ownSwitches_ & allSwitches) {
            node.switches_ ^= differing;
            node.importersChanged();
        }
        // Settings pass only between nodes of the very same class; a derived node of a subclass
        // still gets the importers and switches above.
        if (derived->getClass() == getClass())
            node.takeOriginSettings(*this);
    }
    BaseNode::propagateToDerivatives();
}

List* Node::originList(List* list, const char* variableName) {
    // Handles the one list the base class cannot match up, the carrier itself. It is recognised by
    // its address, and its counterpart is the origin's carrier if that is a List too; other lists
    // go to the base class.
    if (list && list == carrier_.get() && origin() && origin()->isKindOf(Class()))
        if (TolvaneObject* theirs = static_cast<Node*>(origin())->carrier_.get();
            theirs && theirs->isKindOf(List::Class()))
            return static_cast<List*>(theirs);
    return BaseNode::originList(list, variableName);
}

Node::CarrierKind Node::kindOf(const TolvaneObject* carrier) {
    if (!carrier)
        return CarrierKind::none;
    // The first two kinds ask for the exact class, so a class derived from SingleCarrier or
    // ArrayCarrier does not count as plain and is sorted by the MatCarrier test at the end.
    const XQHRuntimeClass* kind = carrier->getClass();
    if (kind == SingleCarrier::Class())
        return CarrierKind::plainStation;
    if (kind == ArrayCarrier::Class())
        return CarrierKind::plainGrid;
    return kind->isKindOf(MatCarrier::Class()) ? CarrierKind::units : CarrierKind::other;
}

void Node::setCarrier(std::unique_ptr<TolvaneObject> carrier) {
    // The assignment destroys the previous carrier. Use releaseCarrier() first if it has to live
    // on.
    carrier_ = std::move(carrier);
    // Has to come before carrierChanged(), so that whatever reacts to the change finds the kind
    // and the carrier in agreement.
    carrierKind_ = kindOf(carrier_.get());
    carrierChanged();
}

// Hands the carrier to the caller, who owns it from then on. The node is already empty, with kind
// none, when carrierChanged() runs.
std::unique_ptr<TolvaneObject> Node::releaseCarrier() {
    std::unique_ptr<TolvaneObject> released = std::move(carrier_);
    carrierKind_ = CarrierKind::none;
    carrierChanged();
    return released;
}

bool Node::canAcceptUnit(MatToken& unit, ProdElement* place, double position) {
    // The kind decides without a class query on the carrier. A node without a carrier takes this
    // branch too and answers false, since carrierOfNode() yields null.
    if (!carrierHoldsUnits())
        return otherCarrierCanTake(*this, unit, place, position);
    MatCarrier* station = stationCarrierOf(*this);
    return station && station->canTakeUnit(unit, place, position);
}

bool Node::changeShiftState(int kind, bool on, double delay, bool) {
    return carrier_ && carrier_->isKindOf(Carrier::Class()) &&
           static_cast<Carrier&>(*carrier_).changeShiftState(kind, on, delay);
}

bool Node::insertUnit(MatToken& unit, ProdElement* place, double position, int mode) {
    // Has to choose its path just as canAcceptUnit() does, so that the carrier that was asked is
    // also the one that takes the unit.
    if (!carrierHoldsUnits())
        return otherCarrierTakesIn(*this, unit, place, position, mode);
    MatCarrier* station = stationCarrierOf(*this);
    return station && station->takeUnitIn(unit, place, position, mode);
}

void Node::unitEntryNotice(MatToken&) {}

void Node::resetRandomStreams() {
    if (carrier_ && carrier_->isKindOf(Carrier::Class()))
        static_cast<Carrier&>(*carrier_).resetRandomStreams();
    BaseNode::resetRandomStreams();
}

void Node::copyMemberValuesFrom(NwObj* source, MemberList& members, bool fromSource) {
    if (carrier_ && carrier_->isKindOf(Carrier::Class()))
        static_cast<Carrier&>(*carrier_).copyMemberValuesFrom(source, members, fromSource);
    // A null source is let through on purpose of the condition: the cast keeps it null and the
    // collection gets to deal with it. A source that is no Node is skipped, as the cast would be
    // invalid.
    if (importers_ && (!source || source->isKindOf(Class())))
        importers_->copyMemberValuesFrom(static_cast<Node*>(source), fromSource);
    BaseNode::copyMemberValuesFrom(source, members, fromSource);
}

void Node::becomeIndependent() {
    // The base class goes first here, so the carrier becomes independent when the node already is.
    BaseNode::becomeIndependent();
    if (carrier_ && carrier_->isKindOf(Carrier::Class()))
        static_cast<Carrier&>(*carrier_).becomeIndependent();
}

namespace {

// Filters what may be put into a node by hand: a unit, but no worker, although a worker is a
// MatToken as well. Anything else, null included, gives null.
MatToken* adoptableUnit(NwObj* object) {
    auto* unit =
        object && object->isKindOf(MatToken::Class()) ? static_cast<MatToken*>(object) : nullptr;
    return unit && !unit->isWorker() ? unit : nullptr;
}

} // namespace

bool Node::canAdopt(NwObj* object) {
    MatToken* unit = adoptableUnit(object);
    // Asks with the same null place and position -1 that adopt() passes to insertUnit(), so the
    // answer fits the insertion that may follow.
    return unit && carrier_ && canAcceptUnit(*unit, nullptr, -1);
}

bool Node::adopt(NwObj* object, bool) {
    MatToken* unit = adoptableUnit(object);
    // The result is that of the insertion itself: a carrier may still refuse, and then the object
    // has not been adopted.
    return unit && carrier_ && insertUnit(*unit, nullptr, -1, MatToken::transferByInsert);
}

void Node::release(NwObj* object) {
    // The carrier lets go of the object before the base class does; the base class is called even
    // when there is no carrier or the object is null.
    if (object && carrier_ && carrier_->isKindOf(Carrier::Class()))
        static_cast<Carrier&>(*carrier_).releaseUnit(*object);
    BaseNode::release(object);
}

void Node::deleteMovables() {
    if (carrier_ && carrier_->isKindOf(Carrier::Class()))
        static_cast<Carrier&>(*carrier_).deleteMovables();
}

namespace {

// Whether the waiting object is a unit on another station, one that has a way out to another
// object than the one going, on the side it travels to. A workplace ends the waits of its
// workers itself.
bool leadsElsewhere(TolvaneObject& waiting, const Node& going) {
    if (!waiting.isKindOf(MatToken::Class()))
        return false;
    const auto& unit = static_cast<const MatToken&>(waiting);
    if (unit.hasFlag(NwObj::flagDeleted) || unit.isWorker())
        return false;
    // A unit that sits on no element has no station to leave and therefore no other way.
    const ProdElement* element = unit.element();
    const Node* from = element ? element->stationNode() : nullptr;
    // A unit on the node that is going, or on a station already marked deleted, must not be sent
    // on its way by this deletion.
    if (!from || from == &going || from->hasFlag(NwObj::flagDeleted))
        return false;
    // Against its direction a unit leaves by its station's entrance, towards a predecessor.
    const bool forward = unit.movesForward();
    // One usable neighbour is enough. If the station leads to the going node and to one other live
    // node, the answer is true; if the going node is its only neighbour on that side, it is false
    // and the unit stays as it is.
    for (const NwArc* arc : forward ? from->successors() : from->predecessors())
        if (const BaseNode* next = forward ? arc->succNode() : arc->predNode();
            next && next != &going && !next->hasFlag(NwObj::flagDeleted))
            return true;
    return false;
}

} // namespace

std::vector<TolvaneObject*> Node::objectsWaitingForIt() {
    std::vector<BlockingList*> lists;
    // Flow controls, interfaces and workplaces keep their own list; stations their carrier's.
    if (BlockingList* own = blockingList())
        lists.push_back(own);
    else if (carrier_)
        carrier_->collectWaitingLists(lists);
    // A copy: moving on, a unit leaves its list.
    std::vector<TolvaneObject*> objects;
    // One object can stand in several of the carrier's lists, so it is taken only at its first
    // appearance; otherwise letWaitingUnitsGo() would move it on twice. Null lists and null
    // entries that repeat are tolerated by the same loop.
    for (const BlockingList* list : lists)
        for (std::uint32_t i = 0; list && i < list->count(); ++i)
            if (TolvaneObject* object = list->at(i);
                std::find(objects.begin(), objects.end(), object) == objects.end())
                objects.push_back(object);
    return objects;
}

void Node::letWaitingUnitsGo(const std::vector<TolvaneObject*>& waiting) {
    EventCtl* controller = getEventCtl();
    for (TolvaneObject* object : waiting) {
        double* blockBegin = nullptr;
        const BlockedByList* blockers = object->blockedByList(blockBegin);
        // The object came from this node's waiting lists, so a count of one means that it waits
        // for this node and no other. With two blockers it still has something to wait for and is
        // left in peace.
        if (blockers && blockers->count() == 1 && leadsElsewhere(*object, *this))
            object->moveOn(controller, nullptr, false);
    }
}

void Node::prepareDelete(TolvaneObject* root) {
    // Runs before the waiting units are looked at, because they search for a new way among the
    // connectors that are left after this step.
    BaseNode::prepareDelete(root);
    if (root)
        MatToken::stationLeftGoes(*this, *root);
    // While the whole model is unloaded neither units nor zones are set going again.
    if (Palete::modelState() != Palete::modelUnloading) {
        // A unit that waits for this node alone, while its own station leads elsewhere too,
        // would wait for ever: it finds its way anew, among the connectors the deletion left.
        if (const std::vector<TolvaneObject*> waiting = objectsWaitingForIt(); !waiting.empty())
            letWaitingUnitsGo(waiting);
        // A failed member that goes would hold its zones' stop for ever.
        if (LockoutZoneList* zones = lockoutZoneList())
            zones->letAllGo(*this);
    }
    // Comes last: the waiting lists and the station's lockout zones used above belong to the
    // carrier.
    if (carrier_)
        carrier_->prepareDelete(root);
}

bool Node::canHaveLockoutZones() {
    // The nodes that keep a list of zones: stations, frames and fluid objects. A unit that
    // carries units is no member of a zone.
    return !isKindOf(MatToken::Class()) && lockoutZoneList();
}

// The list belongs to the carrier, not to the caller. Null means that the node is no station, and
// canHaveLockoutZones() builds on exactly that.
LockoutZoneList* Node::lockoutZoneList() {
    MatCarrier* station = MatCarrier::carrierOf(this);
    return station ? &station->lockoutZones() : nullptr;
}

// The station queries and commands from here on share one pattern: MatCarrier::carrierOf() gives
// null for a node that is no station, which then answers false or does nothing.
bool Node::isFailed() const {
    const MatCarrier* station = MatCarrier::carrierOf(this);
    return station && station->hasFlag(MatCarrier::anyFailed);
}

bool Node::isUnderRepair() const {
    const MatCarrier* station = MatCarrier::carrierOf(this);
    return station && station->failures().underRepair();
}

bool Node::failedForRepair() const {
    // The qualified call bypasses overriding: a derived class that redefines isFailed() does not
    // change what counts as failed for a repair.
    return Node::isFailed();
}

void Node::requestRepair(EventCtl* controller, bool resume) {
    if (MatCarrier* station = MatCarrier::carrierOf(this))
        station->requestRepair(controller, resume);
}

void Node::beginRepair(EventCtl* controller) {
    if (MatCarrier* station = MatCarrier::carrierOf(this))
        station->beginRepair(controller);
}

void Node::stopByZone() {
    if (MatCarrier* station = MatCarrier::carrierOf(this))
        station->stop(getEventCtl());
}

void Node::resumeByZone() {
    if (MatCarrier* station = MatCarrier::carrierOf(this))
        station->resume(getEventCtl());
}

void Node::startProcessing(EventCtl* controller, MatToken& unit) {
    unit.setWaiting(false);
    // requestNextMove() is evaluated before setNextEvent() is entered, and it already sees the
    // unit as no longer waiting.
    unit.setNextEvent(controller, unit.requestNextMove());
}

// The common step after a change to the importers or their switches. The flag is brought up to
// date first, then the station reconsiders its exit.
void Node::importersChanged() {
    recheckRequestOutlivingSwitch();
    // An active processing importer may hold the exit for its release control.
    if (MatCarrier* station = MatCarrier::carrierOf(this))
        station->exitSettingsChanged();
}

// Keeps one extra bit in switches_ that marks a request still pending although the processing
// importer has been switched off. Switched on, or without a request, the bit is cleared, so the
// method can be called at any time and as often as needed.
void Node::recheckRequestOutlivingSwitch() {
    const ImpPlace* processing = importers_ ? importers_->processingImporter() : nullptr;
    if (!(switches_ & importerActive) && processing && processing->request())
        switches_ |= requestOutlivesSwitch;
    else
        switches_ &= static_cast<std::uint8_t>(~requestOutlivesSwitch);
}

void Node::successorsChanged() {
    MatCarrier* station = MatCarrier::carrierOf(this);
    // A carrier in destruction still loses its connectors one by one; its exit settings and
    // strategy must not be touched then.
    if (!station || station->hasFlag(MatCarrier::beingDestroyed))
        return;
    // With one successor no exit is chosen ahead.
    station->exitSettingsChanged();
    // The strategy's iterator was built for the former set of successors and has to be rebuilt
    // when that set changes.
    if (station->exitStrategy())
        station->exitStrategy()->rebuildIterator();
}

void Node::addSuccessorArc(NwArc* arc) {
    // The base class changes the list first, so that successorsChanged() already sees the new
    // connector. The same order holds for inserting and removing.
    BaseNode::addSuccessorArc(arc);
    successorsChanged();
}

void Node::insertSuccessorArc(std::int32_t position, NwArc* arc) {
    BaseNode::insertSuccessorArc(position, arc);
    successorsChanged();
}

void Node::removeSuccessorArc(NwArc* arc) {
    BaseNode::removeSuccessorArc(arc);
    // The connector is taken out in any case; only the follow-up is left out when the node is
    // deleted or the model unloads.
    if (!hasFlag(flagDeleted) && Palete::modelState() != Palete::modelUnloading)
        successorsChanged();
}

NwArc* Node::findSuccessorArcLeadingTo(BaseNode* node) {
    if (!node)
        return nullptr;
    const ArcList& exits = successors();
    // Searches from the last exit to the first, so with several connectors to the same node the
    // highest position wins: if exits 0 and 2 both lead there, exit 2 is returned.
    for (std::int32_t i = exits.count() - 1; i >= 0; --i)
        if (exits.at(i)->getRealSuccessor(nullptr) == node)
            return exits.at(i);
    return nullptr;
}

// Makes sure that the unit stands in the waiting list and reports whether it really does. The list
// is looked up again for the second answer, so the result does not depend on what the registration
// claims.
bool Node::registerArrivingUnit(EventCtl* controller, MatToken& unit, NwObj*, NwArc*, bool) {
    // The unit waits in the list of the node's carrier, or of the node itself without one.
    auto waitsHere = [&] {
        TolvaneObject* carrier = getCarrier();
        BlockingList* waiting = carrier ? carrier->blockingList() : blockingList();
        return waiting && waiting->contains(&unit);
    };
    // A unit already in the list is not registered again, which keeps it from standing there
    // twice.
    if (waitsHere())
        return true;
    unit.registerAtStation(controller, *this);
    return waitsHere();
}

// Null has two causes that callers treat alike: the node has no origin that is a Node, or the
// origin has no importers itself.
const ImporterCollection* Node::classImporters() const {
    const NwObj* from = origin();
    return from && from->isKindOf(Class()) ? static_cast<const Node*>(from)->importers() : nullptr;
}

// Can be called repeatedly: an existing collection is kept and only its slots are filled, after
// the pattern of the origin's importers if there are any.
void Node::createImporters() {
    if (!importers_)
        importers_.reset(new ImporterCollection(*this));
    importers_->fillSlots(classImporters());
    importersChanged();
}

ImpPlace* Node::processingImporter() const {
    // Requires that the importers exist. Callers that cannot be sure have to test importers_
    // first, as the methods below do.
    return importers_->processingImporter();
}

ResImporter* Node::activeSetUpImporter() const {
    const ImpPlace* processing = importers_ ? importers_->processingImporter() : nullptr;
    // If the processing importer holds common resources for both jobs, no separate set-up importer
    // is active, whatever the set-up switch says. setUpResourceImporter() then finds the
    // processing importer instead.
    if (!importers_ || (processing && processing->hasCommonResources()) ||
        !(switches_ & setupImporterActive))
        return nullptr;
    return importers_->setUpImporter();
}

ResImporter* Node::activeFailureImporter() const {
    // The switch alone is not enough: a node without importers answers null even if the bit is
    // set.
    if (!importers_ || !(switches_ & failureImporterActive))
        return nullptr;
    return importers_->failureImporter();
}

ImpPlace* Node::commonResourceImporter() const {
    ImpPlace* processing = activeProcessingImporter();
    return processing && processing->hasCommonResources() ? processing : nullptr;
}

ResImporter* Node::setUpResourceImporter() const {
    // The separate set-up importer comes first. Only when it is missing or switched off does the
    // active processing importer serve, and only if it has common resources; otherwise the result
    // is null.
    if (ResImporter* importer = activeSetUpImporter())
        return importer;
    return commonResourceImporter();
}

void Node::setImporterSwitch(ImporterSwitch which, bool on) {
    // Ownership is taken even if the value stays the same. Setting a switch on that is on already
    // changes nothing now, but a later change at the origin no longer reaches this node.
    ownSwitches_ |= which;
    if (((switches_ & which) != 0) != on)
        toggleImporterSwitch(which);
    // The processing importer that serves the set-up too switches it along.
    const ImpPlace* processing = importers_ ? importers_->processingImporter() : nullptr;
    // The nested call goes no deeper, because it switches the set-up importer and this condition
    // holds for the processing switch only.
    if (which == importerActive && processing && processing->hasCommonResources())
        setImporterSwitch(setupImporterActive, on);
}

void Node::toggleImporterSwitch(ImporterSwitch which) {
    // The bit is flipped, not assigned, here and in the derived nodes. That relies on a derived
    // node that does not own the switch holding the same value as its origin, which
    // propagateToDerivatives() establishes.
    switches_ ^= which;
    importersChanged();
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwObj* derived = derivativeAt(i);
        if (!derived)
            break;
        if (!derived->isKindOf(Class()))
            continue;
        auto* node = static_cast<Node*>(derived);
        // A node that owns the switch also shields the nodes derived from it, since the recursion
        // does not pass through it.
        if (!(node->ownSwitches_ & which))
            node->toggleImporterSwitch(which);
    }
}

// Simulation

void Node::simReset(EventCtl& controller) {
    BaseNode::simReset(controller);
    if (carrier_)
        carrier_->simReset(controller);
    if (importers_) {
        importers_->reset();
        // The reset may have dropped the pending request, so the flag that marks it is worked out
        // again from the present state.
        recheckRequestOutlivingSwitch();
    }
}

void Node::resetStatistics(EventCtl& controller) {
    BaseNode::resetStatistics(controller);
    if (carrier_)
        carrier_->resetStatistics(controller);
}

void Node::simInit(EventCtl& controller) {
    if (carrier_)
        carrier_->simInit(controller);
}

void Node::onEvent(EventRecord& record, EventCtl& controller) {
    // These types end here in any case: without a carrier the event is dropped and does not go on
    // to the base class.
    for (std::int32_t type : carrierEventTypes) {
        if (record.type == type) {
            if (carrier_)
                carrier_->onEvent(record, controller);
            return;
        }
    }
    BaseNode::onEvent(record, controller);
}

// Members

std::unique_ptr<MemberList> Node::memberTable() {
    std::unique_ptr<MemberList> list = members.collectVisibleMembers();
    // A list without rows that do not apply keeps the member display in step with accessMember(),
    // which answers such members with an empty result or an error.
    if (!canHaveLockoutZones())
        list->removeById(members, NodeMember::lockoutZones);
    // The node holds no importer set and no exporter of its own: their rows go.
    for (std::int32_t id :
         {NodeMember::importer, NodeMember::importerSwitch, NodeMember::workplaces,
          NodeMember::setupImporter, NodeMember::failureImporter, NodeMember::failureSwitch,
          NodeMember::transportImporter})
        list->removeById(members, id);
    if (!getResExporter())
        list->removeById(members, NodeMember::exporter);
    std::unique_ptr<MemberList> base = BaseNode::memberTable();
    // The node's own rows come first, then the carrier's, then the base class's, which is the
    // order in which accessMember() looks up a name.
    if (carrier_) {
        std::unique_ptr<MemberList> carrierRows = carrier_->memberTable();
        list->mergeSorted(carrierRows);
        list->mergeSorted(base);
    } else {
        list->mergeAndFree(base);
    }
    return list;
}

// The carrier's members come between the node's own and the base class's.

int Node::memberKind(const ZYQ_TableStringEntry* name) {
    // The lambda runs only for a name that the node's own table does not settle. The first source
    // that knows the name wins: the exporter's observable members, the carrier, then the base
    // class.
    return members.memberKindOr(name, [&] {
        if (observesExporterAvailability(name))
            return int{memberObservable};
        if (int kind = carrier_ ? carrier_->memberKind(name) : int{memberNone}; kind != memberNone)
            return kind;
        return BaseNode::memberKind(name);
    });
}

bool Node::observesExporterAvailability(const ZYQ_TableStringEntry* name) const {
    return resourceExporter() && resourceExporter()->observableMemberId(name) != 0;
}

std::int32_t Node::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] {
        // An id of 0 means that the carrier does not know the name, so the search goes on in the
        // base class.
        if (std::int32_t id = carrier_ ? carrier_->memberId(name) : 0; id != 0)
            return id;
        return BaseNode::memberId(name);
    });
}

bool Node::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] {
        // A user attribute must not hide a member: the name is free only if neither the carrier
        // nor the base class knows it.
        return (!carrier_ || carrier_->memberKind(name) == memberNone) &&
               BaseNode::canAddUserAttribute(name);
    });
}

TolvaneObject* Node::addObserver(std::uint64_t& entry, Object* observer,
                                 ZYQ_TableStringEntry* attribute) {
    // Has to recognise the same names as memberKind(), which declares them observable through the
    // same helper. The observer is then entered at the node under the exporter's member id.
    if (observesExporterAvailability(attribute))
        return addObserverFor(entry, observer, resourceExporter()->observableMemberId(attribute));
    if (carrier_)
        if (TolvaneObject* subject = carrier_->addObserver(entry, observer, attribute))
            return subject;
    return BaseNode::addObserver(entry, observer, attribute);
}

NwObj::MemberPathReach Node::memberPathReach(const ZYQ_TableStringEntry* member,
                                             const ZYQ_TableStringEntry* next) const {
    // An importer's or the exporter's members are reached through the node's member for it.
    if (const MemberRow* row = members.find(member);
        row &&
        (importerOfMember(row->id) || (row->id == NodeMember::exporter && resourceExporter())))
        return MemberPathReach::wholePath;
    // The carrier may claim the path only for a name that is not in the node's own table, since
    // the node's own members take precedence.
    if (!members.find(member) && carrier_ && carrier_->isKindOf(Carrier::Class()) &&
        static_cast<const Carrier&>(*carrier_).takesMemberPath(member))
        return MemberPathReach::wholePath;
    return BaseNode::memberPathReach(member, next);
}

// The return value says whether the name was dealt with, not whether the access succeeded: errors
// are left in request.result. False lets the caller look elsewhere.
bool Node::accessMember(MemberAccess& request) {
    const MemberRow* row = members.find(request.name);
    if (!row) {
        if (carrier_ && carrier_->accessMember(request))
            return true;
        return BaseNode::accessMember(request);
    }
    // With a path behind the name the arguments belong to the last member of the path and are
    // checked there. A failed check returns true, as the name is known and must not be looked up
    // further.
    if (!request.rest && !MemberDescriptor::checkArguments(*row, request))
        return true;
    return accessOwnMember(row->id, request);
}

ResImporter* Node::importerOfMember(std::int32_t id) const {
    static constexpr int kinds[] = {ResImporter::processingKind, ResImporter::setupKind,
                                    ResImporter::failureKind, ResImporter::transportKind};
    // Also shuts out the exporter and the switches, whose ids lie below the range. Within it the
    // id gives the index: setupImporter is 5, so 5 - 4 = 1 selects the set-up kind.
    if (!importers_ || id < NodeMember::importer || id > NodeMember::transportImporter)
        return nullptr;
    return importers_->at(kinds[id - NodeMember::importer]);
}

// Resolves one step of a member path on the sub-object. From a rest of "a.b.c" it asks the target
// for "a" and passes on "b.c"; from "a" it passes on no rest at all. request.rest must not be
// null.
template <class SubObject>
void Node::accessSubObjectMember(SubObject& target, MemberAccess& request) {
    const char* point = std::strchr(request.rest, '.');
    const std::string first = point ? std::string(request.rest, point) : request.rest;
    ZYQ_TableString name(first.c_str());
    // The copy points to the same result, so the answer arrives with the original caller. Only
    // members held by value, such as the ownership, have to be carried back by hand.
    MemberAccess forwarded = request;
    forwarded.name = name.getEntry();
    forwarded.rest = point ? point + 1 : nullptr;
    // Unlike the node, a sub-object has no further place to look, so an unknown name becomes an
    // error that quotes this one step of the path.
    if (!target.accessMember(forwarded))
        request.result->setErrorIdString(unknownIdentifierMessage, first.c_str());
    request.ownership = forwarded.ownership;
}

void Node::setMissingObjectError(MemberAccess& request, std::uint32_t objectName) {
    ResMessage name = ResMessage::loadUtf8(objectName);
    std::string nameText = name.formatUtf8();
    request.result->setError(
        missingObjectMessage,
        ResMessage::loadUtf8With1(missingObjectMessage, MsgArg::fromString(nameText.c_str()))
            .formatUtf8());
}

bool Node::accessOwnMember(std::int32_t id, MemberAccess& request) {
    bool write = request.mode == MemberAccess::assignment;
    switch (id) {
    case NodeMember::exporter:
        // The member itself is not assignable: only a path into the exporter writes.
        if (ResExporter* exporter = getResExporter()) {
            if (request.rest)
                accessSubObjectMember(*exporter, request);
            else
                request.result->setBoolean(true);
            return true;
        }
        // Without an exporter the request is answered like one for a missing importer:
        // importerOfMember() gives null for this id and the code below reports the exporter's
        // absence.
        [[fallthrough]];
    case NodeMember::importer:
    case NodeMember::setupImporter:
    case NodeMember::failureImporter:
    case NodeMember::transportImporter: {
        if (ResImporter* importer = importerOfMember(id); importer && request.rest) {
            accessSubObjectMember(*importer, request);
            return true;
        }
        // A plain node has neither importers nor an exporter: a read answers that they are
        // missing, anything that would reach into them fails.
        if (!write && !request.rest) {
            request.result->setBoolean(false);
            return true;
        }
        // Indexed by id - exporter, so failureImporter, 6, reads entry 5. The two zeros fill the
        // places of the switch ids 2 and 3, which have a case of their own and do not get here.
        static constexpr std::uint32_t names[] = {
            exporterName,         0, 0, importerName, setupImporterName, failureImporterName,
            transportImporterName};
        setMissingObjectError(request, names[id - NodeMember::exporter]);
        return true;
    }
    case NodeMember::importerSwitch:
    case NodeMember::failureSwitch: {
        ImporterSwitch which =
            id == NodeMember::importerSwitch ? importerActive : failureImporterActive;
        // Without the importer a write has no effect.
        if (!write) {
            request.result->setBoolean((switches_ & which) != 0);
            // Tells the caller whether the value is the node's own or follows the origin.
            request.ownership = (ownSwitches_ & which) ? 1 : 0;
        } else if (importers_ && request.assigned) {
            // Goes through the setter, so a write takes ownership, reaches the derived nodes and
            // may switch the set-up importer along.
            setImporterSwitch(which, request.assigned->getBoolean());
        }
        return true;
    }
    case NodeMember::workplaces:
        // Applies to reading and writing alike, with or without a table argument.
        setMissingObjectError(request, importerName);
        return true;
    case NodeMember::lockoutZones: {
        // A node that cannot belong to a zone answers with an empty array and not with an error.
        // The test also guards the pointer, as canHaveLockoutZones() implies a list.
        const std::vector<NwObj*> zones =
            canHaveLockoutZones() ? lockoutZoneList()->zoneObjects() : std::vector<NwObj*>{};
        request.result->setObjectArray(zones.data(), static_cast<std::int32_t>(zones.size()));
        return true;
    }
    default:
        return false;
    }
}

// Persistence

bool Node::writeTo(ObjFileWriter& writer) {
    // A failure of the base class or of the carrier ends the writing at once, and the parts after
    // it are not written.
    if (!BaseNode::writeTo(writer))
        return false;
    // A node that waits writes whom it waits for, and since when.
    double* blockBegin = nullptr;
    if (const BlockedByList* blockers = blockedByList(blockBegin)) {
        blockers->writeTo(writer);
        // A time of -1 stands for no start of waiting and is left out, so the blockers can be
        // written without it.
        if (blockBegin && *blockBegin != -1) {
            writer.writeKeyword("blockBegin");
            writer.writeSpacedDouble(*blockBegin);
        }
    }
    if (carrier_ && !carrier_->writeTo(writer))
        return false;
    if (importers_) {
        importers_->writeTo(writer);
        for (const auto& [which, keyword] :
             {std::pair{importerActive, "resImp_active"},
              std::pair{setupImporterActive, "resSetupImp_acitve"},
              std::pair{failureImporterActive, "resDisImp_active"}}) {
            // Only switches the node owns are saved. The others have to follow the origin after
            // loading, and a saved value would turn them into owned ones in readFrom().
            if (!(ownSwitches_ & which))
                continue;
            writer.writeKeyword(keyword);
            writer.writeBool((switches_ & which) != 0);
        }
    }
    return true;
}

int Node::readFrom(ObjFileReader& reader) {
    // Reads keywords for as long as they are the node's own. A foreign keyword is only peeked at:
    // as the first one it goes to the base class, later the loop returns 0 and leaves it unread.
    for (bool first = true;; first = false) {
        const char* keyword = reader.peekKeyword();
        if (!*keyword)
            return 0;
        // The counter is kept in the node and not in a local variable, because a foreign keyword
        // inside a nested block ends this call before the closing brace is reached. Without an
        // open block the brace is not taken here, as it closes something further out.
        if (openNestedBlocks_ > 0 && std::strcmp(keyword, "}") == 0) {
            reader.consumeKeyword();
            --openNestedBlocks_;
            continue;
        }
        double* blockBegin = nullptr;
        // The blocker list gets the first look at the keyword. blockBegin is filled along with it
        // and can stay null, so it is tested before the time is stored.
        BlockedByList* blockers = blockedByList(blockBegin);
        if (blockers && blockers->readFrom(reader))
            continue;
        std::int32_t id = keywords.find(keyword);
        if (id == 0 && std::strcmp(keyword, "impcoll") == 0) {
            reader.consumeKeyword();
            if (!importers_)
                importers_.reset(new ImporterCollection(*this));
            importers_->readFrom(reader);
            // The collection read may differ from what the station's exit settings were based on.
            importersChanged();
            continue;
        }
        if (id == 0) {
            // A frame holds no units: a carrier in its block is a key it does not know. Its
            // units would sit on places that the frame never frees.
            if (carrier_ || isFrameOrFolder() || !ReaderRegistries::readOwnCarrier(reader, *this))
                return first ? BaseNode::readFrom(reader) : 0;
            continue;
        }
        reader.consumeKeyword();
        switch (id) {
        case NodeKeyword::importerSwitch:
        case NodeKeyword::failureSwitch:
        case NodeKeyword::setupSwitch: {
            ImporterSwitch which = id == NodeKeyword::importerSwitch  ? importerActive
                                   : id == NodeKeyword::failureSwitch ? failureImporterActive
                                                                      : setupImporterActive;
            // Set directly and not through setImporterSwitch(): the presence of the keyword alone
            // means ownership, derived nodes are not toggled, and the set-up switch has a keyword
            // of its own instead of following the processing switch.
            ownSwitches_ |= which;
            if (reader.readBool())
                switches_ |= which;
            else
                switches_ &= static_cast<std::uint8_t>(~which);
            break;
        }
        case NodeKeyword::blockBegin: {
            // The value is read even if there is nowhere to store it; otherwise the reader would
            // take it for the next keyword.
            const double begin = reader.readDouble();
            if (blockBegin)
                *blockBegin = begin;
            break;
        }
        case NodeKeyword::blockedByFlowCtrl:
        case NodeKeyword::canTransfer:
            // The value is read only to get past it and has no effect on the node.
            reader.readBool(); // older formats
            break;
        case NodeKeyword::cantTransfer:
            // Opens a nested block whose entries are further keywords of the node.
            ++openNestedBlocks_;
            break;
        case NodeKeyword::blockedBy: {
            // The oldest form: one blocker per keyword.
            const std::uint64_t number = reader.readHex64();
            if (blockers)
                blockers->addSavedNumber(number);
            break;
        }
        }
    }
}

void Node::relocate() {
    BaseNode::relocate();
    if (carrier_ && carrier_->isKindOf(Carrier::Class()))
        static_cast<Carrier&>(*carrier_).relocateCarrier();
}

void Node::afterLoad(int phase) {
    // Only the first phase brings the importers together with those of the origin; the carrier
    // takes part in each phase and decides for itself.
    if (phase == 0 && importers_)
        importers_->afterLoad(classImporters());
    if (carrier_ && carrier_->isKindOf(Carrier::Class()))
        static_cast<Carrier&>(*carrier_).afterLoadCarrier(phase);
    if (phase == 1 && !importers_)
        switches_ = 0; // each switch needs its importer, and a node that is no station has none
    // A node without an origin has nobody to follow, so it owns all its switches. writeTo() will
    // then save each of them, provided the node has importers.
    if (phase == 0 && !origin())
        ownSwitches_ = allSwitches;
    BaseNode::afterLoad(phase);
}

MatToken* Node::unitAtAnimationPoint(std::int32_t point) const {
    const MatCarrier* station = MatCarrier::carrierOf(this);
    return station ? station->unitShownAt(point) : nullptr;
}

// Animation points count from 0 and the carrier's elements from 1, so point 0 shows element 1.
// Null means no station or no such element.
const ProdElement* Node::placeAlong(std::int32_t point) const {
    const MatCarrier* station = MatCarrier::carrierOf(this);
    return station ? station->elementAt(point + 1, 1) : nullptr;
}

void Node::drawUnitsAlong(std::int32_t point, const DrawRecord& record) {
    const ProdElement* place = placeAlong(point);
    if (!place)
        return;
    // Runs backwards so that unit 0 is drawn last and lies on top. unitAlongAt() searches forwards
    // for the same reason: where units overlap, the one hit is the one seen. The two directions
    // have to stay opposite.
    for (int i = place->unitCount(); i-- > 0;)
        if (MatToken* unit = place->unitAt(i))
            placeUnit(*unit, point, record, place->animationPosition(*unit));
}

MatToken* Node::unitAlongAt(std::int32_t point, std::int32_t x, std::int32_t y) const {
    const ProdElement* place = placeAlong(point);
    if (!place)
        return nullptr;
    for (int i = 0; i < place->unitCount(); ++i)
        if (MatToken* unit = place->unitAt(i))
            if (MatToken* hit = unitHitAt(*unit, point, place->animationPosition(*unit), x, y))
                return hit;
    return nullptr;
}

double Node::unitProgressAlong(std::int32_t point, const MatToken& unit) const {
    const ProdElement* place = placeAlong(point);
    // A unit that is not on this place gives 0, which cannot be told apart from a unit at position
    // 0.
    return place && unit.element() == place ? place->animationPosition(unit) : 0;
}

void Node::getControlsState(std::uint64_t (&state)[2]) {
    BaseNode::getControlsState(state);
    if (importers_)
        importers_->addControlsInUse(state);
}

std::uint32_t Node::statusFlags() const {
    const MatCarrier* station = MatCarrier::carrierOf(this);
    return station ? StationStateStripe::flagsOf(*station) : 0;
}

// Tells which states can occur at this node at all, whereas statusFlags() tells which are present
// now. Both are 0 for a node that is no station.
std::uint32_t Node::statusMask() const {
    const MatCarrier* station = MatCarrier::carrierOf(this);
    if (!station)
        return 0;
    // Every station has its importers; it waits for resources only while they are switched on.
    const bool importing = importers_ && (switches_ & importerActive);
    return StationStateStripe::maskOf(*station) |
           (importing ? StationStateStripe::waitingForResourcesBit : 0);
}

void Node::drawStatusStripe(const DrawRecord& record, std::int32_t size, std::int32_t inset) {
    const std::optional<Rect> area = getIconRect(true);
    // Without a drawing context, an icon area or a station there is nothing to draw on or to show.
    if (!record.dc || !area || !MatCarrier::carrierOf(this))
        return;
    StationStateStripe::draw(*record.dc, {area->left, area->top}, size, inset, statusFlags());
}

void Node::traceUnitLeft(MatToken& unit) {
    // The element that holds the unit's rear tells the lane it left by.
    const PosSeg* rear = unit.trailingSegment();
    const ProdElement* element = rear ? rear->element : unit.element();
    const bool secondLane = element && element->getClass() == PE_PassiveLane::Class() &&
                            static_cast<const PE_PassiveLane*>(element)->isSecondLane();
    // Notes the passage for this unit in the journal, where traceUnitEntered() picks it up at the
    // next node. Leaving therefore has to be recorded before the entry is traced.
    RouteTraceJournal::record(unit, *this, unit.bookingPosition(), secondLane);
}

void Node::traceUnitEntered(EventCtl* controller, MatToken& unit) {
    // Taken out once and kept in a local, since the call below needs several of its values.
    const RouteTraceJournal::Passage passage = RouteTraceJournal::takeOut(unit);
    TraceRouteMethods::callAll(*this, unit, passage.previous, passage.value, passage.count,
                               controller);
}

NwCycle* Node::getCycle() const {
    // The cast covers both exceptions: no carrier and a carrier of another kind give null, and so
    // does the method.
    const auto* carrier = dynamic_cast<const MatCarrier*>(getCarrier());
    return carrier ? carrier->cycle() : nullptr;
}

/*
 * Runs one lane of a two-lane station on top of PE_PassiveLine. Most decisions start at twin() and
 * isSecondLane(): lane B uses locks, controls and an exit blocking list kept in the TwinCarrier,
 * while lane A, or a lane without such a station, mostly falls back to the base class. Both lanes
 * share the station's capacity, so an entry is tested against the units of both, and a departure
 * may be passed to the station to serve the lanes. Neighbours are looked up at the Nw2Way node
 * under the lane's letter. Script requests run from accessMember to accessLaneMember, which
 * forwards the settings to the station that holds them.
 */
#include "KorvantCore/elements/PE_PassiveLane.h"

#include "KorvantCore/blocks/BlockedByList.h"
#include "KorvantCore/blocks/BlockingList.h"
#include "KorvantCore/blocks/Nw2Way.h"
#include "KorvantCore/carriers/TwinCarrier.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/objects/MemberValueCopy.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/objects/TolvaneObjectAccess.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"

#include <vector>

XQHRuntimeClass PE_PassiveLane::myXQHRuntimeClass = {&PE_PassiveLine::myXQHRuntimeClass, 0, 0,
                                                     "PE_PassiveLane", sizeof(PE_PassiveLane)};
// Forms the upper half of a full member id, with the row id in the lower 16 bits.
// notifyStateMembers builds such ids and addObserver masks the class part off again.
std::int32_t PE_PassiveLane::classNumber = 0;
// Elements made by name start without a carrier and in copy mode, so twin() is null for them and
// the methods here take their single-lane branches until a carrier is known.
const ElementFactory::Registration PE_PassiveLane::factory = {
    "pe_passivelane",
    [] { return static_cast<TolvaneObject*>(new PE_PassiveLane(nullptr, NwObj::modeCopy)); }};

namespace PE_PassiveLaneMember {
// The numbering carries meaning: accessLaneMember compares ids by range and by parity, and
// copyMemberValuesFrom walks a range. Moving an entry between groups changes how it is answered.
// The three resource states take their ids from the class because notifyStateMembers reports
// changes under the same numbers.
enum Id : std::int32_t {
    contentsList = 1,
    fwBlockList = 2,
    exitBlockList = 3,
    entranceFree = 4,
    exitFree = 5,
    resWaiting = PE_PassiveLane::rowResWaiting,
    resWorking = PE_PassiveLane::rowResWorking,
    resBlocked = PE_PassiveLane::rowResBlocked,
    ready = 9,
    unblock = 10,
    numPred = 11,
    numSucc = 12,
    // By index over the ways out: odd ids reversing (predecessors), even ones not.
    pred = 13,
    // Closes the first pair of the ways-out block. accessLaneMember answers ids up to this one
    // with a node, ids up to succLane with a lane, and ids up to succLaneNo with a number, so the
    // pairs have to keep this order.
    succ = 14,
    predLane = 15,
    succLane = 16,
    predLaneNo = 17,
    succLaneNo = 18,
    predConnector = 19,
    succConnector = 20,
    location = 21,
    mu = 22,
    muPart = 23,
    // The locks and controls, the station's for lane A and the carrier's lane-B ones for B.
    firstSetting = 24,
    entranceLocked = 24,
    exitLocked = 25,
    entranceCtrl = 26,
    exitCtrl = 27,
    pullCtrl = 28,
    entranceCtrlFront = 29,
    entranceCtrlRear = 30,
    exitCtrlFront = 31,
    exitCtrlRear = 32,
    // Has to equal the highest setting id, because copyMemberValuesFrom copies from firstSetting
    // up to and including this value. A setting added behind 32 without raising it would be left
    // out of the copy.
    last = 32,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(contentsList, "contentsList", english, dtAny).method().args({dtList}, -1).help("[Contents:table]"),
    member(contentsList, "inhaltsliste", german, dtAny).method().args({dtList}, -1).help("[Inhalt:table]"),
    member(fwBlockList, "fwBlockList", english, dtAny).method().args({dtList}, -1).help("[ForwardBlockingList:table]"),
    member(fwBlockList, "vBlockierliste", german, dtAny).method().args({dtList}, -1).help("[Vorwärtsblockierliste:table]"),
    member(exitBlockList, "exitBlockList", english, dtAny).method().args({dtList}, -1).help("[ExitBlockingList:table]"),
    member(exitBlockList, "ausgangsBlockierliste", german, dtAny).method().args({dtList}, -1).help("[Ausgangsblockierliste:table]"),
    member(entranceFree, "EntranceFree", english, dtBoolean),
    member(entranceFree, "FreierEingang", german, dtBoolean),
    member(exitFree, "ExitFree", english, dtBoolean),
    member(exitFree, "FreierAusgang", german, dtBoolean),
    member(resWaiting, "ResWaiting", english, dtBoolean).observable(),
    member(resWaiting, "ResWartend", german, dtBoolean).observable(),
    member(resWorking, "ResWorking", english, dtBoolean).observable(),
    member(resWorking, "ResArbeitend", german, dtBoolean).observable(),
    member(resBlocked, "ResBlocked", english, dtBoolean).observable(),
    member(resBlocked, "ResBlockiert", german, dtBoolean).observable(),
    member(ready, "Ready", english, dtBoolean),
    member(ready, "Fertig", german, dtBoolean),
    member(unblock, "unblock", english, dtVoid).method().args({dtObject}, 1).help("(Object:object)"),
    member(unblock, "entblockieren", german, dtVoid).method().args({dtObject}, 1).help("(Objekt:object)"),
    member(numPred, "NumPred", english, dtInteger),
    member(numPred, "AnzahlVG", german, dtInteger),
    member(numSucc, "NumSucc", english, dtInteger),
    member(numSucc, "AnzahlNF", german, dtInteger),
    member(pred, "pred", english, dtObject).method().args({dtInteger}, -1).help("[Index:integer:=1]"),
    member(pred, "vg", german, dtObject).method().args({dtInteger}, -1).help("[Index:integer:=1]"),
    member(succ, "succ", english, dtObject).method().args({dtInteger}, -1).help("[Index:integer:=1]"),
    member(succ, "nf", german, dtObject).method().args({dtInteger}, -1).help("[Index:integer:=1]"),
    member(predLane, "predLane", english, dtObject).method().args({dtInteger}, -1).help("[Index:integer:=1]"),
    member(predLane, "vgSpur", german, dtObject).method().args({dtInteger}, -1).help("[Index:integer:=1]"),
    member(succLane, "succLane", english, dtObject).method().args({dtInteger}, -1).help("[Index:integer:=1]"),
    member(succLane, "nfSpur", german, dtObject).method().args({dtInteger}, -1).help("[Index:integer:=1]"),
    member(predLaneNo, "predLaneNo", english, dtInteger).method().args({dtInteger}, -1).help("[Index:integer:=1]"),
    member(predLaneNo, "vgSpurNr", german, dtInteger).method().args({dtInteger}, -1).help("[Index:integer:=1]"),
    member(succLaneNo, "succLaneNo", english, dtInteger).method().args({dtInteger}, -1).help("[Index:integer:=1]"),
    member(succLaneNo, "nfSpurNr", german, dtInteger).method().args({dtInteger}, -1).help("[Index:integer:=1]"),
    member(predConnector, "predConnector", english, dtObject).method().args({dtInteger}, -1).help("[Index:integer:=1]"),
    member(predConnector, "vgKante", german, dtObject).method().args({dtInteger}, -1).help("[Index:integer:=1]"),
    member(succConnector, "succConnector", english, dtObject).method().args({dtInteger}, -1).help("[Index:integer:=1]"),
    member(succConnector, "nfKante", german, dtObject).method().args({dtInteger}, -1).help("[Index:integer:=1]"),
    member(location, "Location", english, dtObject),
    member(location, "Standort", german, dtObject),
    member(mu, "MU", english, dtObject).args({dtInteger}, -1).help("[Index:integer:=1]"),
    member(mu, "BE", german, dtObject).args({dtInteger}, -1).help("[Index:integer:=1]"),
    member(muPart, "MUPart", english, dtObject).args({dtInteger}, -1).help("[Index:integer:=1]"),
    member(muPart, "BEStück", german, dtObject).args({dtInteger}, -1).help("[Index:integer:=1]"),
    member(entranceLocked, "EntranceLocked", english, dtBoolean).observable().writable(),
    member(entranceLocked, "EingangGesperrt", german, dtBoolean).observable().writable(),
    member(exitLocked, "ExitLocked", english, dtBoolean).observable().writable(),
    member(exitLocked, "AusgangGesperrt", german, dtBoolean).observable().writable(),
    member(entranceCtrl, "EntranceCtrl", english, dtMethod).writable(),
    member(entranceCtrl, "EinSt", german, dtMethod).writable(),
    member(exitCtrl, "ExitCtrl", english, dtMethod).writable(),
    member(exitCtrl, "AusSt", german, dtMethod).writable(),
    member(pullCtrl, "PullCtrl", english, dtMethod).writable(),
    member(pullCtrl, "ZiehenSt", german, dtMethod).writable(),
    member(entranceCtrlFront, "EntranceCtrlFront", english, dtBoolean).writable(),
    member(entranceCtrlFront, "EinStBug", german, dtBoolean).writable(),
    member(entranceCtrlRear, "EntranceCtrlRear", english, dtBoolean).writable(),
    member(entranceCtrlRear, "EinStHeck", german, dtBoolean).writable(),
    member(exitCtrlFront, "ExitCtrlFront", english, dtBoolean).writable(),
    member(exitCtrlFront, "AusStBug", german, dtBoolean).writable(),
    member(exitCtrlRear, "ExitCtrlRear", english, dtBoolean).writable(),
    member(exitCtrlRear, "AusStHeck", german, dtBoolean).writable(),
    member(location, "~", unlisted, dtObject),
    endOfRows(PE_PassiveLane::members),
};
// clang-format on
} // namespace PE_PassiveLaneMember

// Binds the rows to the class. Lookups here go through this table and pass names it doesn't know
// to PE_PassiveLine.
constinit MemberTable PE_PassiveLane::members("PE_PassiveLane", PE_PassiveLaneMember::rows);

namespace {

// The units are copied into a vector of base pointers first, because an array of MatToken pointers
// can't be passed as an array of NwObj pointers. That vector lives until the end of the call. An
// empty list gives an array of length 0.
void setUnitArray(TransientObject& result, const std::vector<MatToken*>& units) {
    std::vector<NwObj*> objects(units.begin(), units.end());
    result.setObjectArray(objects.data(), static_cast<std::int32_t>(objects.size()));
}

// A table given as the argument takes the units with the times since which they wait; without
// one the units are the answer.
void answerUnitList(MemberAccess& request, const std::vector<MatToken*>& units) {
    TransientObject& result = *request.result;
    if (request.argumentCount == 0) {
        setUnitArray(result, units);
        return;
    }
    // Anything that yields no list is answered with an error in the result, before a table has
    // been touched.
    List* table = request.arguments[0]->getList();
    if (!table) {
        result.setErrorId(PE_Line::incompatibleValueMessage);
        return;
    }
    // Preparing comes before filling, as the table belongs to the caller and may arrive in another
    // layout. The units then travel in the table, and the method itself returns nothing.
    MatCarrier::prepareUnitTable(*table);
    MatCarrier::fillUnitTimeTable(*table, units);
    result.setVoid();
}

} // namespace

PE_PassiveLane::PE_PassiveLane(MatCarrier* carrier, int mode) : PE_PassiveLine(carrier, mode) {}

// Builds the lane for a given station from a template lane; cloneElement uses it for the copy.
PE_PassiveLane::PE_PassiveLane(MatCarrier& carrier, const PE_PassiveLane& templateLane, int mode)
    : PE_PassiveLine(carrier, templateLane, mode) {}

const XQHRuntimeClass* PE_PassiveLane::getClass() const {
    return &myXQHRuntimeClass;
}

// The positions are brought up to date before the copy is made, so that the clone doesn't start
// from stale ones. That changes the source lane, hence the cast in a const method. The caller owns
// the returned element.
std::unique_ptr<ProdElement> PE_PassiveLane::cloneElement(MatCarrier& carrier, int mode) const {
    const_cast<PE_PassiveLane*>(this)->updateUnitPositions();
    return std::make_unique<PE_PassiveLane>(carrier, *this, mode);
}

// Null when the lane has no carrier or its carrier is not a TwinCarrier. Callers take null as "no
// second lane" and use the base class's behaviour, so the kind has to be tested before the cast.
TwinCarrier* PE_PassiveLane::twin() const {
    MatCarrier* station = carrier();
    return station && station->isKindOf(TwinCarrier::Class()) ? static_cast<TwinCarrier*>(station)
                                                              : nullptr;
}

// The lane stores no letter of its own; it is lane B when it is the very object the station holds
// as laneB(). Without a twin station the answer is false, so such a lane counts as lane A.
bool PE_PassiveLane::isSecondLane() const {
    const TwinCarrier* station = twin();
    return station && &station->laneB() == this;
}

// Null without a twin station. Otherwise the pointer refers to a lane held by the station, and the
// caller doesn't own it.
PE_PassiveLane* PE_PassiveLane::otherLane() const {
    const TwinCarrier* station = twin();
    if (!station)
        return nullptr;
    return &station->laneA() == this ? &station->laneB() : &station->laneA();
}

// Both lanes belong to one station, so the letter is what tells their paths apart. A base path P
// becomes P.B for the second lane and P.A otherwise, also when there is no twin station. A missing
// base path stays missing.
std::optional<std::string> PE_PassiveLane::getPath() const {
    std::optional<std::string> path = ProdElement::getPath();
    if (path)
        *path += isSecondLane() ? ".B" : ".A";
    return path;
}

std::uint32_t PE_PassiveLane::appendPathTo(std::string& buffer, bool valueWanted) {
    const std::uint32_t message = ProdElement::appendPathTo(buffer, valueWanted);
    // Zero means that the base class has written its path. On any other message the suffix is left
    // off and the message goes back unchanged.
    if (message == 0)
        buffer += isSecondLane() ? ".B" : ".A";
    return message;
}

// Entry and capacity

int PE_PassiveLane::unitCountForCapacity() const {
    // Capacity belongs to the station as a whole: with 3 units on lane A and 1 on lane B, both
    // lanes report 4. Without a twin station the lane counts its own units.
    const TwinCarrier* station = twin();
    if (!station)
        return laneUnitCount();
    return station->laneA().laneUnitCount() + station->laneB().laneUnitCount();
}

bool PE_PassiveLane::canEnter(MatToken& unit) {
    const TwinCarrier* station = twin();
    if (station) {
        // A vehicle of a train that does not count here is held by lane B's lock.
        const bool laneBLock = isSecondLane() || !unit.countsForStation(*stationNode());
        // Lane B's lock is a flag of the TwinCarrier, lane A's the ordinary entrance lock of the
        // carrier. On lane A, a unit that doesn't count for the station is therefore stopped by
        // entryShutB and passes a locked lane A entrance at this point.
        const bool locked = laneBLock ? station->laneBFlag(TwinCarrier::entryShutB)
                                      : station->hasFlag(MatCarrier::entranceLocked);
        if (locked)
            return false;
    }
    // An open lock isn't enough to enter; the base class still has its own conditions to check.
    return PE_PassiveLine::canEnter(unit);
}

bool PE_PassiveLane::hasFreePlace(EventCtl* controller, bool retry) {
    // The other lane's units take the station's places as well, even on an empty lane.
    const MatCarrier* station = carrier();
    // A negative capacity sets no limit here. With capacity 4, 3 units on lane A and 1 on lane B,
    // the test 4 >= 4 refuses a further unit on either lane, however empty the lane itself is.
    // Below the limit the base class decides about the room on this lane.
    if (station && station->capacity() >= 0 && unitCountForCapacity() >= station->capacity())
        return false;
    return PE_PassiveLine::hasFreePlace(controller, retry);
}

void PE_PassiveLane::afterUnitLeft(EventCtl* controller, MatToken&, bool throughEntrance) {
    TwinCarrier* station = twin();
    // True when exactly one place is free, for example capacity 5 with 4 segments still present.
    // Units of either lane may want that place, so the station serves the lanes and this lane must
    // not go on by itself. The value -1 is kept out of the comparison.
    if (station && station->capacity() != -1 &&
        station->capacity() == station->segmentCount() + 1) {
        station->serveLanes(controller);
        return;
    }
    // The end through which the unit left decides who is served: after a departure through the
    // exit the lane tries to pass on, after one through the entrance it admits units blocked while
    // travelling backwards.
    if (!throughEntrance)
        tryPassOn(controller, false);
    else
        admitBackwardBlocked(controller);
}

void PE_PassiveLane::bookEntry(EventCtl* controller, MatToken& unit, bool direct) {
    // The station keeps a separate count for lane B, raised before the base class books the unit.
    // bookExit lowers it in the same order; the two have to stay paired or the count drifts.
    if (TwinCarrier* station = twin(); station && isSecondLane())
        station->countLaneBUnit(1);
    PE_PassiveLine::bookEntry(controller, unit, direct);
}

void PE_PassiveLane::bookExit(EventCtl* controller, MatToken& unit) {
    // Counterpart of the step in bookEntry, under the same condition, so a unit booked in and out
    // of lane B leaves the count as it was.
    if (TwinCarrier* station = twin(); station && isSecondLane())
        station->countLaneBUnit(-1);
    PE_PassiveLine::bookExit(controller, unit);
}

void PE_PassiveLane::notifyStateMembers() {
    // All three states are reported, whichever of them changed. With a class number of 3, the id
    // sent is 3 * 65536 = 196608 plus the row id.
    for (std::int32_t row : {rowResWaiting, rowResWorking, rowResBlocked})
        notifyObservers((classNumber << 16) + row);
}

// Neighbours

bool PE_PassiveLane::onDepartureRefused(MatToken& unit) {
    // Passes the refused unit to the track with its direction and the lane's letter. False means
    // that there is no track or that the track didn't announce the unit.
    Nw2Way* node = track();
    return node && node->announceAtExit(eventController(), unit, unit.movesForward(),
                                        isSecondLane() ? Nw2Way::laneB : Nw2Way::laneA);
}

// Null when the station's node is missing or is not an Nw2Way; every caller here has an answer for
// that case.
Nw2Way* PE_PassiveLane::track() const {
    Node* node = stationNode();
    return node && node->isKindOf(Nw2Way::Class()) ? static_cast<Nw2Way*>(node) : nullptr;
}

ProdElement* PE_PassiveLane::neighbourElement(bool reversing) const {
    const Nw2Way* node = track();
    // Without a track the base class knows the neighbours. With a track its answer is final: no
    // first way out in that direction gives null, not the base class's neighbour.
    if (!node)
        return reversing ? PE_PassiveLine::predecessorElement()
                         : PE_PassiveLine::successorElement();
    // Ways out are counted from 1, so this is the first one seen from this lane. The reversing
    // flag selects predecessors.
    const std::optional<Nw2Way::WayOut> way = node->wayOut(1, reversing, Nw2Way::letterOf(*this));
    return way ? Nw2Way::elementBehind(*way) : nullptr;
}

ProdElement* PE_PassiveLane::predecessorElement() const {
    return neighbourElement(true);
}

ProdElement* PE_PassiveLane::successorElement() const {
    return neighbourElement(false);
}

// The exit

bool PE_PassiveLane::isExitLocked() const {
    // Lane B's exit lock is a flag of the twin station, independent of lane A's, which the base
    // class reads.
    const TwinCarrier* station = twin();
    if (station && isSecondLane())
        return station->laneBFlag(TwinCarrier::exitShutB);
    return PE_PassiveLine::isExitLocked();
}

// The list stays with its holder, and the caller gets a pointer to it for reading. On lane A the
// base class may return null, which accessLaneMember turns into an empty list.
const std::vector<MatToken*>* PE_PassiveLane::exitBlockList() const {
    const TwinCarrier* station = twin();
    if (station && isSecondLane())
        return &station->laneBExitBlocked();
    return PE_PassiveLine::exitBlockList();
}

// Chooses the holder by the same test as exitBlockList and removeFromExitBlockList. The three have
// to agree, or a unit entered in one list would be searched for in another.
int PE_PassiveLane::addToExitBlockList(MatToken& unit) {
    TwinCarrier* station = twin();
    if (station && isSecondLane())
        return station->addToLaneBExitBlockList(unit);
    return PE_PassiveLine::addToExitBlockList(unit);
}

void PE_PassiveLane::removeFromExitBlockList(const MatToken& unit) {
    TwinCarrier* station = twin();
    if (station && isSecondLane())
        station->removeFromLaneBExitBlockList(unit);
    else
        PE_PassiveLine::removeFromExitBlockList(unit);
}

// Controls

bool PE_PassiveLane::runLaneBControl(int which, MatToken& unit, std::uint32_t kind,
                                     TolvaneObject* argument) {
    // Relies on the caller having checked isSecondLane(), which implies that twin() is not null.
    const PathVar* control = twin()->laneBControl(static_cast<TwinCarrier::LaneBControl>(which));
    // False tells the caller that no control took charge of the unit, here because none is set for
    // lane B.
    if (!control || control->isVoid())
        return false;
    // Entrance controls are queued without an extra argument and ahead of the teardown test, so
    // that test affects the exit controls alone.
    if (kind == MatCarrier::entranceControlName)
        return queueControl(control, &unit, kind);
    // While the model is torn down the unit counts as moved on.
    if (TolvaneObject::deletionRoot())
        return true;
    return queueControlWith(control, &unit, kind, argument);
}

bool PE_PassiveLane::callEntranceControl(MatToken& unit) {
    // Lane B's own controls apply to units travelling in the lane's direction. For lane A, and for
    // units travelling against it, the base class runs the control.
    if (!isSecondLane() || travelsAgainst(unit))
        return PE_PassiveLine::callEntranceControl(unit);
    // The flag is tested first, so with entryBeginB off nothing is queued and the answer is false.
    // One entrance control serves both ends of a unit; this flag enables it for the front,
    // entryEndB for the rear.
    return twin()->laneBFlag(TwinCarrier::entryBeginB) &&
           runLaneBControl(static_cast<int>(TwinCarrier::LaneBControl::entrance), unit,
                           MatCarrier::entranceControlName, nullptr);
}

bool PE_PassiveLane::callEntranceControlRear(MatToken& unit) {
    if (!isSecondLane() || travelsAgainst(unit))
        return PE_PassiveLine::callEntranceControlRear(unit);
    // Queues the same control as callEntranceControl. With both flags set, the control is queued
    // once at the front and once at the rear.
    return twin()->laneBFlag(TwinCarrier::entryEndB) &&
           runLaneBControl(static_cast<int>(TwinCarrier::LaneBControl::entrance), unit,
                           MatCarrier::entranceControlName, nullptr);
}

bool PE_PassiveLane::callExitControl(MatToken& unit, TolvaneObject* from, bool backwards) {
    // Backward exits have their own controls in the base class, on lane B too.
    if (!isSecondLane() || backwards)
        return PE_PassiveLine::callExitControl(unit, from, backwards);
    // The unit itself goes along as the control's argument, while from matters to the base class
    // branch. True means that a control was queued, or that the model is being torn down.
    return twin()->laneBFlag(TwinCarrier::exitBeginB) &&
           runLaneBControl(static_cast<int>(TwinCarrier::LaneBControl::exit), unit,
                           MatCarrier::exitControlName, &unit);
}

bool PE_PassiveLane::callExitControlRear(MatToken& unit, bool backwards) {
    if (!isSecondLane() || backwards)
        return PE_PassiveLine::callExitControlRear(unit, backwards);
    // Rear counterpart of callExitControl: same control and argument, but enabled by exitEndB.
    return twin()->laneBFlag(TwinCarrier::exitEndB) &&
           runLaneBControl(static_cast<int>(TwinCarrier::LaneBControl::exit), unit,
                           MatCarrier::exitControlName, &unit);
}

// Unit lists

void PE_PassiveLane::fillContentsList(List& table, std::int32_t column, std::int32_t row) {
    // One cell object is reused for all units. The column stays fixed and the row moves down one
    // per unit, so starting at row 1 three units fill rows 1 to 3; an empty lane writes nothing.
    TransientObject cell;
    forEachUnit([&](MatToken& unit) {
        cell.setObject(&unit);
        writeCell(table, column, row++, cell);
    });
}

void PE_PassiveLane::unitsAsValue(TransientObject& result) {
    std::vector<MatToken*> units;
    forEachUnit([&](MatToken& unit) { units.push_back(&unit); });
    setUnitArray(result, units);
}

// Members

std::unique_ptr<MemberList> PE_PassiveLane::memberTable() {
    // Adds the lane's visible members to the list the base class has built, which thus comes
    // first.
    return members.collectVisibleMembers(PE_PassiveLine::memberTable());
}

void PE_PassiveLane::copyMemberValuesFrom(NwObj* source, MemberList& list, bool fromSource) {
    // Collects the members whose values are to be copied. They are named by id, and both language
    // rows share an id, so the list doesn't depend on the language.
    MemberList settings;
    for (std::int32_t id = PE_PassiveLaneMember::firstSetting; id <= PE_PassiveLaneMember::last;
         ++id)
        members.appendRowById(id, settings);
    // The controls for backward travel are rows of PE_Line's table, not of this one, and have to
    // be added separately to be copied with the others.
    for (std::int32_t id : {rowBwEntranceCtrl, rowBwExitCtrl, rowBwEntranceCtrlFront,
                            rowBwEntranceCtrlRear, rowBwExitCtrlFront, rowBwExitCtrlRear})
        PE_Line::members.appendRowById(id, settings);
    // Two ways to copy: directly from the matching lane in source, or along the chain of origins
    // of the station's node. In both, a counterpart that is missing or isn't a line is skipped.
    if (fromSource) {
        ProdElement* theirs = source ? counterpartIn(*source) : nullptr;
        if (theirs && theirs->isLine())
            MemberValueCopy::fromSource(*this, *theirs, settings);
    } else if (const Node* node = stationNode()) {
        std::vector<TolvaneObject*> origins;
        // Collects the nearest origin first and stops before source. For a node derived from A, A
        // from B and B from source, the list holds the lanes of A and B in that order.
        for (NwObj* above = node->origin(); above && above != source; above = above->origin())
            if (ProdElement* theirs = counterpartIn(*above); theirs && theirs->isLine())
                origins.push_back(theirs);
        MemberValueCopy::alongOrigins(*this, origins, settings);
    }
    PE_PassiveLine::copyMemberValuesFrom(source, list, fromSource);
}

TolvaneObject* PE_PassiveLane::addObserver(std::uint64_t& entry, Object* observer,
                                           ZYQ_TableStringEntry* attribute) {
    TwinCarrier* station = twin();
    // The lane's settings are stored in the station, so an observer has to be registered there to
    // hear of changes. Other members, and attributes that can't be observed, go to the base class.
    // The mask strips the class number: only the lower 16 bits compare with the row ids.
    const std::int32_t id = members.memberId(attribute, classNumber);
    if (!station || id == 0 || (id & 0xffff) < PE_PassiveLaneMember::firstSetting ||
        memberKind(attribute) != memberObservable)
        return PE_PassiveLine::addObserver(entry, observer, attribute);
    // The same attribute name has a different id in the holder: lane B's settings are looked up in
    // TwinCarrier's own table, lane A's through MatCarrier. An id of 0 means that the holder
    // doesn't know the name, and null is returned without registering.
    const std::int32_t held =
        isSecondLane() ? TwinCarrier::members.memberId(attribute, TwinCarrier::classNumber)
                       : station->MatCarrier::memberId(attribute);
    return held != 0 ? station->addObserverFor(entry, observer, held) : nullptr;
}

void PE_PassiveLane::removeObserver(const Object* observer, std::uint64_t handle) {
    // addObserver may have registered with the lane or with the station, and the handle isn't
    // checked for which, so the removal goes to both.
    PE_PassiveLine::removeObserver(observer, handle);
    if (TwinCarrier* station = twin())
        station->removeObserver(observer, handle);
}

bool PE_PassiveLane::accessMember(MemberAccess& request) {
    // The first callback answers ids of this table, the second hands the request to the base
    // class.
    return members.accessMember(
        request, [&](std::int32_t id) { return accessLaneMember(id, request); },
        [&] { return PE_PassiveLine::accessMember(request); });
}

int PE_PassiveLane::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return PE_PassiveLine::memberKind(name); });
}

std::int32_t PE_PassiveLane::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return PE_PassiveLine::memberId(name); });
}

void PE_PassiveLane::unblockFromMethod(MemberAccess& request) {
    TransientObject& result = *request.result;
    NwObj* object = request.arguments[0]->getObjectInContext();
    // Any node is accepted as an argument, but a node that isn't a MatToken ends the call quietly
    // further down. Null or a non-node is an error that names the called method.
    if (!object || !object->isKindOf(Node::Class())) {
        result.setErrorIdArgs2(invalidArgumentMessage, MsgArg::fromString(request.name->getText()),
                               MsgArg::fromInt(1));
        return;
    }
    // Set before the checks that follow, so calling the method for a unit that isn't blocked
    // succeeds and does nothing.
    result.setVoid();
    if (!object->isKindOf(MatToken::Class()))
        return;
    auto& unit = static_cast<MatToken&>(*object);
    double* blockBegin = nullptr;
    const BlockedByList* blockers = unit.blockedByList(blockBegin);
    if (!blockers || blockers->empty())
        return;
    // The track's event controller is preferred; the lane's own is used when there is no track.
    const Nw2Way* node = track();
    EventCtl* controller = node ? node->getEventCtl() : eventController();
    const BlockingList* waiting = blockingList();
    // With more than one entry in the blocking list, a retry is scheduled for now before this unit
    // starts, so that the remaining ones are looked at again. With a single entry no retry is
    // needed.
    if (controller && waiting && waiting->count() > 1)
        scheduleRetryNow(*controller);
    unit.startMove(controller, this, false);
}

// Returns false for ids it doesn't handle, and for settings when there is no twin station to hold
// them. An error in the arguments still counts as handled: it returns true with the error in the
// result.
bool PE_PassiveLane::accessLaneMember(std::int32_t id, MemberAccess& request) {
    namespace Row = PE_PassiveLaneMember;
    TransientObject& result = *request.result;
    EventCtl* controller = eventController();
    TwinCarrier* station = twin();
    if (id >= Row::firstSetting) {
        if (!station)
            return false;
        // The lane's settings are its station's members of the same names.
        return isSecondLane() ? station->accessLaneBMember(request)
                              : station->MatCarrier::accessMember(request);
    }
    // Turns the script's index, which starts at 1, into one starting at 0. Without an argument the
    // result is 0, the first entry. Calls to the track add the 1 back.
    auto unitIndex = [&] {
        return request.argumentCount > 0 ? request.arguments[0]->getInteger() - 1 : 0;
    };
    // Covers ids 13 to 18. Odd ids look backwards: predLane is 15, and 15 % 2 == 1 asks for a
    // predecessor, while succLane with 16 asks for a successor.
    if (id >= Row::pred && id <= Row::succLaneNo) {
        const Nw2Way* node = track();
        const std::optional<Nw2Way::WayOut> way =
            node ? node->wayOut(unitIndex() + 1, id % 2 == 1, Nw2Way::letterOf(*this))
                 : std::nullopt;
        if (id <= Row::succ) {
            result.setObject(way ? way->node : nullptr);
        } else if (id <= Row::succLane) {
            // The neighbouring lane is an element rather than a node, so it is bound to an access
            // object before it goes into the result. With no way out or no element behind it the
            // answer is an empty object.
            ProdElement* behind = way ? Nw2Way::elementBehind(*way) : nullptr;
            if (behind)
                result.setAccessObject(TolvaneObjectAccess::bind(behind));
            else
                result.setObject(nullptr);
        } else if (way && way->lane) {
            // Lanes are numbered for scripts: 1 for A, 2 for B.
            result.setInteger(*way->lane == Nw2Way::laneA ? 1 : 2);
        } else {
            // A way out without a lane letter leads to a neighbour without two lanes: it answers 1
            // if the node has a carrier and 0 if it has none. An index without a way out gives 0
            // as well.
            result.setInteger(way && MatCarrier::carrierOf(way->node) ? 1 : 0);
        }
        return true;
    }
    switch (id) {
    case Row::numPred:
    case Row::numSucc: {
        // A lane without a track reports 0 here, even if the base class knows a neighbour.
        const Nw2Way* node = track();
        result.setInteger(node ? node->countWaysOut(id == Row::numPred, Nw2Way::letterOf(*this))
                               : 0);
        return true;
    }
    case Row::contentsList: {
        if (request.argumentCount == 0) {
            unitsAsValue(result);
            return true;
        }
        List* table = request.arguments[0]->getList();
        if (!table) {
            result.setErrorId(incompatibleValueMessage);
            return true;
        }
        MatCarrier::prepareUnitTable(*table);
        // Column and row count from 1, so the units start in the table's first cell.
        fillContentsList(*table, 1, 1);
        result.setVoid();
        return true;
    }
    case Row::fwBlockList: {
        std::vector<MatToken*> units;
        collectBlockedUnits(units);
        answerUnitList(request, units);
        return true;
    }
    case Row::exitBlockList: {
        // The explicit this-> is needed: inside this function the plain name stands beside the
        // enumerator Row::exitBlockList, and the method is meant.
        const std::vector<MatToken*>* units = this->exitBlockList();
        answerUnitList(request, units ? *units : std::vector<MatToken*>{});
        return true;
    }
    case Row::entranceFree:
        result.setBoolean(hasFreePlace(controller, false));
        return true;
    case Row::exitFree:
        result.setBoolean(hasRoomAtEntrance(controller));
        return true;
    case Row::resWaiting:
        result.setBoolean(isWaiting());
        return true;
    case Row::resWorking:
        result.setBoolean(isWorking());
        return true;
    case Row::resBlocked:
        result.setBoolean(isBlocked());
        return true;
    case Row::ready: {
        // Looks at the unit nearest the exit, and skips the lookup when the lane has no segment. A
        // finishing time of -1 counts as not finished, and a station out of service is never
        // ready.
        const MatToken* first = firstSegment() ? exitUnitAt(0) : nullptr;
        result.setBoolean(first && !(station && station->isOutOfService()) &&
                          first->finishedTime() != -1);
        return true;
    }
    case Row::predConnector:
    case Row::succConnector: {
        const Nw2Way* node = track();
        const Nw2Way::Lane lane = Nw2Way::letterOf(*this);
        // Connectors are numbered from 1 like the ways out, so a call without an argument asks for
        // connector 1. Without a track the answer is an empty object.
        result.setObject(!node                      ? nullptr
                         : id == Row::predConnector ? node->entryConnector(unitIndex() + 1, lane)
                                                    : node->exitConnector(unitIndex() + 1, lane));
        return true;
    }
    case Row::unblock:
        unblockFromMethod(request);
        return true;
    case Row::location:
        result.setObject(stationNode());
        return true;
    case Row::mu:
        // MU and MUPart share the index rule but ask different lookups: index 1 becomes
        // exitUnitAt(0) here and unitAt(0) for MUPart.
        result.setObject(exitUnitAt(unitIndex()));
        return true;
    case Row::muPart:
        result.setObject(unitAt(unitIndex()));
        return true;
    default:
        return false;
    }
}

#include "KorvantCore/carriers/CrossingCarrier.h"

#include "KorvantCore/blocks/CrossingPage.h"
#include "KorvantCore/blocks/NwCrossing.h"
#include "KorvantCore/elements/PE_PassiveLine.h"
#include "KorvantCore/elements/ShiftManager.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/objects/ObjectDialogWindows.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/startup/ReaderRegistries.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/ResMessage.h"

#include <cstring>

XQHRuntimeClass CrossingCarrier::myXQHRuntimeClass = {&MatCarrier::myXQHRuntimeClass, 0, 0,
                                                      "CrossingCarrier", sizeof(CrossingCarrier)};
std::int32_t CrossingCarrier::classNumber = 0;

namespace CrossingCarrierMember {
enum Id : std::int32_t {
    entranceLocked = 1,
    exitLocked = 2,
    entranceCtrl = 3,
    exitCtrl = 4,
    pullCtrl = 5,
    entranceCtrlFront = 6,
    entranceCtrlRear = 7,
    exitCtrlFront = 8,
    exitCtrlRear = 9,
    contentsList = 10,
    fwBlockList = 11,
    exitBlockList = 12,
    entranceFree = 13,
    exitFree = 14,
    unblock = 15,
    entranceOpen = 16,
    timeUntilEntranceOpen = 17,
    length = 18,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(entranceLocked, "EntranceLocked", english, dtBoolean).writable(),
    member(entranceLocked, "EingangGesperrt", german, dtBoolean).writable(),
    member(exitLocked, "ExitLocked", english, dtBoolean).writable(),
    member(exitLocked, "AusgangGesperrt", german, dtBoolean).writable(),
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
    member(contentsList, "contentsList", english, dtVoid).method().args({dtList}, -1).help("[Contents:table]"),
    member(contentsList, "inhaltsliste", german, dtVoid).method().args({dtList}, -1).help("[Inhalt:table]"),
    member(fwBlockList, "fwBlockList", english, dtVoid).method().args({dtList}, -1).help("[ForwardBlockingList:table]"),
    member(fwBlockList, "vBlockierliste", german, dtVoid).method().args({dtList}, -1).help("[Vorwärtsblockierliste:table]"),
    member(exitBlockList, "exitBlockList", english, dtVoid).method().args({dtList}, -1).help("[ExitBlockingList:table]"),
    member(exitBlockList, "ausgangsBlockierliste", german, dtVoid).method().args({dtList}, -1).help("[Ausgangsblockierliste:table]"),
    member(entranceFree, "EntranceFree", english, dtBoolean),
    member(entranceFree, "FreierEingang", german, dtBoolean),
    member(exitFree, "ExitFree", english, dtBoolean),
    member(exitFree, "FreierAusgang", german, dtBoolean),
    member(unblock, "unblock", english, dtVoid).method().args({dtObject}, 1).help("(Object:object)"),
    member(unblock, "entblockieren", german, dtVoid).method().args({dtObject}, 1).help("(Objekt:object)"),
    member(entranceOpen, "EntranceOpen", english, dtBoolean),
    member(entranceOpen, "EingangOffen", german, dtBoolean),
    member(timeUntilEntranceOpen, "TimeUntilEntranceOpen", english, dtReal),
    member(timeUntilEntranceOpen, "ZeitBisEingangOffen", german, dtReal),
    member(length, "Length", outdated, dtLength).writable().help("Length"),
    member(length, "Laenge", outdated, dtLength).writable().help("Laenge"),
    endOfRows(CrossingCarrier::members),
};
// clang-format on
} // namespace CrossingCarrierMember

constinit MemberTable CrossingCarrier::members("CrossingCarrier", CrossingCarrierMember::rows);

namespace {

TolvaneObject* createCrossingCarrier(NwObj* owner) {
    if (!owner || !owner->isKindOf(Node::Class()))
        return nullptr;
    return new CrossingCarrier(static_cast<Node&>(*owner), nullptr, NwObj::modeCopy);
}

// The arm of each side, 0 to 3, lies under the lane k = 0 of its direction and the lane k = 4 of
// the opposite one; the centre under the lanes k = 2.
constexpr int armLane(int side) {
    return CrossingCarrier::laneIndex(side, 0);
}
constexpr int oppositeArmLane(int side) {
    return CrossingCarrier::laneIndex((side + 2) % CrossingCarrier::sideCount, 4);
}

// The length as the dialog gives it: own, or taken without becoming own; refused by the units
// or below 0, the lane keeps its own.
void giveLength(PE_PassiveLine& lane, const CrossingCarrier::Length& length) {
    std::uint32_t message = 0;
    if (length.value < 0 || !lane.canSetLength(length.value, message))
        return;
    lane.setLength(length.value);
    lane.setLineFlag(PE_Line::ownLength, length.own);
}

} // namespace

const CarrierFactory::Registration CrossingCarrier::factory = {"cross_carr", createCrossingCarrier};

CrossingCarrier::CrossingCarrier(Node& node, const CrossingCarrier* origin, int mode)
    : MatCarrier(node, origin, mode) {
    // A crossing lane finds no counterpart in the origin's station: each starts at 2 m, own.
    for (auto& lane : lanes_) {
        lane = std::make_unique<PE_PassiveLine>(this);
        lane->setLineFlag(PE_Line::ownLength, true);
    }
    if (origin) {
        std::uint32_t error = 0;
        changeCapacity(origin->capacity(), owns(ownCapacity), error);
    }
}

CrossingCarrier::~CrossingCarrier() {
    setRunFlag(beingDestroyed, true);
    for (auto& lane : lanes_)
        lane.reset();
}

const XQHRuntimeClass* CrossingCarrier::getClass() const {
    return &myXQHRuntimeClass;
}

std::size_t CrossingCarrier::memUsage() const {
    std::size_t bytes = MatCarrier::memUsage() - sizeof(MatCarrier) + sizeof(CrossingCarrier);
    forEachLane([&](const PE_PassiveLine& lane) { bytes += lane.memUsage(); });
    return bytes;
}

std::unique_ptr<Carrier> CrossingCarrier::cloneCarrier(Node& node, int mode) const {
    return std::make_unique<CrossingCarrier>(node, this, mode);
}

ProdElement* CrossingCarrier::getElement() const {
    return lanes_[0].get();
}

void CrossingCarrier::applyLengths(const Lengths& lengths) {
    for (int side = 0; side < sideCount; ++side)
        if (lengths[side]) {
            giveLength(lane(armLane(side)), *lengths[side]);
            giveLength(lane(oppositeArmLane(side)), *lengths[side]);
        }
    if (const std::optional<Length>& centre = lengths[sideCount])
        for (int direction = 0; direction < sideCount; ++direction)
            giveLength(lane(laneIndex(direction, 2)), *centre);
}

void CrossingCarrier::onDialogEvent(int code, CrossingPage& page) {
    // Each field shows the lane whose length it sizes: an arm's lane k = 0, the centre's lane 2.
    auto shownLane = [&](int field) -> PE_PassiveLine& {
        return lane(field == CrossingPage::centreField ? laneIndex(0, 2) : armLane(field));
    };
    if (code == ObjectDialogWindows::dialogFill) {
        page.showLengthUnit(PredestSettings::lengthUnitInEffect().name);
        for (int field = 0; field < CrossingPage::lengthFieldCount; ++field) {
            const PE_PassiveLine& shown = shownLane(field);
            page.showLength(field, shown.length(), shown.hasLineFlag(PE_Line::ownLength));
        }
        return;
    }
    if (code != ObjectDialogWindows::dialogApply)
        return;
    const NwObj* origin = node().origin();
    const auto* originNode = dynamic_cast<const Node*>(origin);
    const bool mayInherit =
        originNode && dynamic_cast<const CrossingCarrier*>(originNode->getCarrier());
    Lengths lengths;
    for (int field = 0; field < CrossingPage::lengthFieldCount; ++field)
        lengths[field] = Length{page.typedLength(field), !mayInherit || page.lengthOwn(field)};
    applyLengths(lengths);
}

PE_PassiveLine* CrossingCarrier::laneFor(const MatToken& unit) const {
    const auto* crossing = dynamic_cast<const NwCrossing*>(&node());
    const int side = crossing ? crossing->arrivalSide(unit) : -1;
    return side < 0 ? nullptr : &lane(laneIndex(side, 0));
}

Node* CrossingCarrier::successorInTurn(MatToken& unit) const {
    BaseNode* successor = node().getSuccessor(exitTurn_.among(node().successors().count()), &unit);
    return successor && successor->isKindOf(Node::Class()) ? static_cast<Node*>(successor)
                                                           : nullptr;
}

void CrossingCarrier::passExitTurnOn() {
    exitTurn_.passOn(node().successors().count());
}

PE_PassiveLine* CrossingCarrier::laneHolding(const MatToken& unit) const {
    for (const auto& lane : lanes_)
        if (unit.element() == lane.get())
            return lane.get();
    return nullptr;
}

// The run

void CrossingCarrier::simReset(EventCtl& controller) {
    forEachLane([&](PE_PassiveLine& lane) { lane.simReset(controller); });
    MatCarrier::simReset(controller);
    shiftLink().reset(controller);
    exitTurn_.reset();
}

void CrossingCarrier::onEvent(EventRecord& record, EventCtl& controller) {
    if (record.type == ShiftManager::pauseBeginEventType ||
        record.type == ShiftManager::pauseEndEventType)
        shiftLink().onPauseEvent(record, controller);
    else
        MatCarrier::onEvent(record, controller);
}

void CrossingCarrier::resetStatistics(EventCtl& controller) {
    forEachLane([&](PE_PassiveLine& lane) { lane.resetStatistics(controller); });
    MatCarrier::resetStatistics(controller);
}

void CrossingCarrier::simInit(EventCtl& controller) {
    forEachLane([&](PE_PassiveLine& lane) { lane.simInit(controller); });
    MatCarrier::simInit(controller);
}

bool CrossingCarrier::canTakeUnit(MatToken& unit, ProdElement* place, double position) {
    if (hasFlag(beingDestroyed))
        return false;
    if (isOutOfService())
        return false;
    ProdElement* lane = place ? place : laneFor(unit);
    if (!lane)
        return false;
    return position >= 0 ? fitsAtPosition(*lane, unit, position) : lane->canEnter(unit);
}

bool CrossingCarrier::takeUnitIn(MatToken& unit, ProdElement* place, double position, int mode) {
    ProdElement* lane = place ? place : laneFor(unit);
    return lane && moveOnto(*lane, unit, position, mode);
}

void CrossingCarrier::releaseUnit(NwObj& object) {
    if (hasFlag(beingDestroyed) || !object.isKindOf(MatToken::Class()))
        return;
    auto& unit = static_cast<MatToken&>(object);
    if (PE_PassiveLine* lane = laneHolding(unit))
        lane->release(unit);
}

void CrossingCarrier::deleteMovables() {
    forEachLane([](PE_PassiveLine& lane) { lane.deleteContained(); });
}

void CrossingCarrier::prepareDelete(TolvaneObject* root) {
    forEachLane([&](PE_PassiveLine& lane) { lane.prepareDelete(root); });
}

void CrossingCarrier::haltForStop(EventCtl& controller) {
    forEachLane([&](PE_PassiveLine& lane) { lane.stopUnits(controller, false); });
    holdSetUp(&controller);
}

void CrossingCarrier::resumeAfterStop(EventCtl& controller) {
    forEachLane([&](PE_PassiveLine& lane) {
        lane.continueUnits(controller, false);
        lane.tryPassOn(&controller, false);
    });
    resumeSetUp(&controller, keepsSetUpHeld());
}

void CrossingCarrier::onFailureBegin(EventCtl* controller) {
    const bool paused = shiftLink().inPause();
    if (!paused)
        forEachLane([&](PE_PassiveLine& lane) { lane.failureBegins(controller); });
    MatCarrier::onFailureBegin(controller);
    if (controller && !paused && stopCount() == 0)
        haltForStop(*controller);
}

void CrossingCarrier::onFailureEnd(EventCtl* controller, Failure* profile, bool byOwnEvent) {
    const bool paused = shiftLink().inPause();
    if (!paused)
        forEachLane([&](PE_PassiveLine& lane) { lane.failurePeriodEnds(controller); });
    MatCarrier::onFailureEnd(controller, profile, byOwnEvent);
    if (controller && !paused && stopCount() == 0)
        resumeAfterStop(*controller);
}

// The shift link's owner side

void CrossingCarrier::pauseBegins(EventCtl* controller, double duration, bool byUnplanned) {
    const bool failed = hasFlag(anyFailed);
    forEachLane([&](PE_PassiveLine& lane) {
        if (failed)
            lane.failurePeriodEnds(controller);
        else
            lane.pauseBegins(controller);
    });
    beginShiftPause(controller, duration, byUnplanned);
    if (controller && !failed && stopCount() == 0)
        haltForStop(*controller);
    pauseChangesReadiness();
}

void CrossingCarrier::pauseEnds(EventCtl* controller, bool) {
    forEachLane([&](PE_PassiveLine& lane) { lane.pauseEnds(controller); });
    bookPauseEnd(controller);
    endPauseEnergy();
    if (controller && !hasFlag(anyFailed) && stopCount() == 0) {
        resumeAfterStop(*controller);
        updateState(controller->absoluteTime());
        resumeFailureEventsAfterPause(*controller);
    }
    pauseChangesReadiness();
}

void CrossingCarrier::inheritFrom(const MatCarrier& origin) {
    if (origin.getClass() == Class()) {
        const auto& theirs = static_cast<const CrossingCarrier&>(origin);
        for (int i = 0; i < laneCount; ++i)
            lane(i).copySettingsFrom(theirs.lane(i));
    }
    MatCarrier::inheritFrom(origin);
}

// Members

std::unique_ptr<MemberList> CrossingCarrier::memberTable() {
    // The lane members of the crossing's rows are the node's to answer: not listed here. Its
    // locks take the place of the station's.
    std::unique_ptr<MemberList> list = members.collectVisibleMembers(MatCarrier::memberTable());
    for (std::int32_t id = CrossingCarrierMember::entranceCtrl;
         id <= CrossingCarrierMember::timeUntilEntranceOpen; ++id) {
        // Its English and its German row.
        list->removeById(members, id);
        list->removeById(members, id);
    }
    return list;
}

bool CrossingCarrier::accessMember(MemberAccess& request) {
    return members.accessMember(
        request,
        [&](std::int32_t id) {
            if (id != CrossingCarrierMember::entranceLocked &&
                id != CrossingCarrierMember::exitLocked)
                return false;
            if (request.mode != MemberAccess::assignment) {
                ResMessage message = ResMessage::loadUtf8With1(
                    writeOnlyMessage, MsgArg::fromString(request.name->getText()));
                request.result->setErrorMessage(message);
            }
            return true;
        },
        [&] { return shiftLink().accessMember(request) || MatCarrier::accessMember(request); });
}

int CrossingCarrier::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] {
        if (int kind = shiftLink().memberKind(name); kind != memberNone)
            return kind;
        return MatCarrier::memberKind(name);
    });
}

std::int32_t CrossingCarrier::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] {
        if (std::int32_t id = shiftLink().memberId(name); id != 0)
            return id;
        return MatCarrier::memberId(name);
    });
}

// Persistence

bool CrossingCarrier::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("cross_carr");
    writeKeys(writer);
    for (const auto& lane : lanes_)
        if (!lane->writeTo(writer))
            return false;
    writer.endBlock();
    return true;
}

int CrossingCarrier::readFrom(ObjFileReader& reader) {
    int next = 0;
    while (const char* keyword = reader.nextBlockKeyword()) {
        if (std::strcmp(keyword, "pe_passiveline") == 0 && next < laneCount) {
            // The lanes come in their order; a file with fewer leaves the rest as they start.
            reader.consumeKeyword();
            lanes_[next++]->readFrom(reader);
            continue;
        }
        if (!readKey(reader))
            reader.skipKeyword();
    }
    return reader.textEnded() ? 0 : 1;
}

void CrossingCarrier::relocateCarrier() {
    MatCarrier::relocateCarrier();
    forEachLane([](PE_PassiveLine& lane) { lane.relocate(); });
}

void CrossingCarrier::afterLoadCarrier(int phase) {
    MatCarrier::afterLoadCarrier(phase);
    forEachLane([&](PE_PassiveLine& lane) { lane.afterLoad(phase); });
    if (phase != 0)
        return;
    // Counted once the lanes' first after-load call has checked the units' segment chains,
    // which the count walks.
    std::uint32_t units = 0;
    forEachLane(
        [&](PE_PassiveLine& lane) { units += static_cast<std::uint32_t>(lane.ownUnitCount()); });
    setUnitCount(units);
}

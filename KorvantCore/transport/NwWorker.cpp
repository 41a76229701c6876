/*
 * Moves a worker and its load through the simulation, while the WorkerExporter it owns decides
 * about jobs, walks, pauses and failures. Control comes in through onEvent, which handles the time
 * spent at a unit itself and passes most other events on. That time has its own record,
 * endOfTimeEvent_, beside the pending event kept for moves, arrivals and continuing. The element a
 * unit is to be put on is held through a link and reserved for that unit, and both must be let go
 * together when work ends or is cut short. leavePlace has to run before the worker belongs
 * elsewhere; destroyNow unties it from pool, workplace, walk and target before the base class
 * finishes.
 */
#include "KorvantCore/transport/NwWorker.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/broker/BrokerExporter.h"
#include "KorvantCore/broker/WorkerExporter.h"
#include "KorvantCore/broker/workerGPS.h"
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/events/EventType.h"
#include "KorvantCore/infoflow/NwShift.h"
#include "KorvantCore/objects/KeptInUse.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/transport/NwFootPath.h"
#include "KorvantCore/transport/NwWorkerPool.h"
#include "KorvantCore/transport/NwWorkplace.h"
#include "KorvantCore/util/Console.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

namespace {

namespace NwWorkerMember {
// These ids join the rows below to the switch in accessOwnMember. Move, transfer and insert have
// no case there and fall to its default.
enum Id : std::int32_t {
    create = 1,
    capacity = 2,
    bookPos = 3,
    move = 4,
    transfer = 5,
    insert = 6
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(create, "create", english, dtObject).method().args({dtObject}, 1).help("(WorkerPool:object)"),
    member(create, "erzeugen", german, dtObject).method().args({dtObject}, 1).help("(WerkerPool:object)"),
    member(capacity, "Capacity", english, dtInteger).writable(),
    member(capacity, "Kapazität", german, dtInteger).writable(),
    member(capacity, "Kapazitaet", outdated, dtInteger).writable(),
    member(bookPos, "BookPos", english, dtLength),
    member(bookPos, "BuchPos", german, dtLength),
    member(move, "move", english, dtBoolean).method().args({dtAny, dtLength}, -2).help("[Target:any, Position:length]"),
    member(move, "umlagern", german, dtBoolean).method().args({dtAny, dtLength}, -2).help("[Ziel:any, Position:length]"),
    member(transfer, "transfer", english, dtBoolean).method().args({dtAny, dtLength}, -2).help("[Target:any, Position:length]"),
    member(transfer, "umsetzen", german, dtBoolean).method().args({dtAny, dtLength}, -2).help("[Ziel:any, Position:length]"),
    member(insert, "insert", english, dtBoolean).method().args({dtAny, dtLength}, -2).help("[Target:any, Position:length]"),
    member(insert, "einsetzen", german, dtBoolean).method().args({dtAny, dtLength}, -2).help("[Ziel:any, Position:length]"),
    endOfRows(NwWorker::members),
};
// clang-format on
} // namespace NwWorkerMember

} // namespace

XQHRuntimeClass NwWorker::myXQHRuntimeClass = {&MatToken::myXQHRuntimeClass, 0, 0, "NwWorker",
                                               sizeof(NwWorker)};
const ClassFactory::Registration NwWorker::factory = {
    classKeyword, "NwWorker", [](int mode) -> NwObj* { return new NwWorker(nullptr, mode); }};
constinit MemberTable NwWorker::members("NwWorker", NwWorkerMember::rows);
std::int32_t NwWorker::classNumber = 0;

NwWorker::NwWorker(NwWorker* templateObject, int mode) : MatToken(templateObject, mode) {
    // A worker made from another hands the other's exporter to its own as the template. Without a
    // template the carrier and the icon are set up here, except in modeCopy; a worker still
    // without a carrier then gets one in afterLoad.
    if (templateObject) {
        exporter_ = std::make_unique<WorkerExporter>(*this, templateObject->exporter_.get(), mode);
        return;
    }
    exporter_ = std::make_unique<WorkerExporter>(*this, nullptr, mode);
    if (mode != modeCopy) {
        makeCarrier();
        selectIconByNameId(iconNameId);
    }
}

void NwWorker::makeCarrier() {
    auto carrier = std::make_unique<ArrayCarrier>(*this, nullptr, modeNewClass);
    // Carried parts wait on the worker until it hands them over.
    carrier->setActive(false);
    setCarrier(std::move(carrier));
}

// Going, the worker has let its target element go: only the link is left.
NwWorker::~NwWorker() {
    setTargetPE(nullptr);
}

const ResExporter* NwWorker::resourceExporter() const {
    return exporter_.get();
}

ResExporter* NwWorker::getResExporter() {
    return exporter_.get();
}

const XQHRuntimeClass* NwWorker::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* NwWorker::cloneObject(int mode) {
    // An instance that stands somewhere is not cloned and the caller gets null; a class, or a
    // worker without a location, is.
    if (!isClass() && getLocation())
        return nullptr;
    return new NwWorker(this, mode);
}

// Creation and places

NwWorker* NwWorker::createIn(NwWorkerPool& pool) {
    pool.addPlace();
    return pool.createWorkerFrom(*this, nullptr);
}

std::int32_t NwWorker::capacity() const {
    // The capacity is the product of both dimensions, or 0 without an array carrier. A carrier of
    // 2 by 3 has 6 places.
    const auto* carrier = dynamic_cast<const ArrayCarrier*>(getCarrier());
    return carrier ? static_cast<std::int32_t>(carrier->xDim() * carrier->yDim()) : 0;
}

std::uint32_t NwWorker::setCapacity(std::int64_t places) {
    if (places <= 0)
        return capacityNotPositiveMessage;
    if (places > ArrayCarrier::unitPlaceLimit)
        return tooManyPlacesMessage;
    auto* carrier = dynamic_cast<ArrayCarrier*>(getCarrier());
    if (!carrier)
        return tooManyPlacesMessage;
    std::string error;
    // The number of places is compared, not the shape. Asked for 6, a carrier of 2 by 3 stays as
    // it is; asked for 4, it becomes 4 by 1.
    if (places != capacity() && !carrier->setDimensions(places, 1, error))
        return tooManyPlacesMessage;
    return 0;
}

// Events

void NwWorker::scheduleMoveEvent(EventCtl* controller, double delay) {
    scheduleEvent(controller, delay, moveStepEventType, getLocation(), true);
}

void NwWorker::scheduleArrivalEvent(EventCtl* controller, double delay, OLObject* sender) {
    if (!controller)
        return;
    // The worker has one pending event at a time, so the old one is cancelled before the new one
    // takes its place.
    cancelPendingEvent(*controller);
    replacePendingEvent(*controller,
                        (new EventRecord)->init(delay, arrivalEventType, *this, sender), true);
}

void NwWorker::scheduleContinueEvent(EventCtl* controller, double delay) {
    if (!controller)
        return;
    cancelPendingEvent(*controller);
    replacePendingEvent(*controller, (new EventRecord)->init(delay, continueEventType, *this, this),
                        false);
}

void NwWorker::replacePendingEvent(EventCtl& controller, EventRecord* record, bool atHead) {
    const double now = controller.now();
    // The two inserts expect different times: at the head the record carries the absolute time,
    // otherwise only the delay. At time 100 a delay of 5 gives 105 at the head and 5 otherwise; a
    // negative delay counts as 0.
    record->time = std::max(0.0, record->time) + (atHead ? now : 0.0);
    record->inserted = now;
    const bool inserted =
        atHead ? controller.insertEventAtHead(record) : controller.insertEvent(record) != nullptr;
    // A record the controller did not take must not be kept as pending, or later calls would
    // cancel an event that is in no list.
    setPendingEvent(inserted ? record : nullptr);
}

void NwWorker::scheduleEndOfTimeEvent(EventCtl* controller, double delay, MatToken& unit) {
    if (!controller)
        return;
    // Only one time at a unit can run. A running one is cancelled first, with the effects of
    // cancelEndOfTimeEvent.
    cancelEndOfTimeEvent(*controller);
    auto* record = (new EventRecord)->init(delay, endOfTimeEventType, *this, &unit);
    record->time = std::max(0.0, delay) + controller->now();
    record->inserted = controller->now();
    endOfTimeEvent_ = controller->insertEventAtHead(record) ? record : nullptr;
    // A unit being loaded is carried only once the worker takes its load away.
    if (endOfTimeEvent_ && !servesTransport())
        exporter_->carryingBooked(ExporterStatistics::carryStarts);
}

void NwWorker::unloadAfter(EventCtl* controller, double delay, MatToken& unit, ProdElement* place) {
    scheduleEndOfTimeEvent(controller, delay, unit);
    // The place is reserved only if the unloading was really scheduled and no other unit holds the
    // reservation. Otherwise the worker's target stays as it was.
    if (!endOfTimeEvent_ || !place || (place->waitingToken() && place->waitingToken() != &unit))
        return;
    place->setWaitingToken(&unit);
    setTargetPE(place);
}

ProdElement* NwWorker::targetPE() const {
    // The link can outlast the element; then this gives null, as it does for an object that is no
    // ProdElement.
    OLObject* element = targetPE_ ? targetPE_->getOLObject() : nullptr;
    return element && element->getClass()->isKindOf_(ProdElement::Class())
               ? static_cast<ProdElement*>(element)
               : nullptr;
}

void NwWorker::setTargetPE(ProdElement* element) {
    // The link held so far is given back before the next is taken, so each one taken here is given
    // back once, the last by the destructor's call with null.
    if (targetPE_)
        targetPE_->forgetIt();
    targetPE_ = element ? element->getObjLink() : nullptr;
}

void NwWorker::dropTargetPE() {
    // Only a reservation for a unit on this worker is lifted; one that another unit has made in
    // the meantime stays. The link is let go in either case.
    if (ProdElement* element = targetPE())
        if (MatToken* reserved = element->waitingToken(); reserved && carries(*reserved))
            element->setWaitingToken(nullptr);
    setTargetPE(nullptr);
}

void NwWorker::releaseTargetPE(const MatToken& unit) {
    ProdElement* element = targetPE();
    // The line a unit is put down on stays the target until the unit's unloading is over.
    if (!element || putsDownOnLine())
        return;
    MatToken* reserved = element->waitingToken();
    // While the element is reserved for another unit on this worker, both target and reservation
    // stay. With units a and b on board and the element reserved for b, releasing a changes
    // nothing; releasing b clears the reservation and the link. If the reservation belongs to a
    // unit not on board, only the link goes.
    if (reserved && reserved != &unit && carries(*reserved))
        return;
    if (reserved == &unit)
        element->setWaitingToken(nullptr);
    setTargetPE(nullptr);
}

bool NwWorker::carries(const MatToken& unit) const {
    for (std::uint32_t i = 0; i < carriedCount(); ++i)
        if (carriedUnit(i) == &unit)
            return true;
    return false;
}

void NwWorker::cancelEndOfTimeEvent(EventCtl& controller) {
    if (!endOfTimeEvent_)
        return;
    // Cut short, the unloading lets the unit put down on a line go on at once.
    if (putsDownOnLine())
        releaseUnitPutDown(controller);
    // The member is cleared before the event is cancelled. Otherwise onEventRemoved, told of the
    // removal, would take it for one made by somebody else and drop the target element.
    EventRecord* pending = endOfTimeEvent_;
    endOfTimeEvent_ = nullptr;
    controller.cancelEvent(pending);
    exporter_->carryingBooked(ExporterStatistics::carryEnds);
}

// With `forgetTarget` the work is given up: target, reservation and a finished unloading are
// forgotten. Without it the work is only suspended, and the time left is kept for going on.
void NwWorker::interruptWork(bool forgetTarget) {
    if (forgetTarget) {
        unloadIsDone_ = false;
        dropTargetPE();
    }
    // Stopped, the worker no longer waits for the station to hand a unit over; it waits there
    // anew when it goes on.
    if (hasRegistrations())
        clearBlockingEntries();
    EventCtl* controller = getEventCtl();
    if (!controller)
        return;
    // The time left must be read before the cancel clears the event. An event due at 130 that is
    // stopped at 118 leaves 12.
    if (endOfTimeEvent_) {
        if (!forgetTarget)
            setRemainingTime(std::max(0.0, endOfTimeEvent_->time - controller->now()));
        cancelEndOfTimeEvent(*controller);
    }
    for (std::uint32_t i = 0; i < carriedCount(); ++i)
        if (MatToken* unit = carriedUnit(i))
            unit->cancelPendingEvent(*controller);
}

void NwWorker::holdPendingMove(EventCtl& controller) {
    EventRecord* pending = pendingEvent();
    // Only a move step is held, and only once. A second call would find a move already held and
    // changes nothing.
    if (!pending || holdsMove() || pending->type != moveStepEventType)
        return;
    // The position is brought up to the present while the move is still pending. The record is
    // then taken out of the list and kept, not cancelled, for resumeHeldMove to release.
    exporter_->walk().updateWalkPosition(&controller);
    holdEvent(controller.removeFromList(pending));
}

void NwWorker::resumeHeldMove(EventCtl& controller) {
    if (!holdsMove())
        return;
    moveBy(0, controller);
    releaseHeldEvent(controller);
}

void NwWorker::onEvent(EventRecord& record, EventCtl& controller) {
    // A step may end at home or at a workplace, beamed there at once, and the worker tells its
    // observers, who may delete it: it goes once the step is done.
    const KeptInUse kept(*this);
    // Despite its name this is true for whichever event is pending, an arrival too. It is settled
    // and the member cleared before the event is handled, because handling it may schedule the
    // next pending event, which must not be wiped out afterwards.
    const bool ownMove = &record == pendingEvent();
    if (ownMove)
        setPendingEvent(nullptr);
    switch (record.type) {
    case endOfTimeEventType: {
        // A record that is not the current one belongs to a time already replaced or cancelled and
        // is ignored.
        if (&record != endOfTimeEvent_)
            break;
        const bool putDown = putsDownOnLine();
        if (putDown)
            releaseUnitPutDown(controller);
        // The unit is fetched before the event is forgotten; after that, a new time at a unit may
        // be scheduled.
        MatToken* unit = endOfTimeUnit();
        endOfTimeEvent_ = nullptr;
        exporter_->carryingBooked(ExporterStatistics::carryEnds);
        // Time at a unit that no job asked for is an unloading; a job's ends with its grant.
        unloadIsDone_ = !exporter_->record() || !exporter_->record()->hasGrants();
        // A unit put down on a line need no longer be on the worker. Any other must still be
        // carried, or there is nothing left to unload.
        if (unloadIsDone_ && (putDown || (unit && carries(*unit))))
            endUnloading(controller, unit);
        break;
    }
    // With the time at the unit ending at 50 and the clock at 42, going on is put off by another
    // 8. During a failure the delivery is kept for later; otherwise the next unit is fetched, and
    // only when there is none does loading end.
    case continueEventType:
        // The worker goes on only once its time at a unit is over; then its load is complete,
        // an empty one too: the unit it came for may have been deleted, and the job ends.
        if (endOfTimeEvent_)
            scheduleContinueEvent(&controller, endOfTimeEvent_->time - controller.now());
        else if (exporter_->failures().inFailure())
            exporter_->keepDeliveryForLater();
        else if (!fetchNextUnit(controller))
            loadingFinished();
        break;
    case arrivalEventType:
        exporter_->onArrival(controller);
        break;
    case ShiftManager::pauseBeginEventType:
    case ShiftManager::pauseEndEventType:
        exporter_->onPauseEvent(record, controller);
        break;
    case eventFailureBegins:
    case eventFailureEnds:
        exporter_->failures().handleEvent(record, controller);
        break;
    // A move step that is not the pending event goes to the base class. The worker's own one
    // either wakes it at a workplace, where it hands over, or is a step of its walk.
    case moveStepEventType:
        if (!ownMove)
            MatToken::onEvent(record, controller);
        else if (NwWorkplace* workplace = workplaceWokenBy(record))
            handOverWhenWoken(*workplace);
        else
            exporter_->onMoveStep(record, controller);
        break;
    default:
        MatToken::onEvent(record, controller);
    }
}

void NwWorker::onEventRemoved(EventRecord& record) {
    if (&record == endOfTimeEvent_) {
        // Taken from the list by anyone but the worker, the time at the unit ends unused.
        dropTargetPE();
        endOfTimeEvent_ = nullptr;
    }
    if (exporter_)
        exporter_->failures().eventRemoved(record);
    MatToken::onEventRemoved(record);
}

// Kinds other than pauseTime are passed on as no pause, and a worker without a calendar passes an
// empty shift name. The last argument is not used.
bool NwWorker::changeShiftState(int kind, bool on, double delay, bool) {
    WorkerExporter& self = exporter();
    const NwShift* calendar = self.shiftLink().shiftCalendar();
    self.shiftChanged(kind == NwShift::pauseTime, on, delay,
                      calendar ? calendar->currentShift() : std::string());
    return true;
}

void NwWorker::leavePlace() {
    // A worker that moves on waits for nothing where it stood.
    if (hasRegistrations())
        clearBlockingEntries();
    if (NwObj* here = location(); here && here->isKindOf(NwFootPath::Class()))
        static_cast<NwFootPath*>(here)->removeWalker(*this);
    else if (here && here->isKindOf(NwWorkplace::Class())) {
        // The binding is undone before the workplace lets the worker go, so whatever that sets off
        // already finds the worker unbound. A worker bound to a different workplace keeps that
        // binding.
        auto& workplace = static_cast<NwWorkplace&>(*here);
        // Out of its workplace the worker is bound to it no more: the next worker may take it.
        if (exporter_->workplace() == &workplace)
            exporter_->bindWorkplace(nullptr);
        workplace.letWorkerGo(*this);
    }
    // The element is looked at apart from the location, so a worker held by an element is released
    // there as well.
    if (ProdElement* place = element()) {
        place->release(*this);
        // An element that keeps no unit list leaves the link for its next holder to replace.
        setElement(nullptr);
    }
}

void NwWorker::destroyNow() {
    // What it tells as it goes may ask to delete it again: it is deleted already.
    setFlag(flagDeleted, true);
    if (NwWorkerPool* pool = exporter_->pool())
        pool->removeWorker(*this);
    exporter_->bindWorkplace(nullptr);
    // The walk ends while the worker is still on its footpath; leavePlace takes it off further
    // down.
    exporter_->walk().endWalk();
    // This must happen while the load is still on the worker, because the reservation is lifted
    // only for a unit it carries.
    dropTargetPE();
    if (NwObj* here = location();
        here && (here->isKindOf(NwFootPath::Class()) || here->isKindOf(NwWorkplace::Class())))
        leavePlace();
    exporter_->registerWith(nullptr);
    MatToken::destroyNow();
}

// Members

std::unique_ptr<MemberList> NwWorker::memberTable() {
    // The worker shows the rows of four tables besides those of its base class. A table added here
    // also has to be asked in canAddUserAttribute, or a user attribute could take one of its
    // names.
    std::unique_ptr<MemberList> list = members.collectVisibleMembers(MatToken::memberTable());
    std::unique_ptr<MemberList> exporterRows = WorkerExporter::members.collectVisibleMembers();
    list->mergeAndFree(exporterRows);
    std::unique_ptr<MemberList> commonRows = ResExporter::members.collectVisibleMembers();
    list->mergeAndFree(commonRows);
    std::unique_ptr<MemberList> failures = FailureManager::members.collectVisibleMembers();
    list->mergeAndFree(failures);
    return list;
}

bool NwWorker::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    // The tables are asked in turn, each passing the name on to the next, with the base class
    // last. The name of the failure list is refused in addition to the failure manager's own rows.
    return members.allowsUserAttribute(name, [&] {
        return WorkerExporter::members.allowsUserAttribute(name, [&] {
            return ResExporter::members.allowsUserAttribute(name, [&] {
                return !FailureManager::namesFailureList(name) &&
                       FailureManager::members.allowsUserAttribute(
                           name, [&] { return MatToken::canAddUserAttribute(name); });
            });
        });
    });
}

bool NwWorker::accessMember(MemberAccess& request) {
    // The worker's own rows come first, then the exporter's members, and the base class is asked
    // only if neither took the request.
    return members.accessMember(
        request, [&](std::int32_t id) { return accessOwnMember(id, request); },
        [&] { return exporter_->accessMember(request) || MatToken::accessMember(request); });
}

void NwWorker::notifyAvailabilityObservers() {
    exporter_->notifyAvailabilityObservers();
}

bool NwWorker::accessOwnMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    switch (id) {
    case NwWorkerMember::create:
        createMember(request);
        return true;
    case NwWorkerMember::capacity:
        if (request.mode == MemberAccess::assignment) {
            // An assigned 2.9 gives 2 places. 0.5, a negative number and NaN all become 0, which
            // setCapacity refuses as not positive, and a number above the limit becomes limit + 1,
            // which it refuses as too many.
            const double wanted = request.assigned->numericValue();
            // Only a number of places a worker can have is cut to a whole one: NaN or a huge
            // number has no whole value.
            const std::int64_t places = !(wanted >= 1) ? 0
                                        : wanted > ArrayCarrier::unitPlaceLimit
                                            ? ArrayCarrier::unitPlaceLimit + 1
                                            : static_cast<std::int64_t>(wanted);
            if (const std::uint32_t refusal = setCapacity(places))
                result.setErrorIdString(refusal, getName());
        } else {
            result.setInteger(capacity());
            const auto* carrier = dynamic_cast<const ArrayCarrier*>(getCarrier());
            request.ownership = carrier && carrier->holdsXDim() ? 1 : 0;
        }
        return true;
    case NwWorkerMember::bookPos: {
        // Only a worker on a footpath has a position along it, from the footpath's start.
        workerGPS& walk = exporter_->walk();
        const bool onFootpath = location() && location()->isKindOf(NwFootPath::Class());
        // The position is brought up to the present first, since between two events it is out of
        // date. Off a footpath the result is 0.
        if (onFootpath)
            walk.updateWalkPosition(getEventCtl());
        result.setLength(onFootpath ? walk.fractional() : 0);
        return true;
    }
    default:
        // Workers move by their exporter, never by these.
        return false;
    }
}

void NwWorker::createMember(MemberAccess& request) {
    // A missing argument, a value that is no object and an object that is no worker pool all end
    // in the same error, and no worker is created.
    NwObj* target = request.argumentCount > 0 ? request.arguments[0]->getObjectIfObject() : nullptr;
    auto* pool = target && target->isKindOf(NwWorkerPool::Class())
                     ? static_cast<NwWorkerPool*>(target)
                     : nullptr;
    if (!pool) {
        request.result->setErrorId(notInPoolMessage);
        return;
    }
    request.result->setObject(createIn(*pool));
}

// File

bool NwWorker::writeTo(ObjFileWriter& writer) {
    writer.beginBlock(classKeyword);
    if (!MatToken::writeTo(writer))
        return false;
    exporter_->writeTo(writer);
    if (endOfTimeEvent_) {
        writer.writeKeyword("nextEndOfTimeEvent");
        // The event is written by its saved identity; readFrom keeps that number and relocate
        // finds the record by it.
        writer.writeObjectRef(endOfTimeEvent_->savedIdentity());
    }
    // targetPE() is asked, not the link, so an element that has gone meanwhile is left out of the
    // file.
    if (const ProdElement* element = targetPE()) {
        writer.writeKeyword("targetPE");
        writer.writeObjectRef(element);
    }
    // The keyword has no value: its presence alone sets the flag on reading.
    if (unloadIsDone_)
        writer.writeKeyword("unloadIsDone");
    writer.endBlock();
    return true;
}

bool NwWorker::writeBlock(ObjFileWriter& writer, std::span<NwWorker* const> workers) {
    writer.beginNumberedBlock("Worker", static_cast<int>(workers.size()));
    for (NwWorker* worker : workers)
        if (!worker->writeTo(writer))
            return false;
    writer.endBlock();
    return true;
}

void NwWorker::readBlock(ObjFileReader& reader, const std::function<bool(NwWorker&)>& take) {
    // The number in the block's head is not used; units are read until none is left. A unit that
    // is not exactly a worker, or that `take` declines, is destroyed here, so `take` must keep the
    // ones it accepts.
    reader.readIntOpenBlock();
    while (MatToken* unit = reader.readUnit())
        if (unit->getClass() != Class() || !take(*static_cast<NwWorker*>(unit))) {
            // Links of the file to its number are yet to be relocated: they must find nothing.
            ObjFileReader::forgetSavedObject(unit);
            unit->destroyNow();
        }
    // The closing brace is consumed only if it is still there, so that the enclosing block does
    // not end at it.
    if (std::strcmp(reader.peekKeyword(), "}") == 0)
        reader.consumeKeyword();
}

bool NwWorker::dropIfWithoutPool(const NwObj& place) {
    if (exporter_->pool())
        return false;
    // The note is put together first, while the worker still has its name. After a return of true
    // the caller must drop its pointer to the worker.
    const std::string note = "The worker " + std::string(getName()) + " in " +
                             place.getPath().value_or(place.getName()) +
                             " belongs to no worker pool and is deleted.";
    consoleWriteLine(note.c_str(), consoleMessage);
    destroyNow();
    return true;
}

int NwWorker::readFrom(ObjFileReader& reader) {
    while (const char* keyword = reader.nextBlockKeyword()) {
        const std::string_view key(keyword);
        if (key == "WorkerExporter") {
            reader.consumeKeyword();
            exporter_->readFrom(reader);
        } else if (key == "nextEndOfTimeEvent") {
            reader.consumeKeyword();
            // Only the number is kept, as the event or element it stands for may come later in the
            // file.
            savedEndOfTime_ = reader.readHex64();
        } else if (key == "targetPE") {
            reader.consumeKeyword();
            savedTargetPE_ = reader.readHex64();
        } else if (key == "unloadIsDone") {
            reader.consumeKeyword();
            unloadIsDone_ = true;
        } else {
            // The keyword is still in the reader, not consumed, so the base class finds it there.
            MatToken::readFrom(reader);
        }
    }
    return 0;
}

void NwWorker::relocate() {
    // A 0 means that nothing was saved. The number is cleared after use, so a second call does not
    // look it up again.
    if (savedEndOfTime_) {
        endOfTimeEvent_ = static_cast<EventRecord*>(ObjFileReader::lookupSavedRecord(
            savedEndOfTime_, ObjFileReader::SavedRecordKind::event));
        savedEndOfTime_ = 0;
    }
    // The range is checked before the number is narrowed to int: a larger one would be cut to the
    // number of some other object. A number that leads to something other than a ProdElement
    // leaves the worker without a target.
    if (const std::uint64_t element = std::exchange(savedTargetPE_, 0);
        element && element <= static_cast<std::uint64_t>(ObjFileReader::maxObjectNumber))
        setTargetPE(dynamic_cast<ProdElement*>(
            ObjFileReader::lookupSavedObject(static_cast<int>(element), true)));
    MatToken::relocate();
    exporter_->relocate();
}

void NwWorker::afterLoad(int phase) {
    // A worker read without a carrier gets its default one before the base class and the exporter
    // go through their first phase.
    if (phase == 0 && !getCarrier())
        makeCarrier();
    MatToken::afterLoad(phase);
    exporter_->afterLoad(phase);
}

// A worker: a moving unit that a worker pool makes at the start of a run and that the broker
// hands to stations that need its services. Its exporter offers it to the broker and decides
// what it does; the worker keeps its own events: a move step, its arrival, the end of its time
// at a unit and a continue step that comes after everything else of its time. Its carrier holds
// the parts it carries.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/units/MatToken.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

class EventCtl;
class EventRecord;
class MemberTable;
class NwWorkerPool;
class NwWorkplace;
class ObjLink;
class WorkerExporter;

class KORVANT_CORE_API NwWorker : public MatToken {
public:
    // The predefined icon of a new object.
    static constexpr std::int32_t iconNameId = 494;
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static const ClassFactory::Registration factory;
    static MemberTable members;
    static std::int32_t classNumber;
    static constexpr const char* classKeyword = "NwWorker";

    static constexpr std::int32_t arrivalEventType = 25;
    static constexpr std::int32_t endOfTimeEventType = workerEventType;
    static constexpr std::int32_t continueEventType = 56;
    static constexpr std::uint32_t notInPoolMessage = 9187;
    static constexpr std::uint32_t capacityNotPositiveMessage = 8436;
    static constexpr std::uint32_t tooManyPlacesMessage = 8350;
    static constexpr std::uint32_t noCarryTargetMessage = 9470;

    // A new worker has an exporter of its own and a carrier of one place; a derived one or a
    // copy takes the template's, the exporter following the template's exporter.
    NwWorker(NwWorker* templateObject, int mode);
    ~NwWorker() override;

    const XQHRuntimeClass* getClass() const override;
    // Only a worker class (or one lying nowhere) is copied; a worker in a model has no copy.
    NwObj* cloneObject(int mode) override;
    bool isWorker() const override { return true; }
    WorkerExporter& exporter() const { return *exporter_; }
    const ResExporter* resourceExporter() const override;
    ResExporter* getResExporter() override;

    // A copy of this worker class made in the pool during a run, listed there and offered to the
    // pool's broker.
    NwWorker* createIn(NwWorkerPool& pool);
    // The number of places for carried parts: 0 or less gives 8436, more than a million 8350.
    std::uint32_t setCapacity(std::int64_t places);
    std::int32_t capacity() const;

    // The worker's events, each the worker's one pending move event: a move step and an arrival
    // before the other events of their time, a continue step behind all of them.
    void scheduleMoveEvent(EventCtl* controller, double delay);
    void scheduleArrivalEvent(EventCtl* controller, double delay, OLObject* sender);
    void scheduleContinueEvent(EventCtl* controller, double delay);
    // The end of the worker's time at the unit, before the other events of its time.
    void scheduleEndOfTimeEvent(EventCtl* controller, double delay, MatToken& unit);
    void cancelEndOfTimeEvent(EventCtl& controller);
    EventRecord* endOfTimeEvent() const { return endOfTimeEvent_; }
    bool unloadIsDone() const { return unloadIsDone_; }
    // The element at which the worker hands a unit over; none while it hands over none.
    ProdElement* targetPE() const;
    // The worker's work stops: the time at a unit ends, its rest kept as the remaining time
    // unless the target is forgotten too, and the carried units' own moves are cancelled.
    void interruptWork(bool forgetTarget);
    // A failed worker stands still: its move step waits outside the event list with its delay,
    // and goes on when the failure ends, the time between not walked.
    void holdPendingMove(EventCtl& controller);
    void resumeHeldMove(EventCtl& controller);
    bool holdsMove() const { return pendingEvent() && hasFlag(rememberedEv); }

    // The worker leaves the place it stands in: the element holding it, the footpath it walks
    // on or the workplace it stands in, which then is bound to it no more.
    void leavePlace();

    // Carrying. The worker takes units in while no time at a unit is pending, never another
    // worker; full, its load is finished.
    bool canAcceptUnit(MatToken& unit, ProdElement* place, double position) override;
    bool insertUnit(MatToken& unit, ProdElement* place, double position, int mode) override;
    // The last carried unit has gone: the delivery is over, and so is the job unless a request
    // still holds the worker. A unit deleted on the worker is let go of as well.
    void unitLeft(EventCtl* controller, MatToken& unit) override;
    // A unit the worker holds is deleted: its time at the unit ends with it. Without a request
    // the worker delivers what else it carries, or else its job is done.
    void letGoOf(MatToken& unit) override;
    std::uint32_t carriedCount() const;
    MatToken* carriedUnit(std::uint32_t index) const;
    // The transport importer whose request the worker serves learns that it is loaded; free
    // then, the worker takes its units away.
    void loadingFinished();
    // Not full yet, the worker loads the next unit waiting for a worker at the station of its
    // transport request, one unit at a time; false when it has none to load.
    bool fetchNextUnit(EventCtl& controller);
    // The worker serves a transport request: the units it takes in are loaded.
    bool servesTransport() const;
    // To the workplace of the carried units' targets that is nearest along the way; without
    // a way, the first unit's workplace, or its station's last one that supports the delivery
    // service. A unit without such a target gives 9470 and the units stay.
    void deliverCarriedUnits();
    // The carried units bound for the workplace or its station enter the station one after
    // another, each after its unloading time, which starts once the station can take the unit:
    // until then the worker waits at the station. One the station takes at once lets the next
    // follow, one that unloads, or that the station cannot take yet, makes the rest wait. A unit
    // put onto a line stands stopped at its entrance while it unloads. Once the units for here
    // have gone, the worker takes the rest on. False when it handed none over.
    bool handOverCarriedUnits(NwWorkplace& workplace);

    void onEvent(EventRecord& record, EventCtl& controller) override;
    void onEventRemoved(EventRecord& record) override;
    // A switch of the calendar that names the worker itself goes to its exporter's shift state,
    // with the shift that calendar has in force.
    bool changeShiftState(int kind, bool on, double delay, bool initial) override;
    // Leaves its pool's list, its workplace and its place before it goes.
    void destroyNow() override;

    std::unique_ptr<MemberList> memberTable() override;
    bool accessMember(MemberAccess& request) override;
    // The exporter's availability is observed at the worker, which tells its observers when
    // it takes a unit in or lets one go and when the exporter becomes available or not.
    void notifyAvailabilityObservers();
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

    // "NwWorker {", the unit's keys, the exporter's block, the pending end of its time at a
    // unit, its target element and whether its unloading is done, "}".
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    // The "Worker" block of the place the workers stand in or walk on: their count, each one's
    // block, "}". Reading it, every worker the place does not take is destroyed, as is any
    // other unit in the block.
    static bool writeBlock(ObjFileWriter& writer, std::span<NwWorker* const> workers);
    static void readBlock(ObjFileReader& reader, const std::function<bool(NwWorker&)>& take);
    // Once every link is resolved and bound: a worker read into a place that belongs to no worker
    // pool has no owner to delete it; it is destroyed with a note on the console naming the place.
    // True then.
    bool dropIfWithoutPool(const NwObj& place);
    void relocate() override;
    // A worker read without carrier gets one, as a new worker has.
    void afterLoad(int phase) override;

private:
    void makeCarrier();
    void setTargetPE(ProdElement* element);
    // The worker hands nothing over any more: the target element no longer holds its place for
    // a unit the worker carries.
    void dropTargetPE();
    // A unit has left the worker: it has entered the place held for it, or gone elsewhere.
    // The worker keeps its target element only while that holds its place for another unit
    // the worker carries.
    void releaseTargetPE(const MatToken& unit);
    bool carries(const MatToken& unit) const;
    // Each unit taken in at the workplace for a transport request is loaded for the
    // workplace's loading time, its own time at the unit; the carry step follows it.
    void startLoading(MatToken& unit);
    static bool isDestinedFor(MatToken& unit, const NwWorkplace& workplace);
    // How the hand-over of one unit went: none to hand over here, taken at once, or unloading
    // or waiting for the station.
    enum class HandOver { none, atOnce, pending };
    HandOver handOverFirstUnit(NwWorkplace& workplace);
    // The unit is handed over to the station after the delay: the place it is to enter, when
    // free for it, is held for it meanwhile and is the worker's target element.
    void unloadAfter(EventCtl* controller, double delay, MatToken& unit, ProdElement* place);
    // The unit goes onto the line at once and stands there for its unloading time.
    void putDownOnLine(MatToken& unit, Node& station, ProdElement& line, double time);
    // The workplace the worker stands in, when the move step is the wake-up by its station that
    // the worker waited at to hand a carried unit over; null for any other step.
    NwWorkplace* workplaceWokenBy(const EventRecord& record) const;
    // Woken by the station, the worker hands its units over, unless it was stopped meanwhile.
    void handOverWhenWoken(NwWorkplace& workplace);
    // The unit of the pending end of the time at a unit; none when it has gone.
    MatToken* endOfTimeUnit() const;
    // The unloading under way is that of a unit put down onto the line that is the target
    // element.
    bool putsDownOnLine() const;
    // The unit put down goes on along the line.
    void releaseUnitPutDown(EventCtl& controller);
    // The unloading of the unit is over: a carried one enters the station, after a unit put
    // down the worker goes on with the rest.
    void endUnloading(EventCtl& controller, MatToken* unit);
    // The last unit has been delivered: the job is done unless a request holds the worker.
    void deliveryDone(bool deleted);
    // The workplace where the unit's carry target is reached and the length of the way there,
    // the largest double when there is none; null for a target that is neither a workplace
    // nor a station with one.
    NwWorkplace* deliveryWorkplace(MatToken& unit, double& length);
    void goToDeliveryTarget(NwWorkplace& workplace);
    bool accessOwnMember(std::int32_t id, MemberAccess& request);
    void createMember(MemberAccess& request);
    // The record replaces the pending move event; at the head of its time or at the tail.
    void replacePendingEvent(EventCtl& controller, EventRecord* record, bool atHead);

    std::unique_ptr<WorkerExporter> exporter_;
    EventRecord* endOfTimeEvent_ = nullptr;
    ObjLink* targetPE_ = nullptr;
    bool unloadIsDone_ = false;
    // A hand-over round is under way: a unit leaving in it does not start another one.
    bool handingOver_ = false;
    // The numbers of the end-of-time event and the target element read, until they are
    // resolved.
    std::uint64_t savedEndOfTime_ = 0;
    std::uint64_t savedTargetPE_ = 0;
};

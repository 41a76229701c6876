// One failure profile of an object: when failures begin (Start, Interval), how long they last
// (Duration), after which time none begins (Stop), by which clock the interval counts (mode),
// and the run-time state that makes the profile continue where it stood after a save.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/events/RandomStream.h"
#include "KorvantCore/registry/ZYQ_TableString.h"

#include <cstdint>

class EventCtl;
class EventRecord;
class FailureAccess;
class FailureManager;
class ObjFileReader;
class ObjFileWriter;
class Object;

class KORVANT_CORE_API Failure {
public:
    enum Mode : std::int32_t {
        modeSimulationTime = 1,
        modeOperatingTime = 2,
        modeAvailableTime = 3,
    };
    // Which values are set in this object rather than taken from the origin's profile.
    enum OwnFlag : std::uint8_t {
        ownDefined = 0x1, // defined here: may be renamed and deleted
        ownActive = 0x2,
        ownAvailability = 0x4,
        ownMode = 0x8,
        ownAll = 0xf,
    };
    // How a copy comes about (the object model's creation kinds).
    enum CopyKind : int {
        copyInherited = 0,
        copyDerived = 1,
        copyIndependent = 2,
        copyKeepOwn = 3,
        copyKeepOwn2 = 4,
    };
    struct FileDefaults {};
    // "The failure '%' of '%' began again at the same time it ended, over and over: ..."
    static constexpr std::uint32_t endlessAtOneInstantMessage = 9955;
    // Begins by the profile's own event at one instant, one after the other, that stop the
    // run. Far more than a distribution that draws 0 only some of the time ever comes to.
    static constexpr std::int32_t beginsAtOneInstantLimit = 10000;

    // The mode's name in the model language; a name of either language back to its mode, 0 for
    // none.
    static const char* modeName(std::int32_t mode);
    static std::int32_t modeByName(const char* name);

    // A new profile by name: active, availability form, every value set here, four owned
    // constants 0.
    Failure(FailureManager& owner, const char* name);
    // A profile about to be read: the holders share the common zero, nothing set here.
    Failure(FailureManager& owner, FileDefaults);
    // A copy of the source's settings (not its run-time state) as the kind says.
    Failure(FailureManager& owner, const Failure& source, int kind);
    Failure(const Failure&) = delete;
    Failure& operator=(const Failure&) = delete;
    // Leaves an access object that still refers to the profile without it.
    ~Failure();

    FailureManager& owner() const { return *owner_; }
    void moveTo(FailureManager& owner) { owner_ = &owner; }
    const char* name() const { return name_.getText(); }
    const ZYQ_TableString& internedName() const { return name_; }
    void setName(const char* name) { name_.assign(name); }
    std::uint8_t ownFlags() const { return ownFlags_; }
    bool isDefinedHere() const { return (ownFlags_ & ownDefined) != 0; }
    void setOwn(OwnFlag flag, bool on) {
        ownFlags_ = on ? ownFlags_ | flag : ownFlags_ & static_cast<std::uint8_t>(~flag);
    }

    bool isActive() const { return active_; }
    bool availabilityParamsActive() const { return availabilityParamsActive_; }
    std::int32_t mode() const { return mode_; }
    bool inFailure() const { return inFailure_; }

    DistributedTime& start() { return start_; }
    DistributedTime& stop() { return stop_; }
    DistributedTime& duration() { return duration_; }
    DistributedTime& interval() { return interval_; }
    const DistributedTime& duration() const { return duration_; }
    const DistributedTime& interval() const { return interval_; }
    RandomStream& stream() { return stream_; }

    double lastFailDist() const { return lastFailDist_; }
    double remPrTime() const { return remPrTime_; }
    double failDelay() const { return failDelay_; }
    double workSum() const { return workSum_; }
    EventRecord* failEvent() const { return failEv_; }

    // The profile's index in its list.
    std::int32_t index() const;
    // The profile at the same index in the origin's list, or null.
    Failure* originFailure() const;
    // Takes what is not set here from the origin's profile.
    void copyFromOrigin(const Failure& origin);
    // Takes the other profile's settings where they differ, each then set here: a holder whose
    // distribution differs owns a copy of the other's. In the availability form Duration and
    // Interval are owned together.
    void assignChanged(const Failure& other);
    // Sets here what the ancestor's profile sets and owns a copy of each distribution it owns
    // (of all four without an ancestor's profile).
    void detachFrom(const Failure* ancestor);

    // The access object of the method language, made on first use; the profile holds one
    // reference while it lives.
    FailureAccess* access();

    // --- Run ---
    // The run-time fields cleared, the stream seeded from the controller.
    void simReset(EventCtl& controller);
    // Draws the four values and schedules the first begin.
    void scheduleInitial(EventCtl& controller);
    // The begin and end of a failure, by the profile's event or by a call (event null).
    void begin(EventRecord* event, EventCtl* controller);
    void end(EventRecord* event, EventCtl* controller);
    void scheduleNext(EventCtl& controller);
    void scheduleEnd(EventCtl& controller);
    void scheduleByOperatingTime(EventCtl& controller);
    // A begin after the kept delay; failDelay is cleared.
    void resumeAfterDelay(EventCtl& controller);
    // The kept delay goes back into the event list. An object that counts its work ahead
    // keeps a failure by operating time while it does not work and one by available time while
    // it is held; a delay of -2 is the forecast of its work.
    void resumeKeptDelay(EventCtl& controller);
    // The clock of an object that counts its work ahead: its owner sets the work counted and
    // the kept delay, reads and cancels the pending begin and schedules one, first among the
    // events of its time.
    void setWorkSum(double sum) { workSum_ = sum; }
    void setFailDelay(double delay) { failDelay_ = delay; }
    bool beginPending() const;
    // The time from now until the pending begin falls due.
    double beginDueIn(const EventCtl& controller) const;
    void cancelBegin(EventCtl& controller);
    void scheduleBeginIn(EventCtl& controller, double delay);
    // The pending begin is taken out and its remaining delay kept (for held clocks).
    void holdPendingBegin(EventCtl& controller, bool countWork);
    // The object is failed or paused.
    bool isHeldUp() const;
    // The profile was switched on or off.
    void applyActive(EventCtl& controller);
    // Forgets the pending event without cancelling it (the caller cancels).
    void forgetEvent() { failEv_ = nullptr; }
    // A loaded failure event of this profile.
    void adoptEvent(EventRecord* event) { failEv_ = event; }
    // A profile without failures: its Duration is a constant 0.
    bool hasNoFailures() const;

    // --- Changes ---
    // Each marks the value as set here and, when it differs, changes it here and in the
    // derived profiles that take it from this one, which react as this one does.
    void changeActive(bool active);
    void changeMode(std::int32_t mode);
    void changeAvailabilityParamsActive(bool on);
    // Reactions to a holder whose distribution changed (Start's value before the change is
    // given): the pending or kept delays follow the new values during a run, and the derived
    // profiles that share the holder's distribution take the new one and react too.
    void onStartChanged(double previousStart);
    void onStopChanged();
    void onDurationChanged(bool sameParameters);
    void onIntervalChanged(bool sameParameters);

    // --- Availability and mean time to repair ---
    // Percent; 100 when the distributions do not have the availability shape.
    double availability() const;
    // The restricted mean of a bounded Erlang Duration, the mean of an unbounded one, else 0.
    double meanTimeToRepair() const;
    // The set operations answer a message number, 0 on success.
    int setAvailability(double percent);
    int setMeanTimeToRepair(double mttr);
    int setBounds(double lower, double upper);
    // All four at once, as a dialog gives them: the share of available time (1 and more: no
    // failures), the MTTR and its bounds (0 and 0 without). Bounds the MTTR cannot reach are
    // dropped with the message 8686.
    int setAvailabilityForm(double share, double mttr, double lower, double upper);
    // The Erlang's bounds, 0 and 0 without.
    void bounds(double& lower, double& upper) const;

    // --- File ---
    // The number under which writers of keyword text know the profile.
    const Object* savedIdentity() const;
    void writeTo(ObjFileWriter& writer) const;
    // Reads the keys of one "failure" block up to its closing brace.
    void readFrom(ObjFileReader& reader);
    // The saved number of the pending event, turned into the record after loading.
    void resolveLoadedLinks();
    // Reads one of the keys that the single failure of older files held directly in the
    // object; false when the keyword id is none of them.
    bool readLegacyKey(std::int32_t id, ObjFileReader& reader);
    // The run state that older files kept in the station: in failure, and the delay left.
    void takeOlderState(bool inFailure, double remainingDelay) {
        inFailure_ = inFailure;
        failDelay_ = remainingDelay;
    }

private:
    friend class FailureManager;

    EventRecord* newEvent(EventCtl& controller, double delay, std::int32_t type);
    // The object's controller once a run has been started since its last reset, else null:
    // events inserted before the run would come again with the run's first ones.
    EventCtl* runningController() const;
    void cancelPendingBegin();
    // The profile at this index in each list derived from the owner's.
    template <class Function> void forEachDerivedProfile(Function function) const;
    // The reactions after the value changed here, then passed on.
    void propagateActive();
    void propagateMode();
    void propagateAvailabilityMode();
    void initWorkSum();
    // After createFailure set the values: Start and Stop drawn as far as they were given, the
    // first begin scheduled; then the same in every derived profile.
    void finishCreate(std::int32_t argumentCount);
    // Runs the change of Duration and Interval and reacts to what it changed.
    template <class Change> int changeDistributions(Change change);
    double drawInto(DistributedTime& holder);
    // Counts a begin by the profile's own event at its instant: true when the limit of those
    // at one instant is reached, the run stopped and the message shown.
    bool stopsBeginningAtOneInstant(EventCtl& controller);
    double absoluteTime(const EventCtl& controller) const;
    // Durations and intervals of the availability form.
    int applyAvailabilityForm(double mean, double lower, double upper, double share);
    int setZeroFailures();
    int availabilityFromPercent(double percent);
    int meanTimeToRepairFrom(double mttr);
    // The distributions for the MTTR within the bounds (none when upper is 0), keeping the
    // availability.
    int setBounds(double lower, double upper, double mttr);

    FailureManager* owner_;
    bool inFailure_ = false;
    bool active_ = true;
    bool availabilityParamsActive_ = true;
    std::uint8_t ownFlags_ = ownAll;
    std::int32_t mode_ = modeSimulationTime;
    DistributedTime start_;
    DistributedTime stop_;
    DistributedTime duration_;
    DistributedTime interval_;
    double lastFailDist_ = 0;
    double remPrTime_ = -1;
    double failDelay_ = -1;
    double workSum_ = 0;
    EventRecord* failEv_ = nullptr;
    // The instant of the last begin by the profile's own event, and how many followed it then.
    double lastOwnBeginAt_ = -1;
    std::int32_t ownBeginsAtThatInstant_ = 0;
    // The event number read from a file until the links are resolved.
    std::int32_t savedEventNumber_ = 0;
    // The profile's own number in the file read.
    std::int32_t savedNumber_ = 0;
    ZYQ_TableString name_;
    RandomStream stream_;
    FailureAccess* access_ = nullptr;
};

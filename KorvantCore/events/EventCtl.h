// The event controller of a frame: it owns the frame's event list, keeps the simulated time and
// runs the simulation of the frame and everything inside it. Many controllers may exist; at most
// one is active (running) at a time. Commands reach a controller through the command queue
// (EventCommandQueue.h); the simulation pump executes them and calls eventStep while a
// controller is active, so a run needs no window: whoever pumps drives it to its end.
//
// Time: absolute time = time base + relative time (`now`). The base moves in whole steps of
// 65536 s, so relative times stay small and keep their precision.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/events/BreakpointList.h"
#include "KorvantCore/events/EventList.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/registry/SpelledName.h"
#include "KorvantCore/registry/ZYQ_TableString.h"

#include <bit>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class ObjLink;

class KORVANT_CORE_API EventCtl : public NwIcon {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    // Given at registration; member ids are (class number << 16) + row id.
    static std::int32_t classNumber;
    // The controller's members; names of the icon object that it does not offer are hidden.
    static MemberTable members;
    // Creates controllers by the class keyword "EventCtl".
    static const ClassFactory::Registration factory;
    // The keywords of the controller's saved state.
    static KeywordTable keywords;

    // Methods of these names run at init, at reset and at the end of the simulation.
    static ZYQ_TableString initMethodName;
    static ZYQ_TableString resetMethodName;
    static ZYQ_TableString endSimMethodName;
    // The icons shown while the simulation stands still and while it runs.
    static const SpelledName stopIconName;
    static const SpelledName runningIconName;

    enum Flag : std::uint32_t {
        flagRunning = 0x1,
        flagInitialized = 0x2,
        flagResetting = 0x4,
        // The init or reset controls were started; the command runs again once they are done.
        flagControlsPending = 0x8,
        // Waiting for the controller's own Start/Stop Control.
        flagWaitingForControl = 0x10,
        flagCoupled = 0x20,
        flagResetPhase = 0x40, // cleared with flagResetting at the end of a reset
        // The list holds events that this version cannot continue.
        flagNeedsReset = 0x80,
        flagStartStatProcessed = 0x100,
        flagIncrementVariant = 0x200,
        flagSkipAnimationSteps = 0x400,
        flagDeleteUnitsOnReset = 0x800,
        flagSummaryReport = 0x1000,
    };

    // Row ids of the observable members.
    static constexpr std::int32_t simTimeMember = 4;
    static constexpr std::int32_t isRunningMember = 22;
    static constexpr std::int32_t isInitializedMember = 23;
    static constexpr std::int32_t isResettingMember = 24;

    static constexpr double noEnd = 1e308;
    // The first synchronisation point of the couplings after a reset or a registration.
    static constexpr double plcemuFirstStop = 1e-5;
    static constexpr double timeBaseUnit = 65536;
    // Absolute times beyond this stop the run.
    static constexpr double maxAbsoluteTime = 8.64e13;
    // 366 days.
    static constexpr double defaultStartDate = 31622400;

    static constexpr std::uint32_t experimentRunningMessage = 8012;
    static constexpr std::uint32_t needsResetMessage = 8434;
    static constexpr std::uint32_t startAfterHaltMessage = 9151;
    static constexpr std::uint32_t stopAfterHaltMessage = 9152;
    static constexpr std::uint32_t haltedByErrorMessage = 9153;
    static constexpr std::uint32_t haltedNoStepMessage = 9154;
    static constexpr std::uint32_t derivedModelsMessage = 9765;
    static constexpr std::uint32_t deletedDuringDestructorMessage = 8484;
    static constexpr std::uint32_t unrealisticTimeMessage = 9576;
    static constexpr std::uint32_t timeNotANumberMessage = 9577;

    // The codes of userCommand.
    enum UserCommand : int {
        userReset = 0,
        userStartStop = 1,
        userStartStopWithoutAnimation = 2,
        userStep = 3,
        userStepIntoMethods = 4,
        userDebugger = 5,
        userSpeed = 6,
        userRealtime = 7,
    };

    // A new controller with its default icons; creation kind 3 is one about to be read from a
    // file, which takes its icons from there.
    explicit EventCtl(int creationKind);
    // The copy behind cloneObject: the settings, not the list or the clock.
    EventCtl(EventCtl* source, int mode);
    // Clears the list, stops being the active controller and leaves the 3D engine.
    ~EventCtl() override;
    // While the 3D engine is loaded, the controllers derived from this one, all the way down,
    // get their animation contexts unless they have them; one being deleted is passed over
    // with those derived from it. For the controllers an object or library file brings in.
    void registerDerivedWith3D();

    // The controller that lives beside the objects of the object's frame or folder, or of the
    // nearest one above; null when there is none up to the root folder.
    static EventCtl* controllerOf(const NwObj& object);

    const XQHRuntimeClass* getClass() const override;
    // The icon object's size and the breakpoints'.
    std::size_t memUsage() const override;
    NwObj* cloneObject(int mode) override;
    // Then the current time, the end (an open end as infinity) and the start of statistics.
    void printDocumentation(DocumentationPrinter& printer) override;
    // The controller's own rows, then the icon object's.
    std::unique_ptr<MemberList> memberTable() override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;
    bool accessMember(MemberAccess& request) override;
    // A controller read without icons gets its default ones.
    void afterLoad(int phase) override;
    // The pending events' links, and the experiment manager's.
    void relocate() override;
    // The "EventCtl" block with the icon part; the run settings are not saved yet.
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;

    // The running controller, or null.
    static EventCtl* active();
    // The controller last made active, also after its run ended; null once it is deleted.
    static EventCtl* lastActivated();
    // Parks the active controller while a frame's interactive editing mode is in progress: no
    // controller is active then. Called again once no such mode is in progress, it makes the
    // parked controller active again.
    static void suspendActiveController();
    // Frame windows raise this around interactive edits (a unit dragged along a connector, a
    // point edit).
    static void setInteractiveEditing(bool editing);
    static bool interactiveEditing();
    // The controller parked by suspendActiveController, or null.
    static EventCtl* suspended();
    // While on (at first), a reset shows "Reset ..." in the status bar until it ends, unless
    // the main window is hidden.
    static bool resetTextShown();
    static void showResetText(bool on);
    // Live controllers.
    static std::int64_t count() { return count_; }
    // Plain station-to-station moves take a short way to the same bookings while on. Off when
    // the environment sets KORVANT_PLAIN_MOVES=0: every move then takes the general way, which
    // shows whether a difference comes from the short way (the tests run both ways).
    static bool plainMovesEnabled() { return plainMovesEnabled_; }
    static void setPlainMovesEnabled(bool on) { plainMovesEnabled_ = on; }

    std::uint32_t flags() const { return flags_; }
    bool hasFlag(Flag flag) const { return (flags_ & flag) != 0; }
    void setFlag(Flag flag, bool on);
    bool isRunning() const { return hasFlag(flagRunning); }
    bool isInitialized() const { return hasFlag(flagInitialized); }

    // Relative to the time base.
    double now() const { return now_; }
    double timeBase() const { return timeBase_; }
    // Kept beside the clock: nearly every booking asks for it.
    double absoluteTime() const { return absoluteNow_; }
    double end() const { return end_; }
    double effectiveEnd() const { return effectiveEnd_; }
    bool endProcessed() const { return endProcessed_; }
    double startStat() const { return startStat_; }
    double startDate() const { return startDate_; }
    // A new start date: unless the controller is a class, the triggers of its model whose
    // tables hold dates follow it. False when the date is the one it has.
    bool setStartDate(double date);
    std::int32_t stepMode() const { return watch_.stepMode; }
    std::int32_t speedDelay() const { return speedDelay_; }
    bool realtime() const { return realtime_; }
    double realtimeScale() const { return realtimeScale_; }
    std::int32_t relativeTimeFormat() const { return relativeTimeFormat_; }
    // Times are shown as dates from the start date on.
    void setShowsDates(bool dates) { relativeTimeFormat_ = dates ? 0 : 1; }
    std::int32_t randomVariant() const { return randomVariant_; }
    // Where the variant is kept, for the dialog's prompt to set it.
    std::int32_t& randomVariantStore() { return randomVariant_; }
    std::uint32_t processedEvents() const { return processedEvents_; }
    // CPU seconds of the run so far (the segments between starts and stops).
    double cpuSeconds() const;

    // The stamp of a new method call: the call counter grows by one.
    std::uint64_t nextCallStamp() { return ++callCounter_; }
    std::uint64_t callCounter() const { return callCounter_; }

    // 0 means no end. A time already passed marks the end processed.
    void setEnd(double time);
    // Negative counts as 0 (none); a time still to come schedules the statistics reset.
    void setStartStat(double time);

    // Scheduling. A due time that is not a number, or infinite, never enters the list: the
    // record is discarded (its receiver is told) and the run stops with a run-time error.
    const EventList& eventList() const { return list_; }
    // After the delay in the record's `time`, behind the records of that time; answers the
    // chain head of its time, or null when the record was refused.
    EventRecord* insertEvent(EventRecord* record);
    // At the relative `time` the caller set, before the records of that time that are not
    // flagged alwaysFirst; false when the record was refused.
    bool insertEventAtHead(EventRecord* record);
    // An event read from a file goes into the list, unless its time or type is damaged: then it
    // is dropped with a console line and the list needs a reset. False when it is dropped
    // (freed). The wake-ups of waiting methods come back so once their chains are read.
    bool insertReadEvent(EventRecord* record);
    // Units that one flow control releases at one time move in the order of their release: the
    // earliest event, when it is the released object's, moves behind the last one of its time
    // that carries the flow control as its parameter, and carries it too.
    void moveBehindReleasedEvents(void* flowControl, const OLObject* released) {
        list_.deferFlowCtrlEvent(flowControl, released);
    }
    // Keeps an object's single pending event of `type` in `pending`, due `delay` from now: an
    // earlier or equal one stays, a later one is replaced; null when the insert was refused.
    void scheduleAtHeadUnlessEarlier(EventRecord*& pending, double delay, std::int32_t type,
                                     OLObject& receiver);
    void cancelEvent(EventRecord* record);
    // Takes a pending event out for a later insert; the record answered holds its remaining
    // delay.
    EventRecord* removeFromList(EventRecord* record);
    void cancelEventsFor(const OLObject* receiver);
    void cancelEventsOfType(const OLObject* receiver, std::int32_t type);

    // Records outside the time list, handed to their receivers after every event (samplers).
    // The controller owns them; a reset discards them.
    void addToRecList(EventRecord* record);
    // The receiver's records leave the list.
    void removeFromRecList(const TolvaneObject* receiver);
    std::size_t recListSize() const { return recList_.size(); }

    // The experiment manager that drives this controller; null when none is linked or it is gone.
    OLObject* experimentManager() const;
    void setExperimentManager(OLObject* manager);

    // A command of the dialog, the menus or the facade (UserCommand codes).
    void userCommand(int code);
    // The controller's dialog, opened or brought forward; false when it cannot be shown (no
    // windows are installed, as in a batch host or a model test).
    bool openDialog();
    // The event debugger of the controller, opened or brought forward (false when it cannot
    // be shown), closed, and whether one is open.
    bool openEventDebugger();
    void closeEventDebugger();
    bool hasEventDebugger() const;

    // Run control; these are what the queued commands execute.
    void requestStart(bool withoutAnimation);
    void requestReset();
    void start(bool animated);
    void stop();
    void init();
    void resetMethods();
    void resetController();
    void finishReset();
    void setSingleStepMode() { watch_.stepMode = 2; }
    // One event, then the run stops again; beeps (nothing) while a run or a method is under
    // way, and says 8434 when the list needs a reset.
    void singleStep(bool intoMethods);
    // The statistics of the frame and everything in it.
    void resetStatistics();
    using NwIcon::resetStatistics;

    // The controller's own reset: the start event of the new run, and the statistics reset.
    void simReset(EventCtl& controller) override;
    // The start event initialises the run; the statistics-reset event resets the statistics.
    void onEvent(EventRecord& record, EventCtl& controller) override;

    // Pacing: real time with its factor, or a delay per event from the speed setting (0 to 100,
    // 100 the fastest). Set up at start and whenever one of them changes.
    void setupPacing();
    // Whether the event must wait for the wall clock or for the next single step; a held event
    // is put back at the front of the list.
    bool holdBack(EventRecord* record);
    void setRealtime(bool on);
    void setRealtimeScale(double scale);
    // Speed 0 to 100; values outside are clamped.
    void setSpeed(std::int32_t speed);
    // The slider position (0 to 100) shared by the host and the dialog, and back.
    std::int32_t speedPosition() const;
    void setSpeedPosition(std::int32_t position);
    // Objects that couple the model to outside processes keep their controller in real time.
    static void registerCoupledObject(const OLObject& object, EventCtl* controller);
    static void unregisterCoupledObject(const OLObject& object);
    // A PLC emulator coupling: registered as the others, in real time unless it runs in
    // lock-step with the emulator, and synchronised from 10 microseconds after the current time.
    static void registerPlcemuCoupling(const OLObject& object, EventCtl* controller, bool lockStep);
    // The step at a synchronisation point of the PLC emulator couplings: their groups are
    // exchanged and the next stop time is set.
    void synchronizePlcemu();
    // The absolute time as the status bar shows it: a duration, or while dates are shown the
    // start date plus that time as a date with its time of day.
    std::string currentTimeText() const;
    // The time and the progress toward the end in the host's status bar.
    void showProgress();

    // Breakpoints stop a run before matching events; tracing writes each handled event to the
    // trace file.
    bool breakpointsActive() const { return watch_.breakpointsActive; }
    void setBreakpointsActive(bool active) { watch_.breakpointsActive = active; }
    bool traceActive() const { return watch_.traceActive; }
    void setTraceActive(bool active);
    const std::string& traceFile() const { return traceFile_; }
    void setTraceFile(const char* name);
    void traceEvent(const EventRecord& record);
    // A trace file of the model opened for writing, or appending; null, with the reason on the
    // console, where the model may not write it (no computer access, or not a plain file name
    // beside the model).
    std::unique_ptr<std::ofstream> openTraceFile(const std::string& name, bool append);
    // The breakpoint list, made when first asked for; its dialog's commands and its edit form's
    // operations, after which a list left empty by its dialog goes.
    BreakpointList* breakpoints() const { return breakpoints_.get(); }
    BreakpointList& breakpointList();
    void deleteBreakpoints() { breakpoints_.reset(); }
    bool onBreakpointListCommand(std::int32_t command, std::int32_t selectedRow);
    bool onBreakpointEdit(std::int32_t operation, BreakpointFields& fields);
    // The earliest live record; dead records and cancelled method calls before it are dropped.
    EventRecord* firstLiveEvent();

    // The event step of this controller: 0 when an event was handled or dropped or the run
    // ended, 1 when the event was held back.
    int step();
    // Pieces of the step.
    // Whether a breakpoint stops the event; one that traces it lets it pass.
    bool stopsAtBreakpoint(const EventRecord& record);
    int breakpointHit(EventRecord* record);
    int endReached(EventRecord* record);
    int endOfEvents();
    // Moves the time base for a record due at or beyond 65536 s; answers the shift.
    double timeBaseStep(EventRecord* record);

private:
    // A controller that goes leaves its coupled objects without one.
    static void forgetCoupledController(const EventCtl* controller);
    bool accessControllerMember(std::int32_t id, MemberAccess& request);
    // The event blocks of "events" or "recList". Events whose time or type is damaged are
    // dropped; the list then needs a reset.
    void readEvents(ObjFileReader& reader, bool intoRecList);
    void accessBreakpoint(std::int32_t id, MemberAccess& request);
    void closeTrace();
    void dropBreakpointListWhenAsked();
    // In coupled real time an empty list waits for the wall clock instead of ending the run.
    int followWallClock();
    void notifyMember(std::int32_t rowId);
    // The frame the controller serves, or the controller alone; calls the function for each.
    void visitModel(const std::function<void(NwObj*)>& function);
    // A lifecycle call of the run on the frame the controller lies in, which hands it on to
    // its contents; outside frames on what visitModel reaches.
    void runOverModel(void (NwObj::*call)(EventCtl&));
    // Queues the methods of that name of the controller's model (not in a class).
    void queueModelMethods(const ZYQ_TableString& name);
    void selectIcon(const SpelledName& name);
    // The icons "stop" and "running", "stop" shown.
    void giveDefaultIcons();
    // A start or statistics-reset event of the controller at the list time, first of its time.
    void insertOwnEvent(std::int32_t type, double time);
    // The start event a reset left at the head of the list; null when there is none.
    EventRecord* pendingStartEvent();
    // Says 8484 and answers true while the controller is deleted and a destructor method of
    // its model is not yet done: no reset may run then.
    bool resetRefusedWhileDeleted();
    // Whether the frame was never made ready for a run: not initialized and no reset left its
    // start event, as for a frame just copied.
    bool neverPrepared();
    // Hands the records of recList_ to their receivers. Inline: the step tests the list, which
    // is mostly empty, once per event.
    void handRecList() {
        if (watch_.recListInUse) [[unlikely]]
            handRecListEntries();
    }
    void handRecListEntries();
    void writeRunSummary(std::clock_t cpuTicks);
    // The list of the running controller, where a root record may be unlinked.
    static EventList* activeList();

    static std::int64_t count_;
    static bool plainMovesEnabled_;

    // What makes the event step look beyond its record: a paced or stepped run, breakpoints,
    // a trace, records outside the time list, flagged records in the list, observers of the
    // controller. One word, so that the step asks once whether any of them is on; each is kept
    // up to date where it changes.
    struct StepWatch {
        std::int16_t stepMode = 0;
        bool breakpointsActive = false;
        bool traceActive = false;
        bool recListInUse = false;
        // The list keeps it: a record it takes may have to be forgotten as flagged.
        bool listHoldsFlagged = false;
        // Observers hear of every move of the clock.
        bool observed = false;
        // Never set: it fills the word, whose padding the one test would otherwise read.
        bool unused = false;
    };
    static_assert(sizeof(StepWatch) == sizeof(std::uint64_t));
    bool watched() const { return std::bit_cast<std::uint64_t>(watch_) != 0; }
    void observerListMade() override { watch_.observed = true; }
    void observerListReleased() override { watch_.observed = false; }
    // The step of a watched controller.
    int watchedStep();
    // The step for a record taken from the list, which asks every question: for the watched
    // controller, and for the records that the plain step leaves to it: dead ones, method
    // calls, armed breakpoints, a time that moves the time base or reaches the end.
    int generalStep(EventRecord* record);
    // After every change of the clock or the time base.
    void clockMoved() { absoluteNow_ = timeBase_ + now_; }

    std::uint32_t flags_ = 0;
    bool endProcessed_ = false;
    bool realtime_ = false;
    StepWatch watch_;
    std::int32_t speedDelay_ = 0;
    double now_ = 0;
    double timeBase_ = 0;
    // timeBase_ + now_, set by clockMoved after every change of either.
    double absoluteNow_ = 0;
    double effectiveEnd_ = noEnd;
    double end_ = noEnd;
    double startStat_ = 0;
    double realtimeScale_ = 1;
    double startDate_ = defaultStartDate;
    std::int32_t relativeTimeFormat_ = 1;
    std::uint32_t processedEvents_ = 0;
    EventList list_{watch_.listHoldsFlagged};
    std::vector<EventRecord*> recList_;
    std::uint64_t callCounter_ = 0;
    std::int32_t randomVariant_ = 1;
    ObjLink* experimentManager_ = nullptr;
    // The CPU time of the run, and the marks of the current segment.
    std::clock_t cpuTotal_ = 0;
    std::clock_t cpuStart_ = 0;
    // Pacing: the wall-clock and simulation marks, the last paced event, the delay per event.
    double wallMark_ = 0;
    double simMark_ = 0;
    double lastPaced_ = 0;
    double delayPerEvent_ = 0;
    std::string traceFile_;
    // Open from the first traced event until the run stops.
    std::unique_ptr<std::ofstream> trace_;
    std::string traceLine_;
    std::unique_ptr<BreakpointList> breakpoints_;
    // While loading: the version of the file, the saved number of the experiment manager.
    std::int64_t loadedVersion_ = 0;
    std::int32_t savedExperimentManager_ = 0;
};

// A relative time of 65536 s or more as a multiple of 65536 s (the new time base) and a rest
// below it; beyond about 1.3e17 s the base is 1e20 and the rest 0.
KORVANT_CORE_API std::pair<double, double> splitTimeBase(double time);

// The event step of the active controller; 0 when none is active.
KORVANT_CORE_API int eventStep();

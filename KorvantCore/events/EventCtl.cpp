/*
 * Runs a simulation: keeps its clock, takes the earliest event from the list and hands it to its
 * receiver, one event a step. User requests become queued commands; start makes the controller the
 * active one, and eventStep then works on that one until stop. A reset runs resetMethods,
 * resetController and finishReset in this order, and leaves a start event whose delivery calls
 * init. The time is timeBase_ plus now_, and event times count from timeBase_, so code that moves
 * the base shifts the list by the opposite amount. The active and the suspended controller, the
 * settings saved by a run without animation and the coupled objects are shared by all controllers.
 */
#include "KorvantCore/events/EventCtl.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantBase/PhysDate.h"
#include "KorvantBase/PhysTime.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/attributes/FreeAttrList.h"
#include "KorvantCore/displays/NwChart.h"
#include "KorvantCore/events/DrainStatisticsReport.h"
#include "KorvantCore/events/EventCommandQueue.h"
#include "KorvantCore/events/EventCtlWindows.h"
#include "KorvantCore/events/EventType.h"
#include "KorvantCore/events/FailureManager.h"
#include "KorvantCore/events/RandomStreamPool.h"
#include "KorvantCore/events/WallClock.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/script/HaltPoints.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/IntpBufferListEntry.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/MainWindowState.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/environment/Environment.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

XQHRuntimeClass EventCtl::myXQHRuntimeClass = {&NwIcon::myXQHRuntimeClass, 0, 0, "EventCtl",
                                               sizeof(EventCtl)};
std::int32_t EventCtl::classNumber = 0;
std::int64_t EventCtl::count_ = 0;
bool EventCtl::plainMovesEnabled_ = Environment::value("KORVANT_PLAIN_MOVES") != "0";

const ClassFactory::Registration EventCtl::factory = {
    "EventCtl", "EventCtl", [](int mode) -> NwObj* { return new EventCtl(mode); }};

namespace {

constexpr int creationForReading = 3;

// The running controller and a link to it, held while it runs.
EventCtl* activeController = nullptr;
ObjLink* activeLink = nullptr;
// The controller last made active, kept after its run ends; empty once it is gone.
ObjLink* lastActivatedLink = nullptr;
// The controller parked while a frame's interactive editing mode is in progress.
EventCtl* suspendedController = nullptr;
bool interactiveEditingMode = false;
// "Reset ..."
constexpr std::uint32_t resettingText = 9116;
bool resetTextOn = true;
// A reset's text stands in the status bar.
bool resetTextStanding = false;

void setResetStatusText(const char16_t* text) {
    if (IFrameWindowViewers* shell = IFrameWindowViewers::installed())
        shell->SetStatusText(text);
}

// The link to the controller last activated is kept when null is passed, so lastActivated still
// answers after the run. Activating the same controller again leaves that link alone, which saves
// giving it back and taking it anew.
void activateController(EventCtl* controller) {
    if (activeLink)
        activeLink->forgetIt();
    activeController = controller;
    activeLink = controller ? controller->getObjLink() : nullptr;
    if (!controller || (lastActivatedLink && lastActivatedLink->getOLObject() == controller))
        return;
    if (lastActivatedLink)
        lastActivatedLink->forgetIt();
    lastActivatedLink = controller->getObjLink();
}

// What a run without animation switched off, to be restored when it ends.
struct RunWithoutAnimation {
    // While this is false the other fields hold no saved values.
    bool inForce = false;
    std::int32_t speedDelay = 0;
    bool realtime = false;
    bool unitAnimation = false;
    bool iconAnimation = false;
};
RunWithoutAnimation savedSettings;

// To be called only while the saved settings are in force, or the defaults would overwrite the
// controller's speed and realtime. Clearing them at the end marks them as used.
void restoreAnimatedSettings(std::int32_t& speedDelay, bool& realtime) {
    speedDelay = savedSettings.speedDelay;
    realtime = savedSettings.realtime;
    Palete::setAnimationSwitches(savedSettings.unitAnimation, savedSettings.iconAnimation);
    savedSettings = {};
}

std::string objectPath(const OLObject* object) {
    if (object && object->getClass()->isKindOf_(TolvaneObject::Class()))
        if (auto path = static_cast<const TolvaneObject*>(object)->getPath())
            return *path;
    return "?";
}

// A file in the working folder, which is the model's own: no folder, drive or stream is named,
// and the name is neither "." nor "..".
bool isPlainFileName(std::string_view name) {
    // The colon shuts out drives and named streams, the slashes any folder: "out.txt" passes,
    // "a/out.txt" and "C:out.txt" do not.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\:") == std::string_view::npos;
}

} // namespace

ZYQ_TableString EventCtl::initMethodName(ZYQ_TableString::queued, "init");
ZYQ_TableString EventCtl::resetMethodName(ZYQ_TableString::queued, "reset");
ZYQ_TableString EventCtl::endSimMethodName(ZYQ_TableString::queued, "endsim");
const SpelledName EventCtl::stopIconName(ZYQ_TableString::queued, "stop");
const SpelledName EventCtl::runningIconName(ZYQ_TableString::queued, "running");

// A controller made for reading gets no icons here, since the file may bring its own; afterLoad
// adds the default ones when it brought none.
EventCtl::EventCtl(int creationKind) : NwIcon(nullptr, creationKind) {
    if (creationKind == creationForReading)
        callCounter_ = 1;
    else
        giveDefaultIcons();
    ++count_;
}

// Takes over the settings but nothing of the source's run: neither its clock, its events nor its
// running flag. The flags are masked for that reason, and the stop icon is chosen because the
// source may be running.
EventCtl::EventCtl(EventCtl* source, int mode)
    : NwIcon(source, mode), realtime_(source->realtime_), effectiveEnd_(source->effectiveEnd_),
      end_(source->end_), startStat_(source->startStat_), realtimeScale_(source->realtimeScale_),
      startDate_(source->startDate_), relativeTimeFormat_(source->relativeTimeFormat_) {
    flags_ = source->flags_ & (flagIncrementVariant | flagSkipAnimationSteps |
                               flagDeleteUnitsOnReset | flagSummaryReport);
    selectIcon(stopIconName);
    ++count_;
}

void EventCtl::registerDerivedWith3D() {
    Vantrix3dAPI* engine = Vantrix3dAPI::installed();
    if (!engine)
        return;
    // Last first, as derived objects are visited; one being deleted is passed over with the
    // controllers derived from it.
    for (std::int32_t i = derivativeCount() - 1; i >= 0; --i) {
        NwObj* derived = derivativeAt(i);
        if (!derived || !derived->isKindOf(EventCtl::Class()) || derived->hasFlag(flagDeleted))
            continue;
        auto* controller = static_cast<EventCtl*>(derived);
        // Each derived controller is registered before those derived from it. One that is
        // registered already is still walked through, as its own derivatives may be new.
        if (!engine->isEventControllerRegistered(controller))
            engine->registerEventController(controller);
        controller->registerDerivedWith3D();
    }
}

namespace {

// Apart from the walk, which then keeps no function object on its way through the frames.
[[gnu::noinline]] EventCtl* controllerInFolder(NwObj& folder) {
    EventCtl* found = nullptr;
    folder.forEachContained([&found](NwObj* contained) {
        if (contained->isKindOf(EventCtl::Class()))
            found = static_cast<EventCtl*>(contained);
        return found == nullptr;
    });
    return found;
}

} // namespace

// The nearest place wins: an object in frame B inside frame A gets B's controller, and A's only
// when B has none. The search begins at the object's location, so the object itself is not asked.
// It ends with null after the root folder.
EventCtl* EventCtl::controllerOf(const NwObj& object) {
    // The frames and folders above are asked, each place by the scope it keeps rather than its
    // class: every unit that goes asks this.
    for (NwObj* place = object.location(); place; place = place->location()) {
        const NwObj::ControllerScope scope = place->controllerScope();
        assert((scope == NwObj::ControllerScope::frame) == place->isKindOf(Network::Class()));
        assert((scope == NwObj::ControllerScope::folder) == place->isKindOf(NwObjFolder::Class()));
        if (scope == NwObj::ControllerScope::none)
            continue;
        EventCtl* found = scope == NwObj::ControllerScope::frame
                              ? static_cast<const Network*>(place)->containedController()
                              : controllerInFolder(*place);
        if (found)
            return found;
        if (place == NwObjFolder::rootFolder())
            break;
    }
    return nullptr;
}

std::size_t EventCtl::memUsage() const {
    return NwIcon::memUsage() + (breakpoints_ ? breakpoints_->memUsage() : 0);
}

EventCtl::~EventCtl() {
    closeEventDebugger();
    // Objects still coupled to the controller outlive it: they no longer name it.
    forgetCoupledController(this);
    if (activeController == this) {
        activateController(nullptr);
        savedSettings = {};
    }
    if (suspendedController == this)
        suspendedController = nullptr;
    if (experimentManager_)
        experimentManager_->forgetIt();
    // The same sequence as in resetController: suspended calls, the event list, sleeping calls,
    // then the records of recList_, which are not in the event list and must be freed separately.
    Interpreter::discardSuspended(this);
    list_.clearEventList();
    Interpreter::discardSleeping(this);
    for (EventRecord* record : recList_)
        record->discardAndFree();
    recList_.clear();
    // The engine's animation context of this controller goes with it.
    if (Vantrix3dAPI* engine = Vantrix3dAPI::installed())
        engine->unregisterEventController(this);
    --count_;
}

const XQHRuntimeClass* EventCtl::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* EventCtl::cloneObject(int mode) {
    return new EventCtl(this, mode);
}

void EventCtl::afterLoad(int phase) {
    if (phase == 0) {
        // Written as a negation so that a NaN counts as no end too, along with zero and negative
        // values.
        if (!(end_ > 0))
            end_ = effectiveEnd_ = noEnd;
        if (endProcessed_)
            effectiveEnd_ = noEnd;
        // A clock saved beyond the unit moves into the time base, the events with it.
        if (now_ >= timeBaseUnit) {
            const auto [base, rest] = splitTimeBase(now_);
            // The same amount goes into the base and out of the clock and the events, so no
            // absolute time changes.
            timeBase_ += base;
            now_ = rest;
            clockMoved();
            list_.shiftEventTimes(-base);
        }
        // Files before 14.0.0 kept neither the start event of a run not yet started nor the
        // pending statistics reset.
        if (loadedVersion_ < 14000000 && loadedVersion_ != 0 && !isClass()) {
            if (!isInitialized())
                insertOwnEvent(eventStartRun, 0);
            // Reckoned after the split above, since the event's time counts from a base that may
            // just have grown.
            if (!hasFlag(flagStartStatProcessed) && startStat_ != 0)
                insertOwnEvent(eventStatisticsReset, startStat_ - timeBase_);
        }
        if (icons().count() == 0 && !origin())
            giveDefaultIcons();
    } else if (phase == 1) {
        list_.forEachEvent(
            [](EventRecord& record) { FailureManager::assignFailureToLoadedEvent(record); });
        // Loading selects the stop icon for a controller that was saved with the running one.
        if (icons().current() == icons().indexOfName(runningIconName.getEntry()))
            selectIcon(stopIconName);
    }
    NwIcon::afterLoad(phase);
}

void EventCtl::giveDefaultIcons() {
    // The list is empty for a controller read from a file, else it holds the default icon of
    // icon objects, which gives way to the controller's own.
    const std::int32_t generic = icons().count();
    for (const SpelledName* name : {&stopIconName, &runningIconName}) {
        IconTable::Icon icon;
        icon.name = *name;
        addIcon(icon);
    }
    // The new icons stand behind the old ones, so the index of the first new one equals the old
    // count. With one old icon, stop is 1 and running is 2; stop is selected and then icon 0 is
    // deleted. Deleting from the back keeps the indices still to come valid.
    setIcon(generic);
    for (std::int32_t i = generic - 1; i >= 0; --i)
        deleteIcon(i);
}

void EventCtl::selectIcon(const SpelledName& name) {
    setIcon(icons().indexOfName(name.getEntry()));
}

bool EventCtl::resetTextShown() {
    return resetTextOn;
}

void EventCtl::showResetText(bool on) {
    resetTextOn = on;
}

EventCtl* EventCtl::active() {
    return activeController;
}

EventCtl* EventCtl::lastActivated() {
    return lastActivatedLink ? static_cast<EventCtl*>(lastActivatedLink->getOLObject()) : nullptr;
}

void EventCtl::setInteractiveEditing(bool editing) {
    interactiveEditingMode = editing;
}

bool EventCtl::interactiveEditing() {
    return interactiveEditingMode;
}

EventCtl* EventCtl::suspended() {
    return suspendedController;
}

// Works in both directions, by the mode that setInteractiveEditing has set before: with editing on
// it parks the active controller, with editing off it makes the parked one active again. Without a
// controller to move it does nothing.
void EventCtl::suspendActiveController() {
    if (interactiveEditingMode) {
        if (activeController) {
            suspendedController = activeController;
            activateController(nullptr);
        }
    } else if (suspendedController) {
        activateController(suspendedController);
        suspendedController = nullptr;
    }
}

OLObject* EventCtl::experimentManager() const {
    return experimentManager_ ? experimentManager_->getOLObject() : nullptr;
}

void EventCtl::setExperimentManager(OLObject* manager) {
    if (experimentManager_)
        experimentManager_->forgetIt();
    experimentManager_ = manager ? manager->getObjLink() : nullptr;
}

EventList* EventCtl::activeList() {
    return activeController ? &activeController->list_ : nullptr;
}

void EventCtl::setFlag(Flag flag, bool on) {
    flags_ = on ? flags_ | flag : flags_ & ~flag;
}

// cpuTotal_ holds only finished stretches, which stop adds up; the stretch of a current run is
// added here.
double EventCtl::cpuSeconds() const {
    std::clock_t ticks = cpuTotal_;
    if (isRunning())
        ticks += std::clock() - cpuStart_;
    return static_cast<double>(ticks) / CLOCKS_PER_SEC;
}

void EventCtl::notifyMember(std::int32_t rowId) {
    // The class number fills the upper bits and the row the lower 16, so class 5 and row 3 give
    // 327683.
    notifyObservers((classNumber << 16) + rowId);
}

// A controller that lies in no frame has no model around it, so the function is called for the
// controller alone.
void EventCtl::visitModel(const std::function<void(NwObj*)>& function) {
    NwObj* frame = location();
    if (!frame) {
        function(this);
        return;
    }
    frame->visitWith([&function](NwObj* object) {
        function(object);
        return true;
    });
}

void EventCtl::runOverModel(void (NwObj::*call)(EventCtl&)) {
    // The frame passes the call on to everything inside it, first child to last.
    if (NwObj* frame = location(); frame && frame->isKindOf(Network::Class())) {
        (frame->*call)(*this);
        return;
    }
    visitModel([this, call](NwObj* object) { (object->*call)(*this); });
}

// --- Model files ---

void EventCtl::relocate() {
    NwIcon::relocate();
    list_.forEachEvent([](EventRecord& record) { record.resolveLoadedLinks(); });
    for (EventRecord* record : recList_)
        record->resolveLoadedLinks();
    // Zero stands for no saved manager. The number is set to zero at the end, so a further call
    // does not look it up again.
    if (savedExperimentManager_ == 0)
        return;
    auto* manager =
        dynamic_cast<OLObject*>(ObjFileReader::lookupSavedObject(savedExperimentManager_, true));
    if (manager) {
        setExperimentManager(manager);
    } else {
        std::string line = "Internal error: Could not find new pointer for " +
                           std::to_string(savedExperimentManager_);
        consoleWriteLine(line.c_str(), consoleDebug);
    }
    savedExperimentManager_ = 0;
}

// --- Scheduling ---

namespace {

// Out of the way of every insert, which then needs no frame of its own: an insert that refuses
// jumps here and answers what this answers, null.
[[gnu::cold]] [[gnu::noinline]] EventRecord* refuseDueTime(EventRecord* record, double due) {
    const bool notANumber = std::isnan(due);
    // Path and type are read now, because the record is freed before the message needs them.
    std::string receiver = objectPath(record->receiver->getOLObject());
    const std::int32_t type = record->type;
    // Dropped before the message: the receiver learns at once that its event will not come.
    // The run stops, so one bad time gives one message.
    record->discardAndFree();
    // The controller stopped is the active one, which need not be the one whose list was to take
    // the event.
    if (EventCtl* running = EventCtl::active())
        running->stop();
    if (notANumber)
        ResMessage::loadUtf8With2(EventCtl::timeNotANumberMessage,
                                  MsgArg::fromString(receiver.c_str()),
                                  MsgArg::fromString(eventTypeNameUtf8(type)))
            .showErrorUtf8();
    else
        ResMessage::loadUtf8(EventCtl::unrealisticTimeMessage).showErrorUtf8();
    return nullptr;
}

} // namespace

EventRecord* EventCtl::insertEvent(EventRecord* record) {
    // On entry the record's time is a delay, and a negative one counts as zero: with the clock at
    // 10, a delay of 5 is due at 15 and one of -3 at 10. The order of the arguments matters, as
    // std::max returns its first argument when that is a NaN; so a NaN gets through to the test
    // below instead of turning into 0.
    const double due = std::max(record->time, 0.0) + now_;
    if (!std::isfinite(due)) [[unlikely]]
        return refuseDueTime(record, due);
    return list_.insertDueEvent(record, due, now_);
}

// Unlike insertEvent this takes the record's time as the due time itself, counted from timeBase_,
// and leaves setting `inserted` to the caller. When it answers false the record has been freed and
// must not be touched.
bool EventCtl::insertEventAtHead(EventRecord* record) {
    if (!std::isfinite(record->time)) [[unlikely]] {
        refuseDueTime(record, record->time);
        return false;
    }
    list_.placeAtHead(record);
    return true;
}

// With the clock at 10 and an event pending for 12, a delay of 5 changes nothing, while a delay of
// 1 cancels it and schedules a new one for 11. `pending` ends up null when the new time is
// refused, so the caller never keeps a freed record.
void EventCtl::scheduleAtHeadUnlessEarlier(EventRecord*& pending, double delay, std::int32_t type,
                                           OLObject& receiver) {
    const double due = now() + std::max(delay, 0.0);
    if (pending) {
        if (pending->time <= due)
            return;
        cancelEvent(pending);
        pending = nullptr;
    }
    auto* record = (new EventRecord)->init(due, type, receiver, &receiver);
    record->inserted = now();
    pending = insertEventAtHead(record) ? record : nullptr;
}

void EventCtl::cancelEvent(EventRecord* record) {
    EventList::cancelEvent(record, activeList());
}

EventRecord* EventCtl::removeFromList(EventRecord* record) {
    return record->removeFromList(now_, activeList());
}

void EventCtl::cancelEventsFor(const OLObject* receiver) {
    list_.cancelEventsFor(receiver, activeList());
}

void EventCtl::cancelEventsOfType(const OLObject* receiver, std::int32_t type) {
    list_.cancelEventsOfType(receiver, type, activeList());
}

void EventCtl::addToRecList(EventRecord* record) {
    recList_.push_back(record);
    // Makes the steps look at recList_ at all; handRecListEntries clears it when no receiver is
    // left, and resetController when it empties the list.
    watch_.recListInUse = true;
}

void EventCtl::removeFromRecList(const TolvaneObject* receiver) {
    std::erase_if(recList_, [receiver](EventRecord* record) {
        if (record->receiverObject() != receiver)
            return false;
        record->release();
        return true;
    });
}

// --- End and statistics start ---

void EventCtl::setEnd(double time) {
    if (time == 0)
        time = noEnd;
    const double current = absoluteTime();
    if (time > current) {
        if (effectiveEnd_ == noEnd)
            effectiveEnd_ = time;
        else if (effectiveEnd_ == end_ && !endProcessed_)
            effectiveEnd_ = time;
    }
    // Assigned only now, because the test above compares effectiveEnd_ with the old end.
    end_ = time;
    endProcessed_ = !(time > current);
}

void EventCtl::setStartStat(double time) {
    if (time == startStat_)
        return;
    // A negative time becomes 0, which means no statistics reset. The event of the earlier setting
    // is cancelled in any case, and a new one is made only when its time is still ahead.
    startStat_ = std::max(time, 0.0);
    cancelEventsOfType(this, eventStatisticsReset);
    if (startStat_ == 0 || !(startStat_ > absoluteTime()))
        return;
    EventRecord* record = (new EventRecord)->init(0, eventStatisticsReset, *this, this);
    // startStat_ is an absolute time, while the times in the list count from the base.
    record->time = startStat_ - timeBase_;
    record->alwaysFirst = true;
    record->inserted = now_;
    insertEventAtHead(record);
}

// --- Run control ---

void EventCtl::requestStart(bool withoutAnimation) {
    // A reset that is already queued is enough, since it comes round before the start appended
    // here.
    if (hasFlag(flagNeedsReset) && !isCommandQueued(*this, commandResetController)) {
        std::string path = objectPath(this);
        ResMessage::loadUtf8With1(needsResetMessage, MsgArg::fromString(path.c_str()))
            .showErrorUtf8();
        return;
    }
    queueCommand(*this, withoutAnimation ? commandStartWithoutAnimation : commandStart);
}

bool EventCtl::resetRefusedWhileDeleted() {
    if (checkNotDeleted(false) || busyCount() == 0)
        return false;
    ResMessage::loadUtf8(deletedDuringDestructorMessage).showErrorUtf8();
    return true;
}

// True only when no preparation is under way either: flagControlsPending stands between two passes
// of a reset or an init, and a start event at the head of the list is what a reset leaves behind.
bool EventCtl::neverPrepared() {
    return !isInitialized() && !hasFlag(flagControlsPending) && !pendingStartEvent();
}

// The commands are carried out one by one, so the reset methods queued by the first can run before
// the controller empties its list in the second. With controls pending a reset or an init is under
// way, and the request is dropped.
void EventCtl::requestReset() {
    if (hasFlag(flagControlsPending) || resetRefusedWhileDeleted())
        return;
    queueCommand(*this, commandResetMethods);
    queueCommand(*this, commandResetController);
    queueCommand(*this, commandResetFinished);
}

bool EventCtl::openDialog() {
    EventCtlWindows* windows = EventCtlWindows::installed();
    return windows && windows->openDialog(*this);
}

bool EventCtl::openEventDebugger() {
    EventCtlWindows* windows = EventCtlWindows::installed();
    return windows && windows->openEventDebugger(*this);
}

void EventCtl::closeEventDebugger() {
    if (EventCtlWindows* windows = EventCtlWindows::installed())
        windows->closeEventDebugger(*this);
}

bool EventCtl::hasEventDebugger() const {
    const EventCtlWindows* windows = EventCtlWindows::installed();
    return windows && windows->hasEventDebugger(*this);
}

// Reset, realtime, debugger and speed are dealt with at once in the first switch. The start, stop
// and step commands go on: first it is decided which of the three is meant, then whether a halted
// method stands in the way, and only then is a command queued.
void EventCtl::userCommand(int code) {
    if (experimentManager()) {
        // A yes opens the manager's dialog; the run stays the experiment's either way.
        ResMessage::loadUtf8(experimentRunningMessage).showBoxUtf8(buttonsYesNo, iconWarning);
        return;
    }
    switch (code) {
    case userReset:
        Interpreter::endHaltedExecution();
        requestReset();
        return;
    case userRealtime:
        realtime_ = !realtime_;
        return;
    case userDebugger:
        openEventDebugger();
        return;
    case userSpeed:
        // The main window's speed slider was moved.
        if (IFrameWindowViewers* services = IFrameWindowViewers::installed()) {
            unsigned position = IFrameWindowViewers::fullSpeed;
            if (services->GetSpeedSliderPos(position))
                setSpeedPosition(static_cast<std::int32_t>(position));
        }
        return;
    case userStartStop:
    case userStartStopWithoutAnimation:
    case userStep:
    case userStepIntoMethods:
        break;
    default:
        return;
    }
    enum class Decision { start, stop, step };
    Decision decision = Decision::start;
    const int last = lastQueuedCommand();
    if (code == userStep || code == userStepIntoMethods) {
        // A start that is last in the queue counts as running, so a second click before it is
        // carried out means stop. While a run without animation is in force, userStartStop leads
        // to a start, which brings the animation back; without such a run it leads to a stop.
        decision = Decision::step;
    } else if (isRunning() || last == commandStart || last == commandStartWithoutAnimation) {
        // A start of the other kind switches a running simulation to that kind.
        const bool stopIt =
            code == userStartStop ? !savedSettings.inForce : !Palete::anyAnimation();
        decision = stopIt ? Decision::stop : Decision::start;
    }
    // A method halted by an error blocks all three decisions. One that is merely halted blocks
    // only the step; a start or stop gives its message and is queued all the same.
    switch (Interpreter::halt()) {
    case Interpreter::Halt::none:
        break;
    case Interpreter::Halt::byError:
        ResMessage::loadUtf8(haltedByErrorMessage).showErrorUtf8();
        return;
    case Interpreter::Halt::halted:
        if (decision == Decision::step) {
            ResMessage::loadUtf8(haltedNoStepMessage).showErrorUtf8();
            return;
        }
        ResMessage::loadUtf8(decision == Decision::start ? startAfterHaltMessage
                                                         : stopAfterHaltMessage)
            .showBoxUtf8(buttonsOk, iconInformation);
        break;
    }
    switch (decision) {
    case Decision::stop:
        queueCommand(*this, commandStop);
        break;
    case Decision::start:
        if (derivativeCount() > 0 && !isClass() && !isInitialized())
            ResMessage::loadUtf8(derivedModelsMessage).showBoxUtf8(buttonsOk, iconWarning);
        requestStart(code == userStartStopWithoutAnimation);
        break;
    case Decision::step:
        singleStep(code == userStepIntoMethods);
        break;
    }
}

void EventCtl::start(bool animated) {
    if (neverPrepared()) {
        // Its objects have scheduled nothing yet: the frame is reset first, as the user's reset
        // does it, and the start comes round again behind the reset.
        if (resetRefusedWhileDeleted())
            return;
        // Each push goes to the very front, so the start is pushed first and the reset's commands
        // in reverse. They are then carried out as resetMethods, resetController, resetFinished,
        // start.
        pushCommand(*this, animated ? commandStart : commandStartWithoutAnimation);
        for (int command : {commandResetFinished, commandResetController, commandResetMethods})
            pushCommand(*this, command);
        return;
    }
    if (!animated) {
        // Saved only once: a second start without animation would otherwise save the values
        // already switched off, and they could not be restored.
        if (!savedSettings.inForce)
            savedSettings = {true, speedDelay_, realtime_, Palete::unitAnimation(),
                             Palete::iconAnimation()};
        realtime_ = false;
        speedDelay_ = 0;
        Palete::setAnimationSwitches(false, false);
    } else if (savedSettings.inForce) {
        restoreAnimatedSettings(speedDelay_, realtime_);
    }
    if (EventCtl* other = active(); other && other != this) {
        const RunWithoutAnimation mine = savedSettings;
        other->stop();
        if (mine.inForce && !savedSettings.inForce)
            savedSettings = mine;
    }
    // For the controller that is active already the call ends here, having changed only the
    // animation settings.
    if (active() == this)
        return;
    // When the control was called, the start is put off and queued again behind what is waiting.
    // The flag lets that second pass through without calling the control again, and is cleared
    // there.
    if (!hasFlag(flagWaitingForControl) && controls() && controls()->callStartStopControl(this)) {
        setFlag(flagWaitingForControl, true);
        queueCommand(*this, commandStart);
        return;
    }
    setFlag(flagWaitingForControl, false);
    setFlag(flagRunning, true);
    // During interactive editing the controller counts as running but is parked, and
    // suspendActiveController makes it active when the mode ends.
    if (interactiveEditingMode)
        suspendedController = this;
    else
        activateController(this);
    notifyMember(isRunningMember);
    // Cleared before setupPacing, which changes only the lowest bit and would keep a step mode
    // left from an earlier run. singleStep sets its mode after start has returned for the same
    // reason.
    watch_.stepMode = 0;
    selectIcon(runningIconName);
    setupPacing();
    cpuStart_ = std::clock();
}

void EventCtl::stop() {
    if (!isRunning())
        return;
    if (savedSettings.inForce)
        restoreAnimatedSettings(speedDelay_, realtime_);
    // Put off in the same way as the start: the control is called once, the stop is queued again
    // and the flag lets it through. Until then the controller goes on running.
    if (!hasFlag(flagWaitingForControl) && controls() && controls()->callStartStopControl(this)) {
        setFlag(flagWaitingForControl, true);
        queueCommand(*this, commandStop);
        return;
    }
    setFlag(flagRunning, false);
    setFlag(flagWaitingForControl, false);
    // Measured for this stretch alone, as the summary reports it, while cpuTotal_ gathers all
    // stretches since the reset.
    const std::clock_t segment = std::clock() - cpuStart_;
    cpuTotal_ += segment;
    notifyMember(isRunningMember);
    if (active() == this)
        activateController(nullptr);
    if (suspendedController == this)
        suspendedController = nullptr;
    selectIcon(stopIconName);
    closeTrace();
    // Step modes above 1 belong to single steps, which would otherwise write a summary after each
    // event.
    if (watch_.stepMode <= 1 && processedEvents_ > 0)
        writeRunSummary(segment);
    // The pump refreshes the status bar only for the active controller, which this one no
    // longer is: the time at the halt would otherwise stay that of some pass before it.
    showProgress();
    Network::refreshOpenDisplayPanels();
    NwChart::redrawAllCharts();
}

// The figures cover the time since setupPacing last set its marks, not the whole simulation. 3600
// units of simulated time in 2 seconds of wall time give a factor of 1800.0. A factor or a CPU
// time of 0 leaves out its part of the line, which also avoids dividing by zero.
void EventCtl::writeRunSummary(std::clock_t cpuTicks) {
    if (!(getConsoleFilter() & consoleDebug))
        return;
    const double wall = WallClock::current().seconds() - wallMark_;
    const double factor = wall > 0 ? (absoluteTime() - simMark_) / wall : 0.0;
    const double cpu = static_cast<double>(cpuTicks) / CLOCKS_PER_SEC;
    std::string line =
        objectPath(this) + ": Events processed = " + std::to_string(processedEvents_);
    char number[64];
    if (factor != 0) {
        std::snprintf(number, sizeof number, "%.1f", factor);
        line += std::string(",  Real-time factor = ") + number;
    }
    if (cpu != 0) {
        std::snprintf(number, sizeof number, "%.2f", cpu);
        line += std::string(", CPU Time = ") + number;
        std::snprintf(number, sizeof number, "%.2f", processedEvents_ / cpu);
        line += std::string("s, Events/CPU second = ") + number;
    }
    consoleWriteLine(line.c_str(), consoleDebug);
}

void EventCtl::init() {
    if (isInitialized())
        return;
    if (!hasFlag(flagControlsPending)) {
        // First pass: the Init Controls of the model, then this controller's own; the second
        // pass runs after the methods they started.
        visitModel([this](NwObj* object) {
            if (object != this && object->controls())
                object->controls()->callInitControl(object);
        });
        if (controls())
            controls()->callInitControl(this);
        setFlag(flagControlsPending, true);
        // Put at the head, so the second pass comes before any command already waiting.
        pushCommand(*this, commandInit);
        return;
    }
    setFlag(flagControlsPending, false);
    setFlag(flagInitialized, true);
    notifyMember(isInitializedMember);
    if (isClass())
        return;
    // The units that keep a distance announce it again as the run starts.
    MatToken::forgetDistancesKept();
    // Every object is initialised before the init methods are queued, so these find the whole
    // model prepared.
    runOverModel(&NwObj::simInit);
    queueModelMethods(initMethodName);
}

// An object can have both a method attribute and a contained method of the name; both are queued,
// the attribute's first.
void EventCtl::queueModelMethods(const ZYQ_TableString& name) {
    visitModel([&name](NwObj* object) {
        // A method-typed user-defined attribute of the name runs for its object.
        if (object->isKindOf(NwIcon::Class())) {
            const FreeAttrList& attributes = static_cast<NwIcon*>(object)->userAttributes();
            std::int32_t index = attributes.lastIndexOf(name.getEntry());
            if (index >= 0 && attributes.at(index).method())
                Interpreter::queueCall(*attributes.at(index).method(), object);
        }
        NwObj* child = object->findChild(name.getEntry());
        if (child && child->isKindOf(Method::Class()))
            Interpreter::queueCall(static_cast<Method*>(child)->core(), child);
    });
}

void EventCtl::resetMethods() {
    // The reset control is called in a first pass; the command pushed to the head then does the
    // work of the second, with flagControlsPending telling the two apart.
    if (!hasFlag(flagControlsPending) && controls() && controls()->callResetControl(this)) {
        setFlag(flagControlsPending, true);
        pushCommand(*this, commandResetMethods);
        return;
    }
    setFlag(flagControlsPending, false);
    setFlag(flagNeedsReset, false);
    if (resetTextOn && !MainWindowState::hidden()) {
        setResetStatusText(loadResourceStringW(resettingText));
        resetTextStanding = true;
    }
    setFlag(flagResetting, true);
    setFlag(flagResetPhase, true);
    notifyMember(isResettingMember);
    // Cleared before stop, which writes a run summary only for a count above zero.
    processedEvents_ = 0;
    stop();
    if (!isClass())
        queueModelMethods(resetMethodName);
}

void EventCtl::resetController() {
    setFlag(flagInitialized, false);
    notifyMember(isInitializedMember);
    if (hasFlag(flagDeleteUnitsOnReset))
        if (NwObj* frame = location(); frame && frame->isKindOf(Network::Class()))
            frame->deleteMovables();
    Interpreter::discardSuspended(this);
    // The old events must go before simReset runs over the model, because the objects schedule
    // their first events there, this controller its start event among them.
    list_.clearEventList();
    Interpreter::discardSleeping(this);
    for (EventRecord* record : recList_)
        record->discardAndFree();
    recList_.clear();
    watch_.recListInUse = false;
    now_ = 0;
    timeBase_ = 0;
    clockMoved();
    // A coupled controller halts first at the couplings' own stop, before its end, and is set to
    // later stops from there.
    effectiveEnd_ = hasFlag(flagCoupled) ? plcemuFirstStop : end_;
    // Raised before the streams are restarted, so the coming run already draws with the new
    // variant: variant 3 becomes 4, and 4 is passed on.
    if (hasFlag(flagIncrementVariant))
        ++randomVariant_;
    RandomStreamPool::global().restart(static_cast<std::uint32_t>(randomVariant_));
    runOverModel(&NwObj::simReset);
    resetStatistics();
    cpuTotal_ = 0;
}

void EventCtl::finishReset() {
    // The status bar is cleared only when this reset wrote to it, so another text standing there
    // is left alone.
    if (std::exchange(resetTextStanding, false))
        setResetStatusText(u"");
    setFlag(flagResetting, false);
    setFlag(flagResetPhase, false);
    processedEvents_ = 0;
    notifyMember(isResettingMember);
    notifyMember(simTimeMember);
}

void EventCtl::resetStatistics() {
    runOverModel(&NwObj::resetStatistics);
}

// Reached through runOverModel in resetController, when the list is empty and the clock stands at
// 0.
void EventCtl::simReset(EventCtl& controller) {
    // A controller inside the frame of another one keeps its own run.
    if (&controller != this)
        return;
    endProcessed_ = false;
    callCounter_ = 0;
    insertOwnEvent(eventStartRun, 0);
    if (startStat_ != 0)
        insertOwnEvent(eventStatisticsReset, startStat_ - timeBase_);
}

// Only the first live event is looked at, so a start event with another live event before it is
// not found.
EventRecord* EventCtl::pendingStartEvent() {
    EventRecord* first = firstLiveEvent();
    return first && first->type == eventStartRun ? first : nullptr;
}

void EventCtl::insertOwnEvent(std::int32_t type, double time) {
    EventRecord* record = (new EventRecord)->init(0, type, *this, this);
    record->time = time;
    record->alwaysFirst = true;
    record->inserted = 0;
    insertEventAtHead(record);
}

void EventCtl::onEvent(EventRecord& record, EventCtl& controller) {
    switch (record.type) {
    case eventStartRun:
        // The first call of init only calls the controls and pushes its second pass; the refresh
        // then goes in front of that.
        init();
        pushCommand(*this, commandRefresh);
        break;
    case eventStatisticsReset:
        resetStatistics();
        break;
    default:
        NwIcon::onEvent(record, controller);
        break;
    }
}

// --- The event step ---

namespace {

// Hands the event to its model object receiver.
[[gnu::always_inline]] inline void deliverTo(TolvaneObject& receiver, EventRecord& record,
                                             EventCtl& controller) {
    // A wake-up resumes its waiting frame whatever owns the method: a method object, or the
    // object whose attribute holds it.
    if (record.type == eventWakeUp)
        IntpBufferListEntry::resumeFrame(record);
    else
        receiver.onEvent(record, controller);
}

// Hands the event to its receiver, when that is a model object that is still there.
[[gnu::always_inline]] inline void deliver(EventRecord& record, EventCtl& controller) {
    if (TolvaneObject* receiver = record.receiverObject())
        deliverTo(*receiver, record, controller);
}

// Whether the record has no breakpoint and was given a model object as its receiver: the two
// flags lie side by side, and the plain step asks both of every record in one test.
[[gnu::always_inline]] inline bool armsNothingForModelObject(const EventRecord& record) {
    static_assert(offsetof(EventRecord, modelReceiver) == offsetof(EventRecord, breakPoint) + 1);
    static_assert(std::endian::native == std::endian::little);
    // In little-endian order breakPoint is the low byte and modelReceiver the high one, so 0 and 1
    // read as 256. A breakPoint of 1 or 2 gives 257 or 258 and fails the test, as does a receiver
    // that is no model object.
    constexpr std::uint16_t noBreakpointModelReceiver = 1 << 8;
    std::uint16_t both;
    std::memcpy(&both, reinterpret_cast<const char*>(&record) + offsetof(EventRecord, breakPoint),
                sizeof both);
    return both == noBreakpointModelReceiver;
}

} // namespace

int eventStep() {
    EventCtl* controller = EventCtl::active();
    return controller ? controller->step() : 0;
}

// Answers 1 when an event was held back or the run is only waiting for the wall clock, else 0. An
// empty list normally ends the run; a coupled controller in realtime waits instead, since outside
// processes may still add events.
int EventCtl::step() {
    if (list_.isEmpty())
        return hasFlag(flagCoupled) && realtime_ && !endProcessed_ ? followWallClock()
                                                                   : endOfEvents();
    // Most runs have no breakpoint, pace, step, trace, samplers, flagged records or observers
    // of the controller: one test spares the questions the watched step asks about them.
    if (watched()) [[unlikely]]
        return watchedStep();
    // Taken rather than popped: the receiver's next event mostly takes its place in the list.
    EventRecord* record = list_.takeEarliestUnflaggedEvent();
    OLObject* receiver = record->receiver->getOLObject();
    // A receiver that is no model object is the general step's to find, as a dead one.
    if (!receiver || record->type == eventMethodCall || !armsNothingForModelObject(*record))
        [[unlikely]]
        return generalStep(record);
    if (record->time != now_) {
        // Moving the time base and reaching the end may change the watch or the record: the
        // general step takes the event from here.
        if (record->time >= timeBaseUnit || timeBase_ + record->time >= effectiveEnd_) [[unlikely]]
            return generalStep(record);
        now_ = record->time;
        clockMoved();
    }
    // The cast rests on the test above, which let only records with a model object as receiver
    // come this far.
    deliverTo(*static_cast<TolvaneObject*>(receiver), *record, *this);
    record->releasePlain();
    ++processedEvents_;
    // The receiver may have added records outside the time list.
    handRecList();
    return 0;
}

[[gnu::noinline]] int EventCtl::watchedStep() {
    return generalStep(list_.takeEarliestEvent());
}

// Takes over the record, which is no longer in the list. Every way out must free it, release it or
// put it back, or the event would be lost.
[[gnu::noinline]] int EventCtl::generalStep(EventRecord* record) {
    while (record->isDead() || record->isStaleMethodCall()) {
        record->discardAndFree();
        if (list_.isEmpty())
            return 0;
        record = list_.takeEarliestEvent();
    }
    // A breakPoint of 1 stops the run, and 0 leaves the question to the breakpoint list. The value
    // 2 marks an event the run has already stopped at; it passes, or the next start would halt at
    // it again.
    if (watch_.stepMode != 0 || watch_.breakpointsActive || record->breakPoint != 0) {
        if (record->breakPoint == 1 || (record->breakPoint == 0 && stopsAtBreakpoint(*record)))
            return breakpointHit(record);
        if (watch_.stepMode != 0 && holdBack(record))
            return 1;
    }
    if (record->time != now_) {
        if (record->time >= timeBaseUnit)
            timeBaseStep(record);
        // Read again from the record, because timeBaseStep may have shortened its time. The clock
        // moves before the test for the end, and endReached sets it back to the end itself.
        now_ = record->time;
        clockMoved();
        if (timeBase_ + now_ >= effectiveEnd_)
            return endReached(record);
        notifyMember(simTimeMember);
    }
    if (watch_.traceActive)
        traceEvent(*record);
    deliver(*record, *this);
    record->release();
    ++processedEvents_;
    handRecList();
    return 0;
}

// Walks from the last entry to the first, so records added meanwhile are not visited. A receiver
// may also remove records: when three shrink to one after index 2, index 1 is skipped and index 0
// still handed on.
void EventCtl::handRecListEntries() {
    // By index: a receiver may add records to the list while it is walked.
    for (std::size_t i = recList_.size(); i-- > 0;) {
        if (i >= recList_.size())
            continue;
        EventRecord* record = recList_[i];
        if (TolvaneObject* receiver = record->receiverObject())
            receiver->onEvent(*record, *this);
    }
    // Records whose receivers are all gone hand nothing on: they stay to be saved and dropped
    // at the reset, and the steps until then need not look at them.
    watch_.recListInUse = std::any_of(recList_.begin(), recList_.end(),
                                      [](const EventRecord* record) { return !record->isDead(); });
}

[[gnu::cold]] [[gnu::noinline]] bool EventCtl::stopsAtBreakpoint(const EventRecord& record) {
    if (!watch_.breakpointsActive || !breakpoints_)
        return false;
    // Breakpoints are matched by the absolute time, as the record's own time counts from the base.
    BreakpointList::Entry* hit = breakpoints_->findMatch(record, timeBase_ + record.time);
    if (!hit)
        return false;
    // With tracing on, a breakpoint that names a trace file writes the event and lets it pass.
    if (!watch_.traceActive || hit->traceFile.empty())
        return true;
    breakpoints_->trace(*hit, record);
    return false;
}

BreakpointList& EventCtl::breakpointList() {
    if (!breakpoints_)
        breakpoints_ = std::make_unique<BreakpointList>(*this);
    return *breakpoints_;
}

bool EventCtl::onBreakpointListCommand(std::int32_t command, std::int32_t selectedRow) {
    const bool done = breakpointList().onCommand(command, selectedRow);
    dropBreakpointListWhenAsked();
    return done;
}

bool EventCtl::onBreakpointEdit(std::int32_t operation, BreakpointFields& fields) {
    if (!breakpoints_)
        return false;
    const bool done = breakpoints_->edit(operation, fields);
    dropBreakpointListWhenAsked();
    return done;
}

// The list only asks for its deletion; it is destroyed here, after its own method has returned.
void EventCtl::dropBreakpointListWhenAsked() {
    if (breakpoints_ && breakpoints_->wantsDeletion())
        breakpoints_.reset();
}

[[gnu::cold]] [[gnu::noinline]] int EventCtl::breakpointHit(EventRecord* record) {
    // Goes back to the list undelivered, to be the event that the next start takes up. The value 2
    // set below then lets it pass.
    list_.putBackEvent(record);
    stop();
    record->breakPoint = 2;
    handRecList();
    // A run without message boxes (a batch run) stops without showing a window.
    if (!CommandLineOptions::noMessageBox())
        openEventDebugger();
    return 0;
}

[[gnu::cold]] [[gnu::noinline]] double EventCtl::timeBaseStep(EventRecord* record) {
    const double time = record->time;
    // Whole units move into the base: an event at 3.2 units shifts by 3 and is left at 0.2.
    // Between one and two units the shift is one unit, which needs no division.
    double shift =
        time < 2 * timeBaseUnit ? timeBaseUnit : std::floor(time / timeBaseUnit) * timeBaseUnit;
    if (timeBase_ + time > maxAbsoluteTime) {
        stop();
        ResMessage::loadUtf8(unrealisticTimeMessage).showErrorUtf8();
        // The whole time goes into the base, so the record is left at time 0.
        shift = time;
    }
    timeBase_ += shift;
    clockMoved();
    list_.shiftEventTimes(-shift);
    // The record was taken out of the list, so the shift above did not reach it.
    record->time -= shift;
    record->inserted -= shift;
    return shift;
}

[[gnu::cold]] [[gnu::noinline]] int EventCtl::endReached(EventRecord* record) {
    // Put back first, so that a correction of the base below shifts this event along with the
    // others.
    list_.putBackEvent(record);
    if (timeBase_ > effectiveEnd_) {
        double base = effectiveEnd_;
        // timeBaseStep may have carried the base past the end. With the base at 5 units and the
        // end at 3.4, the difference of 1.6 is rounded up to 2, the base returns to 3, the events
        // move up by 2 and the clock shows 0.4. Without this now_ would be negative.
        if (effectiveEnd_ <= maxAbsoluteTime)
            base = timeBase_ - std::ceil((timeBase_ - effectiveEnd_) / timeBaseUnit) * timeBaseUnit;
        list_.shiftEventTimes(timeBase_ - base);
        timeBase_ = base;
    }
    now_ = effectiveEnd_ - timeBase_;
    clockMoved();
    if (effectiveEnd_ < end_ || endProcessed_) {
        // An end that was processed already is not reached again; a stop before the end is a
        // synchronisation point of the couplings, which set the next one.
        if (hasFlag(flagCoupled))
            synchronizePlcemu();
        else
            effectiveEnd_ = noEnd;
        return 0;
    }
    endProcessed_ = true;
    // With the limit lifted, a later start runs on past the end instead of stopping there again.
    effectiveEnd_ = noEnd;
    notifyMember(simTimeMember);
    endOfEvents();
    handRecList();
    return 0;
}

// Serves both the reached end and an empty list. The endsim methods are only queued here, so they
// run after the controller has stopped.
[[gnu::cold]] [[gnu::noinline]] int EventCtl::endOfEvents() {
    stop();
    if (!isClass())
        queueModelMethods(endSimMethodName);
    // Only where windows show: a batch run shows no report.
    if (hasFlag(flagSummaryReport) && !experimentManager() && EventCtlWindows::installed())
        DrainStatisticsReport::show(*this);
    queueCommand(*this, commandFinished);
    return 0;
}

// --- Members ---

EventRecord* EventCtl::firstLiveEvent() {
    for (EventRecord* head = list_.firstEvent(); head; head = list_.firstEvent()) {
        if (!head->isDead() && !head->isStaleMethodCall())
            return head;
        list_.popEarliestEvent()->discardAndFree();
    }
    return nullptr;
}

// --- Pacing ---

namespace {

// Objects that couple a model to outside processes, with the controller of each.
struct CoupledObject {
    // Only compared, never followed, so the entry has to be removed by unregisterCoupledObject.
    const OLObject* object;
    EventCtl* controller;
};
std::vector<CoupledObject> coupledObjects;

// The last progress value sent to the host.
int lastProgress = -1;

} // namespace

// The delay grows exponentially with the setting: 50 gives about 0.015 seconds per event, 100
// about 2.2, and 0 none. The marks for wall clock and simulation time are taken anew, so a change
// of speed or scale counts from now on and not for the time already passed. Only the lowest bit of
// stepMode, the pacing, is touched.
void EventCtl::setupPacing() {
    delayPerEvent_ = speedDelay_ <= 0 || realtime_ ? 0 : std::exp(0.1 * speedDelay_) * 1e-4;
    wallMark_ = WallClock::current().seconds();
    simMark_ = absoluteTime();
    processedEvents_ = 0;
    watch_.stepMode = (realtime_ || speedDelay_ > 0) ? watch_.stepMode | 1 : watch_.stepMode & ~1;
}

// True means that the record went back to the list and must not be used by the caller.
bool EventCtl::holdBack(EventRecord* record) {
    if (watch_.stepMode & 1) {
        WallClock& clock = WallClock::current();
        if (realtime_) {
            // The time that may have been reached by now, counted from the base. Three seconds
            // after the mark, a scale of 10 and marks at simulation time 0 allow 30; an event at
            // 45 has to wait.
            double allowed = (clock.seconds() - wallMark_) * realtimeScale_ + simMark_ - timeBase_;
            if (record->time > allowed) {
                list_.putBackEvent(record);
                double shift = 0;
                // The record is already back in the list, so the shift reaches it too. Clock, base
                // and events move together, and the absolute times stay the same.
                while (allowed >= timeBaseUnit) {
                    allowed -= timeBaseUnit;
                    shift += timeBaseUnit;
                }
                if (shift > 0) {
                    timeBase_ += shift;
                    now_ -= shift;
                    list_.shiftEventTimes(-shift);
                }
                // The clock shows the times between events as the wall clock passes them.
                now_ = std::max(now_, allowed);
                clockMoved();
                clock.pause();
                return true;
            }
        } else {
            const double wall = clock.seconds();
            // Without realtime, events only keep a distance in wall time; the moment is noted when
            // an event passes.
            if (delayPerEvent_ > wall - lastPaced_) {
                list_.putBackEvent(record);
                return true;
            }
            lastPaced_ = wall;
        }
    }
    if (watch_.stepMode <= 1)
        return false;
    // Above 3 the step's event has been handled already, so the next one ends the step. At 4 or 5
    // an event that belongs to the animation may still pass when flagSkipAnimationSteps is set.
    if (watch_.stepMode > 3) {
        const bool partOfStep =
            hasFlag(flagSkipAnimationSteps) && watch_.stepMode <= 5 &&
            (record->type == eventDisplayRefresh || record->type == eventRecheck ||
             record->type == eventTurningBegins);
        if (partOfStep)
            return false;
        list_.putBackEvent(record);
        stop();
        return true;
    }
    // singleStep begins with 2, or 3 with pacing. An ordinary event raises this to 4 or 5, the
    // start event to 6 or 7, and from there no animation event is let through.
    watch_.stepMode += record->type == eventStartRun ? 4 : 2;
    if (record->receiverObject()) {
        char time[32];
        PhysTime(timeBase_ + record->time).printTime(time, sizeof time);
        std::string line = std::string(time) + ":  " + record->typeName() + ", " +
                           objectPath(record->receiver->getOLObject());
        if (record->sender && record->sender->getOLObject())
            line += ", " + objectPath(record->sender->getOLObject());
        consoleWriteLine(line.c_str(), consolePrint);
    }
    return false;
}

void EventCtl::singleStep(bool intoMethods) {
    if (hasFlag(flagNeedsReset)) {
        std::string path = objectPath(this);
        ResMessage::loadUtf8With1(needsResetMessage, MsgArg::fromString(path.c_str()))
            .showErrorUtf8();
        return;
    }
    // The next method that starts halts in the debugger; a method woken by the next event is
    // marked itself.
    if (intoMethods) {
        HaltPoints::stepIntoAnyChain();
        if (EventRecord* first = firstLiveEvent(); first && first->type == eventWakeUp)
            if (auto* entry = static_cast<IntpBufferListEntry*>(first->parameter.pointer);
                entry && entry->frame)
                HaltPoints::add(*entry->frame);
    }
    if (isRunning() || (list_.isEmpty() && isInitialized()) ||
        Interpreter::halt() != Interpreter::Halt::none)
        return;
    // Far in the past, so the pacing does not hold back the first event of the step.
    lastPaced_ = 0;
    start(true);
    // Set after start, which clears the mode. When start was put off for a control, its second
    // pass clears it once more, so the mode is queued below as a command behind that start.
    watch_.stepMode = speedDelay_ > 0 ? 3 : 2;
    if (hasFlag(flagWaitingForControl))
        queueCommand(*this, commandSingleStepMode);
}

void EventCtl::setRealtime(bool on) {
    realtime_ = on;
    setupPacing();
}

void EventCtl::setRealtimeScale(double scale) {
    if (scale == realtimeScale_)
        return;
    realtimeScale_ = scale;
    // Takes new marks, or the new scale would be applied to the wall time already passed.
    setupPacing();
}

void EventCtl::setSpeed(std::int32_t speed) {
    // Speed and delay run in opposite directions: a speed of 70 is a delay of 30, and values
    // outside 0 to 100 are cut to the range.
    speedDelay_ = 100 - std::clamp(speed, 0, 100);
    if (!realtime_)
        setupPacing();
}

// In realtime the slider's position stands for the scale, in pieces: 0.5 is position 4, 1 is 9, 5
// is 17, 10 is 27 and 20 is 37. setSpeedPosition computes the reverse with the same limits, so the
// two must be changed together.
std::int32_t EventCtl::speedPosition() const {
    if (!realtime_)
        return 100 - speedDelay_;
    const double s = realtimeScale_;
    if (s >= 100)
        return 100;
    if (s <= 1)
        return static_cast<std::int32_t>(10 * s) - 1;
    if (s <= 10)
        return 7 + static_cast<std::int32_t>(2 * s);
    return static_cast<std::int32_t>(s) + 17;
}

void EventCtl::setSpeedPosition(std::int32_t position) {
    if (!realtime_) {
        setSpeed(position);
        return;
    }
    const double p = position;
    setRealtimeScale(position >= 100 ? 10000
                     : position <= 9 ? (p + 1) / 10
                     : position > 27 ? p - 17
                                     : (p - 7) / 2);
}

void EventCtl::registerCoupledObject(const OLObject& object, EventCtl* controller) {
    coupledObjects.push_back({&object, controller});
    if (!controller)
        return;
    controller->setFlag(flagCoupled, true);
    // A controller already in realtime keeps its scale; any other is switched to realtime at scale
    // 1.
    if (!controller->realtime_) {
        controller->realtimeScale_ = 1;
        controller->setRealtime(true);
    }
}

void EventCtl::forgetCoupledController(const EventCtl* controller) {
    for (CoupledObject& entry : coupledObjects)
        if (entry.controller == controller)
            entry.controller = nullptr;
}

void EventCtl::unregisterCoupledObject(const OLObject& object) {
    auto found = std::find_if(coupledObjects.begin(), coupledObjects.end(),
                              [&](const CoupledObject& entry) { return entry.object == &object; });
    if (found == coupledObjects.end())
        return;
    EventCtl* controller = found->controller;
    coupledObjects.erase(found);
    // While another object is still coupled to the same controller, nothing else changes. With the
    // last one gone the controller's own end applies again, in place of the couplings' stop;
    // realtime stays as it is.
    if (!controller ||
        std::any_of(coupledObjects.begin(), coupledObjects.end(),
                    [&](const CoupledObject& entry) { return entry.controller == controller; }))
        return;
    controller->setFlag(flagCoupled, false);
    controller->effectiveEnd_ = controller->end_;
}

std::string EventCtl::currentTimeText() const {
    char text[64];
    if (relativeTimeFormat_ == 0)
        PhysDate(startDate_ + absoluteTime()).printOnAbs(text, true, sizeof text);
    else
        PhysTime(absoluteTime()).printTime(text, sizeof text);
    return text;
}

void EventCtl::showProgress() {
    IFrameWindowViewers* host = IFrameWindowViewers::installed();
    if (!host)
        return;
    host->SetStatusTimeText(BaseDLL::ConvertToUnicode(currentTimeText().c_str()));
    if (!isRunning()) {
        // Forgotten when the run is over, so the next run sends its first value even if it equals
        // the last one sent.
        lastProgress = -1;
        host->ShowProgress(-1, false);
        return;
    }
    if (end_ == noEnd)
        return;
    // An end before the start (a negative one) has no share to show.
    const double fraction = absoluteTime() / end_;
    if (!(fraction >= 0 && fraction <= 1))
        return;
    // The end corresponds to 256: time 30 of an end at 120 gives 64. The host is told only when
    // the whole number changes, not at every call.
    const int progress = static_cast<int>(fraction * 256);
    if (progress != lastProgress) {
        lastProgress = progress;
        host->SetSimulationProgress(progress);
    }
}

// --- Trace ---

void EventCtl::setTraceActive(bool active) {
    watch_.traceActive = active;
    if (!active)
        closeTrace();
}

// The new file is not opened here but by the next traced event, so a name that is never used
// leaves no file.
void EventCtl::setTraceFile(const char* name) {
    closeTrace();
    traceFile_ = name ? name : "";
}

void EventCtl::closeTrace() {
    trace_.reset();
}

std::unique_ptr<std::ofstream> EventCtl::openTraceFile(const std::string& name, bool append) {
    // A file named in a model is written only where the model may touch the computer, and
    // only beside the model.
    const char* refusal =
        Interpreter::isComputerAccessProhibited() ? "the model may not access the computer."
        : !isPlainFileName(name) ? "it is written only as a plain file name beside the model."
                                 : nullptr;
    if (refusal) {
        std::string line =
            objectPath(this) + ": the trace file " + name + " is not written: " + refusal;
        consoleWriteLine(line.c_str(), consoleMessage);
        return nullptr;
    }
    return std::make_unique<std::ofstream>(
        std::filesystem::path(BaseDLL::ConvertToUnicode(name.c_str())),
        append ? std::ios::out | std::ios::app : std::ios::out);
}

void EventCtl::traceEvent(const EventRecord& record) {
    if (!watch_.traceActive || traceFile_.empty())
        return;
    if (!trace_) {
        // Opened without appending, so the old contents are lost. As stop closes the trace, each
        // further run that traces begins the file anew.
        trace_ = openTraceFile(traceFile_, false);
        if (!trace_) {
            // Switched off after a refusal, or its message would come again with every event.
            watch_.traceActive = false;
            return;
        }
    }
    // A file that could not be opened stays as a failed stream, which is passed over without
    // another try.
    if (!*trace_)
        return;
    traceLine_.clear();
    record.printOn(traceLine_, *this);
    traceLine_ += '\n';
    trace_->write(traceLine_.data(), static_cast<std::streamsize>(traceLine_.size()));
}

// Called only while the list is empty, so moving the base needs no shift of events. The pause
// comes before the clock is read, so the time waited counts in this pass.
int EventCtl::followWallClock() {
    WallClock& clock = WallClock::current();
    clock.pause();
    double allowed = (clock.seconds() - wallMark_) * realtimeScale_ + simMark_ - timeBase_;
    if (allowed >= timeBaseUnit) {
        timeBase_ += timeBaseUnit;
        allowed -= timeBaseUnit;
    }
    now_ = std::max(now_, allowed);
    clockMoved();
    return 1;
}

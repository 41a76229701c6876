/*
 * Keeps a list of open event debuggers, at most one per controller, and shows each controller's
 * pending events in its window. A shared timer polls while any window is open: refreshChanged
 * compares each controller with the snapshot taken at the last fill and refills only the windows
 * that differ. Rows carry the address of their event record, so selectedEvent is the way from a
 * row to a record; it refreshes first and then checks that the record is still pending. Actions
 * arrive through two doors, onDebuggerEvent for the window's own controls and onDialogEvent for
 * codes that come by way of the controller's dialog. Closing an entry moves others, so pointers
 * and indexes into the list do not outlive a close.
 */
#include "KorvantCore/events/ui/EventDebugger.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantBase/PhysTime.h"
#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/events/BreakpointList.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventList.h"
#include "KorvantCore/events/EventListCursor.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/ObjectWindows.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantUI/framework/CBCGPListCtrlHeaderToolTipFix.h"
#include "KorvantUI/framework/ObjectCommands.h"
#include "KorvantUI/objectdialogs/CBreakpointsDialog.h"
#include "KorvantUI/objectdialogs/CEventDebuggerDialog.h"
#include "platform/ui/UiApplication.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// One record as the list showed it; the links are counted while kept.
struct ShownEvent {
    // The fields are copies, because the record itself may be gone by the time they are compared.
    double time;
    std::int32_t type;
    ObjLink* receiver;
    ObjLink* sender;
    double inserted;
    std::int64_t parameter;

    // Links are compared by address, which works because the snapshot holds a reference on them.
    // The break mark is not compared, so a toggle alone causes no refill and has to set its mark
    // in the row itself.
    bool shows(const EventRecord& record) const {
        return time == record.time && type == record.type && receiver == record.receiver &&
               sender == record.sender && inserted == record.inserted &&
               parameter == record.parameter.integer;
    }
};

// What the window showed when it was last filled.
struct Snapshot {
    double now = 0;
    double timeBase = 0;
    bool running = false;
    bool animated = false;
    std::vector<ShownEvent> events;

    // Takes a reference on the receiver, which must not be null, and on the sender if there is
    // one. Each kept event needs one matching release.
    void keep(const EventRecord& record) {
        record.receiver->newReference();
        if (record.sender)
            record.sender->newReference();
        events.push_back({record.time, record.type, record.receiver, record.sender, record.inserted,
                          record.parameter.integer});
    }
    // There is no destructor that gives the references back, so this has to run before the
    // snapshot is filled again or its entry is dropped.
    void release() {
        for (ShownEvent& shown : events) {
            shown.receiver->forgetIt();
            if (shown.sender)
                shown.sender->forgetIt();
        }
        events.clear();
    }
};

struct OpenDebugger {
    EventCtl* controller;
    CEventDebuggerDialog* dialog;
    Snapshot shown;
    // The breakpoint list, once the debugger opened it; it closes with the debugger.
    std::unique_ptr<CBreakpointsDialog> breakpoints;
};

// Opening can move the vector's storage and closing moves the last entry, so a pointer from
// entryOf is good only until the next open or close.
std::vector<OpenDebugger>& debuggers() {
    static std::vector<OpenDebugger> open;
    return open;
}

// The title of the first window made, with " - ", taken once.
QString& titlePrefix() {
    static QString prefix;
    return prefix;
}

// Made on the first call and then kept. openEventDebugger starts it and the close of the last
// window stops it.
QTimer& refreshTimer() {
    static QTimer* timer = [] {
        auto* made = new QTimer;
        made->setInterval(EventDebugger::refreshInterval);
        QObject::connect(made, &QTimer::timeout, [] { EventDebugger::refreshChanged(); });
        return made;
    }();
    return *timer;
}

OpenDebugger* entryOf(const EventCtl& controller) {
    for (OpenDebugger& open : debuggers())
        if (open.controller == &controller)
            return &open;
    return nullptr;
}

// A controller whose run the interpreter has halted counts as standing still here, so its window
// gets the full event list.
bool running(const EventCtl& controller) {
    return controller.isRunning() && Interpreter::halt() == Interpreter::Halt::none;
}

bool animated() {
    return Palete::unitAnimation();
}

std::string timeText(double absolute) {
    char text[64];
    PhysTime(absolute).printTime(text, sizeof text);
    return text;
}

std::string pathText(const OLObject* object, const char* prefix) {
    if (!object)
        return {};
    std::optional<std::string> path;
    if (object->getClass()->isKindOf_(TolvaneObject::Class()))
        path = static_cast<const TolvaneObject*>(object)->getPath();
    if (!path)
        return "???";
    std::string shown;
    EventRecord::appendPathBelow(*path, prefix, shown);
    return shown;
}

// The list's columns in order: break mark, type, due time, receiver, sender, time of insertion and
// parameter. The record's times are relative to the controller's time base, so a base of 3600 and
// a record time of 20 are shown as 3620 seconds in the time format. A sender that is the receiver
// itself is left blank.
QStringList rowOf(const EventRecord& record, const EventCtl& controller, const char* prefix) {
    const OLObject* receiver = record.receiver->getOLObject();
    const OLObject* sender = record.sender ? record.sender->getOLObject() : nullptr;
    std::string parameter;
    record.parameterText(prefix, parameter);
    return {record.breakPoint != 0 ? QStringLiteral("S") : QString(),
            QString::fromUtf8(record.typeName()),
            QString::fromStdString(timeText(controller.timeBase() + record.time)),
            QString::fromStdString(pathText(receiver, prefix)),
            QString::fromStdString(sender && sender != receiver ? pathText(sender, prefix)
                                                                : std::string()),
            QString::fromStdString(timeText(controller.timeBase() + record.inserted)),
            QString::fromStdString(parameter)};
}

// At most one of the two buttons is down: start/stop for a run with animation, fast forward for a
// run without. Both are up when the controller stands still.
void showRunState(const EventCtl& controller, CEventDebuggerDialog& dialog) {
    const bool runs = controller.isRunning();
    dialog.button(CEventDebuggerDialog::startStopId)->setChecked(runs && animated());
    dialog.button(CEventDebuggerDialog::fastForwardId)->setChecked(runs && !animated());
}

// Whether the window still shows the controller's list as it is.
bool unchanged(const OpenDebugger& open) {
    const EventCtl& controller = *open.controller;
    const Snapshot& shown = open.shown;
    // The plain values are compared first, which spares the walk through the event list when one
    // of them already differs.
    if (shown.now != controller.now() || shown.timeBase != controller.timeBase() ||
        shown.running != controller.isRunning() || shown.animated != animated())
        return false;
    EventListCursor cursor(controller.eventList());
    std::size_t place = 0;
    // Walks the live records and the kept events in step, so an added, removed, altered or
    // reordered event shows as a difference. While the controller runs unhalted no events are
    // kept, so the first live record already differs and the window is refilled at each check.
    while (const EventRecord* record = cursor.next()) {
        if (!record->isLive())
            continue;
        if (place == shown.events.size() || !shown.events[place].shows(*record))
            return false;
        ++place;
    }
    // Catches kept events left over at the end: three kept and two live ones stop at place 2,
    // which is not 3.
    return place == shown.events.size();
}

// The reference has to be an element of debuggers(), not a copy, since the index comes from its
// address.
std::size_t indexOf(const OpenDebugger& open) {
    return static_cast<std::size_t>(&open - debuggers().data());
}

// Whether the record is still one of the controller's pending events.
bool pending(const EventCtl& controller, const EventRecord* wanted) {
    EventListCursor cursor(controller.eventList());
    while (const EventRecord* record = cursor.next())
        if (record == wanted)
            return record->isLive();
    return false;
}

void openBreakpointList(OpenDebugger& open) {
    open.controller->breakpointList();
    // A list the debugger made before is brought up to date and raised again, so there is one
    // breakpoint window per debugger.
    if (open.breakpoints)
        open.breakpoints->OnCommand(CBreakpointsDialog::commandRefresh);
    else
        open.breakpoints = std::make_unique<CBreakpointsDialog>(open.controller->getObjLink());
    open.breakpoints->raise();
}

// A breakpoint on the selected event's receiver, sender, time and type, unless one stops it.
void addBreakpointFor(OpenDebugger& open) {
    // While the interpreter is halted no breakpoint is added; the user hears a beep instead.
    if (Interpreter::halt() == Interpreter::Halt::halted) {
        UiApplication::beep(UiSound::warning);
        return;
    }
    EventCtl& controller = *open.controller;
    EventRecord* record = EventDebugger::selectedEvent(controller);
    if (!record)
        return;
    // Breakpoints work with absolute times, so the time base is added before the search for one
    // that already matches.
    const double due = controller.timeBase() + record->time;
    BreakpointList& list = controller.breakpointList();
    if (list.findMatch(*record, due))
        return;
    // Asks for the line after the last one, so the entries already there are left alone. Null
    // means there is no line to fill.
    BreakpointList::Entry* entry = list.line(list.count() + 1);
    if (!entry)
        return;
    // A receiver or sender that is not visible or has no path leaves its field of the entry
    // unassigned.
    if (NwObj* receiver = record->visibleReceiver())
        if (auto path = receiver->getPath())
            entry->receiver.assignText(path->c_str());
    if (NwObj* sender = record->visibleSender())
        if (auto path = sender->getPath())
            entry->sender.assignText(path->c_str());
    // Cuts the time down to four decimals and stops one step later, so the due time lies inside
    // the window. A due time of 12.34567 gives a start of 12.3456 and a stop of 12.3457.
    entry->startTime = std::floor(due * 10000) / 10000;
    entry->stopTime = entry->startTime + 0.0001;
    if (entry->stopTime < 0)
        entry->stopTime = BreakpointList::noStopTime;
    entry->type = record->type;
    // A hidden breakpoint window is passed over, as openBreakpointList refreshes it when it is
    // shown again.
    if (open.breakpoints && open.breakpoints->isVisible())
        open.breakpoints->refresh();
}

} // namespace

// A controller that already has a debugger gets its window brought to the front. Otherwise the new
// entry has to be in the list before the first fill, because refreshEventDebugger works by index.
bool EventDebugger::openEventDebugger(EventCtl& controller) {
    if (OpenDebugger* open = entryOf(controller)) {
        open->dialog->show();
        open->dialog->raise();
        open->dialog->activateWindow();
        updateControls(controller);
        return true;
    }
    auto* dialog = new CEventDebuggerDialog(controller.getObjLink());
    // Nothing is registered yet at this point, so deleting the dialog is all there is to undo.
    if (!dialog->CreateDlg()) {
        delete dialog;
        return false;
    }
    // Has to be taken before the first refresh, which replaces the window title with this prefix
    // and the time.
    if (titlePrefix().isEmpty())
        titlePrefix() = dialog->windowTitle() + QStringLiteral(" - ");
    debuggers().push_back({&controller, dialog, {}, nullptr});
    refreshEventDebugger(debuggers().size() - 1);
    dialog->show();
    if (!refreshTimer().isActive())
        refreshTimer().start();
    return true;
}

// Everything still needed is taken out of the entry before the list changes, since `open` then
// points to another controller's entry or past the end. Does nothing for a controller without a
// debugger.
void EventDebugger::closeEventDebugger(EventCtl& controller) {
    OpenDebugger* open = entryOf(controller);
    if (!open)
        return;
    if (IFrameWindowViewers* host = IFrameWindowViewers::installed())
        host->SetSpeedSliderPos(IFrameWindowViewers::fullSpeed);
    open->shown.release();
    CEventDebuggerDialog* dialog = open->dialog;
    std::unique_ptr<CBreakpointsDialog> breakpoints = std::move(open->breakpoints);
    // The last entry moves into the gap.
    if (open != &debuggers().back())
        *open = std::move(debuggers().back());
    debuggers().pop_back();
    if (debuggers().empty())
        refreshTimer().stop();
    // The windows go only after the entry has left the list, so anything their closing sets off
    // finds no debugger for this controller.
    breakpoints.reset();
    dialog->hide();
    // The close may come from the window's own button, with its code still on the call stack, so
    // Qt deletes the window later from the event loop.
    dialog->deleteLater();
}

CEventDebuggerDialog* EventDebugger::findEventDebugger(const EventCtl& controller) {
    const OpenDebugger* open = entryOf(controller);
    return open ? open->dialog : nullptr;
}

std::size_t EventDebugger::openCount() {
    return debuggers().size();
}

// at() throws std::out_of_range for an index that is not below openCount().
EventCtl& EventDebugger::controllerAt(std::size_t index) {
    return *debuggers().at(index).controller;
}

bool EventDebugger::refreshTimerRunning() {
    return refreshTimer().isActive();
}

// Refills the whole window and takes the new snapshot along the way. The index has to be below
// openCount(), otherwise at() throws.
void EventDebugger::refreshEventDebugger(std::size_t index) {
    OpenDebugger& open = debuggers().at(index);
    EventCtl& controller = *open.controller;
    CEventDebuggerDialog& dialog = *open.dialog;
    dialog.setWindowTitle(titlePrefix() +
                          QString::fromStdString(timeText(controller.absoluteTime())));
    Snapshot& shown = open.shown;
    shown.release();
    shown.now = controller.now();
    shown.timeBase = controller.timeBase();
    shown.running = controller.isRunning();
    shown.animated = animated();
    dialog.breakActive().setChecked(controller.breakpointsActive());
    dialog.traceActive().setChecked(controller.traceActive());
    // What the user is typing stays until the field is left.
    if (!dialog.traceFile().hasFocus())
        dialog.traceFile().setText(QString::fromStdString(controller.traceFile()));
    showRunState(controller, dialog);

    // Standing still, the window lists all live events and keeps them for comparison. During a run
    // it lists no more than runningRows of them and keeps none.
    const bool full = !running(controller);
    const NwObj* frame = controller.location();
    const std::optional<std::string> framePath = frame ? frame->getPath() : std::nullopt;
    const char* prefix = framePath ? framePath->c_str() : nullptr;
    CBCGPListCtrlHeaderToolTipFix& list = dialog.eventList();
    // Holds back painting until the rows are all in, so the list is not redrawn for each one.
    list.setUpdatesEnabled(false);
    dialog.clearRows();
    int rows = 0;
    EventListCursor cursor(controller.eventList());
    while (EventRecord* record = cursor.next()) {
        if (!record->isLive())
            continue;
        if (!full && rows == runningRows)
            break;
        // The record's address becomes the row's item data, which selectedEvent casts back.
        dialog.addRow(reinterpret_cast<std::uintptr_t>(record), rowOf(*record, controller, prefix));
        ++rows;
        if (full)
            shown.keep(*record);
    }
    list.setUpdatesEnabled(true);
}

void EventDebugger::refreshEventDebuggerIfChanged(std::size_t index) {
    if (!unchanged(debuggers().at(index)))
        refreshEventDebugger(index);
}

void EventDebugger::refreshChanged() {
    // Counts from the last entry to the first; the test comes before the decrement, so three
    // entries give 2, 1, 0 and an empty list gives no pass.
    for (std::size_t index = debuggers().size(); index-- > 0;)
        refreshEventDebuggerIfChanged(index);
}

void EventDebugger::updateControls(const EventCtl& controller) {
    if (CEventDebuggerDialog* dialog = findEventDebugger(controller))
        showRunState(controller, *dialog);
}

// Null when the controller has no debugger, when no row is selected, or when the selected record
// is no longer pending. The caller may use the record at once but should not keep it, as the
// controller can drop it when it runs on.
EventRecord* EventDebugger::selectedEvent(EventCtl& controller) {
    OpenDebugger* open = entryOf(controller);
    if (!open)
        return nullptr;
    // A changed list is refilled before its selection is read, so the address does not come from
    // outdated rows.
    refreshEventDebuggerIfChanged(indexOf(*open));
    auto* record = reinterpret_cast<EventRecord*>(open->dialog->GetSelectedItemData());
    return record && pending(controller, record) ? record : nullptr;
}

void EventDebugger::onDebuggerEvent(EventCtl& controller, int code) {
    OpenDebugger* open = entryOf(controller);
    if (!open)
        return;
    CEventDebuggerDialog& dialog = *open->dialog;
    switch (code) {
    case CEventDebuggerDialog::debuggerClose:
        // After this `open` and `dialog` no longer belong to an entry, so the case returns at
        // once.
        closeEventDebugger(controller);
        return;
    case CEventDebuggerDialog::debuggerToggleBreakpoint:
        // A missing selection leaves everything as it is. GetSelectedItem counts from 1 and
        // setBreakMark from 0, so selected item 1 marks row 0.
        if (EventRecord* record = selectedEvent(controller)) {
            record->breakPoint = record->breakPoint == 0 ? 1 : 0;
            dialog.setBreakMark(dialog.GetSelectedItem() - 1, record->breakPoint == 1);
        }
        return;
    case CEventDebuggerDialog::debuggerSwitches:
        // One code serves both boxes, so both states are written whichever was clicked.
        controller.setBreakpointsActive(dialog.breakActive().isChecked());
        controller.setTraceActive(dialog.traceActive().isChecked());
        return;
    case CEventDebuggerDialog::debuggerApply:
        controller.setTraceFile(dialog.traceFile().text().toUtf8().constData());
        return;
    default:
        return;
    }
}

// True tells EventCtlDialog::onDialogEvent that the code is dealt with. That also holds when there
// was nothing to act on, such as no open debugger or no selected event; only codes unknown here
// give false.
bool EventDebugger::onDialogEvent(EventCtl& controller, int code) {
    constexpr int deleteAllBreakpoints = 225;
    // Handled before the switch because it works without an open debugger. A breakpoint window is
    // refreshed only if there is one.
    if (code == deleteAllBreakpoints) {
        controller.deleteBreakpoints();
        if (OpenDebugger* open = entryOf(controller); open && open->breakpoints)
            open->breakpoints->refresh();
        return true;
    }
    OpenDebugger* open = entryOf(controller);
    switch (code) {
    case CEventDebuggerDialog::actionBreakpointList:
        if (open)
            openBreakpointList(*open);
        return true;
    case CEventDebuggerDialog::actionBreakpointFromEvent:
        if (open)
            addBreakpointFor(*open);
        return true;
    case CEventDebuggerDialog::actionOpenReceiver:
    case CEventDebuggerDialog::actionOpenSender:
    case CEventDebuggerDialog::actionShowReceiver:
        break;
    default:
        return false;
    }
    const EventRecord* record = selectedEvent(controller);
    // Only actionOpenSender goes to the sender; opening and showing the receiver share the other
    // branch. An event without a selected record or visible object ends below with nothing opened.
    NwObj* node = !record                                          ? nullptr
                  : code == CEventDebuggerDialog::actionOpenSender ? record->visibleSender()
                                                                   : record->visibleReceiver();
    if (!node)
        return true;
    if (code == CEventDebuggerDialog::actionShowReceiver)
        ObjectDialogs::invoke(*node, ObjectCommands::locateAction);
    else
        ObjectWindows::open(*node);
    return true;
}

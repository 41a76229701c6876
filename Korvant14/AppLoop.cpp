/*
 * Drives idle work, simulation and Qt's events from one loop, using two pending flags to decide
 * whether to go on or to wait. Each turn runs the pending work and then delivers events; an
 * application-wide event filter sees those events and sets the flags again according to their
 * type. The simulation flag is changed through one setter, which also starts and stops the pace
 * timer. That timer matters while a nested event loop runs, because the turns stand still then.
 */
#include "Korvant14/AppLoop.h"

#include "KorvantCore/startup/SimulationPump.h"
#include "platform/ui/UiMailbox.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QThread>

#include <algorithm>
#include <iterator>

namespace {

// Events that keep the simulation going without restarting the idle work each time.
constexpr QEvent::Type tickEvents[] = {QEvent::Timer, QEvent::HoverEnter, QEvent::HoverMove,
                                       QEvent::HoverLeave};

// Drawing and layout: they follow from what the loop did and bring no work of their own.
constexpr QEvent::Type drawingEvents[] = {
    QEvent::Paint,         QEvent::UpdateRequest,   QEvent::UpdateLater,   QEvent::Expose,
    QEvent::LayoutRequest, QEvent::PlatformSurface, QEvent::DeferredDelete};

// Events posted to the thread from inside the program: work handed to it.
constexpr QEvent::Type postedWorkEvents[] = {QEvent::MetaCall};

bool among(QEvent::Type type, const auto& types) {
    return std::find(std::begin(types), std::end(types), type) != std::end(types);
}

} // namespace

std::chrono::milliseconds AppLoop::corePace() {
    return std::chrono::milliseconds(SimulationPump::paceInterval());
}

// The application object must exist already, since the filter is installed on it to see the events
// of its objects.
AppLoop::AppLoop(Work work, Pace pace) : work_(std::move(work)), paceSource_(std::move(pace)) {
    connect(&paceTimer_, &QTimer::timeout, this, &AppLoop::pace);
    QCoreApplication::instance()->installEventFilter(this);
}

AppLoop::~AppLoop() {
    // The application may be destroyed before the loop, so its instance is tested.
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

int AppLoop::run() {
    for (;;) {
        // Read before each turn, so an exit code left by the last turn or wait ends the loop
        // before more work starts.
        if (std::optional<int> code = UiMailbox::takeExitCode())
            return *code;
        if (turn())
            continue;
        if (work_.beforeWaiting)
            work_.beforeWaiting();
        deliver(true);
    }
}

bool AppLoop::turn() {
    // Remembered because the idle pass may clear the flag: the simulation still gets one pass in
    // the turn in which the idle work finishes.
    const bool idleWasPending = idlePending_;
    if (idlePending_)
        idlePending_ = work_.idle(idleCount_++);
    if (idleWasPending || simulationPending_)
        setSimulationPending(work_.simulation());
    // Delivery stands first in the condition, so events are handled even when work is pending; the
    // flags are read afterwards and include what those events set.
    return deliver(false) > 0 || idlePending_ || simulationPending_;
}

// Reads the interval anew, so a changed pace restarts the timer and 0 stops it. The simulation
// runs here only in a nested event loop, where the level is above 0.
void AppLoop::pace() {
    const std::chrono::milliseconds interval = paceSource_();
    if (interval.count() <= 0)
        paceTimer_.stop();
    else if (paceTimer_.isActive() && paceTimer_.intervalAsDuration() != interval)
        paceTimer_.start(interval);
    // At the loop's own level its turns run the simulation.
    if (QThread::currentThread()->loopLevel() > 0)
        setSimulationPending(work_.simulation());
}

std::chrono::milliseconds AppLoop::paceInterval() const {
    return paceTimer_.isActive() ? paceTimer_.intervalAsDuration() : std::chrono::milliseconds(0);
}

// Only observes: the base class returns false, so the event goes on to its receiver.
bool AppLoop::eventFilter(QObject* watched, QEvent* event) {
    note(*event);
    return QObject::eventFilter(watched, event);
}

int AppLoop::deliver(bool wait) {
    eventsSeen_ = 0;
    QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents;
    if (wait)
        flags |= QEventLoop::WaitForMoreEvents;
    // Calls the dispatcher directly, without a QEventLoop, so the loop level stays 0 outside
    // nested loops.
    QAbstractEventDispatcher::instance()->processEvents(flags);
    return eventsSeen_;
}

void AppLoop::note(const QEvent& event) {
    ++eventsSeen_;
    const QEvent::Type type = event.type();
    if (among(type, tickEvents)) {
        if (!simulationPending_)
            setSimulationPending(true);
        // The mark lets ticks start the idle work once. After it finishes, a second tick finds the
        // mark set and leaves it alone, until an event that reaches the end of this method clears
        // it.
        if (!idlePending_ && !timerMark_) {
            idlePending_ = true;
            idleCount_ = 0;
            timerMark_ = true;
        }
        return;
    }
    if (among(type, drawingEvents))
        return;
    // Posted events are not spontaneous, so they need this test to pass the next one.
    const bool postedWork = among(type, postedWorkEvents) || type >= QEvent::User;
    if (!postedWork && !event.spontaneous())
        return;
    setSimulationPending(true);
    idlePending_ = true;
    idleCount_ = 0;
    timerMark_ = false;
}

// A running timer is left alone, since restarting it on each event would keep pushing its next
// tick back.
void AppLoop::setSimulationPending(bool pending) {
    simulationPending_ = pending;
    if (!pending)
        paceTimer_.stop();
    else if (!paceTimer_.isActive())
        if (const std::chrono::milliseconds interval = paceSource_(); interval.count() > 0)
            paceTimer_.start(interval);
}

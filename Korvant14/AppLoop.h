// The program's one loop over Qt's event dispatcher, which both hosts run: whenever no event
// waits it runs the idle work and then the simulation pump, and again while either has more to
// do; only when neither has it waits for the next event. The events it delivers give them work
// again: a timer tick or a hover keeps the simulation going, starting the idle work once if it
// is not pending already; any other event from outside (input, the window system, work posted
// to the thread) restarts both. Drawing, which follows from the loop's own work, restarts
// nothing. While a modal loop owns the thread, the pace timer keeps the simulation going.
#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

class AppLoop : public QObject {
public:
    struct Work {
        // One pass of the simulation pump; true while it has more to do.
        std::function<bool()> simulation;
        // An idle pass with its number since the idle work last restarted; true while it has
        // more to do.
        std::function<bool(int pass)> idle;
        // The loop is about to wait for the next event; may be empty.
        std::function<void()> beforeWaiting;
    };

    // The pace timer's interval, read at each start and tick of the timer; 0: no pace timer.
    using Pace = std::function<std::chrono::milliseconds()>;

    // The core's pace, which a method may change.
    static std::chrono::milliseconds corePace();

    explicit AppLoop(Work work, Pace pace = &corePace);
    ~AppLoop() override;
    AppLoop(const AppLoop&) = delete;
    AppLoop& operator=(const AppLoop&) = delete;

    // Turns until the core's mailbox asks the program to end; its exit code.
    int run();
    // One turn: the idle work and the simulation when they are pending, then the events that
    // wait, without waiting for one. False when nothing was pending and no event came: the
    // loop would wait now.
    bool turn();

    bool idlePending() const { return idlePending_; }
    bool simulationPending() const { return simulationPending_; }
    // The pace timer's tick: inside a modal loop one pass of the simulation. A changed
    // interval takes over from here.
    void pace();
    // The running pace timer's interval; 0 while it does not run.
    std::chrono::milliseconds paceInterval() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Delivers what waits (or, when asked, waits for it first); the number of events seen.
    int deliver(bool wait);
    void note(const QEvent& event);
    void setSimulationPending(bool pending);

    Work work_;
    Pace paceSource_;
    QTimer paceTimer_;
    bool idlePending_ = true;
    int idleCount_ = 0;
    bool simulationPending_ = true;
    // A timer has started the idle work since other events last did.
    bool timerMark_ = false;
    int eventsSeen_ = 0;
};

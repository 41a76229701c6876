// The event debugger of a controller with the core behind it: the pending events as its list
// shows them, refilled by the timer's tick only when the list changed, at most 15 of them while
// a run goes on, and the actions of its buttons, keys and context menu reaching the controller.
#include "KorvantCore/events/ui/EventDebugger.h"

#include "KorvantBase/DateTime.h"
#include "KorvantBase/ObjLink.h"
#include "KorvantBase/PhysTime.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/events/BreakpointList.h"
#include "KorvantCore/events/EventCommandQueue.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/events/EventType.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantUI/framework/CBCGPListCtrlHeaderToolTipFix.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/objectdialogs/CBreakpointsDialog.h"
#include "KorvantUI/objectdialogs/CEventCtlDialog.h"
#include "KorvantUI/objectdialogs/CEventDebuggerDialog.h"
#include "platform/ui/KeyboardState.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidgetItem>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace {

// The helpers look the window up through findEventDebugger on each call instead of keeping a
// pointer, so a window closed and opened again is found afresh. debugger() dereferences the result
// unchecked: rows, cell, rowPoint and clickRow need an open window, and a test that expects none
// asks hasEventDebugger or findEventDebugger instead.
class EventDebuggerTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // Qt needs its application object before the first widget is made, so this precedes
        // everything that may open a window.
        ASSERT_TRUE(UiApplication::ensure());
        DialogIF::Initialize(VantrixAPI::Vantrix());
        drain = add<Drain>("Drain");
        other = add<Drain>("Other");
        // The list holds the test's events alone; a reset brings the start event back.
        controller->cancelEventsOfType(controller, eventStartRun);
    }
    void TearDown() override {
        // The window is closed while its controller still exists. Deletions requested through
        // deleteLater wait for an event loop, and none runs between tests, so they are carried out
        // here before the model is taken down.
        controller->closeEventDebugger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModelTest::TearDown();
    }

    // A pending event for the drain, due after the delay.
    EventRecord* schedule(double delay, OLObject* sender = nullptr) {
        // The record goes to the controller and no test deletes it; a test keeps the pointer to
        // read, mark or cancel the event. The insertion time is set before the insertion, as the
        // list shows it in a column of its own.
        auto* record = (new EventRecord)->init(delay, eventRecheck, *drain, sender);
        record->inserted = controller->now();
        controller->insertEvent(record);
        return record;
    }
    CEventDebuggerDialog& open() {
        // The window is opened by the controller's user command and then looked up. A null result
        // is reported with EXPECT because ASSERT returns without a value, which a function
        // returning a reference does not allow.
        controller->userCommand(EventCtl::userDebugger);
        CEventDebuggerDialog* shown = EventDebugger::findEventDebugger(*controller);
        EXPECT_NE(shown, nullptr);
        return *shown;
    }
    CEventDebuggerDialog& debugger() const {
        return *EventDebugger::findEventDebugger(*controller);
    }
    int rows() const { return debugger().eventList().topLevelItemCount(); }
    QString cell(int row, int column) const {
        return debugger().eventList().topLevelItem(row)->text(column);
    }
    QPoint rowPoint(int row) const {
        CBCGPListCtrlHeaderToolTipFix& list = debugger().eventList();
        // visualItemRect answers in the coordinates of the viewport, so the point fits clicks sent
        // to the viewport and not to the list widget itself. The row must exist.
        return list.visualItemRect(list.topLevelItem(row)).center();
    }
    void clickRow(int row, bool twice = false) {
        QWidget* viewport = debugger().eventList().viewport();
        // The single click selects the row before a double click follows, so the double click
        // meets a row that is already current.
        QTest::mouseClick(viewport, Qt::LeftButton, {}, rowPoint(row));
        if (twice)
            QTest::mouseDClick(viewport, Qt::LeftButton, {}, rowPoint(row));
    }
    static QString timeText(double time) {
        char text[64];
        // Expected times are formatted by PhysTime as well, which keeps the tests independent of
        // how a time is written.
        PhysTime(time).printTime(text, sizeof text);
        return QString::fromUtf8(text);
    }
    // Starts the run and pumps it as the main loop does until it stops.
    void runUntilItStops() {
        // The request only queues a command; the loop after it executes the command and so starts
        // the run.
        controller->requestStart(false);
        while (executeNextCommand()) {
        }
        // Commands queued by an event are executed before the next step, so a stop takes effect at
        // once. The loop ends when the controller is no longer active, which needs a breakpoint or
        // some other stop.
        while (EventCtl::active()) {
            eventStep();
            while (executeNextCommand()) {
            }
        }
    }

    Drain* drain = nullptr;
    Drain* other = nullptr;
};

TEST_F(EventDebuggerTest, ItListsEveryPendingEventAsTheUserSeesIt) {
    // The later event is inserted first, so the order of the rows shows sorting by due time and
    // not by insertion: 10 comes in row 0 and 20 in row 1.
    schedule(20);
    schedule(10, other);
    CEventDebuggerDialog& shown = open();
    EXPECT_TRUE(shown.isVisible());
    EXPECT_EQ(shown.windowTitle(), QStringLiteral("Event Debugger - ") + timeText(0));
    CBCGPListCtrlHeaderToolTipFix& list = shown.eventList();
    QStringList headers;
    for (int column = 0; column < list.columnCount(); ++column)
        headers << list.headerItem()->text(column);
    EXPECT_EQ(headers, (QStringList{"Breakpoint", "Type", "Time", "Receiver", "Sender",
                                    "Insertion Time", "Parameters"}));
    ASSERT_EQ(rows(), 2);
    const QString type = QString::fromUtf8(eventTypeNameUtf8(eventRecheck));
    EXPECT_EQ((QStringList{cell(0, 0), cell(0, 1), cell(0, 2), cell(0, 3), cell(0, 4), cell(0, 5),
                           cell(0, 6)}),
              (QStringList{"", type, timeText(10), "Drain", "Other", timeText(0), ""}))
        << "earliest first, paths below the controller's frame";
    EXPECT_EQ(cell(1, 2), timeText(20));
    EXPECT_EQ(cell(1, 4), QString()) << "a receiver that sent its own event names no sender";
    // An item's alignment holds a horizontal and a vertical part; the mask leaves the horizontal
    // one to compare. Column 2 is the time.
    EXPECT_EQ(list.topLevelItem(0)->textAlignment(2) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_TRUE(EventDebugger::refreshTimerRunning());
    EXPECT_TRUE(controller->hasEventDebugger());

    // A second open brings the same window forward.
    open();
    // The count stays at one and the address is the same, so the second command made no new
    // window.
    EXPECT_EQ(EventDebugger::openCount(), 1u);
    EXPECT_EQ(&debugger(), &shown);

    // The reference to the window is still read after this click, so closing hides the window at
    // once while the object itself has to live on until the deferred deletion.
    QTest::mouseClick(shown.button(CEventDebuggerDialog::closeId), Qt::LeftButton);
    EXPECT_EQ(EventDebugger::findEventDebugger(*controller), nullptr);
    EXPECT_FALSE(shown.isVisible());
    EXPECT_FALSE(EventDebugger::refreshTimerRunning());
}

TEST_F(EventDebuggerTest, TheTickRefillsTheListOnlyWhenTheEventsChanged) {
    schedule(10);
    EventRecord* second = schedule(20);
    open();
    ASSERT_EQ(rows(), 2);
    // A mark of the test's in a cell shows whether the list was filled anew.
    debugger().eventList().topLevelItem(0)->setText(6, "seen");
    // The tick's work is called directly, so the test does not wait for the timer.
    EventDebugger::refreshChanged();
    EXPECT_EQ(cell(0, 6), QStringLiteral("seen")) << "nothing changed";

    // An event due at 5 goes before those due at 10 and 20, so row 0 must now be a new row without
    // the mark.
    schedule(5);
    EventDebugger::refreshChanged();
    ASSERT_EQ(rows(), 3);
    EXPECT_EQ(cell(0, 2), timeText(5));
    EXPECT_EQ(cell(0, 6), QString());

    // The record must not be used after this call; the test reads the list alone from here on.
    controller->cancelEvent(second);
    EventDebugger::refreshChanged();
    EXPECT_EQ(rows(), 2) << "a cancelled event leaves the list";
}

TEST_F(EventDebuggerTest, WhileARunGoesOnAtMostFifteenEventsShowAndEachTickRefillsThem) {
    for (int event = 1; event <= 20; ++event)
        schedule(event);
    open();
    EXPECT_EQ(rows(), 20);
    // The flag is set by hand, so no event is carried out and all 20 stay pending. Of the events
    // due at 1 to 20 the list then shows 15, and with the flag cleared the next tick brings back
    // all 20.
    controller->setFlag(EventCtl::flagRunning, true);
    EventDebugger::refreshChanged();
    EXPECT_EQ(rows(), EventDebugger::runningRows);
    debugger().eventList().topLevelItem(0)->setText(6, "seen");
    EventDebugger::refreshChanged();
    EXPECT_EQ(cell(0, 6), QString()) << "nothing is kept to compare while running";
    controller->setFlag(EventCtl::flagRunning, false);
    EventDebugger::refreshChanged();
    EXPECT_EQ(rows(), 20);
}

TEST_F(EventDebuggerTest, ADoubleClickTogglesTheBreakpointOfAPendingEventOnly) {
    EventRecord* first = schedule(10);
    EventRecord* second = schedule(20);
    open();
    // The event's breakPoint goes from 0 to 1 and back to 0 with the next double click, and the
    // first column follows at once, without a tick, from empty to "S" and back.
    clickRow(0, true);
    EXPECT_EQ(first->breakPoint, 1);
    EXPECT_EQ(cell(0, 0), QStringLiteral("S"));
    clickRow(0, true);
    EXPECT_EQ(first->breakPoint, 0);
    EXPECT_EQ(cell(0, 0), QString());

    // The second row is selected, then its event goes before the double click reaches it.
    clickRow(1);
    // No refresh is made after the cancellation, so the list still shows the row and rowPoint(1)
    // can find it. The double click must notice that the event behind the row is gone: it leaves
    // the other event unmarked and refills the list to one row.
    controller->cancelEvent(second);
    QTest::mouseDClick(debugger().eventList().viewport(), Qt::LeftButton, {}, rowPoint(1));
    EXPECT_EQ(first->breakPoint, 0);
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(cell(0, 0), QString());
}

TEST_F(EventDebuggerTest, ABreakpointFromAnEventTakesItsTimeWindowAndSwitchesBreakpointsOn) {
    schedule(1);
    // The time has more than four decimals on purpose of the check below: 12.34567 lies between
    // 12.3456 and 12.3457, so the breakpoint's window is the step of 0.0001 that contains the
    // event.
    schedule(12.34567, other);
    open();
    ASSERT_FALSE(controller->breakpointsActive());
    clickRow(1);
    debugger().onContextCommand(CEventDebuggerDialog::createBreakpointCommand);
    // There may be no breakpoint list at all, so the pointer is checked before the count is read.
    ASSERT_NE(controller->breakpoints(), nullptr);
    ASSERT_EQ(controller->breakpoints()->count(), 1);
    const BreakpointList::Entry& entry = *controller->breakpoints()->find(1);
    EXPECT_NEAR(entry.startTime, 12.3456, 1e-9);
    EXPECT_NEAR(entry.stopTime, 12.3457, 1e-9);
    EXPECT_EQ(entry.type, eventRecheck);
    // The entry refers to its receiver and sender by something that is resolved from the frame, so
    // the objects are compared after the resolution.
    EXPECT_EQ(entry.receiver.resolveObject(frame), drain);
    EXPECT_EQ(entry.sender.resolveObject(frame), other);
    EXPECT_TRUE(controller->breakpointsActive());
    EXPECT_TRUE(debugger().breakActive().isChecked());

    // The event's breakpoint exists: a second one is not made.
    debugger().onContextCommand(CEventDebuggerDialog::createBreakpointCommand);
    EXPECT_EQ(controller->breakpoints()->count(), 1);

    // The Breakpoints button opens the list with it.
    QTest::mouseClick(debugger().button(CEventDebuggerDialog::breakpointsButtonId), Qt::LeftButton);
    CBreakpointsDialog* list = nullptr;
    // Qt's list of top level widgets includes hidden windows, so a dialog counts only when it is
    // visible.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* found = dynamic_cast<CBreakpointsDialog*>(window); found && found->isVisible())
            list = found;
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    ASSERT_EQ(list->list().topLevelItemCount(), 1);
    // The end of the text is compared, which leaves room for a path before the name.
    EXPECT_TRUE(list->list().topLevelItem(0)->text(3).endsWith(QStringLiteral("Drain")));
}

TEST_F(EventDebuggerTest, TheSelectedEventsReceiverAndSenderOpenAndTheReceiverShows) {
    schedule(10, other);
    open();
    // Without a selected row nothing opens.
    debugger().onContextCommand(CEventDebuggerDialog::openReceiverCommand);
    EXPECT_EQ(ObjectDialogs::dialogOf(*drain), nullptr);

    clickRow(0);
    debugger().onContextCommand(CEventDebuggerDialog::openReceiverCommand);
    EXPECT_NE(ObjectDialogs::dialogOf(*drain), nullptr);
    debugger().onContextCommand(CEventDebuggerDialog::openSenderCommand);
    EXPECT_NE(ObjectDialogs::dialogOf(*other), nullptr);
    // Both dialogs are closed before the next command, so the selection checked below comes from
    // showing the receiver. The sender must stay unselected.
    ObjectDialogs::close(*drain);
    ObjectDialogs::close(*other);
    debugger().onContextCommand(CEventDebuggerDialog::showReceiverCommand);
    EXPECT_TRUE(drain->hasFlag(NwObj::flagSelected));
    EXPECT_FALSE(other->hasFlag(NwObj::flagSelected));
}

TEST_F(EventDebuggerTest, TheControllersCommandDeletesAllBreakpoints) {
    schedule(10);
    open();
    clickRow(0);
    debugger().onContextCommand(CEventDebuggerDialog::createBreakpointCommand);
    ASSERT_NE(controller->breakpoints(), nullptr);
    // Deleting all breakpoints removes the list itself: breakpoints() answers null afterwards and
    // not an empty list, so a caller has to check the pointer.
    ObjectDialogs::invoke(*controller, 225);
    EXPECT_EQ(controller->breakpoints(), nullptr);
}

TEST_F(EventDebuggerTest, TheMenusTimeEntryShowsTheControllersExactTimeOrDate) {
    // The link taken with getObjLink is given back with forgetIt at the end; the drain's link
    // below comes from getAlreadyCreatedObjLink and is not given back.
    ObjLink* link = controller->getObjLink();
    VantrixAPI& facade = *VantrixAPI::Vantrix();
    EXPECT_EQ(facade.getExactSimTimeString(link, false),
              u"Time: " + std::u16string(PhysTime(0.0).printExactTimeW()));
    char16_t date[64];
    // std::size counts the char16_t elements, 64, where sizeof would give the bytes.
    DateTime(controller->startDate()).printWithWeekday(date, std::size(date));
    EXPECT_EQ(facade.getExactSimTimeString(link, true), u"Date: " + std::u16string(date))
        << "the start date with its weekday";
    EXPECT_EQ(facade.getExactSimTimeString(drain->getAlreadyCreatedObjLink(), false),
              std::u16string())
        << "no controller";
    link->forgetIt();
}

TEST_F(EventDebuggerTest, TheSwitchesAndTheTraceFileReachTheController) {
    open();
    // Each click turns its switch over: the second click on the breakpoint switch turns
    // breakpoints off again, after the trace was switched on between the two.
    QTest::mouseClick(&debugger().breakActive(), Qt::LeftButton);
    EXPECT_TRUE(controller->breakpointsActive());
    QTest::mouseClick(&debugger().traceActive(), Qt::LeftButton);
    EXPECT_TRUE(controller->traceActive());
    QTest::mouseClick(&debugger().breakActive(), Qt::LeftButton);
    EXPECT_FALSE(controller->breakpointsActive());

    QLineEdit& field = debugger().traceFile();
    field.setFocus();
    QTest::keyClicks(&field, "events.txt");
    QTest::keyClick(&field, Qt::Key_Return);
    EXPECT_EQ(controller->traceFile(), "events.txt");
    EXPECT_TRUE(debugger().isVisible()) << "Return takes the file and leaves the window open";
}

TEST_F(EventDebuggerTest, TheRunButtonsAndKeysGoToTheController) {
    schedule(10);
    schedule(20);
    open();
    // A click puts a command in the queue and nothing executes it here, so the controller keeps
    // standing. The queue is emptied after each check, so that the next one sees the command of
    // its own button alone.
    QTest::mouseClick(debugger().button(CEventDebuggerDialog::startStopId), Qt::LeftButton);
    EXPECT_TRUE(isCommandQueued(*controller, commandStart));
    clearCommandQueue();
    QTest::mouseClick(debugger().button(CEventDebuggerDialog::fastForwardId), Qt::LeftButton);
    EXPECT_TRUE(isCommandQueued(*controller, commandStartWithoutAnimation));
    clearCommandQueue();
    QTest::mouseClick(debugger().button(CEventDebuggerDialog::resetId), Qt::LeftButton);
    EXPECT_TRUE(isCommandQueued(*controller, commandResetController));
    clearCommandQueue();
    EXPECT_FALSE(debugger().button(CEventDebuggerDialog::startStopId)->isChecked())
        << "a start only queued shows the controller standing";

    // Escape closes the window as Close does.
    QTest::keyClick(&debugger().eventList(), Qt::Key_Escape);
    EXPECT_EQ(EventDebugger::findEventDebugger(*controller), nullptr);
}

TEST_F(EventDebuggerTest, AnEventThatStopsTheRunAtItsBreakpointOpensTheDebugger) {
    // The reset comes before the event is scheduled, and it restores the start event that SetUp
    // cancelled.
    reset();
    EventRecord* marked = schedule(20);
    marked->breakPoint = 1;
    ASSERT_FALSE(controller->hasEventDebugger());
    ASSERT_TRUE(CommandLineOptions::noMessageBox());
    runUntilItStops();
    // A breakpoint of 1 is armed; 2 marks the event at which the run stopped. The event has not
    // been carried out, so its record is still pending and may be read.
    EXPECT_EQ(marked->breakPoint, 2);
    EXPECT_FALSE(controller->hasEventDebugger()) << "a batch run shows no window";

    reset();
    marked = schedule(20);
    marked->breakPoint = 1;
    // The option is shared by the whole program. It is put back right after the run and before the
    // next ASSERT, which could leave the test early and hand the changed value to later tests.
    CommandLineOptions::setNoMessageBox(false);
    runUntilItStops();
    CommandLineOptions::setNoMessageBox(true);
    EXPECT_EQ(marked->breakPoint, 2);
    ASSERT_TRUE(controller->hasEventDebugger());
    // The first row is the event the run stopped before, marked.
    ASSERT_GE(rows(), 1);
    EXPECT_EQ(cell(0, 0), QStringLiteral("S"));
    EXPECT_EQ(cell(0, 2), timeText(20));
}

TEST_F(EventDebuggerTest, OpeningTheControllerWithShiftHeldOpensItsDebugger) {
    // The command comes from a view of the frame, for an object in it.
    ObjLink* link = drain->getObjLink();
    QWidget window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The key is sent to the native window, which therefore has to be exposed first. The assertion
    // after it confirms that KeyboardState has seen the key before the command is given.
    QTest::keyPress(window.windowHandle(), Qt::Key_Shift, Qt::ShiftModifier);
    ASSERT_TRUE(KeyboardState::shiftHeld());
    // The same command number is sent twice in this test; the Shift key alone decides whether the
    // debugger or the controller's dialog opens.
    EXPECT_TRUE(VantrixAPI::Vantrix()->OnObjectEventCtlCommand(link, 34216, false));
    QTest::keyRelease(window.windowHandle(), Qt::Key_Shift, Qt::NoModifier);
    EXPECT_TRUE(controller->hasEventDebugger());
    EXPECT_EQ(CEventCtlDialog::forObject(controller->getAlreadyCreatedObjLink()), nullptr);

    // Without Shift the controller's dialog opens.
    ASSERT_FALSE(KeyboardState::shiftHeld());
    EXPECT_TRUE(VantrixAPI::Vantrix()->OnObjectEventCtlCommand(link, 34216, false));
    CEventCtlDialog* dialog = CEventCtlDialog::forObject(controller->getAlreadyCreatedObjLink());
    ASSERT_NE(dialog, nullptr);
    dialog->close();
    link->forgetIt();
}

TEST_F(EventDebuggerTest, TheEventDebuggerCommandAndTheControllersButtonOpenIt) {
    ObjLink* link = drain->getObjLink();
    EXPECT_TRUE(VantrixAPI::Vantrix()->OnObjectEventCtlCommand(link, 1729, false));
    EXPECT_TRUE(controller->hasEventDebugger());
    // The debugger is closed between the two ways of opening it, so the button further down starts
    // with no window.
    controller->closeEventDebugger();
    EXPECT_FALSE(controller->hasEventDebugger());
    link->forgetIt();

    ASSERT_TRUE(controller->openDialog());
    CEventCtlDialog* dialog = CEventCtlDialog::forObject(controller->getAlreadyCreatedObjLink());
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->button(CEventCtlDialog::actionEventDebugger), Qt::LeftButton);
    EXPECT_TRUE(controller->hasEventDebugger());
    dialog->close();
}

TEST_F(EventDebuggerTest, TheMemberEventlistVisibleOpensAndClosesTheDebugger) {
    using Lines = std::vector<std::string>;
    // Reading the member reports the window's state and opens nothing. runText answers the printed
    // lines, so the assignments, which print nothing, give an empty list.
    EXPECT_EQ(runText("print .Model.EventController.EventlistVisible"), Lines{"false"});
    EXPECT_EQ(runText(".Model.EventController.EventlistVisible := true"), Lines{});
    EXPECT_TRUE(controller->hasEventDebugger());
    EXPECT_EQ(runText("print .Model.EventController.EventlistVisible"), Lines{"true"});
    EXPECT_EQ(runText(".Model.EventController.EventlistVisible := false"), Lines{});
    EXPECT_FALSE(controller->hasEventDebugger());
}

} // namespace

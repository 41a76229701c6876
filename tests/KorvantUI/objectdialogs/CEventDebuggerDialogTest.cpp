// The event debugger's window on a recording facade: what each button, key, double click and
// context-menu item hands to the core, its columns and tips, and where it opens.
#include "KorvantUI/objectdialogs/CEventDebuggerDialog.h"

#include "KorvantBase/OLObject.h"
#include "KorvantUI/framework/CBCGPListCtrlHeaderToolTipFix.h"
#include "KorvantUI/objectdialogs/CEventCtlDialog.h"
#include "tests/support/RecordingFacade.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Call = RecordingFacade::Call;
using Debugger = CEventDebuggerDialog;

// Runs the event debugger's window with two event rows and checks what it hands to the core for
// each button, key, double click and menu item. The calls are of two operations, which the helpers
// debuggerCall and invoked build for comparison. Window position, size and the time or date choice
// of the context menu live in static state that outlasts a dialog, so the tests reset or restore
// it. Pop-up menus are answered by a timer queued beforehand, because they run an event loop of
// their own.
class CEventDebuggerDialogTest : public testing::Test {
protected:
    void SetUp() override {
        facade.installInLibrary();
        // These statics keep what the last closed dialog left, also from one test to the next.
        // They are reset before make, as they decide where the new window opens.
        Debugger::m_DialogXPos = Debugger::m_DialogYPos = -1;
        Debugger::m_DialogWidth = Debugger::m_DialogHeight = -1;
        dialog = make();
        // The first argument is the row's item data: selecting the second row must give back 22.
        dialog->addRow(11, {"", "Arrival", "10.0000", "Drain", "", "0.0000", ""});
        dialog->addRow(22, {"", "Arrival", "20.0000", "Drain", "Source", "0.0000", ""});
        facade.clearCalls();
    }

    std::unique_ptr<Debugger> make() {
        auto made = std::make_unique<Debugger>(controller.getObjLink());
        // Not an ASSERT, which returns without a value and so can't be used in a function that
        // returns one.
        EXPECT_EQ(made->CreateDlg(), 1);
        made->show();
        return made;
    }
    // Asked of the dialog on every use, because one test replaces the dialog.
    ObjLink* link() const { return dialog->getObjLink(); }
    Call debuggerCall(int action) const { return {"EventDebuggerAttribute", link(), action}; }
    Call invoked(int action) const { return {"InvokeAttribute", link(), action}; }
    // The calls but the window's activations, which a pop-up menu brings.
    std::vector<Call> actions() const {
        std::vector<Call> made;
        for (const Call& call : facade.calls())
            if (call.operation != "OnActivate")
                made.push_back(call);
        return made;
    }
    // In the viewport's coordinates, so the mouse and context-menu events built from it go to the
    // viewport, not to the list.
    QPoint rowPoint(int row) const {
        CBCGPListCtrlHeaderToolTipFix& list = dialog->eventList();
        return list.visualItemRect(list.topLevelItem(row)).center();
    }

    RecordingFacade facade;
    OLObject controller;
    std::unique_ptr<Debugger> dialog;
};

TEST_F(CEventDebuggerDialogTest, ItShowsSevenColumnsAndTheRunButtonsTips) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Event Debugger"));
    CBCGPListCtrlHeaderToolTipFix& list = dialog->eventList();
    QStringList headers;
    for (int column = 0; column < list.columnCount(); ++column)
        headers << list.headerItem()->text(column);
    EXPECT_EQ(headers, (QStringList{"Breakpoint", "Type", "Time", "Receiver", "Sender",
                                    "Insertion Time", "Parameters"}));
    // The alignment also carries vertical flags; the mask leaves the horizontal part to compare.
    for (int column : {2, 3, 4})
        EXPECT_EQ(list.headerItem()->textAlignment(column) & Qt::AlignHorizontal_Mask,
                  Qt::AlignRight)
            << column;
    EXPECT_EQ(dialog->button(Debugger::resetId)->toolTip(), QStringLiteral("Reset the simulation"));
    EXPECT_EQ(dialog->button(Debugger::startStopId)->toolTip(),
              QStringLiteral("Start/stop the simulation"));
    EXPECT_EQ(dialog->button(Debugger::fastForwardId)->toolTip(),
              QStringLiteral("Start the simulation without animation"));
    EXPECT_TRUE(dialog->button(Debugger::startStopId)->isCheckable());
    EXPECT_TRUE(dialog->button(Debugger::fastForwardId)->isCheckable());
    // With no row selected both answers are 0.
    EXPECT_EQ(dialog->GetSelectedItem(), 0);
    EXPECT_EQ(dialog->GetSelectedItemData(), 0u);
}

struct ButtonCase {
    int id;
    const char* operation;
    int code;
};

// Joins the dialog fixture with a test parameter, so each button case runs as its own test with a
// fresh dialog.
class CEventDebuggerButtonTest : public CEventDebuggerDialogTest,
                                 public testing::WithParamInterface<ButtonCase> {};

TEST_P(CEventDebuggerButtonTest, AClickHandsItsActionToTheCore) {
    const ButtonCase& clicked = GetParam();
    // A real mouse click at the button's centre, so the button must be visible and enabled to
    // react.
    QTest::mouseClick(dialog->button(clicked.id), Qt::LeftButton);
    const Call expected{clicked.operation, link(), clicked.code};
    EXPECT_EQ(facade.calls(), std::vector<Call>{expected});
}

// The break and trace boxes share action 229, and Close sends 23 through the debugger's own
// operation. The simulation buttons go out as InvokeAttribute.
INSTANTIATE_TEST_SUITE_P(
    Buttons, CEventDebuggerButtonTest,
    testing::Values(ButtonCase{Debugger::breakActiveId, "EventDebuggerAttribute", 229},
                    ButtonCase{Debugger::traceActiveId, "EventDebuggerAttribute", 229},
                    ButtonCase{Debugger::breakpointsButtonId, "InvokeAttribute", 221},
                    ButtonCase{Debugger::resetId, "InvokeAttribute", 4},
                    ButtonCase{Debugger::startStopId, "InvokeAttribute", 2},
                    ButtonCase{Debugger::fastForwardId, "InvokeAttribute", 3},
                    ButtonCase{Debugger::singleEventId, "InvokeAttribute", 230},
                    ButtonCase{Debugger::debugEventId, "InvokeAttribute", 10},
                    ButtonCase{Debugger::closeId, "EventDebuggerAttribute", 23}));

TEST_F(CEventDebuggerDialogTest, KeysStepCloseAndTakeTheTraceFile) {
    CBCGPListCtrlHeaderToolTipFix& list = dialog->eventList();
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_F10);
    QTest::keyClick(&list, Qt::Key_F11);
    EXPECT_EQ(facade.calls(), (std::vector<Call>{invoked(230), invoked(10)}));

    facade.clearCalls();
    QLineEdit& field = dialog->traceFile();
    field.setFocus();
    // Typing alone must send nothing: after nine characters and Return the list holds a single
    // call.
    QTest::keyClicks(&field, "trace.txt");
    QTest::keyClick(&field, Qt::Key_Return);
    EXPECT_EQ(facade.calls(), std::vector<Call>{debuggerCall(-2)});

    // Leaving the field takes it as well.
    facade.clearCalls();
    // Sent directly to the field, so the result doesn't depend on the test window really losing
    // the focus.
    QFocusEvent left(QEvent::FocusOut);
    QApplication::sendEvent(&field, &left);
    EXPECT_EQ(facade.calls(), std::vector<Call>{debuggerCall(-2)});

    facade.clearCalls();
    // Escape in the list gives the same action as the Close button.
    QTest::keyClick(&list, Qt::Key_Escape);
    EXPECT_EQ(facade.calls(), std::vector<Call>{debuggerCall(23)});
}

TEST_F(CEventDebuggerDialogTest, ADoubleClickOnARowStopsAtItsEvent) {
    QWidget* viewport = dialog->eventList().viewport();
    // The single click comes first, as it does when a user double-clicks. It must send nothing
    // itself, since 220 is the only call expected.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, rowPoint(1));
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, rowPoint(1));
    EXPECT_EQ(facade.calls(), std::vector<Call>{debuggerCall(220)});
    // The selected item counts from 1, with 0 for none, while setBreakMark and topLevelItem count
    // from 0. The second row is therefore 2 here and 1 below.
    EXPECT_EQ(dialog->GetSelectedItem(), 2);
    EXPECT_EQ(dialog->GetSelectedItemData(), 22u);
    dialog->setBreakMark(1, true);
    EXPECT_EQ(dialog->eventList().topLevelItem(1)->text(0), QStringLiteral("S"));
}

TEST_F(CEventDebuggerDialogTest, TheFirstOpensBesideWhereItWasMadeAndTheNextWhereTheLastClosed) {
    // Where a dialog of the library is made, before it is shown.
    std::int32_t variant = 1;
    // Created but not shown, so its position is the starting point from which the debugger's
    // offset of 50 by 50 is measured.
    CEventCtlDialog plain(controller.getObjLink(), &variant);
    ASSERT_EQ(plain.CreateDlg(), 1);
    EXPECT_EQ(dialog->pos(), plain.pos() + QPoint(50, 50));

    dialog->move(120, 80);
    dialog->resize(600, 400);
    // Closing stores the position and size in the statics. The dialog object itself lives on until
    // the reset below, so its position can still be read.
    QTest::mouseClick(dialog->button(Debugger::closeId), Qt::LeftButton);
    EXPECT_EQ(Debugger::m_DialogXPos, dialog->pos().x());
    EXPECT_EQ(Debugger::m_DialogWidth, 600);
    // Copied before the dialog is destroyed, to compare with the next one.
    const QPoint closedAt = dialog->pos();
    dialog.reset();

    dialog = make();
    EXPECT_EQ(dialog->pos(), closedAt);
    EXPECT_EQ(dialog->size(), QSize(600, 400));
    // The list grows with the window; Close keeps to the corner.
    const QRect list = dialog->eventList().geometry();
    const QRect close = dialog->button(Debugger::closeId)->geometry();
    // From 600 by 400 to 700 by 500 is 100 more each way. The list must take it up in its size,
    // Close in its position.
    dialog->resize(700, 500);
    EXPECT_EQ(dialog->eventList().geometry().size(), list.size() + QSize(100, 100));
    EXPECT_EQ(dialog->button(Debugger::closeId)->geometry().topLeft(),
              close.topLeft() + QPoint(100, 100));
}

TEST_F(CEventDebuggerDialogTest, TheContextMenuOffersTheEventsActionsOnARowOnly) {
    // The caller owns the returned menu, so it is wrapped at once. The point lies below the two
    // rows, where null is expected.
    EXPECT_EQ(std::unique_ptr<QMenu>(dialog->contextMenuAt(QPoint(5, 300))), nullptr)
        << "no menu on empty list space";
    std::unique_ptr<QMenu> menu(dialog->contextMenuAt(rowPoint(0)));
    ASSERT_NE(menu, nullptr);
    QStringList items;
    for (QAction* item : menu->actions())
        items << (item->isSeparator() ? QStringLiteral("-") : item->text());
    EXPECT_EQ(items,
              (QStringList{"Show Receiver", "Open Receiver", "Open Sender", "-", "Stop at Event",
                           "Create Breakpoint from Event", "-", "Time: 1:00.0000"}));
    ASSERT_NE(menu->defaultAction(), nullptr);
    EXPECT_EQ(menu->defaultAction()->text(), QStringLiteral("Stop at Event"));
    EXPECT_TRUE(menu->defaultAction()->font().bold());

    // The time entry switches between the time and the date, and back.
    const bool before = Debugger::contextMenuShowsDate();
    // Each command flips a static choice, and the entry's text is fixed when a menu is built, so a
    // new menu is needed to see it. If the date was shown before, the time is expected now, and
    // the other way round.
    dialog->onContextCommand(Debugger::timeEntryCommand);
    menu.reset(dialog->contextMenuAt(rowPoint(0)));
    EXPECT_EQ(menu->actions().back()->text(),
              QString::fromStdU16String(before ? facade.exactTimeText : facade.exactDateText));
    // The second flip also puts the shared choice back for the tests that follow.
    dialog->onContextCommand(Debugger::timeEntryCommand);
    EXPECT_EQ(Debugger::contextMenuShowsDate(), before);
    EXPECT_TRUE(facade.calls().empty());
}

TEST_F(CEventDebuggerDialogTest, ARightClickOnARowShowsTheMenuWhoseChoiceRuns) {
    // Chooses the item of the menu that shows, or closes it; answers whether one showed.
    auto choose = [](const QString& text, bool& shown) {
        // The text is captured by value because choose returns before the timer fires. The flag is
        // captured by reference and must outlive the timer.
        QTimer::singleShot(0, [text, &shown] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            shown = menu != nullptr;
            if (!menu)
                return;
            for (QAction* item : menu->actions())
                if (item->text() == text)
                    menu->setActiveAction(item);
            // Return runs the active item, which the loop above has set by its text.
            QTest::keyClick(menu, Qt::Key_Return);
        });
    };
    QWidget* viewport = dialog->eventList().viewport();
    bool shown = false;
    choose(QStringLiteral("Open Sender"), shown);
    QContextMenuEvent onRow(QContextMenuEvent::Mouse, rowPoint(1),
                            viewport->mapToGlobal(rowPoint(1)));
    QApplication::sendEvent(viewport, &onRow);
    EXPECT_TRUE(shown);
    // Read through actions(), as opening the pop-up also records window activations.
    EXPECT_EQ(actions(), std::vector<Call>{invoked(243)});

    facade.clearCalls();
    choose(QStringLiteral("Open Sender"), shown);
    QContextMenuEvent below(QContextMenuEvent::Mouse, QPoint(5, 300),
                            viewport->mapToGlobal(QPoint(5, 300)));
    QApplication::sendEvent(viewport, &below);
    // No menu opens here, so no inner event loop runs the queued timer. Without this call the flag
    // would keep its true from the first part.
    QCoreApplication::processEvents();
    EXPECT_FALSE(shown);
    EXPECT_TRUE(actions().empty());
}

TEST_F(CEventDebuggerDialogTest, EachMenuItemHandsItsActionToTheCore) {
    const std::vector<std::pair<int, std::vector<Call>>> cases = {
        {Debugger::showReceiverCommand, {invoked(231)}},
        {Debugger::openReceiverCommand, {invoked(227)}},
        {Debugger::openSenderCommand, {invoked(243)}},
        {Debugger::stopAtEventCommand, {debuggerCall(220)}},
    };
    // The commands are run directly, without opening a menu, and each must send its one call.
    for (const auto& [command, calls] : cases) {
        facade.clearCalls();
        dialog->onContextCommand(command);
        EXPECT_EQ(facade.calls(), calls) << command;
    }
}

TEST_F(CEventDebuggerDialogTest, ABreakpointFromAnEventSwitchesBreakpointsOnOnce) {
    ASSERT_FALSE(dialog->breakActive().isChecked());
    dialog->onContextCommand(Debugger::createBreakpointCommand);
    // The order counts: the breakpoint is created first, then breakpoints are switched on. The
    // second time the box is already checked, so 229 is not sent again.
    EXPECT_EQ(facade.calls(), (std::vector<Call>{invoked(222), debuggerCall(229)}));
    EXPECT_TRUE(dialog->breakActive().isChecked());
    facade.clearCalls();
    dialog->onContextCommand(Debugger::createBreakpointCommand);
    EXPECT_EQ(facade.calls(), std::vector<Call>{invoked(222)}) << "already on";
}

} // namespace

// The Gantt link against a stand-in viewer: what it sends when it opens, transfers and closes a
// chart, how it takes the viewer's messages, its members and its keyword block.
#include "KorvantCore/links/NwGantt.h"

#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/objects/ObjectDialogWindows.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "platform/sockets/SocketAddress.h"
#include "platform/sockets/SocketCall.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/UiMailbox.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/infoflow/LoopbackPeer.h"
#include "tests/KorvantCore/links/GanttViewerPeer.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/support/ComputerAccessSwitch.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Column and row count from 1, and row 0 holds the headings. A cell whose text pointer is null
// reads as "", so a test cannot tell it from a cell with empty text. The result is copied into the
// returned string before value goes out of scope.
std::string cellText(Table* table, std::int32_t column, std::int32_t row) {
    TransientObject value;
    List::CellText cell;
    cell.column = column;
    cell.row = row;
    table->getCellText(cell, false, value);
    return cell.text ? cell.text : "";
}

// A failed ASSERT_TRUE leaves only this helper, not the calling test, so the test runs on with the
// cell unset; the column and row in the message tell which call it was.
void setCell(Table* table, std::int32_t column, std::int32_t row, const char* text) {
    List::CellText cell;
    cell.column = column;
    cell.row = row;
    cell.text = text;
    ASSERT_TRUE(table->setCellText(cell, false, false)) << column << "," << row;
}

Lines headersOf(Table* table, std::int32_t columns) {
    Lines headers;
    for (std::int32_t column = 1; column <= columns; ++column)
        headers.push_back(cellText(table, column, 0));
    return headers;
}

class NwGanttTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        ASSERT_TRUE(UiApplication::ensure());
        CommandLineOptions::setNoMessageBox(true);
        ObjectDialogWindows::install(&dialogs);
        NwGantt::viewerProgramPath = peer.program();
        gantt = add<NwGantt>("G");
    }
    // The base teardown runs while the recorder and the viewer path are still in place. After it
    // the statics are reset because they outlast the fixture: the installed pointer would
    // otherwise refer to a destroyed dialogs member.
    void TearDown() override {
        ModelTest::TearDown();
        NwGantt::viewerProgramPath.clear();
        ObjectDialogWindows::install(nullptr);
        CommandLineOptions::setNoMessageBox(false);
    }
    // The command as the viewer receives it: for chart name 7, chart("EndChart()") gives
    // "Chart(7).EndChart()". It reads the name through gantt, so it must not be called once the
    // link is deleted.
    std::string chart(const std::string& method) const {
        return "Chart(" + std::to_string(gantt->chartName()) + ")." + method;
    }
    std::string name() const { return std::to_string(gantt->chartName()); }
    // Opens the chart through the method language and waits until the transfer has come.
    void open() {
        // EndChart() is the last command of a transfer, so after this wait peer.received() holds
        // the whole of it. As in any helper, a failed assertion here returns to the test without
        // ending it.
        ASSERT_EQ(runText(".Model.G.Active := true\nprint .Model.G.Active"), Lines{"true"});
        ASSERT_TRUE(peer.waitFor(chart("EndChart()")));
    }
    // Sends the viewer's message and turns the event loop until the condition holds.
    void notify(const std::string& message, const std::function<bool()>& done) {
        ASSERT_TRUE(peer.send(name() + ";" + message));
        EXPECT_TRUE(LoopbackPeer::pumpUntil(done)) << message;
    }

    ComputerAccessSwitch computerAccess;
    RecordingDialogs dialogs;
    TempFolder viewerFolder;
    // Members are built in the order of declaration and destroyed in reverse, so the folder has to
    // stand above the peer that gets its path.
    GanttViewerPeer peer{viewerFolder.path()};
    // Not an owning pointer. reload() replaces the objects of the model, so a test that reloads
    // has to look the link up again before using it.
    NwGantt* gantt = nullptr;
};

TEST_F(NwGanttTest, ANewLinkHasTheLocalHostNamedColumnsAndTheDefaultWindow) {
    EXPECT_EQ(gantt->host(), "127.0.0.1");
    // A link that derives from nothing owns all its settings; the marks matter once a link has an
    // origin to follow.
    EXPECT_EQ(gantt->ownMarks(), NwGantt::ownAll);
    EXPECT_FALSE(gantt->isChartOpen());
    EXPECT_EQ(gantt->windowPosition(), (NwGantt::WindowPosition{100, 100, 500, 500}));
    EXPECT_EQ(headersOf(gantt->dataTable(), 8),
              (Lines{"Resource", "Order", "Startdate", "Enddate", "Operation", "Part-No.",
                     "Layer-No.", "Lotsize"}));
    EXPECT_EQ(headersOf(gantt->settingsTable(), 8),
              (Lines{"Setting", "Parameter 1", "Parameter 2", "Parameter 3", "Parameter 4",
                     "Parameter 5", "Parameter 6", "Parameter 7"}));
    EXPECT_TRUE(gantt->dataTable()->format()->hasColumnIndex());
    EXPECT_TRUE(gantt->settingsTable()->format()->hasColumnIndex());
    // print joins its arguments without a separator, so the host, false and false come out as one
    // line.
    EXPECT_EQ(runText("print .Model.G.Host, .Model.G.Active, .Model.G.ColumnOriented"),
              Lines{"127.0.0.1falsefalse"});
}

TEST_F(NwGanttTest, AClosedChartTakesAWindowPositionWithValuesBelowOneAsOne) {
    // Each corner value below 1 is raised to 1, so 0 and -5 both become 1, while 300 and 200 pass
    // unchanged. The call answers true because the chart is closed; with an open chart it answers
    // false.
    EXPECT_EQ(runText("print .Model.G.setWindowPosition(0, -5, 300, 200)"), Lines{"true"});
    EXPECT_EQ(gantt->windowPosition(), (NwGantt::WindowPosition{1, 1, 300, 200}));
}

TEST_F(NwGanttTest, ANonTableIsRefusedAndTheTableStays) {
    Table* before = gantt->dataTable();
    const Lines lines = runText(".Model.G.DataTable := 5");
    ASSERT_FALSE(lines.empty());
    // rfind with start position 0 can match only at the beginning, so a result of 0 means that the
    // line starts with "error: ".
    EXPECT_EQ(lines.back().rfind("error: ", 0), 0u) << lines.back();
    EXPECT_EQ(gantt->dataTable(), before);
    NwObjRequest assignment("DataTable");
    // assign answers true even for the refused value, because the link knows the member; the
    // refusal shows only in error(). The table is compared by pointer, so replacing it with an
    // equal one would fail too.
    EXPECT_TRUE(assignment.integer(5).assign(*gantt));
    EXPECT_NE(assignment.error(), 0u);
    EXPECT_EQ(gantt->dataTable(), before);
}

TEST_F(NwGanttTest, AnAssignedTableIsCopiedWithTheDefaultColumns) {
    // The last statement changes t after the assignment. The link still holds "M1", which shows
    // that it took a copy and not a reference. The script gives t no headings, so "Setting" in row
    // 0 comes from the link's default columns.
    EXPECT_EQ(runText("var t: table\nt.create\nt[1, 1] := \"M1\"\nt[2, 1] := \"A7\"\n"
                      ".Model.G.SettingsTable := t\nt[1, 1] := \"changed\""),
              Lines{});
    EXPECT_EQ(cellText(gantt->settingsTable(), 1, 1), "M1");
    EXPECT_EQ(cellText(gantt->settingsTable(), 2, 1), "A7");
    EXPECT_EQ(cellText(gantt->settingsTable(), 1, 0), "Setting");
}

TEST_F(NwGanttTest, ADerivedLinkFollowsItsOriginsTablesUntilItTakesItsOwn) {
    setCell(gantt->dataTable(), 1, 1, "M1");
    auto* derived = static_cast<NwGantt*>(gantt->cloneObject(NwObj::modeDerive));
    place(derived, "D");
    // Without marks the derived link answers with its origin's table itself, the same pointer and
    // not an equal copy.
    EXPECT_EQ(derived->ownMarks(), 0);
    EXPECT_EQ(derived->dataTable(), gantt->dataTable());
    EXPECT_EQ(runText("print .Model.D.DataTable[1, 1]"), Lines{"M1"});
    // Even assigning the origin's own table makes a copy and sets the mark, so writing "M2"
    // through the derived link leaves "M1" in the origin.
    runText(".Model.D.DataTable := .Model.G.DataTable\n.Model.D.DataTable[1, 1] := \"M2\"");
    EXPECT_EQ(derived->ownMarks(), NwGantt::ownDataTable);
    EXPECT_NE(derived->dataTable(), gantt->dataTable());
    EXPECT_EQ(cellText(gantt->dataTable(), 1, 1), "M1");
    EXPECT_EQ(cellText(derived->dataTable(), 1, 1), "M2");
    // Ownership is kept for each setting apart: the derived link now has its own data table but
    // still follows the origin's orientation and settings table.
    gantt->setColumnOriented(true);
    EXPECT_TRUE(derived->columnOriented());
    EXPECT_EQ(derived->settingsTable(), gantt->settingsTable());
}

TEST_F(NwGanttTest, ACopyKeepsTheOrientationItWasGiven) {
    gantt->setColumnOriented(true);
    for (int mode : {NwObj::modeNewClass, NwObj::modeDuplicate, NwObj::modeDerive}) {
        // These copies are never placed in the model, so the unique_ptr deletes each one at the
        // end of its pass.
        std::unique_ptr<NwObj> copy(gantt->cloneObject(mode));
        EXPECT_TRUE(static_cast<NwGantt*>(copy.get())->columnOriented()) << mode;
    }
}

TEST_F(NwGanttTest, TheKeywordBlockKeepsOwnSettingsAndReadsBackTheSame) {
    setCell(gantt->dataTable(), 1, 1, "M1");
    setCell(gantt->settingsTable(), 1, 1, "Title");
    ASSERT_TRUE(gantt->setWindowPosition(10, 20, 300, 400));
    gantt->setColumnOriented(true);
    auto* derived = static_cast<NwGantt*>(gantt->cloneObject(NwObj::modeDerive));
    place(derived, "D");
    runText(".Model.D.Host := \"viewer.example\"");
    // reload() returns the saved text and leaves newly read objects in the model, so both pointers
    // are looked up again before anything is checked.
    const std::string first = reload();
    gantt = dynamic_cast<NwGantt*>(frame->findChild("G"));
    derived = dynamic_cast<NwGantt*>(frame->findChild("D"));
    ASSERT_TRUE(gantt && derived) << first;
    EXPECT_NE(first.find("active 0"), std::string::npos) << first;
    EXPECT_NE(first.find("wpos 10 20 300 400"), std::string::npos) << first;
    EXPECT_EQ(gantt->ownMarks(), NwGantt::ownAll);
    // Only the host was assigned on the derived link, so only that mark may come back. If reading
    // set further marks, the link would stop following its origin's tables and orientation.
    EXPECT_EQ(derived->ownMarks(), NwGantt::ownHost);
    EXPECT_EQ(derived->host(), "viewer.example");
    EXPECT_TRUE(derived->columnOriented());
    EXPECT_EQ(derived->dataTable(), gantt->dataTable());
    EXPECT_EQ(cellText(gantt->dataTable(), 1, 1), "M1");
    EXPECT_EQ(cellText(gantt->settingsTable(), 1, 1), "Title");
    EXPECT_EQ(cellText(gantt->dataTable(), 8, 0), "Lotsize");
    EXPECT_EQ(gantt->windowPosition(), (NwGantt::WindowPosition{10, 20, 300, 400}));
    // Saving what was read gives the same text again, so a model does not change by being loaded
    // and saved.
    EXPECT_EQ(reload(), first);
}

TEST_F(NwGanttTest, OpeningStartsTheViewerCreatesTheChartAndTransfersBothTables) {
    setCell(gantt->settingsTable(), 1, 1, "Title");
    setCell(gantt->settingsTable(), 2, 1, "(a)");
    // Column 3 stays empty on purpose: the option is sent as "Title", "(a)" and "b" with one tab
    // between them, so an empty cell leaves no field behind.
    setCell(gantt->settingsTable(), 4, 1, "b");
    setCell(gantt->dataTable(), 1, 1, "M(1)");
    setCell(gantt->dataTable(), 3, 1, "01.02.2024 08:00:00");
    setCell(gantt->dataTable(), 4, 1, "01.02.2024 09:30:00");
    setCell(gantt->dataTable(), 6, 1, "P7");
    setCell(gantt->dataTable(), 7, 1, "2");
    setCell(gantt->dataTable(), 8, 1, "1.5");
    open();
    EXPECT_EQ(peer.arguments(),
              (Lines{"-p" + std::to_string(peer.port()), "-r", "-l", "2", "-CodePage", "1252"}));
    EXPECT_GE(peer.port(), 30101);
    EXPECT_LE(peer.port(), 31000);
    EXPECT_TRUE(gantt->isChartOpen());
    // The expected dates are the texts that the table gives back, not the ones set above, so the
    // test does not depend on how the table formats a date.
    const std::string start = cellText(gantt->dataTable(), 3, 1);
    const std::string end = cellText(gantt->dataTable(), 4, 1);
    // The whole list is compared, so order counts and no other command may come between. Brackets
    // are escaped in an item, where M(1) goes out as M\(1\), but not in an option, where (a) stays
    // as it is. The empty Order and Operation cells leave no field between their neighbours.
    EXPECT_EQ(peer.received(),
              (Lines{"CreateChart(" + name() + ")", chart("DeleteAll()"), chart("ChartTitle(G)"),
                     chart("StartChart()"), chart("AddOption(Title\t(a)\tb)"),
                     chart("AddItem(M\\(1\\)\t" + start + "\t" + end + "\tP7\t2\t" +
                           cellText(gantt->dataTable(), 8, 1) + "\t)"),
                     chart("EndChart()")}));
}

TEST_F(NwGanttTest, TheViewersTablesReplaceTheLinksRowByRow) {
    // A used row 5 makes the next condition false at first; on an empty table lastUsedRow() would
    // be 0 before the message came.
    setCell(gantt->dataTable(), 1, 5, "old");
    open();
    notify("4;", [&] { return gantt->dataTable()->lastUsedRow() == 0; });
    EXPECT_EQ(gantt->ownMarks(), NwGantt::ownAll);
    EXPECT_EQ(cellText(gantt->dataTable(), 1, 0), "Resource");
    // After "2;" comes the row number and then the cells from column 1 on, parted by tabs: "1",
    // "M1", "A1" fill row 1 with M1 and A1.
    notify("2;1\tM1\tA1\t01.02.2024 08:00:00\t01.02.2024 09:00:00\tdrill\tP1\t3\t2.5",
           [&] { return gantt->dataTable()->lastUsedRow() == 1; });
    // In a $LINK row only the field after the mark is taken: "3" goes to column 2, and "ignored"
    // reaches no cell of column 3.
    notify("2;2\t$LINK\t3\tignored", [&] { return gantt->dataTable()->lastUsedRow() == 2; });
    notify("2;3\tM2\tA2\t01.02.2024 10:00:00\t01.02.2024 11:00:00",
           [&] { return gantt->dataTable()->lastUsedRow() == 3; });
    // A settings message has a tab after its 3 and carries no row number; the first one fills row
    // 1.
    notify("3\tTitle\tMy chart", [&] { return gantt->settingsTable()->lastUsedRow() == 1; });
    Table* data = gantt->dataTable();
    EXPECT_EQ(cellText(data, 1, 1), "M1");
    EXPECT_EQ(cellText(data, 5, 1), "drill");
    EXPECT_EQ(cellText(data, 6, 1), "P1");
    EXPECT_EQ(cellText(data, 7, 1), "3");
    EXPECT_EQ(data->lastUsedColumn(), 8);
    EXPECT_NE(cellText(data, 3, 1), "");
    EXPECT_EQ(cellText(data, 1, 2), "$LINK");
    EXPECT_EQ(cellText(data, 2, 2), "3");
    EXPECT_EQ(cellText(data, 3, 2), "");
    EXPECT_EQ(cellText(data, 7, 3), "1") << "a missing layer is 1";
    EXPECT_EQ(cellText(gantt->settingsTable(), 1, 1), "Title");
    EXPECT_EQ(cellText(gantt->settingsTable(), 2, 1), "My chart");
}

TEST_F(NwGanttTest, MessagesForNoLinkOrWithoutTheirSeparatorsChangeNothing) {
    open();
    // Four messages that must have no effect: a chart name no link has, a row number with no tab
    // after it, a text without any separator, and a message number that the link does not handle.
    ASSERT_TRUE(peer.send(std::to_string(gantt->chartName() + 1000) + ";4;"));
    ASSERT_TRUE(peer.send(name() + ";2;1M1"));
    ASSERT_TRUE(peer.send("dummy"));
    ASSERT_TRUE(peer.send(name() + ";9;"));
    // Messages on one connection arrive in order, so once this valid one has taken effect the four
    // before it have been dealt with. Without it the checks below could pass simply because
    // nothing had been read yet.
    notify("3\tlast", [&] { return gantt->settingsTable()->lastUsedRow() == 1; });
    EXPECT_EQ(gantt->dataTable()->lastUsedRow(), 0);
    EXPECT_TRUE(gantt->isChartOpen());
}

TEST_F(NwGanttTest, TheViewerClosingTheChartStoresItsWindowAndRunsTheCloseControl) {
    auto* closed = add<Method>("Closed");
    closed->core().setSource("print \"closed\"");
    NwObjRequest control("CloseCtrl");
    ASSERT_TRUE(control.object(closed).assign(*gantt));
    ASSERT_EQ(control.error(), 0u) << control.errorText();
    open();
    // The four numbers after the 1 are the window position in the order of WindowPosition, so they
    // are stored as {5, 6, 700, 800}.
    notify("1;5;6;700;800;", [&] { return !gantt->isChartOpen(); });
    EXPECT_EQ(gantt->windowPosition(), (NwGantt::WindowPosition{5, 6, 700, 800}));
    EXPECT_TRUE(peer.waitFor("ok"));
    // The control runs as the interpreter's next call.
    const Lines lines = runQueuedCalls();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].substr(0, 6), "closed");
}

TEST_F(NwGanttTest, TheViewerHandsThePlausibilityCheckToTheControl) {
    auto* check = add<Method>("Check");
    check->core().setSource("print \"checked\"");
    NwObjRequest control("PlausibilityCtrl");
    ASSERT_TRUE(control.object(check).assign(*gantt));
    ASSERT_EQ(control.error(), 0u) << control.errorText();
    open();
    // The message only queues the control, so the wait is for a pending call; the method itself
    // runs in runQueuedCalls().
    notify("6;", [&] { return Interpreter::pendingCount() > 0; });
    const Lines lines = runQueuedCalls();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].substr(0, 7), "checked");
    EXPECT_TRUE(gantt->isChartOpen());
}

TEST_F(NwGanttTest, TheViewerAsksForTheDialogAndIsAnswered) {
    open();
    notify("5;", [&] { return !dialogs.opened.empty(); });
    EXPECT_EQ(dialogs.opened, std::vector<const NwObj*>{gantt});
    EXPECT_TRUE(peer.waitFor("ok"));
}

TEST_F(NwGanttTest, ClosingAsksTheWindowPositionAndEndsTheConnection) {
    open();
    EXPECT_EQ(runText(".Model.G.Active := false\nprint .Model.G.Active"), Lines{"false"});
    // The test sets no position: these numbers are the peer's reply to inqWinPos(), so closing has
    // waited for the answer and stored it.
    EXPECT_EQ(gantt->windowPosition(), (NwGantt::WindowPosition{11, 22, 333, 444}));
    const Lines received = peer.received();
    ASSERT_GE(received.size(), 2u);
    // The position is asked for before CloseChart, while the viewer still has the chart.
    EXPECT_EQ(received[received.size() - 2], chart("inqWinPos()"));
    EXPECT_EQ(received.back(), "CloseChart(" + name() + ")");
    EXPECT_FALSE(gantt->isConnected());
}

TEST_F(NwGanttTest, AViewerMessageThatNeverEndsClosesTheConnection) {
    open();
    // Sending runs in its own thread because a full socket buffer can block it until the event
    // loop here reads. The wait below uses EXPECT, not ASSERT: returning before join() would
    // destroy a joinable thread and end the whole test program.
    std::thread flood(
        [&] { peer.sendBytes(std::string(GanttViewerConnection::maxMessageSize + 100000, 'x')); });
    EXPECT_TRUE(LoopbackPeer::pumpUntil([&] { return !gantt->isConnected(); }));
    flood.join();
    EXPECT_FALSE(gantt->isChartOpen());
}

TEST_F(NwGanttTest, ALinkDeletedWhileItWaitsForTheViewerGoesOnceItsChartIsClosed) {
    open();
    // No answer to the window position: the wait runs the window messages.
    peer.setWindowReply("");
    // The text is built now because closeChart() ends with the link deleted, and name() would then
    // read through a dangling pointer.
    const std::string closing = "CloseChart(" + name() + ")";
    NwGantt* link = gantt;
    // The posted deletion runs inside closeChart(), during its wait for the position, so the link
    // is told to go while its own method is still on the stack. It may leave the model only when
    // that method has finished, and CloseChart must still reach the viewer.
    ASSERT_TRUE(UiMailbox::post([link] { link->deleteObject(); }));
    link->closeChart();
    EXPECT_EQ(frame->findChild("G"), nullptr);
    EXPECT_TRUE(peer.waitFor(closing));
}

TEST_F(NwGanttTest, ALinkDeletedWhileItWaitsForTheViewerRunsNoCloseControl) {
    auto* closed = add<Method>("Closed");
    closed->core().setSource("print \"closed\"");
    NwObjRequest control("CloseCtrl");
    ASSERT_TRUE(control.object(closed).assign(*gantt));
    ASSERT_EQ(control.error(), 0u) << control.errorText();
    open();
    peer.setWindowReply("");
    NwGantt* link = gantt;
    ASSERT_TRUE(UiMailbox::post([link] { link->deleteObject(); }));
    link->closeChart();
    EXPECT_EQ(frame->findChild("G"), nullptr);
    // An ordinary close by the viewer queues this control. Here the link is gone by the time the
    // call would run, so nothing may be queued on its behalf.
    EXPECT_EQ(Interpreter::pendingCount(), 0u);
    EXPECT_TRUE(runQueuedCalls().empty());
}

TEST_F(NwGanttTest, MethodsSendOnlyWhileTheChartIsOpen) {
    // The same command is sent closed and open: false means that nothing went out, true that it
    // went with the chart's prefix, as Chart(n).Zoom(2).
    EXPECT_EQ(runText("print .Model.G.sendCommand(\"Zoom(2)\")"), Lines{"false"});
    open();
    EXPECT_EQ(runText("print .Model.G.sendCommand(\"Zoom(2)\")"), Lines{"true"});
    runText(".Model.G.copyBitmapToClipboard");
    EXPECT_TRUE(peer.waitFor(chart("Zoom(2)")));
    EXPECT_TRUE(peer.waitFor(chart("CopyToCB()")));
    EXPECT_EQ(runText("print .Model.G.setWindowPosition(1, 1, 2, 2)"), Lines{"false"});
}

TEST_F(NwGanttTest, AModelSavedWithTheChartOpenStartsTheViewerAgain) {
    open();
    // The reloaded link gets a viewer of its own, so the EndChart() awaited below cannot be one
    // that the first viewer received.
    TempFolder secondFolder;
    GanttViewerPeer second(secondFolder.path());
    NwGantt::viewerProgramPath = second.program();
    // Saving with an open chart writes "active 1" and the position that the first viewer reports,
    // 11 22 333 444, not the default 100 100 500 500. Reading "active 1" opens the chart again.
    const std::string text = reload();
    EXPECT_NE(text.find("active 1"), std::string::npos) << text;
    EXPECT_NE(text.find("wpos 11 22 333 444"), std::string::npos) << text;
    gantt = dynamic_cast<NwGantt*>(frame->findChild("G"));
    ASSERT_NE(gantt, nullptr);
    EXPECT_TRUE(gantt->isChartOpen());
    EXPECT_TRUE(second.waitFor(chart("EndChart()")));
}

TEST_F(NwGanttTest, AViewerThatGoesClosesTheChart) {
    open();
    peer.end();
    EXPECT_TRUE(LoopbackPeer::pumpUntil([&] { return !gantt->isChartOpen(); }));
    EXPECT_FALSE(gantt->isConnected());
}

// The viewer went, and nobody has heard of it yet: the next send finds out, and the chart is
// not answered as open.
TEST_F(NwGanttTest, ATransferThatDoesNotGoOutClosesTheChart) {
    open();
    peer.end();
    EXPECT_EQ(runText("print .Model.G.update"), Lines{"false"});
    EXPECT_FALSE(gantt->isChartOpen());
    EXPECT_FALSE(gantt->isConnected());
}

TEST_F(NwGanttTest, AViewerWhosePortAnotherProgramTookFirstIsStartedAgainAtAnother) {
    TempFolder racedFolder;
    // With true the peer plays the lost race for the port. The link has to try another port, and
    // the last check shows that it never connected to the program holding the first.
    GanttViewerPeer raced(racedFolder.path(), true);
    NwGantt::viewerProgramPath = raced.program();
    ASSERT_EQ(runText(".Model.G.Active := true\nprint .Model.G.Active"), Lines{"true"});
    EXPECT_TRUE(raced.waitFor(chart("EndChart()")));
    EXPECT_FALSE(raced.otherListenerReached());
}

// Another computer's viewer listens at port 30100; nobody does on this loopback address.
TEST_F(NwGanttTest, ANewHostWhileTheChartIsOpenEndsTheConnectionAndOpensThere) {
    open();
    // Assigning the host alone closes the open chart and tries to open it at the new address. The
    // new host is kept although that attempt fails.
    const Lines lines = runText(".Model.G.Host := \"127.0.0.2\"\nprint .Model.G.Active");
    EXPECT_EQ(lines, (Lines{"Cannot open TCP/IP connection to the component 'gantt'.", "false"}));
    EXPECT_EQ(gantt->host(), "127.0.0.2");
    EXPECT_FALSE(gantt->isConnected());
    EXPECT_FALSE(gantt->isChartOpen());
}

TEST_F(NwGanttTest, AMissingViewerIsAClearErrorAndTheChartStaysClosed) {
    NwGantt::viewerProgramPath = viewerFolder / "missing";
    const Lines lines = runText(".Model.G.Active := true\nprint .Model.G.Active");
    // The failed start is reported as a message and the script goes on to its print, unlike a
    // script error, which ends it.
    EXPECT_EQ(lines, (Lines{"Cannot execute 'gantt'.", "false"}));
    EXPECT_FALSE(gantt->isChartOpen());
}

TEST_F(NwGanttTest, WithoutComputerAccessAMethodCannotOpenTheChart) {
    ComputerAccessSwitch prohibited(true);
    const Lines lines = runText(".Model.G.Active := true\nprint .Model.G.Active");
    ASSERT_FALSE(lines.empty());
    // The error is the last line, so the assignment stopped the script before its print.
    EXPECT_EQ(lines.back().rfind("error: ", 0), 0u) << lines.back();
    EXPECT_FALSE(gantt->isChartOpen());
    // No arguments were recorded, so access is refused before the viewer program is started and
    // not merely before the chart is created.
    EXPECT_TRUE(peer.arguments().empty());
}

TEST(GanttViewerConnection, ATakenPortIsPassedOver) {
    const std::optional<int> first = GanttViewerConnection::findFreePort();
    ASSERT_TRUE(first);
    SocketAddress address;
    ASSERT_TRUE(address.resolve("127.0.0.1", *first, SocketAddress::Hints{.passive = true}));
    const int holder = SocketCall::open(*address.first());
    ASSERT_TRUE(SocketCall::bind(holder, *address.first()));
    ASSERT_TRUE(SocketCall::listen(holder, 1));
    // The first port found is now held by a listener, so the search has to go on upwards from it.
    // The holder is closed before the next assertion, so a failure there does not leave the socket
    // open.
    const std::optional<int> next = GanttViewerConnection::findFreePort();
    SocketCall::close(holder);
    ASSERT_TRUE(next);
    EXPECT_GT(*next, *first);
}

struct LanguageCase {
    int identifier;
    const char* digit;
};

TEST(GanttViewerConnection, TheLanguageDigitFollowsTheUserInterfaceLanguage) {
    // Different identifiers can share a digit: 1031 and 2055 both give 1, and 1036 gives the same
    // 2 as 1033.
    const LanguageCase cases[] = {{1031, "1"}, {2055, "1"}, {1041, "3"}, {2052, "4"},
                                  {1049, "5"}, {1038, "9"}, {1033, "2"}, {1036, "2"}};
    for (const LanguageCase& entry : cases)
        EXPECT_STREQ(GanttViewerConnection::languageDigit(entry.identifier), entry.digit)
            << entry.identifier;
}

} // namespace

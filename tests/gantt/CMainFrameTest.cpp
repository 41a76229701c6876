// The main frame: which commands it enables for the open chart, how it routes them and what
// closing it means, its status text, and the poll timer that serves the command server.
#include "gantt/CMainFrame.h"

#include "gantt/Bar.h"
#include "gantt/CGanttView.h"
#include "gantt/ChartFileReader.h"
#include "gantt/ChartLineInterpreter.h"
#include "gantt/ChartPainter.h"
#include "gantt/ChartWindow.h"
#include "gantt/CommandLanguage.h"
#include "gantt/CommandServer.h"
#include "gantt/CommandTransport.h"
#include "gantt/FrameCommands.h"
#include "gantt/GanttChart.h"
#include "gantt/GanttStrings.h"
#include "gantt/MessageTexts.h"
#include "gantt/RemoteCommands.h"
#include "gantt/VectorLibrary.h"
#include "platform/sockets/SocketAddress.h"
#include "platform/sockets/SocketCall.h"
#include "platform/ui/MessageBoxWindow.h"
#include "platform/ui/PrinterSurface.h"
#include "platform/ui/UiApplication.h"
#include "tests/gantt/LoopbackClient.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace gantt {
namespace {

// One row of the enabling table: the command, the chart's state, what the clipboard offers and the
// expected answer.
struct EnableCase {
    int command;
    bool noModify;
    bool noChangeView;
    // Number of marked bars; Cut and Delete need at least one.
    int marked;
    bool clipboard;
    bool enabled;
};

TEST(FrameCommands, TheFrameEnablesCommandsByTheOpenChartsOptions) {
    VectorLibrary library("voror++", "");
    GanttChart chart(library, "c");
    // Each option is tried where it decides and where it must not. noModify blocks Delete, Cut and
    // Paste but not Print or zooming; noChangeView blocks the orders view and the plausibility
    // check but not Select All.
    const EnableCase cases[] = {
        {openCommand, false, false, 0, false, false},
        {closeCommand, false, false, 0, false, true},
        {printCommand, true, true, 0, false, true},
        {zoomInLastCommand, true, false, 0, false, true},
        {selectAllCommand, true, false, 0, false, false},
        {selectAllCommand, false, true, 0, false, true},
        {groupAutomaticallyCommand, true, false, 0, false, false},
        {plausibilityCommand, false, true, 0, false, false},
        {plausibilityCommand, false, false, 0, false, true},
        {resourcesViewCommand, true, false, 0, false, true},
        {ordersViewCommand, false, true, 0, false, false},
        {deleteCommand, false, false, 0, false, false},
        {deleteCommand, false, false, 2, false, true},
        {deleteCommand, true, false, 2, false, false},
        {cutCommand, false, false, 1, false, true},
        {pasteCommand, false, false, 0, false, false},
        {pasteCommand, false, false, 0, true, true},
        {pasteCommand, true, false, 0, true, false},
    };
    for (const EnableCase& c : cases) {
        // One chart serves for the whole table, so each row sets the three values anew and nothing
        // carries over.
        chart.noModify = c.noModify;
        chart.noChangeView = c.noChangeView;
        chart.markedCount = c.marked;
        // The answer is an optional: a set value is the frame's decision, an empty one means that
        // the frame leaves the command alone, as with About below.
        EXPECT_EQ(frameEnables(c.command, &chart, c.clipboard), std::optional<bool>(c.enabled))
            << c.command;
    }
    // Without a chart Open is the one command of these that is allowed; Paste stays off even with
    // a full clipboard.
    EXPECT_EQ(frameEnables(openCommand, nullptr, false), std::optional<bool>(true));
    EXPECT_EQ(frameEnables(closeCommand, nullptr, false), std::optional<bool>(false));
    EXPECT_EQ(frameEnables(pasteCommand, nullptr, true), std::optional<bool>(false));
    EXPECT_EQ(frameEnables(aboutCommand, nullptr, false), std::nullopt);
}

// The frame with charts that have no window of their own. A dispatcher records each command and
// returns the value in answer, so the tests see what the frame does with a chart's reply without
// carrying out the command.
class CMainFrameTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(UiApplication::ensure());
        // Counts the requests to end the viewer instead of ending the test program.
        server.setQuit([this] { ++quits; });
        // Port 0 lets the system pick a free one, so tests can run side by side; listeningPort()
        // tells which it was.
        ASSERT_TRUE(server.startServices(0));
        frame = std::make_unique<CMainFrame>(server);
        server.setMainWindow(frame.get());
        frame->setChartDispatcher([this](int command) {
            dispatched.push_back(command);
            return answer;
        });
    }
    // The frame holds a reference to the server and its timer polls it, so the frame goes before
    // the services stop.
    void TearDown() override {
        frame.reset();
        server.stopServices();
    }
    void openChart(bool remote) {
        auto chart = std::make_unique<GanttChart>(*server.library(), "chart");
        // Tells a chart of the core from one opened from a file; closing it then has another
        // meaning for the frame.
        chart->remote = remote;
        server.adoptChart(std::move(chart));
    }

    // Declared before frame, which is built on it, and so destroyed after it.
    CommandServer server;
    std::unique_ptr<CMainFrame> frame;
    std::vector<int> dispatched;
    // What the dispatcher returns: 1 for a close that succeeded, -1 for one that was cancelled or
    // failed.
    int answer = 1;
    int quits = 0;
};

TEST_F(CMainFrameTest, TheToolbarAndTheMenusCarryTheirCommands) {
    // Separators are written as 0, so the list checks the grouping of the toolbar as well as its
    // commands.
    std::vector<int> toolbar;
    for (QAction* item : frame->toolBar()->actions())
        toolbar.push_back(item->isSeparator() ? 0 : item->data().toInt());
    EXPECT_EQ(toolbar, (std::vector<int>{openCommand, saveCommand, 0, cutCommand, copyCommand,
                                         pasteCommand, 0, printCommand, 0, aboutCommand}));
    // The positions count separators too, so adding one above shifts them.
    EXPECT_EQ(frame->fileMenu()->actions().at(4)->data().toInt(), saveCommand);
    EXPECT_EQ(frame->viewMenu()->actions().at(0)->data().toInt(), resourcesViewCommand);
    EXPECT_EQ(frame->viewMenu()->actions().at(1)->data().toInt(), ordersViewCommand);
}

TEST_F(CMainFrameTest, TheEditCommandsHaveTheirSecondKeys) {
    struct Keys {
        int command;
        QKeySequence first, second;
    };
    // The order counts: the first key sequence is the one a menu shows, the second works beside
    // it.
    const Keys cases[] = {
        {cutCommand, QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Delete)},
        {copyCommand, QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)},
        {pasteCommand, QKeySequence(Qt::CTRL | Qt::Key_V),
         QKeySequence(Qt::SHIFT | Qt::Key_Insert)},
    };
    for (const Keys& c : cases)
        EXPECT_EQ(frame->action(c.command)->shortcuts(), (QList<QKeySequence>{c.first, c.second}))
            << c.command;
    EXPECT_EQ(frame->action(saveCommand)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(frame->action(printCommand)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
}

TEST_F(CMainFrameTest, WithoutAChartOpenIsEnabledAndCloseIsNot) {
    frame->setOpenHandler([] {});
    frame->updateCommandStates();
    EXPECT_TRUE(frame->action(openCommand)->isEnabled());
    EXPECT_FALSE(frame->action(closeCommand)->isEnabled());
    // With any chart open, even one from a file, Open is refused until that chart is closed.
    openChart(false);
    server.chart()->noModify = true;
    // One bar is marked, so it is noModify and not a lack of marked bars that disables Delete.
    server.chart()->markedCount = 1;
    frame->updateCommandStates();
    EXPECT_FALSE(frame->action(openCommand)->isEnabled());
    EXPECT_FALSE(frame->action(deleteCommand)->isEnabled());
    // noModify refuses Paste by itself, so the result does not depend on what the machine's
    // clipboard holds.
    EXPECT_FALSE(frame->action(pasteCommand)->isEnabled());
    EXPECT_TRUE(frame->action(printCommand)->isEnabled());
}

TEST_F(CMainFrameTest, ChartCommandsAreNotOfferedWhileNothingCarriesThemOut) {
    openChart(false);
    // Takes away the dispatcher that SetUp installed. With the chart open Close would otherwise be
    // enabled.
    frame->setChartDispatcher({});
    frame->updateCommandStates();
    EXPECT_FALSE(frame->action(saveCommand)->isEnabled());
    EXPECT_FALSE(frame->action(closeCommand)->isEnabled());
}

TEST_F(CMainFrameTest, TheFrameOpensOnThreeQuartersOfTheScreen) {
    const QRect free = frame->screen()->availableGeometry();
    // The integer division rounds down: a free width of 1022 gives 766.
    EXPECT_EQ(frame->size(), QSize(free.width() * 3 / 4, free.height() * 3 / 4));
    EXPECT_TRUE(free.contains(frame->geometry()));
}

TEST_F(CMainFrameTest, CommandsReachTheChartOnlyWhileOneIsOpen) {
    // Without a chart the command ends here with 0 and does not get to the dispatcher.
    EXPECT_EQ(frame->routeCommand(zoomInFirstCommand), 0);
    EXPECT_TRUE(dispatched.empty());
    openChart(false);
    // The chart's own answer is now 0 as well, so the recorded command is what shows that it was
    // passed on.
    answer = 0;
    EXPECT_EQ(frame->routeCommand(zoomInFirstCommand), 0);
    EXPECT_EQ(dispatched, (std::vector<int>{zoomInFirstCommand}));
}

TEST_F(CMainFrameTest, ASuccessfulCloseClosesAFileChartAndEndsTheViewerForTheCoresChart) {
    openChart(false);
    EXPECT_EQ(frame->routeCommand(closeCommand), 1);
    // The dispatcher merely returned 1; the frame itself closed the chart and put the plain
    // application name back in the title.
    EXPECT_EQ(server.chart(), nullptr);
    EXPECT_EQ(server.chartCount(), 0);
    EXPECT_EQ(frame->windowTitle(), QString::fromUtf8(GanttStrings::applicationName));
    EXPECT_EQ(quits, 0);

    // A chart of the core: here a successful close asks the server to end the viewer.
    openChart(true);
    EXPECT_EQ(frame->routeCommand(closeCommand), 1);
    EXPECT_EQ(quits, 1);

    // A cancelled close passes its -1 on and must not ask to quit a second time.
    answer = -1;
    EXPECT_EQ(frame->routeCommand(closeCommand), -1);
    EXPECT_EQ(quits, 1);
}

TEST_F(CMainFrameTest, ClosingTheWindowFollowsTheChartsClose) {
    QCloseEvent withoutChart;
    // sendEvent delivers at once, so the accepted flag can be read on the next line.
    QCoreApplication::sendEvent(frame.get(), &withoutChart);
    EXPECT_TRUE(withoutChart.isAccepted());
    // With nothing open the window really closes, and its polling stops with it.
    EXPECT_FALSE(frame->polling());

    // The first frame is closed and no longer polls, so the remaining cases need a new one.
    frame = std::make_unique<CMainFrame>(server);
    frame->setChartDispatcher([this](int) { return answer; });
    openChart(true);
    answer = -1; // the user cancelled "Daten aktualisieren?"
    QCloseEvent cancelled;
    QCoreApplication::sendEvent(frame.get(), &cancelled);
    // An ignored event keeps the window, and since polling goes on, the server's clients are still
    // served.
    EXPECT_FALSE(cancelled.isAccepted());
    EXPECT_TRUE(frame->polling());
    EXPECT_NE(server.chart(), nullptr);

    answer = 1; // the core's chart closed: the viewer ends, the window stays until then
    QCloseEvent closed;
    QCoreApplication::sendEvent(frame.get(), &closed);
    EXPECT_FALSE(closed.isAccepted());
    EXPECT_EQ(quits, 1);
}

TEST_F(CMainFrameTest, TheStatusTextIsTheMessagePanes) {
    // The two blanks between date and time have to survive the way through the status bar.
    frame->setStatusText("Pos. : 01.01.2000  10:00:00");
    EXPECT_EQ(frame->statusText(), QStringLiteral("Pos. : 01.01.2000  10:00:00"));
    frame->setStatusText("");
    EXPECT_TRUE(frame->statusText().isEmpty());
}

// Sends each command back with "seen " in front, so the reply shows which text the server cut out
// of the stream.
class Answering : public RemoteCommands {
public:
    void executeRemoteCommand(int clientSocket, std::string_view command) override {
        CommandTransport::sendText(clientSocket, "seen " + std::string(command));
    }
};

TEST_F(CMainFrameTest, ThePollTimerServesTheClientsWhileTheLoopRuns) {
    Answering commands;
    server.setRemoteCommands(&commands);
    SocketAddress address;
    ASSERT_TRUE(address.resolve("127.0.0.1", server.listeningPort(), {}));
    const int client = SocketCall::open(*address.first());
    ASSERT_TRUE(SocketCall::connect(client, *address.first(), false));
    // Five bytes, as the zero after "Help" goes along: it marks the end of a command.
    SocketCall::send(client, "Help", 5);
    std::string reply;
    QElapsedTimer waited;
    waited.start();
    // Waits for the whole reply, "seen Help" and its zero, which is 10 bytes. The limit of three
    // seconds turns a missing answer into a failure instead of a hang.
    while (waited.elapsed() < 3000 && reply.size() < 10) {
        // Running the event loop is all the test does for the server; the frame's timer has to
        // accept the client and read the command.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // Asked first because receiving without data would block, and with it the loop that drives
        // the server.
        if (SocketCall::readable(client)) {
            char buffer[64];
            const long count = SocketCall::receive(client, buffer, sizeof buffer);
            // Zero means that the other side closed, a negative count an error; neither will bring
            // more data.
            if (count <= 0)
                break;
            reply.append(buffer, static_cast<std::size_t>(count));
        }
    }
    // The length is given because the expected text contains its closing zero, which a plain
    // literal would lose.
    EXPECT_EQ(reply, std::string("seen Help\0", 10));
    SocketCall::close(client);
}

// The frame with a real chart window, its menu items triggered as a user would, every box
// answered by the test.
class MenuCommandsTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(UiApplication::ensure());
        // Closing a chart of the core asks to quit; here that does nothing, so the test can go on
        // to look at the server.
        server.setQuit([] {});
        ASSERT_TRUE(server.startServices(0));
        frame = std::make_unique<CMainFrame>(server);
        frame->resize(700, 300);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        // Fixes the language, as the tests compare box texts literally.
        MessageTexts::setMessageColumn(MessageTexts::german);
        // Takes the place of the user: each box is noted as "text|caption" and answered at once
        // with the current answer.
        MessageTexts::setBoxAnswerer(
            [this](std::string_view caption, std::string_view text, std::uint32_t) {
                boxes.push_back(std::string(text) + "|" + std::string(caption));
                return answer;
            });
    }
    // The answerer refers to this fixture and is removed first. The chart goes before the frame,
    // as its window was set up inside that frame.
    void TearDown() override {
        MessageTexts::setBoxAnswerer({});
        server.closeChart();
        frame.reset();
        server.stopServices();
    }
    // Opens a chart with a real window and sends it bars as the core would. Bar i lies on its own
    // resource M<i>, so 3 bars give 3 rows; they share order A1 and the time from 8 to 10 o'clock.
    GanttChart& open(const std::string& name, int bars) {
        auto made = std::make_unique<GanttChart>(*server.library(), name);
        // Set up before the server adopts it, so that the chart has its window when it becomes the
        // current one.
        made->setUp(frame.get());
        server.adoptChart(std::move(made));
        GanttChart& chart = *server.chart();
        chart.startTransmission();
        ChartLineInterpreter interpreter(chart, [](std::string_view, auto) {});
        for (int i = 1; i <= bars; ++i)
            interpreter.interpret("M" + std::to_string(i) +
                                      "\tA1\t01.02.2020 08:00:00\t01.02.2020 10:00:00\tOp\tP\t1\t",
                                  0, true);
        chart.complete();
        // The menu items keep their old state until this is called, and trigger() insists on an
        // enabled item.
        frame->updateCommandStates();
        return chart;
    }
    // Goes through the menu action as a click does. The checks matter because triggering a
    // disabled action does nothing, without a word; a failed one leaves just this helper, not the
    // calling test.
    void trigger(int command) {
        QAction* item = frame->action(command);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled()) << command;
        item->trigger();
    }

    QTemporaryDir folder;
    CommandServer server;
    std::unique_ptr<CMainFrame> frame;
    std::vector<std::string> boxes;
    // No by default, so a box that a test did not expect neither saves nor deletes.
    int answer = MessageBoxWindow::idNo;
};

TEST_F(MenuCommandsTest, SaveFromTheMenuWritesTheChartFilePair) {
    // The chart's name is also its file path, so Save can write there without asking for a file.
    const std::string path = folder.filePath("plan.GNT").toStdString();
    open(path, 1);
    trigger(saveCommand);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(std::filesystem::exists(ChartFileReader::settingsPathOf(path)));
    // The second of the zoom-out commands, which lie one after another; it sets the chart's zoom
    // to 2000.
    trigger(zoomOutFirstCommand + 1);
    EXPECT_EQ(server.chart()->zoom, 2000);
    // 0 tells that the chart did not take the command, unlike 1 for done and -1 for cancelled or
    // failed.
    EXPECT_EQ(frame->routeCommand(aboutCommand), 0);
}

TEST_F(MenuCommandsTest, CloseAsksToSaveAndHonoursTheAnswer) {
    const std::string path = folder.filePath("plan.GNT").toStdString();
    open(path, 2);
    // Cancel gives up the whole close: the chart stays open, and the item can be used again.
    answer = MessageBoxWindow::idCancel;
    trigger(closeCommand);
    EXPECT_EQ(boxes, std::vector<std::string>{"Projekt sichern?|" + path});
    EXPECT_NE(server.chart(), nullptr);
    EXPECT_TRUE(frame->action(closeCommand)->isEnabled());

    // No closes the chart without writing it. The count of two boxes shows that the question is
    // asked again on a second try.
    answer = MessageBoxWindow::idNo;
    trigger(closeCommand);
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(server.chart(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(path));
    // Close is switched off by this update, now that the server has no chart.
    frame->updateCommandStates();
    EXPECT_FALSE(frame->action(closeCommand)->isEnabled());
}

TEST_F(MenuCommandsTest, WithoutAnyoneToAnswerCloseSavesNothingAndKeepsTheChart) {
    MessageTexts::setBoxAnswerer({});
    // Guards the test itself: on a real screen the box would wait for a person.
    ASSERT_FALSE(UiApplication::reachesScreen());
    const std::string path = folder.filePath("plan.GNT").toStdString();
    GanttChart& chart = open(path, 1);
    // Where nobody can see a box, its text goes to the error output, so the question can still be
    // checked.
    testing::internal::CaptureStderr();
    trigger(closeCommand);
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_NE(written.find("Projekt sichern?"), std::string::npos) << written;
    // Compared by address: it has to be the same chart, not one opened anew.
    EXPECT_EQ(server.chart(), &chart);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(MenuCommandsTest, BoxesWithoutAUserGiveTheAnswerThatChangesNothing) {
    MessageTexts::setBoxAnswerer({});
    ASSERT_FALSE(UiApplication::reachesScreen());
    GanttChart& chart = open("plan", 2);
    // Both are set by hand: the marking on the bar itself, and the count by which the frame
    // enables Delete.
    chart.barAt(1)->graphic()->marking = DrawingGraphic::marked;
    chart.markedCount = 1;
    frame->updateCommandStates();
    // Its folder does not exist, so the export fails and has to show a box with a single button.
    const std::string unwritable = folder.filePath("missing/plan.png").toStdString();
    chart.window()->commands().setFileChoice([&](const std::string&) { return unwritable; });
    testing::internal::CaptureStderr();
    trigger(deleteCommand); // Yes/No: No
    trigger(exportCommand); // OK alone: OK
    trigger(closeCommand);  // Yes/No/Cancel: Cancel
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(chart.barCount(), 2);
    EXPECT_NE(written.find("Markierte Elemente löschen?"), std::string::npos) << written;
    // The message about the export names the file, which proves that the box was reached and not
    // skipped.
    EXPECT_NE(written.find(unwritable), std::string::npos) << written;
    EXPECT_EQ(server.chart(), &chart);
}

// Covers the choosers and prompts as well as the boxes. A cancelled file choice gives -1, while
// print, insert and go-to-line report 1 although they changed nothing.
TEST_F(MenuCommandsTest, WhereNobodySeesTheDialogsTheyAnswerAsCancelled) {
    GanttChart& chart = open("plan", 40);
    ASSERT_FALSE(UiApplication::reachesScreen());
    EXPECT_EQ(frame->routeCommand(saveAsCommand), -1);
    EXPECT_EQ(frame->routeCommand(exportCommand), -1);
    EXPECT_EQ(frame->routeCommand(printCommand), 1);
    EXPECT_EQ(frame->routeCommand(insertResourceCommand), 1);
    // One resource per bar, so 40 is the number from before: the unanswered prompt added none.
    EXPECT_EQ(chart.lastResource(), 40);
    // Scrolled away from the top first, because a go-to-line with unusable text ends at 0; staying
    // at 100 shows that nothing was scrolled at all.
    chart.window()->scrollToY(100);
    EXPECT_EQ(frame->routeCommand(goToLineCommand), 1);
    EXPECT_EQ(chart.scrollY, 100);
    EXPECT_EQ(chart.name(), "plan");
}

TEST_F(MenuCommandsTest, DeleteFromTheMenuAsksAndRemovesTheMarkedBars) {
    GanttChart& chart = open("plan", 2);
    chart.barAt(1)->graphic()->marking = DrawingGraphic::marked;
    chart.markedCount = 1;
    frame->updateCommandStates();
    // First refused, then granted: the bar stays marked after No, so the second try needs no new
    // marking.
    answer = MessageBoxWindow::idNo;
    trigger(deleteCommand);
    EXPECT_EQ(chart.barCount(), 2);
    answer = MessageBoxWindow::idYes;
    trigger(deleteCommand);
    EXPECT_EQ(chart.barCount(), 1);
    // The caption is the chart's title, so the user can see which plan is meant.
    EXPECT_EQ(boxes.back(), "Markierte Elemente löschen?|" + chart.title());
}

TEST_F(MenuCommandsTest, SaveAsWritesTheChosenFileWhichBecomesTheChartsName) {
    GanttChart& chart = open("plan", 1);
    const std::string path = folder.filePath("other.GNT").toStdString();
    // Answers the file dialog; the suggested name is not looked at here.
    chart.window()->commands().setFileChoice([&](const std::string&) { return path; });
    trigger(saveAsCommand);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(chart.name(), path);
    // An empty choice is a cancelled dialog, for which Save As returns -1.
    chart.window()->commands().setFileChoice([](const std::string&) { return std::nullopt; });
    EXPECT_EQ(frame->routeCommand(saveAsCommand), -1);
}

// Save As and the Yes to "Projekt sichern?" write to the chosen file; one that cannot be
// written is shown, and neither the name nor the open chart is given up.
TEST_F(MenuCommandsTest, AFileThatCannotBeWrittenIsShownAndNothingIsGivenUp) {
    // The missing folder makes the writing fail without any change to file permissions.
    const std::string unwritable = folder.filePath("missing/plan.GNT").toStdString();
    // Built with the same message function, so the comparison covers the inserted path too.
    const std::string shown = MessageTexts::messageText(
        "Die Datei \"%S\" kann nicht geschrieben werden", {std::string_view(unwritable)});
    // For closeCommand this is the Yes to saving, which then asks for a file, as a chart called
    // "plan" came from none.
    answer = MessageBoxWindow::idYes;
    for (const int command : {saveAsCommand, closeCommand}) {
        // The chart of the round before is still open, since its command failed; it goes first.
        server.closeChart();
        boxes.clear();
        GanttChart& chart = open("plan", 2);
        chart.window()->commands().setFileChoice([&](const std::string&) { return unwritable; });
        EXPECT_EQ(frame->routeCommand(command), -1) << command;
        // The failed save must also stop the close, or the unsaved bars would be lost.
        ASSERT_EQ(server.chart(), &chart) << command;
        EXPECT_EQ(chart.name(), "plan");
        ASSERT_FALSE(boxes.empty()) << command;
        // Looks at the last box alone, because Close asks its question before the error comes up.
        EXPECT_EQ(boxes.back(), shown + "|" + GanttStrings::applicationTitle) << command;
    }
    // Save writes where the chart came from: a file that cannot be written there is shown too.
    server.closeChart();
    boxes.clear();
    GanttChart& chart = open("plan", 2);
    // Gives the chart a path as its name, so Save writes there directly and no file choice is
    // involved.
    chart.setChartName(unwritable);
    EXPECT_EQ(frame->routeCommand(saveCommand), -1);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), shown + "|" + GanttStrings::applicationTitle);
}

TEST_F(MenuCommandsTest, PrintWritesThePictureOfTheChartAsPdf) {
    GanttChart& chart = open("plan", 3);
    const std::string path = folder.filePath("plan.pdf").toStdString();
    // Replaces the printer dialog with a surface that writes a PDF file, so the output can be
    // inspected.
    chart.window()->commands().setPrintTarget([&] { return PrinterSurface::pdfFile(path); });
    trigger(printCommand);
    QFile pdf(QString::fromStdString(path));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // The mark at the start of a PDF file, with a least size below it, shows that a page was drawn
    // and not just a file opened.
    EXPECT_TRUE(pdf.read(4) == "%PDF");
    EXPECT_GT(pdf.size(), 1000);
    // Without a chosen printer nothing is printed.
    chart.window()->commands().setPrintTarget([] { return nullptr; });
    // Going without a printer counts as handled, not as a failure, hence 1.
    EXPECT_EQ(frame->routeCommand(printCommand), 1);
}

TEST_F(MenuCommandsTest, ExportWritesThePictureOfTheWholeChart) {
    GanttChart& chart = open("plan", 3);
    const std::string path = folder.filePath("plan.png").toStdString();
    chart.window()->commands().setFileChoice([&](const std::string& suggestion) {
        // The suggested name comes from the chart's name with the picture's extension.
        EXPECT_EQ(suggestion, "plan.png");
        return path;
    });
    trigger(exportCommand);
    QImage written;
    ASSERT_TRUE(written.load(QString::fromStdString(path)));
    // xOfPeriodEnd() is the position of the last pixel column, so the width is one more.
    EXPECT_EQ(written.width(), chart.xOfPeriodEnd() + 1);
    // Without the comment line of a print.
    EXPECT_EQ(written.height(), chart.headerHeight + chart.rowsHeight());
    // Nine o'clock lies in the middle of the bar from 8 to 10, and 3 pixels below the header is
    // inside the first row, so this pixel must have the bar's colour.
    EXPECT_EQ(written.pixelColor(chart.xOfDate("01.02.2020;09:00:00;"), chart.headerHeight + 3),
              chart.drawing().paletteColour(0));
}

TEST_F(MenuCommandsTest, InsertItemOnAnEmptyChartAddsResourceAndOrderOne) {
    // No bars at all, so the command finds neither a resource nor an order to use and has to make
    // both, each named "1".
    GanttChart& chart = open("plan", 0);
    trigger(insertItemCommand);
    ASSERT_EQ(chart.barCount(), 1);
    const Bar& made = *chart.barAt(1);
    EXPECT_EQ(made.resource(), "1");
    EXPECT_EQ(made.orderNumber(), "1");
    EXPECT_EQ(made.row(), 1);
    EXPECT_EQ(made.layer(), 1);
    // The operation gets a placeholder in the user's language, hence the lookup instead of a fixed
    // text.
    EXPECT_EQ(made.operation(), MessageTexts::messageText("unbekannt"));
    // The new bar starts at the left edge of the visible part, where the user can see it.
    EXPECT_EQ(made.start(), chart.dateAtX(chart.leftEdge));
    EXPECT_TRUE(made.graphic()->showsMarked());
}

TEST_F(MenuCommandsTest, InsertResourceAndOrderTakeTheTypedNames) {
    GanttChart& chart = open("plan", 1);
    std::vector<std::string> asked;
    chart.window()->commands().setTextPrompt(
        [&](const std::string& prompt, const std::string& caption, const std::string&) {
            asked.push_back(prompt + "|" + caption);
            return std::optional<std::string>("Lathe");
        });
    trigger(insertResourceCommand);
    // open() made one resource; the new one is appended after it and gets a row at once, although
    // no bar lies on it.
    ASSERT_EQ(chart.lastResource(), 2);
    EXPECT_EQ(chart.rowCount(), 2);
    EXPECT_EQ(chart.resourceAt(2)->name, "Lathe");
    // A second answerer for the order. Both write to the same list, so the order of the prompts is
    // checked as well.
    chart.window()->commands().setTextPrompt(
        [&](const std::string& prompt, const std::string& caption, const std::string&) {
            asked.push_back(prompt + "|" + caption);
            return std::optional<std::string>("A9");
        });
    trigger(insertOrderCommand);
    // The new order goes to the end, after the A1 that the bar brought with it.
    EXPECT_EQ(*chart.orderAt(chart.lastOrder()), "A9");
    EXPECT_EQ(asked,
              (std::vector<std::string>{"Name:|" + MessageTexts::messageText("Ressource einfügen"),
                                        "Name:|" + MessageTexts::messageText("Auftrag einfügen")}));
}

TEST_F(MenuCommandsTest, GoToLineAndGoToEndScrollTheRows) {
    // Enough rows to exceed the small window; without a scroll range the commands could not be
    // told apart.
    GanttChart& chart = open("plan", 40);
    ASSERT_TRUE(chart.window()->scrollsVertically());
    chart.window()->commands().setTextPrompt(
        [](const std::string&, const std::string&, const std::string&) {
            return std::optional<std::string>("5");
        });
    trigger(goToLineCommand);
    EXPECT_EQ(chart.scrollY, 4 * GanttChart::rowPixels);
    trigger(goToEndCommand);
    EXPECT_EQ(chart.scrollY, frame->view()->verticalScrollBar()->maximum());
    chart.window()->commands().setTextPrompt(
        [](const std::string&, const std::string&, const std::string&) {
            return std::optional<std::string>("x");
        });
    trigger(goToLineCommand);
    // Text that is no number scrolls to the top and reports no error.
    EXPECT_EQ(chart.scrollY, 0);
}

// A command together with the answer its box gets; commands that open a file, text or printer
// dialog are answered through those instead.
struct BoxedCommand {
    int command;
    int answer;
};

// The core closes its chart and opens the next one while a command's box is open, as the poll
// timer lets it in the box's event loop: the command finishes on its chart, and the client's
// commands run after it.
TEST_F(MenuCommandsTest, AClientsCloseWhileABoxIsOpenWaitsForTheCommand) {
    // Lives on the stack, so it is taken out of the server again at the end of the test.
    CommandLanguage language(server, frame.get(), [](std::string_view, auto) {});
    server.setRemoteCommands(&language);
    Client core(server.listeningPort());
    ASSERT_TRUE(core.connected());
    // 20 rounds of 5 ms, about a tenth of a second, give the loopback connection time to deliver;
    // one look at the sockets could come too early.
    const auto poll = [&] {
        for (int pass = 0; pass < 20; ++pass) {
            server.pollSockets();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    };
    // Lets the server accept the client before the first command is sent.
    poll();
    ASSERT_EQ(server.clientCount(), 1);
    // Covers the kinds of dialog: question box, file choice, text prompt and printer. Close is
    // tried with Yes, which goes on to a file choice, and with No.
    const BoxedCommand cases[] = {
        {deleteCommand, MessageBoxWindow::idYes},
        {saveAsCommand, MessageBoxWindow::idYes},
        {closeCommand, MessageBoxWindow::idYes},
        {closeCommand, MessageBoxWindow::idNo},
        {insertResourceCommand, MessageBoxWindow::idYes},
        {goToLineCommand, MessageBoxWindow::idYes},
        {printCommand, MessageBoxWindow::idYes},
    };
    for (const BoxedCommand& c : cases) {
        server.closeChart();
        GanttChart& chart = open("plan", 40);
        chart.remote = true; // the core's chart, not yet sent to
        chart.barAt(1)->graphic()->marking = DrawingGraphic::marked;
        chart.markedCount = 1;
        frame->updateCommandStates();
        bool sent = false;
        // What each dialog below runs before it answers: the core's two commands arrive and the
        // server looks at them while the chart's command is still at work.
        const std::function<void()> closeArrives = [&] {
            // A command can open more than one dialog, as Close with Yes does; the core must send
            // just once.
            if (sent)
                return;
            sent = true;
            // The zeros are added as characters because they end the commands, and inside a
            // literal they would cut the text short.
            core.send(std::string("CloseChart(") + chart.name() + ")" + '\0' + "CreateChart(next)" +
                      '\0');
            // Polls within the dialog, as the timer would. Were the close carried out here, the
            // chart would vanish under the command that is still using it.
            poll();
        };
        MessageTexts::setBoxAnswerer([&](std::string_view, std::string_view, std::uint32_t) {
            closeArrives();
            return c.answer;
        });
        ChartCommands& commands = chart.window()->commands();
        const std::string saved = folder.filePath("saved.GNT").toStdString();
        // The file, text and printer dialogs do not go through the box answerer, so each gets the
        // same arrival.
        commands.setFileChoice([&](const std::string&) {
            closeArrives();
            return std::optional<std::string>(saved);
        });
        commands.setTextPrompt([&](const std::string&, const std::string&, const std::string&) {
            closeArrives();
            return std::optional<std::string>("7");
        });
        const std::string pdf = folder.filePath("plan.pdf").toStdString();
        commands.setPrintTarget([&] {
            closeArrives();
            return PrinterSurface::pdfFile(pdf);
        });
        // Returns after the chart's command has finished; the waiting client commands then have
        // their turn.
        trigger(c.command);
        // Makes sure that the command really opened a dialog; otherwise the case would prove
        // nothing.
        ASSERT_TRUE(sent) << c.command;
        ASSERT_NE(server.chart(), nullptr) << c.command;
        EXPECT_EQ(server.chart()->name(), "next") << c.command;
        EXPECT_TRUE(server.chart()->remote) << c.command;
        // One chart: the old one is gone, whether the user's command or the core closed it, and
        // "next" has taken its place.
        EXPECT_EQ(server.chartCount(), 1) << c.command;
        std::string replies = core.receive(50);
        // The closing zeros become bars, so that a failure prints readable text.
        std::replace(replies.begin(), replies.end(), '\0', '|');
        // One "ok" for each of the two commands, even where the user's Close had already closed
        // the chart.
        EXPECT_EQ(replies, "ok|ok|") << c.command;
    }
    // The server must let go of language before it is destroyed at the end of this test.
    server.setRemoteCommands(nullptr);
}

TEST_F(MenuCommandsTest, BarsWithoutLayerLooksArePaintedInAVisibleColour) {
    GanttChart& chart = open("plan", 1);
    const QImage image = frame->view()->viewport()->grab().toImage();
    // Half past eight plus 3 pixels lies inside the bar and away from its edge, so neither the
    // border nor the background is hit.
    const QColor inBar =
        image.pixelColor(chart.xOfDate("01.02.2020;08:30:00;") + 3, chart.headerHeight + 3);
    EXPECT_NE(inBar, QColor(Qt::black));
    EXPECT_NE(inBar, QColor(Qt::white));
    // Without a look of its own the layer falls back to the first palette colour, the one the
    // export test expects too.
    EXPECT_EQ(inBar, chart.drawing().paletteColour(0));
}

} // namespace
} // namespace gantt

// The main frame: which commands it enables for the open chart, how it routes them and what
// closing it means, its status text, and the poll timer that serves the command server.
#include "gantt/CMainFrame.h"

#include "gantt/CommandServer.h"
#include "gantt/CommandTransport.h"
#include "gantt/FrameCommands.h"
#include "gantt/GanttChart.h"
#include "gantt/GanttStrings.h"
#include "gantt/RemoteCommands.h"
#include "gantt/VectorLibrary.h"
#include "platform/sockets/SocketAddress.h"
#include "platform/sockets/SocketCall.h"
#include "platform/ui/UiApplication.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace gantt {
namespace {

struct EnableCase {
    int command;
    bool noModify;
    bool noChangeView;
    int marked;
    bool clipboard;
    bool enabled;
};

TEST(FrameCommands, TheFrameEnablesCommandsByTheOpenChartsOptions) {
    VectorLibrary library("voror++", "");
    GanttChart chart(library, "c");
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
        chart.noModify = c.noModify;
        chart.noChangeView = c.noChangeView;
        chart.markedCount = c.marked;
        EXPECT_EQ(frameEnables(c.command, &chart, c.clipboard), std::optional<bool>(c.enabled))
            << c.command;
    }
    EXPECT_EQ(frameEnables(openCommand, nullptr, false), std::optional<bool>(true));
    EXPECT_EQ(frameEnables(closeCommand, nullptr, false), std::optional<bool>(false));
    EXPECT_EQ(frameEnables(pasteCommand, nullptr, true), std::optional<bool>(false));
    EXPECT_EQ(frameEnables(aboutCommand, nullptr, false), std::nullopt);
}

class CMainFrameTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(UiApplication::ensure());
        server.setQuit([this] { ++quits; });
        ASSERT_TRUE(server.startServices(0));
        frame = std::make_unique<CMainFrame>(server);
        server.setMainWindow(frame.get());
        frame->setChartDispatcher([this](int command) {
            dispatched.push_back(command);
            return answer;
        });
    }
    void TearDown() override {
        frame.reset();
        server.stopServices();
    }
    void openChart(bool remote) {
        auto chart = std::make_unique<GanttChart>(*server.library(), "chart");
        chart->remote = remote;
        server.adoptChart(std::move(chart));
    }

    CommandServer server;
    std::unique_ptr<CMainFrame> frame;
    std::vector<int> dispatched;
    int answer = 1;
    int quits = 0;
};

TEST_F(CMainFrameTest, TheToolbarAndTheMenusCarryTheirCommands) {
    std::vector<int> toolbar;
    for (QAction* item : frame->toolBar()->actions())
        toolbar.push_back(item->isSeparator() ? 0 : item->data().toInt());
    EXPECT_EQ(toolbar, (std::vector<int>{openCommand, saveCommand, 0, cutCommand, copyCommand,
                                         pasteCommand, 0, printCommand, 0, aboutCommand}));
    EXPECT_EQ(frame->fileMenu()->actions().at(4)->data().toInt(), saveCommand);
    EXPECT_EQ(frame->viewMenu()->actions().at(0)->data().toInt(), resourcesViewCommand);
    EXPECT_EQ(frame->viewMenu()->actions().at(1)->data().toInt(), ordersViewCommand);
}

TEST_F(CMainFrameTest, WithoutAChartOpenIsEnabledAndCloseIsNot) {
    frame->setOpenHandler([] {});
    frame->updateCommandStates();
    EXPECT_TRUE(frame->action(openCommand)->isEnabled());
    EXPECT_FALSE(frame->action(closeCommand)->isEnabled());
    openChart(false);
    server.chart()->noModify = true;
    server.chart()->markedCount = 1;
    frame->updateCommandStates();
    EXPECT_FALSE(frame->action(openCommand)->isEnabled());
    EXPECT_FALSE(frame->action(deleteCommand)->isEnabled());
    EXPECT_FALSE(frame->action(pasteCommand)->isEnabled());
    EXPECT_TRUE(frame->action(printCommand)->isEnabled());
}

TEST_F(CMainFrameTest, ChartCommandsAreNotOfferedWhileNothingCarriesThemOut) {
    openChart(false);
    frame->setChartDispatcher({});
    frame->updateCommandStates();
    EXPECT_FALSE(frame->action(saveCommand)->isEnabled());
    EXPECT_FALSE(frame->action(closeCommand)->isEnabled());
}

TEST_F(CMainFrameTest, CommandsReachTheChartOnlyWhileOneIsOpen) {
    EXPECT_EQ(frame->routeCommand(zoomInFirstCommand), 0);
    EXPECT_TRUE(dispatched.empty());
    openChart(false);
    answer = 0;
    EXPECT_EQ(frame->routeCommand(zoomInFirstCommand), 0);
    EXPECT_EQ(dispatched, (std::vector<int>{zoomInFirstCommand}));
}

TEST_F(CMainFrameTest, ASuccessfulCloseClosesAFileChartAndEndsTheViewerForTheCoresChart) {
    openChart(false);
    EXPECT_EQ(frame->routeCommand(closeCommand), 1);
    EXPECT_EQ(server.chart(), nullptr);
    EXPECT_EQ(server.chartCount(), 0);
    EXPECT_EQ(frame->windowTitle(), QString::fromUtf8(GanttStrings::applicationName));
    EXPECT_EQ(quits, 0);

    openChart(true);
    EXPECT_EQ(frame->routeCommand(closeCommand), 1);
    EXPECT_EQ(quits, 1);

    answer = -1;
    EXPECT_EQ(frame->routeCommand(closeCommand), -1);
    EXPECT_EQ(quits, 1);
}

TEST_F(CMainFrameTest, ClosingTheWindowFollowsTheChartsClose) {
    QCloseEvent withoutChart;
    QCoreApplication::sendEvent(frame.get(), &withoutChart);
    EXPECT_TRUE(withoutChart.isAccepted());
    EXPECT_FALSE(frame->polling());

    frame = std::make_unique<CMainFrame>(server);
    frame->setChartDispatcher([this](int) { return answer; });
    openChart(true);
    answer = -1; // the user cancelled "Daten aktualisieren?"
    QCloseEvent cancelled;
    QCoreApplication::sendEvent(frame.get(), &cancelled);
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
    frame->setStatusText("Pos. : 01.01.2000  10:00:00");
    EXPECT_EQ(frame->statusText(), QStringLiteral("Pos. : 01.01.2000  10:00:00"));
    frame->setStatusText("");
    EXPECT_TRUE(frame->statusText().isEmpty());
}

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
    SocketCall::send(client, "Help", 5);
    std::string reply;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 3000 && reply.size() < 10) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (SocketCall::readable(client)) {
            char buffer[64];
            const long count = SocketCall::receive(client, buffer, sizeof buffer);
            if (count <= 0)
                break;
            reply.append(buffer, static_cast<std::size_t>(count));
        }
    }
    EXPECT_EQ(reply, std::string("seen Help\0", 10));
    SocketCall::close(client);
}

} // namespace
} // namespace gantt

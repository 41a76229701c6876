// Start-up in the test's process, and the program as a process of its own as the core's Gantt
// link starts it: it listens on the port of its command line and ends about a second after its
// last client has gone.
#include "gantt/CGanttApp.h"
#include "gantt/CMainFrame.h"
#include "gantt/CommandServer.h"
#include "gantt/CommandTransport.h"
#include "gantt/MessageTexts.h"
#include "gantt/VectorLibrary.h"
#include "platform/sockets/SocketAddress.h"
#include "platform/sockets/SocketCall.h"
#include "platform/ui/UiApplication.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

namespace gantt {
namespace {

TEST(CGanttAppStart, TheCommandLineSetsTheLanguageAndThePortAndTheWindowShows) {
    ASSERT_TRUE(UiApplication::ensure());
    CommandServer server;
    CGanttApp app(server);
    ASSERT_TRUE(app.initInstance({"-l", "1", "-p0", "-r", "-CodePage", "1252"}, "/opt/korvant"));
    EXPECT_EQ(server.codePage(), 1252u);
    EXPECT_EQ(MessageTexts::messageColumn(), MessageTexts::german);
    EXPECT_EQ(app.resourceLibraryPath(), "/opt/korvant/Korvant/Languages/DEU/ganttRes.so");
    EXPECT_TRUE(app.mainFrame()->isVisible());
    EXPECT_TRUE(server.listening());
    EXPECT_EQ(server.mainWindow(), app.mainFrame());
    EXPECT_EQ(server.library()->textCodePage(), 65001u);
    EXPECT_EQ(server.library()->applicationName(), "voror++");
    EXPECT_EQ(server.library()->libraryText(), "");
    EXPECT_EQ(server.library()->option(VectorLibrary::errorReporting), 1);
    EXPECT_EQ(server.clientCount(), -1);
    app.exitInstance();
    EXPECT_FALSE(server.listening());
    MessageTexts::setMessageColumn(MessageTexts::german);
}

TEST(CGanttAppStart, APortInUseStillShowsTheMainWindow) {
    ASSERT_TRUE(UiApplication::ensure());
    const int taken = CommandTransport::openListener(0);
    ASSERT_GE(taken, 0);
    CommandServer server;
    CGanttApp app(server);
    const std::string port = "-p" + std::to_string(CommandTransport::localPort(taken));
    ASSERT_TRUE(app.initInstance({port, "-l", "7"}, "/opt/korvant"));
    EXPECT_FALSE(server.listening());
    EXPECT_TRUE(app.mainFrame()->isVisible());
    EXPECT_EQ(MessageTexts::messageColumn(), MessageTexts::english);
    EXPECT_TRUE(app.resourceLibraryPath().empty());
    app.exitInstance();
    CommandTransport::close(taken);
    MessageTexts::setMessageColumn(MessageTexts::german);
}

// A port nobody listens on now.
unsigned short freePort() {
    const int probe = CommandTransport::openListener(0);
    const unsigned short port = CommandTransport::localPort(probe);
    CommandTransport::close(probe);
    return port;
}

TEST(GanttProgram, ItListensOnItsPortAndEndsAfterItsLastClientHasGone) {
    const unsigned short port = freePort();
    ASSERT_NE(port, 0);
    QProcess viewer;
    viewer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    viewer.start(QStringLiteral(GANTT_PROGRAM),
                 {QStringLiteral("-p%1").arg(port), QStringLiteral("-l"), QStringLiteral("2"),
                  QStringLiteral("-r")});
    ASSERT_TRUE(viewer.waitForStarted(30000));

    SocketAddress address;
    ASSERT_TRUE(address.resolve("127.0.0.1", port, {}));
    int client = SocketCall::invalid;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 60000 && client == SocketCall::invalid) {
        client = SocketCall::open(*address.first());
        if (!SocketCall::connect(client, *address.first(), false)) {
            SocketCall::close(client);
            client = SocketCall::invalid;
            QThread::msleep(100);
        }
    }
    ASSERT_NE(client, SocketCall::invalid) << "the viewer never listened";
    // The viewer takes the client within one poll period; then it is its last one.
    QThread::msleep(1500);
    EXPECT_EQ(viewer.state(), QProcess::Running);
    SocketCall::close(client);
    ASSERT_TRUE(viewer.waitForFinished(60000));
    EXPECT_EQ(viewer.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(viewer.exitCode(), 0);
}

} // namespace
} // namespace gantt

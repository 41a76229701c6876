// Start-up in the test's process, and the program as a process of its own as the core's Gantt
// link starts it: it listens on the port of its command line and ends about a second after its
// last client has gone.
#include "gantt/Bar.h"
#include "gantt/CGanttApp.h"
#include "gantt/CMainFrame.h"
#include "gantt/ChartFileWriter.h"
#include "gantt/CommandServer.h"
#include "gantt/CommandTransport.h"
#include "gantt/GanttChart.h"
#include "gantt/MessageTexts.h"
#include "gantt/VectorLibrary.h"
#include "platform/sockets/SocketAddress.h"
#include "platform/sockets/SocketCall.h"
#include "platform/ui/MessageBoxWindow.h"
#include "platform/ui/UiApplication.h"
#include "tests/support/QtTestSupport.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestLocales.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

namespace gantt {
namespace {

// Checks start-up in two ways: in the test's own process, where initInstance() gets an argument
// list and the state of the CommandServer is compared afterwards, and as a child process that is
// spoken to over a plain socket. The language chosen on the command line lands in the static
// column of MessageTexts, so the in-process tests that pass -l set German again at their end. Each
// CGanttApp is built on a server that outlives it and is ended with exitInstance(). The child
// shares nothing with the test but its port and its exit code.
TEST(CGanttAppStart, TheCommandLineSetsTheLanguageAndThePortAndTheWindowShows) {
    ASSERT_TRUE(UiApplication::ensure());
    CommandServer server;
    CGanttApp app(server);
    // Values may follow their option as an argument of their own (-l 1) or be attached to it
    // (-p0). Port 0 lets the system pick a free one, so the test cannot collide with another
    // listener.
    ASSERT_TRUE(app.initInstance({"-l", "1", "-p0", "-r", "-CodePage", "1252"}, "/opt/korvant"));
    EXPECT_EQ(server.codePage(), 1252u);
    EXPECT_EQ(MessageTexts::messageColumn(), MessageTexts::german);
    EXPECT_EQ(app.resourceLibraryPath(), "/opt/korvant/Korvant/Languages/DEU/ganttRes.so");
    EXPECT_TRUE(app.mainFrame()->isVisible());
    EXPECT_TRUE(server.listening());
    EXPECT_EQ(server.mainWindow(), app.mainFrame());
    // The 1252 of the command line reaches the server only; the library keeps its texts in UTF-8,
    // which is code page 65001.
    EXPECT_EQ(server.library()->textCodePage(), 65001u);
    EXPECT_EQ(server.library()->applicationName(), "voror++");
    EXPECT_EQ(server.library()->libraryText(), "");
    EXPECT_EQ(server.library()->option(VectorLibrary::errorReporting), 1);
    // Before a first client has connected the count is -1, not 0.
    EXPECT_EQ(server.clientCount(), -1);
    app.exitInstance();
    EXPECT_FALSE(server.listening());
    MessageTexts::setMessageColumn(MessageTexts::german);
}

TEST(CGanttAppStart, APortInUseStillShowsTheMainWindow) {
    ASSERT_TRUE(UiApplication::ensure());
    // This listener stays open until the end of the test, which keeps its port taken while the app
    // starts.
    const int taken = CommandTransport::openListener(0);
    ASSERT_GE(taken, 0);
    CommandServer server;
    CGanttApp app(server);
    const std::string port = "-p" + std::to_string(CommandTransport::localPort(taken));
    // Without -r a port that cannot be opened does not stop the start: initInstance() still
    // returns true and only the server stays deaf.
    ASSERT_TRUE(app.initInstance({port, "-l", "7"}, "/opt/korvant"));
    EXPECT_FALSE(server.listening());
    EXPECT_TRUE(app.mainFrame()->isVisible());
    EXPECT_EQ(MessageTexts::messageColumn(), MessageTexts::english);
    // Language 7 takes the English texts and has no resource library, so the path is empty rather
    // than pointing to a folder that may not exist.
    EXPECT_TRUE(app.resourceLibraryPath().empty());
    app.exitInstance();
    CommandTransport::close(taken);
    // The column is static: left at English, it would carry over into the next test of this
    // process.
    MessageTexts::setMessageColumn(MessageTexts::german);
}

// Another program's viewer took the port first: the link that started this one must hear of it.
TEST(CGanttAppStart, AViewerStartedByTheLinkDoesNotStartWhenItsPortIsTaken) {
    ASSERT_TRUE(UiApplication::ensure());
    const int taken = CommandTransport::openListener(0);
    ASSERT_GE(taken, 0);
    CommandServer server;
    CGanttApp app(server);
    const std::string port = "-p" + std::to_string(CommandTransport::localPort(taken));
    // The same situation as in the test above except for -r, which turns the taken port into a
    // failed start. The main frame exists even then, but hidden.
    EXPECT_FALSE(app.initInstance({port, "-r", "-l", "2"}, "/opt/korvant"));
    EXPECT_FALSE(app.mainFrame()->isVisible());
    app.exitInstance();
    CommandTransport::close(taken);
    MessageTexts::setMessageColumn(MessageTexts::german);
}

// The server is a member and the app a local of each test, so the app goes first. Both files are
// on disk before a test starts, because -f opens its file during initInstance().
class CGanttAppChartFile : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(UiApplication::ensure());
        MessageTexts::setMessageColumn(MessageTexts::german);
        // The fields are separated by tabs: resource, order number, start, end, operation, part
        // number, layer and lot size, which is empty here.
        TempFolder::write(folder / "plan.GNT",
                          "M1\tA1\t01.02.2020 08:00:00\t01.02.2020 10:00:00\tDrill\tP1\t1\t\n");
        TempFolder::write(folder / "empty.GNT", "// nothing\n");
    }
    TempFolder folder;
    CommandServer server;
};

TEST_F(CGanttAppChartFile, TheCommandLineOpensAChartFileWithItsNameAsTitle) {
    CGanttApp app(server);
    const std::string path = (folder / "plan.GNT").string();
    ASSERT_TRUE(app.initInstance({"-p0", "-f", path}, "/opt/korvant"));
    ASSERT_NE(server.chart(), nullptr);
    EXPECT_FALSE(server.chart()->remote);
    EXPECT_EQ(server.chart()->name(), path);
    EXPECT_EQ(server.chart()->barCount(), 1);
    EXPECT_EQ(server.chart()->layoutState, 2);
    EXPECT_EQ(app.mainFrame()->windowTitle(), QString::fromStdString(path));
    EXPECT_EQ(server.chartCount(), 1);

    // Opening another closes the first once its "Projekt sichern?" is answered; a file without
    // items opens and closes at once.
    MessageTexts::setBoxAnswerer(
        [](std::string_view, std::string_view, std::uint32_t) { return MessageBoxWindow::idNo; });
    // Answering No lets the first chart go without being saved. The 0 does not mean that a chart
    // is open now: this file leaves none, and the missing file below gives 0 too, while an empty
    // name gives -1.
    EXPECT_EQ(app.openChartFile((folder / "empty.GNT").u16string()), 0);
    MessageTexts::setBoxAnswerer({});
    EXPECT_EQ(server.chart(), nullptr);
    EXPECT_EQ(app.openChartFile(u""), -1);
    QString shown;
    ScreenPresumed answered;
    // Has to be arranged before the call that fails, since openChartFile() does not return until
    // its box is answered.
    whenBoxShows([&](QMessageBox& box) {
        shown = box.text();
        box.accept();
    });
    const std::filesystem::path missing = folder / "missing.GNT";
    EXPECT_EQ(app.openChartFile(missing.u16string()), 0);
    // The command line chose English.
    EXPECT_EQ(shown,
              QString::fromStdString("The file \"" + missing.string() + "\" cannot be read"));
    EXPECT_EQ(server.chart(), nullptr);
    EXPECT_EQ(server.chartCount(), 0);
    app.exitInstance();
    MessageTexts::setMessageColumn(MessageTexts::german);
}

TEST_F(CGanttAppChartFile, ChartFilesCarryNumbersWithAFullStopUnderADecimalCommaLocale) {
    const std::string comma = "comma_XX.UTF-8";
    if (!TestLocales::get().build(comma, KORVANT_FIXTURES "/locales/comma-decimal.locale", "UTF-8"))
        GTEST_SKIP() << "localedef cannot build the comma-decimal locale here";
    // Under this locale the C library's own conversions would read "2.5" as 2 and print 2.5 as
    // "2,5", so reading and writing are both put to the test.
    const ScopedLocale numbers(LC_NUMERIC, comma);
    // Without an active locale the checks below would pass and prove nothing.
    ASSERT_TRUE(numbers.active());
    TempFolder::write(folder / "lots.GNT",
                      "M1\tA1\t01.02.2020 08:00:00\t01.02.2020 10:00:00\tDrill\tP1\t1\t2.5\t\n");
    CGanttApp app(server);
    ASSERT_TRUE(app.initInstance({"-p0", "-f", (folder / "lots.GNT").string()}, "/opt/korvant"));
    ASSERT_NE(server.chart(), nullptr);
    ASSERT_EQ(server.chart()->barCount(), 1);
    EXPECT_DOUBLE_EQ(server.chart()->barAt(1)->lotSize(), 2.5);
    ASSERT_TRUE(ChartFileWriter(*server.chart()).writeChart((folder / "out.GNT").string(), false));
    const std::string written = TempFolder::read(folder / "out.GNT");
    // The tab in front ties the match to the start of a field.
    EXPECT_NE(written.find("\t2.5"), std::string::npos) << written;
    EXPECT_EQ(written.find("2,5"), std::string::npos) << written;
    app.exitInstance();
}

// A port nobody listens on now.
unsigned short freePort() {
    // The system picks the port; it is read back before the close, and the listener is released so
    // that the child can open the same port itself.
    const int probe = CommandTransport::openListener(0);
    const unsigned short port = CommandTransport::localPort(probe);
    CommandTransport::close(probe);
    return port;
}

TEST(GanttProgram, ItListensOnItsPortAndEndsAfterItsLastClientHasGone) {
    // The child cannot be given -p0 as the tests above do, because the test would not learn which
    // port it got.
    const unsigned short port = freePort();
    ASSERT_NE(port, 0);
    QProcess viewer;
    // What the child writes to its error output appears in the test's own, so a failed start can
    // be read there.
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
    // A started process does not listen yet, so connecting is tried every 100 ms for up to a
    // minute, each time with a fresh socket.
    while (waited.elapsed() < 60000 && client == SocketCall::invalid) {
        client = SocketCall::open(*address.first());
        if (!SocketCall::connect(client, *address.first(), false)) {
            SocketCall::close(client);
            client = SocketCall::invalid;
            QThread::msleep(100);
        }
    }
    ASSERT_NE(client, SocketCall::invalid) << "the viewer never listened";
    // Its command language answers.
    SocketCall::send(client, "CreateChart(plan)", sizeof "CreateChart(plan)");
    std::string reply;
    waited.restart();
    while (waited.elapsed() < 30000 && reply.find('\0') == std::string::npos) {
        char bytes[64];
        // Asking first keeps the wait within its 30 seconds, as receive() is called only when
        // there is something to take.
        if (!SocketCall::readable(client)) {
            QThread::msleep(20);
            continue;
        }
        const long count = SocketCall::receive(client, bytes, sizeof bytes);
        // Zero means that the viewer closed the connection, a negative count an error; the
        // comparison below then fails with what has arrived so far.
        if (count <= 0)
            break;
        reply.append(bytes, static_cast<std::size_t>(count));
    }
    // The length of 3 takes the null into the expected text.
    EXPECT_EQ(reply, std::string("ok", 3));
    // The viewer takes the client within one poll period; then it is its last one.
    QThread::msleep(1500);
    // An open connection must keep the program alive, otherwise the end below would not prove that
    // the client's leaving caused it.
    EXPECT_EQ(viewer.state(), QProcess::Running);
    SocketCall::close(client);
    ASSERT_TRUE(viewer.waitForFinished(60000));
    // NormalExit rules out a crash, which the exit code alone would not.
    EXPECT_EQ(viewer.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(viewer.exitCode(), 0);
}

} // namespace
} // namespace gantt

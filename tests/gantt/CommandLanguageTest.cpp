// The command language: the grammar with its escapes, and whole exchanges of the core with the
// viewer through a real loopback client, with the exact replies.
#include "gantt/CommandLanguage.h"

#include "gantt/Bar.h"
#include "gantt/CMainFrame.h"
#include "gantt/ChartClipboard.h"
#include "gantt/ChartFileWriter.h"
#include "gantt/CommandServer.h"
#include "gantt/CommandText.h"
#include "gantt/GanttChart.h"
#include "gantt/VectorLibrary.h"
#include "platform/ui/UiApplication.h"
#include "tests/gantt/LoopbackClient.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace gantt {
namespace {

// Checks how CommandText splits a command into name, argument and rest, and then how
// CommandLanguage answers whole commands that arrive over a socket. In the fixture a loopback
// client sends NUL-terminated commands, CommandServer cuts them apart while the test polls it, and
// CommandLanguage carries them out on the server's single chart and its frame. Replies travel back
// over the same connection and are compared with their exact wording. Several commands answer
// nothing when they succeed, so the tests also check for silence.
TEST(CommandText, NameArgumentAndRestWithEscapes) {
    struct Case {
        const char* text;
        const char* name;
        const char* argument;
        const char* rest;
    };
    // The C++ literals double each backslash. The text a(b\)c has an escaped parenthesis that does
    // not close the argument, which therefore runs to the end as b)c. In a(b\\)c the pair stands
    // for one backslash, so the parenthesis closes and c is the rest. A lone backslash at the end
    // is dropped.
    const Case cases[] = {
        {"Help", "Help", "", ""},
        {"CreateChart(plan)", "CreateChart", "plan", ""},
        {"Chart(p).AddItem(x)", "Chart", "p", ".AddItem(x)"},
        {"a(x\\(b\\))", "a", "x(b)", ""},
        {"a(b\\\\)c", "a", "b\\", "c"},
        {"a(b\\)c", "a", "b)c", ""},
        {"a(unended", "a", "unended", ""},
        {"a(b\\", "a", "b", ""},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        const CommandText command = CommandText::parse(c.text);
        EXPECT_EQ(command.name, c.name) << c.text;
        EXPECT_EQ(command.argument, c.argument) << c.text;
        EXPECT_EQ(command.rest, c.rest) << c.text;
    }
}

class CommandLanguageTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(UiApplication::ensure());
        // The texts depend on this setting, and a test below expects a fault in German.
        MessageTexts::setMessageColumn(MessageTexts::german);
        server.setQuit([] {});
        ASSERT_TRUE(server.startServices(0));
        frame = std::make_unique<CMainFrame>(server);
        frame->resize(640, 400);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        // The fault is turned into its final text inside the callback, so the tests compare the
        // words a user would see.
        language = std::make_unique<CommandLanguage>(
            server, frame.get(), [this](std::string_view key, auto arguments) {
                faults.push_back(formatMessage(key, arguments));
            });
        // Registered before the client connects, so the first command already finds its receiver.
        server.setRemoteCommands(language.get());
        client = std::make_unique<Client>(server.listeningPort());
        ASSERT_TRUE(client->connected());
        // Accepting happens inside pollSockets on this same thread, so the test has to poll by
        // itself. It gives up after 200 passes of 5 milliseconds, about a second.
        for (int pass = 0; pass < 200 && server.clientCount() < 1; ++pass) {
            server.pollSockets();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_EQ(server.clientCount(), 1);
    }
    void TearDown() override {
        client.reset();
        // The server holds a plain pointer to language and, being declared earlier, outlives it,
        // so the pointer is cleared before the members are destroyed.
        server.setRemoteCommands(nullptr);
        server.stopServices();
        frame.reset();
    }

    // Sends the commands, each with its NUL, and gives what came back, the NULs as '|'.
    std::string exchange(const std::vector<std::string>& commands, std::size_t replies) {
        std::string bytes;
        for (const std::string& command : commands)
            bytes += command + '\0';
        client->send(bytes);
        std::string received;
        for (int pass = 0; pass < 100; ++pass) {
            server.pollSockets();
            received += client->receive(10);
            // With 0 replies the count is met at once, and the pass limit still gives five rounds.
            // That lets silent commands run and catches an answer nobody expected. If too few
            // replies come, the loop ends after 100 rounds and returns what it has.
            if (std::count(received.begin(), received.end(), '\0') >= long(replies) && pass > 3)
                break;
        }
        std::replace(received.begin(), received.end(), '\0', '|');
        return received;
    }

    CommandServer server;
    std::unique_ptr<CMainFrame> frame;
    std::unique_ptr<CommandLanguage> language;
    std::unique_ptr<Client> client;
    std::vector<std::string> faults;
};

TEST_F(CommandLanguageTest, TheCoreBuildsAChartAndClosesIt) {
    EXPECT_EQ(exchange({"CreateChart(plan)"}, 1), "ok|");
    ASSERT_NE(server.chart(), nullptr);
    EXPECT_TRUE(server.chart()->remote);
    // None of these six commands answers on success, so the whole exchange must stay empty. The
    // escaped parentheses in the title belong to the text and do not end the argument.
    EXPECT_EQ(exchange({"Chart(plan).DeleteAll()", "Chart(plan).ChartTitle(Plan \\(A\\))",
                        "Chart(plan).StartChart()", "Chart(plan).AddOption($ZOOM 3600)",
                        "Chart(plan).AddItem(M1\tA1\t01.02.2020 08:00:00\t01.02.2020 "
                        "10:00:00\tDrill\tP1\t1\t)",
                        "Chart(plan).EndChart()"},
                       0),
              "");
    GanttChart& chart = *server.chart();
    EXPECT_EQ(chart.title(), "Plan (A)");
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Plan (A)"));
    EXPECT_EQ(chart.zoom, 3600);
    EXPECT_EQ(chart.barCount(), 1);
    EXPECT_EQ(chart.layoutState, 2);
    // The chart remembers the connection it was created over.
    EXPECT_GT(chart.clientSocket, 0);

    const QRect placed = frame->normalGeometry();
    const std::string position =
        "ok;" + std::to_string(placed.left()) + ";" + std::to_string(placed.top()) + ";" +
        std::to_string(placed.width()) + ";" + std::to_string(placed.height()) + ";|";
    EXPECT_EQ(exchange({"Chart(plan).inqWinPos()"}, 1), position);
    // Closing a chart that is not open gives no answer and leaves the open one alone, hence one ok
    // for two commands.
    EXPECT_EQ(exchange({"CloseChart(other)", "CloseChart(plan)"}, 1), "ok|");
    EXPECT_EQ(server.chart(), nullptr);
    EXPECT_EQ(server.chartCount(), 0);
}

TEST_F(CommandLanguageTest, ErrorsAreAnsweredAsWorded) {
    EXPECT_EQ(exchange({"CreateChart", "CreateChart()", "Chart()", "CloseChart()"}, 4),
              "ERROR: no name specified|ERROR: no name specified|ERROR: no name specified|"
              "ERROR: no name specified|");
    // Command names are case sensitive: Help exists, help does not.
    EXPECT_EQ(exchange({"help", "createchart(x)"}, 2),
              "ERROR: bad command help|ERROR: bad command createchart|");
    EXPECT_EQ(exchange({"CreateChart(a)", "CreateChart(b)"}, 2), "ok|ERROR: too many charts|");
    // Three commands but two answers, because a method for a chart that is not open is passed over
    // in silence. Chart(a) without a method echoes an empty name, which leaves the blank before
    // the terminator. An unknown method is echoed with its dot but without its argument.
    EXPECT_EQ(exchange({"Chart(x).DeleteAll()", "Chart(a)", "Chart(a).Zoom(3)"}, 2),
              "ERROR: bad command |ERROR: bad command .Zoom|");
    EXPECT_EQ(exchange({"Chart(a).AddItem()", "Chart(a).AddOption()"}, 2),
              "ERROR: no name specified|ERROR: no name specified|");
    // The echo of an overlong name stays within the reply's buffer.
    const std::string reply = exchange({std::string(500, 'n')}, 1);
    // The 19 characters of the wording and 500 letters would make 519, so the name is cut to fit.
    EXPECT_EQ(reply.size(), CommandLanguage::replyBytes);
    EXPECT_EQ(reply.substr(0, 19), "ERROR: bad command ");
}

TEST_F(CommandLanguageTest, HelpSendsTheTableTextsWithoutTerminators) {
    std::string expected;
    // The table ends with a row whose id is 0.
    for (const CommandRow* row = CommandLanguage::topLevelCommands; row->id != 0; ++row)
        expected += row->help;
    EXPECT_EQ(exchange({"Help"}, 0), expected);
    EXPECT_EQ(exchange({"CreateChart(a)"}, 1), "ok|");
    const std::string methods = exchange({"Chart(a).Help()"}, 0);
    // Searching backwards from position 0 can match at the very start and nowhere else, so this is
    // a test for the beginning.
    EXPECT_EQ(methods.rfind("Help()\t\t\tDisplays help on all available topics", 0), 0u);
    EXPECT_NE(methods.find(".copyBitmapToClipboard()\tCopies the gantt chart to the clipboard"),
              std::string::npos);
}

TEST_F(CommandLanguageTest, AFaultyOptionLineIsShownOncePerTransmission) {
    EXPECT_EQ(exchange({"CreateChart(a)", "Chart(a).StartChart()", "Chart(a).AddOption(bad)",
                        "Chart(a).AddOption(worse)"},
                       1),
              "ok|");
    // Two bad lines, one message: the second is suppressed until StartChart begins a new
    // transmission, which raises the total to two below.
    EXPECT_EQ(faults, std::vector<std::string>{"Fehlerhafte Zeile in Optionen-Tabelle"});
    exchange({"Chart(a).StartChart()", "Chart(a).AddOption(bad)"}, 0);
    EXPECT_EQ(faults.size(), 2u);
}

TEST_F(CommandLanguageTest, CopyToClipboardPutsThePictureOnTheClipboard) {
    exchange({"CreateChart(a)", "Chart(a).StartChart()",
              "Chart(a).AddItem(M1\tA1\t01.02.2020 08:00:00\t01.02.2020 10:00:00\tOp\tP\t1\t)",
              "Chart(a).EndChart()", "Chart(a).CopyToCB()"},
             1);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    // The picture must be there twice, as an image Qt can read and as bytes under the DIB format
    // name.
    EXPECT_TRUE(data->hasImage());
    EXPECT_FALSE(data->data(QString::fromLatin1(ChartClipboard::dibFormat)).isEmpty());
}

TEST_F(CommandLanguageTest, TheEditedChartGoesBackToTheCoreOverItsConnection) {
    // With $NOPARTNO the item lines have six columns, the order column after the resource being
    // left out.
    exchange({"CreateChart(a)", "Chart(a).StartChart()", "Chart(a).AddOption($NOPARTNO)",
              "Chart(a).AddItem(M1\t01.02.2020 08:00:00\t01.02.2020 10:00:00\tDrill\tA17\t2)",
              "Chart(a).AddItem($LINK 3)",
              "Chart(a).AddItem(M1\t01.02.2020 10:00:00\t01.02.2020 11:00:00\tMill\tA18\t1)",
              "Chart(a).EndChart()"},
             1);
    ChartFileWriter writer(*server.chart());
    writer.setShowsProgress(false);
    ASSERT_TRUE(writer.writeChart("", true));
    // Sends nothing and just collects. The high reply count keeps the loop polling, so that the
    // whole update arrives before it is examined.
    const std::string update = exchange({}, 300);
    // Items come back numbered from 1, and the link takes a number of its own, 2, between the two
    // bars it joins. Its unused columns are filled with single blanks.
    EXPECT_EQ(update.rfind("dummy|a;4;|a;2;1\tM1\t01.02.2020 08:00:00\t01.02.2020 10:00:00\t"
                           "Drill\tA17\t2\t0.000000\t|a;2;2\t$LINK\t3\t \t \t \t \t \t \t|"
                           "a;2;3\tM1\t",
                           0),
              0u);
    // The test sent no $LAYER line, so this one comes from the chart's own settings.
    EXPECT_NE(update.find("|a;3\t$LAYER\t1\t0\t1\t100\t0|"), std::string::npos);
    EXPECT_NE(update.find("|a;3\t$NOPARTNO\t|"), std::string::npos);
}

} // namespace
} // namespace gantt

// The chart's commands: zoom and View All, marking, Delete, Cut, Copy and Paste, the
// plausibility check locally or handed to the core, Save and Close, and their routing through
// the main frame.
#include "gantt/ChartCommands.h"

#include "gantt/Bar.h"
#include "gantt/ChartFileReader.h"
#include "gantt/ChartLineInterpreter.h"
#include "gantt/Drawing.h"
#include "gantt/FrameCommands.h"
#include "gantt/GanttChart.h"
#include "gantt/MessageTexts.h"
#include "gantt/VectorLibrary.h"
#include "platform/ui/MessageBoxWindow.h"
#include "platform/ui/UiApplication.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace gantt {
namespace {

class ChartCommandsTest : public testing::Test {
protected:
    ChartCommandsTest() {
        // Writing the chart shows a progress window.
        UiApplication::ensure();
        chart.setUp(nullptr);
        commands.setQuestion([this](std::string_view caption, std::uint32_t, std::string_view key) {
            questions.push_back(std::string(key) + "|" + std::string(caption));
            return answer;
        });
        commands.setFileChoice([](const std::string&) { return std::nullopt; });
    }
    ~ChartCommandsTest() override {
        if (reader.joinable()) {
            ::shutdown(chart.clientSocket, SHUT_WR);
            reader.join();
        }
        for (int socket : sockets)
            ::close(socket);
        MessageTexts::setBoxAnswerer({});
    }

    void items(const std::vector<std::string>& lines) {
        chart.deleteAll();
        chart.startTransmission();
        ChartLineInterpreter interpreter(chart, [](std::string_view, auto) {});
        for (const std::string& text : lines)
            interpreter.interpret(text, 0, true);
        chart.complete();
    }
    static std::string item(const char* resource, const char* order, const char* start,
                            const char* end, int layer) {
        return std::string(resource) + "\t" + order + "\t01.02.2020 " + start + "\t01.02.2020 " +
               end + "\tOp\tP\t" + std::to_string(layer) + "\t";
    }
    bool marked(int i) const {
        return chart.barAt(i)->graphic()->marking == DrawingGraphic::marked;
    }
    void mark(int i) { chart.barAt(i)->graphic()->marking = DrawingGraphic::marked; }
    // The chart's connection to the core, read on a thread of its own so that the chart's
    // sends never wait for a full buffer.
    void connectToCore() {
        int pair[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
        sockets = {pair[0], pair[1]};
        chart.remote = true;
        chart.clientSocket = pair[0];
        reader = std::thread([this, core = pair[1]] {
            char buffer[4096];
            ssize_t got = 0;
            while ((got = ::recv(core, buffer, sizeof buffer, 0)) > 0)
                coreBytes.append(buffer, static_cast<std::size_t>(got));
        });
    }
    // The NUL-terminated messages the core got, once the chart's end is shut.
    std::vector<std::string> received() {
        ::shutdown(chart.clientSocket, SHUT_WR);
        reader.join();
        std::vector<std::string> messages;
        for (std::size_t at = 0; at < coreBytes.size();) {
            const std::size_t end = coreBytes.find('\0', at);
            messages.push_back(coreBytes.substr(at, end - at));
            at = end == std::string::npos ? coreBytes.size() : end + 1;
        }
        return messages;
    }

    // A connection to a core that has gone: every send fails. The failures shown are recorded.
    void loseCore() {
        int pair[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
        ::close(pair[1]);
        sockets = {pair[0]};
        chart.remote = true;
        chart.clientSocket = pair[0];
        MessageTexts::setBoxAnswerer(
            [this](std::string_view, std::string_view text, std::uint32_t) {
                shown.emplace_back(text);
                return MessageBoxWindow::idOk;
            });
    }

    VectorLibrary library{"voror++", ""};
    GanttChart chart{library, "chart"};
    ChartCommands commands{chart};
    std::vector<std::string> questions;
    std::vector<int> sockets;
    std::thread reader;
    std::string coreBytes;
    std::vector<std::string> shown;
    int answer = MessageBoxWindow::idYes;
};

TEST_F(ChartCommandsTest, ZoomCommandsScaleTheZoomValueWithinItsBounds) {
    items({item("M1", "A1", "08:00:00", "10:00:00", 1)});
    struct ZoomCase {
        int zoom;
        int command;
        int expected;
    };
    const ZoomCase cases[] = {
        {3, zoomInFirstCommand + 1, 2},        {50000, zoomOutLastCommand, 100000},
        {1000, zoomInFirstCommand, 666},       {1000, zoomInLastCommand, 100},
        {1000, zoomOutFirstCommand + 2, 5000}, {2, zoomInLastCommand, 2}};
    for (const ZoomCase& c : cases) {
        chart.zoom = c.zoom;
        EXPECT_EQ(commands.executeCommand(c.command), 1);
        EXPECT_EQ(chart.zoom, c.expected) << c.zoom << " " << c.command;
        EXPECT_EQ(chart.timeScale().stepsPerUnit, TimeScale::forZoom(c.expected).stepsPerUnit);
    }
}

TEST_F(ChartCommandsTest, ViewAllFitsThePeriodIntoTheClientWidth) {
    items({item("M1", "A1", "08:00:00", "20:00:00", 1)});
    chart.clientWidth = 600;
    chart.zoom = 2;
    chart.applyZoom();
    EXPECT_EQ(commands.executeCommand(viewAllCommand), 1);
    // Twelve hours over the time area, a fifth to spare.
    const int width = chart.xOfPeriodEnd();
    EXPECT_GT(chart.zoom, 2);
    EXPECT_LT(width, 600);
    EXPECT_GT(width, 300);
}

TEST_F(ChartCommandsTest, SelectAllMarksBarsAboveLayerZeroAndCountsEveryBar) {
    items({item("M1", "A1", "08:00:00", "10:00:00", 1), item("M1", "A1", "12:00:00", "13:00:00", 0),
           item("M2", "A2", "08:00:00", "09:00:00", 2)});
    EXPECT_EQ(commands.executeCommand(selectAllCommand), 1);
    EXPECT_TRUE(marked(1));
    EXPECT_FALSE(marked(2));
    EXPECT_TRUE(marked(3));
    EXPECT_EQ(chart.markedCount, 3);
}

TEST_F(ChartCommandsTest, DeleteAsksAndRemovesOnlyTheMarkedBars) {
    items(
        {item("M1", "A1", "08:00:00", "10:00:00", 1), item("M2", "A2", "08:00:00", "09:00:00", 1)});
    chart.setTitleText("Plan");
    mark(2);
    chart.markedCount = 1;
    answer = MessageBoxWindow::idNo;
    EXPECT_EQ(commands.executeCommand(deleteCommand), 1);
    EXPECT_EQ(chart.barCount(), 2);
    answer = MessageBoxWindow::idYes;
    EXPECT_EQ(commands.executeCommand(deleteCommand), 1);
    ASSERT_EQ(chart.barCount(), 1);
    EXPECT_EQ(chart.barAt(1)->resource(), "M1");
    EXPECT_EQ(chart.markedCount, 0);
    EXPECT_EQ(questions.front(), "Markierte Elemente löschen?|Plan");
    // Nothing marked: nothing goes and the count stays.
    chart.markedCount = 5;
    commands.executeCommand(deleteCommand);
    EXPECT_EQ(chart.barCount(), 1);
    EXPECT_EQ(chart.markedCount, 5);
}

TEST_F(ChartCommandsTest, CutAndPasteIntoTheOrdersViewPutEachBarIntoItsOrdersRow) {
    items(
        {item("M1", "A1", "08:00:00", "10:00:00", 1), item("M2", "A2", "08:00:00", "09:00:00", 1)});
    mark(2);
    commands.executeCommand(cutCommand);
    ASSERT_EQ(chart.barCount(), 1);
    EXPECT_TRUE(ChartCommands::clipboardHasBars());
    commands.executeCommand(ordersViewCommand);
    EXPECT_EQ(chart.view, GanttChart::ordersView);
    // Pasted twice: the clipboard stays; A2 is still in the order list as entry 2.
    commands.executeCommand(pasteCommand);
    commands.executeCommand(pasteCommand);
    ASSERT_EQ(chart.barCount(), 3);
    for (int i : {2, 3}) {
        EXPECT_EQ(chart.barAt(i)->orderNumber(), "A2");
        EXPECT_EQ(chart.barAt(i)->row(), 2);
        EXPECT_EQ(chart.barAt(i)->start(), "01.02.2020;08:00:00;");
    }
    EXPECT_FALSE(marked(2)); // the second paste unmarked the first
    EXPECT_TRUE(marked(3));
    EXPECT_EQ(chart.markedCount, 1);
}

TEST_F(ChartCommandsTest, APastedBarWithANewResourceAddsIt) {
    items({item("M1", "A1", "08:00:00", "10:00:00", 1)});
    mark(1);
    commands.executeCommand(copyCommand);
    chart.barAt(1)->setResource("M9");
    // The copy keeps the values it had.
    items({item("M1", "A1", "08:00:00", "10:00:00", 1)});
    chart.barAt(1)->setResource("X");
    commands.executeCommand(pasteCommand);
    EXPECT_EQ(chart.barAt(2)->resource(), "M1");
    EXPECT_EQ(chart.barAt(2)->row(), chart.findOrAddResource("M1", true));
}

TEST_F(ChartCommandsTest, OverlapsOnOneResourceOrOrderAreMarked) {
    struct OverlapCase {
        const char *start, *end;
        bool byOrder;
        bool plausible;
    };
    const OverlapCase cases[] = {{"10:00:00", "12:00:00", false, true},  // touching
                                 {"09:59:00", "12:00:00", false, false}, // overlapping
                                 {"08:00:00", "10:00:00", false, true},  // the same span
                                 {"09:00:00", "09:30:00", false, false}, // inside
                                 {"09:00:00", "11:00:00", true, true}};  // other resource and order
    for (const OverlapCase& c : cases) {
        const char* resource = c.byOrder ? "M2" : "M1";
        const char* order = c.byOrder ? "A2" : "A1";
        items({item("M1", "A1", "08:00:00", "10:00:00", 1),
               item(resource, order, c.start, c.end, 1),
               item("M3", "A3", "08:00:00", "09:00:00", 1)});
        mark(3);
        EXPECT_EQ(commands.executeCommand(plausibilityCommand), 1);
        EXPECT_EQ(commands.checkPlausibility(), c.plausible) << c.start;
        EXPECT_EQ(marked(1), !c.plausible) << c.start;
        EXPECT_EQ(marked(2), !c.plausible) << c.start;
        EXPECT_FALSE(marked(3));
    }
}

TEST_F(ChartCommandsTest, TheOrderCheckAloneIgnoresSharedResourcesAndNoOptionChecksNothing) {
    items({item("M1", "A1", "08:00:00", "10:00:00", 1), item("M1", "A2", "09:00:00", "11:00:00", 1),
           item("M2", "A2", "09:30:00", "09:45:00", 0)});
    chart.plausibilityByResource = false;
    EXPECT_TRUE(commands.checkPlausibility());
    chart.plausibilityByOrder = false;
    chart.plausibilityByResource = true;
    EXPECT_FALSE(commands.checkPlausibility());
    chart.plausibilityByResource = false;
    mark(1);
    EXPECT_TRUE(commands.checkPlausibility());
    EXPECT_TRUE(marked(1)); // untouched without a check
}

TEST_F(ChartCommandsTest, TheCoresChartHandsTheCheckToTheCore) {
    items(
        {item("M1", "A1", "08:00:00", "10:00:00", 1), item("M1", "A1", "09:00:00", "11:00:00", 1)});
    chart.load.plausibilityMethod = true;
    connectToCore();
    EXPECT_TRUE(commands.checkPlausibility());
    const std::vector<std::string> messages = received();
    ASSERT_GE(messages.size(), 3u);
    EXPECT_EQ(messages.front(), "dummy");
    EXPECT_EQ(messages[1], "chart;4;");
    EXPECT_EQ(messages.back(), "chart;6;");
    EXPECT_FALSE(marked(1));
}

TEST_F(ChartCommandsTest, CloseOfTheCoresChartAsksForTheUpdateAndReportsThePlacement) {
    items({item("M1", "A1", "08:00:00", "10:00:00", 1)});
    chart.setTitleText("Plan");
    connectToCore();
    chart.windowX = 10;
    answer = MessageBoxWindow::idCancel;
    EXPECT_EQ(commands.executeCommand(closeCommand), -1);
    answer = MessageBoxWindow::idNo;
    EXPECT_EQ(commands.executeCommand(closeCommand), 1);
    EXPECT_EQ(questions, std::vector<std::string>(2, "Daten aktualisieren?|Plan"));
    const std::vector<std::string> messages = received();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "chart;1;10;0;0;0;");
}

// Save, the Yes to the update before a close and the check handed to the core all send the
// chart: a send that fails is shown and reported, and the chart stays open.
TEST_F(ChartCommandsTest, AnUpdateThatCannotBeSentToTheCoreIsShownAndFails) {
    items({item("M1", "A1", "08:00:00", "10:00:00", 1)});
    chart.load.plausibilityMethod = true;
    loseCore();
    const std::string unsent =
        MessageTexts::messageText("Die Daten können nicht an das Modell gesendet werden", {});
    EXPECT_EQ(commands.executeCommand(saveCommand), -1);
    answer = MessageBoxWindow::idYes;
    EXPECT_EQ(commands.executeCommand(closeCommand), -1);
    EXPECT_FALSE(commands.checkPlausibility());
    EXPECT_EQ(shown, std::vector<std::string>(3, unsent));
    EXPECT_EQ(chart.barCount(), 1);
}

TEST_F(ChartCommandsTest, CloseWithTheNoSaveOptionAsksNothingButStillReportsThePlacement) {
    items({item("M1", "A1", "08:00:00", "10:00:00", 1)});
    chart.noSave = true;
    connectToCore();
    EXPECT_EQ(commands.executeCommand(closeCommand), 1);
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(received(), std::vector<std::string>{"chart;1;0;0;0;0;"});
}

TEST_F(ChartCommandsTest, CloseOfALocalChartOffersToSaveItToAChosenFile) {
    items({item("M1", "A1", "08:00:00", "10:00:00", 1)});
    QTemporaryDir folder;
    const std::string path = folder.filePath("saved.gan").toStdString();
    commands.setFileChoice([&](const std::string& suggestion) -> std::optional<std::string> {
        EXPECT_EQ(suggestion, "chart");
        return path;
    });
    answer = MessageBoxWindow::idCancel;
    EXPECT_EQ(commands.executeCommand(closeCommand), -1);
    EXPECT_FALSE(std::filesystem::exists(path));
    answer = MessageBoxWindow::idYes;
    EXPECT_EQ(commands.executeCommand(closeCommand), 1);
    EXPECT_EQ(questions.back(), "Projekt sichern?|chart");
    EXPECT_TRUE(std::filesystem::exists(path));
}

} // namespace
} // namespace gantt

/*
 * Turns a client's text into actions on the server's single chart. CommandText splits off a name,
 * an argument and a rest; the name is looked up in a table, and for Chart(name) the rest is parsed
 * again as a method of that chart. Both levels share the lookup, the help sender and the
 * bad-command reply. Replies go to the socket the command came from, and several methods send none
 * from here.
 */
#include "gantt/CommandLanguage.h"

#include "gantt/CMainFrame.h"
#include "gantt/ChartClipboard.h"
#include "gantt/ChartWindow.h"
#include "gantt/CommandServer.h"
#include "gantt/CommandText.h"
#include "gantt/CommandTransport.h"
#include "gantt/GanttChart.h"

#include <cstdio>
#include <memory>

namespace gantt {

namespace {

// The numbers serve only to link table rows with the code below, but none may be 0, which ends a
// table and means unknown.
enum TopLevelCommand : int { helpCommand = 1, createChartCommand, closeChartCommand, chartCommand };
enum ChartMethod : int {
    chartHelpMethod = 1,
    addItemMethod,
    addOptionMethod,
    deleteAllMethod,
    startChartMethod,
    endChartMethod,
    chartTitleMethod,
    windowPositionMethod,
    copyToClipboardMethod,
};

// Names must match exactly, case included. The loop stops before the end row, so an empty name is
// not taken for that row and yields 0 like an unknown one.
int idOf(const CommandRow* table, std::string_view name) {
    for (const CommandRow* row = table; row->id != 0; ++row)
        if (name == row->name)
            return row->id;
    return 0;
}

} // namespace

const CommandRow CommandLanguage::topLevelCommands[] = {
    {helpCommand, "Help", "Help()\t\t\tDisplays help on all available topics"},
    {createChartCommand, "CreateChart", "CreateChart(%s)\tCreate a new Chart with name %s"},
    {closeChartCommand, "CloseChart", "CloseChart(%s)\t\tClose Chart with name %s"},
    {chartCommand, "Chart", "Chart(%s)     \t\tAccess Chart %s"},
    {0, "", ""},
};

// The names carry the leading dot because the rest after Chart(name) is parsed with it.
const CommandRow CommandLanguage::chartMethods[] = {
    {chartHelpMethod, ".Help", "Help()\t\t\tDisplays help on all available topics"},
    {addItemMethod, ".AddItem", "AddItem(%s)\t\tAdd a new item to the chart"},
    {addOptionMethod, ".AddOption", "AddOption(%s)\t\tAdd a new setting to the chart"},
    {deleteAllMethod, ".DeleteAll", "DeleteAll()\t\tDelete all items"},
    {startChartMethod, ".StartChart", "StartChart()\t\tStart transmition of chart data"},
    {endChartMethod, ".EndChart", "EndChart()\t\tEnd transmition of chart data"},
    {chartTitleMethod, ".ChartTitle", ".ChartTitle(title)\tTitle for chart window"},
    {windowPositionMethod, ".inqWinPos", ".inqWinPos()\t\tReturns Screen Position"},
    {copyToClipboardMethod, ".CopyToCB",
     ".copyBitmapToClipboard()\tCopies the gantt chart to the clipboard"},
    {0, "", ""},
};

// The server and the frame are kept without ownership and must outlive this object; the frame may
// be null.
CommandLanguage::CommandLanguage(CommandServer& server, CMainFrame* frame,
                                 ChartLineInterpreter::Reporter report)
    : server_(server), frame_(frame), report_(std::move(report)) {}

void CommandLanguage::sendHelp(int clientSocket, const CommandRow* table) {
    for (const CommandRow* row = table; row->id != 0; ++row)
        CommandTransport::sendBytes(clientSocket, row->help);
}

void CommandLanguage::sendBadCommand(int clientSocket, std::string_view name) {
    // The prefix has 19 characters, so at most 100 - 1 - 19 = 80 of the name are echoed. A name of
    // 200 characters gives a reply of 99.
    const std::string_view prefix = badCommand;
    // The echo of the name is bounded by the reply's buffer, its terminator kept.
    CommandTransport::sendText(clientSocket,
                               std::string(prefix) +
                                   std::string(name.substr(0, replyBytes - 1 - prefix.size())));
}

// The checks run in a fixed order that decides the reply: help needs no argument, an unknown name
// is refused next, then a missing argument. CloseChart() therefore gets the no-name error even
// when no chart is open.
void CommandLanguage::executeRemoteCommand(int clientSocket, std::string_view text) {
    const CommandText command = CommandText::parse(text);
    const int id = idOf(topLevelCommands, command.name);
    if (id == helpCommand) {
        sendHelp(clientSocket, topLevelCommands);
        return;
    }
    if (id == 0) {
        sendBadCommand(clientSocket, command.name);
        return;
    }
    if (command.argument.empty()) {
        CommandTransport::sendText(clientSocket, noName);
        return;
    }
    if (id == createChartCommand) {
        createChart(clientSocket, command.argument);
        return;
    }
    GanttChart* chart = server_.chart();
    // A name that differs from the open chart's ends the command silently, for closing as well as
    // for methods.
    if (!chart || chart->name() != command.argument)
        return;
    if (id == closeChartCommand) {
        // The chart is destroyed here, so the pointer must not be used afterwards; the reply needs
        // just the socket.
        server_.closeChart();
        CommandTransport::sendText(clientSocket, ok);
        return;
    }
    executeChartMethod(*chart, clientSocket, command.rest);
}

void CommandLanguage::createChart(int clientSocket, const std::string& name) {
    // One chart at a time: the client has to close the open one before it creates another, even
    // under the same name.
    if (server_.chartCount() >= 1) {
        CommandTransport::sendText(clientSocket, tooManyCharts);
        return;
    }
    if (!server_.library())
        return;
    auto chart = std::make_unique<GanttChart>(*server_.library(), name);
    // Set before setUp, because a ChartWindow reads the flag in its constructor to choose the Save
    // caption.
    chart->remote = true;
    chart->setUp(frame_);
    // Ownership passes to the server, which also raises the count tested above. The ok goes out
    // after that, so a client that waits for it finds the chart open.
    server_.adoptChart(std::move(chart));
    CommandTransport::sendText(clientSocket, ok);
}

void CommandLanguage::executeChartMethod(GanttChart& chart, int clientSocket,
                                         std::string_view text) {
    // Updated with each method, so the chart holds the socket of the client that addressed it
    // last.
    chart.clientSocket = clientSocket;
    const CommandText method = CommandText::parse(text);
    // May be null, which is why the title and position methods have a way to work on the chart
    // alone.
    ChartWindow* window = chart.window();
    switch (idOf(chartMethods, method.name)) {
    case chartHelpMethod:
        sendHelp(clientSocket, chartMethods);
        break;
    case addItemMethod:
    case addOptionMethod:
        if (method.argument.empty()) {
            CommandTransport::sendText(clientSocket, noName);
            break;
        }
        // Items and options share one interpreter; the last argument is true for an item and false
        // for an option. Faulty lines go to the reporter, not back to the client.
        ChartLineInterpreter(chart, report_)
            .interpret(method.argument, 0, idOf(chartMethods, method.name) == addItemMethod);
        break;
    case deleteAllMethod:
        chart.deleteAll();
        break;
    case startChartMethod:
        chart.startTransmission();
        break;
    case endChartMethod:
        chart.complete();
        // Brings the viewer to the front once the chart is completed, if there is a frame at all.
        if (frame_) {
            frame_->raise();
            frame_->activateWindow();
        }
        break;
    case chartTitleMethod:
        if (window)
            window->setTitle(method.argument);
        else
            chart.setTitleText(method.argument);
        break;
    case windowPositionMethod: {
        // Reads the frame's placement afresh, since the user may have moved it. Without a window
        // the values stored in the chart are sent.
        if (window)
            window->readWindowPlacement();
        char reply[replyBytes];
        // Left, top, width and height, as in ok;10;20;800;600; for example. Four numbers of up to
        // 11 characters need at most 52 bytes with the terminator, well within the buffer.
        std::snprintf(reply, sizeof reply, "ok;%d;%d;%d;%d;", chart.windowX, chart.windowY,
                      chart.windowWidth, chart.windowHeight);
        CommandTransport::sendText(clientSocket, reply);
        break;
    }
    case copyToClipboardMethod:
        ChartClipboard::copyChart(chart);
        break;
    // Reached also when nothing follows Chart(name), provided the parsed name is then empty, since
    // the lookup gives 0 for it.
    default:
        sendBadCommand(clientSocket, method.name);
        break;
    }
}

} // namespace gantt

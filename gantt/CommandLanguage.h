// The viewer's command language: the top-level commands Help, CreateChart, CloseChart and
// Chart(name), and the methods of the open chart that Chart(name) is followed by (.AddItem,
// .AddOption, .DeleteAll, .StartChart, .EndChart, .ChartTitle, .inqWinPos, .CopyToCB, .Help).
// Replies are "ok", "ok;..." or an "ERROR: " text; commands that name no open chart get none.
#pragma once

#include "gantt/ChartLineInterpreter.h"
#include "gantt/RemoteCommands.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace gantt {

class CMainFrame;
class CommandServer;
class GanttChart;

struct CommandRow {
    std::int32_t id;
    char name[100];
    char help[200];
};

class CommandLanguage : public RemoteCommands {
public:
    static constexpr const char* noName = "ERROR: no name specified";
    static constexpr const char* tooManyCharts = "ERROR: too many charts";
    static constexpr const char* badCommand = "ERROR: bad command ";
    static constexpr const char* ok = "ok";
    // Replies are composed within this many bytes.
    static constexpr std::size_t replyBytes = 100;

    // Both tables end with a row of id 0.
    static const CommandRow topLevelCommands[];
    static const CommandRow chartMethods[];

    // Faulty item and option lines are reported through the reporter.
    CommandLanguage(CommandServer& server, CMainFrame* frame,
                    ChartLineInterpreter::Reporter report = ChartLineInterpreter::messageBoxes());

    void executeRemoteCommand(int clientSocket, std::string_view command) override;
    void executeChartMethod(GanttChart& chart, int clientSocket, std::string_view method);

private:
    void createChart(int clientSocket, const std::string& name);
    static void sendHelp(int clientSocket, const CommandRow* table);
    static void sendBadCommand(int clientSocket, std::string_view name);

    CommandServer& server_;
    CMainFrame* frame_;
    ChartLineInterpreter::Reporter report_;
};

} // namespace gantt

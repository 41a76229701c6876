// The viewer's start-up and end: the command line, the language of the message texts, the main
// frame, the drawing library and the command server, and what is torn down at exit.
#pragma once

#include "gantt/GanttCommandLine.h"

#include <memory>
#include <string>
#include <vector>

namespace gantt {

class CMainFrame;
class CommandLanguage;
class CommandServer;

class CGanttApp {
public:
    explicit CGanttApp(CommandServer& server);
    ~CGanttApp();
    CGanttApp(const CGanttApp&) = delete;
    CGanttApp& operator=(const CGanttApp&) = delete;

    // True when the main window is shown and the services run; false to end at once. The
    // arguments follow the program's name; the program folder holds the language folders.
    bool initInstance(const std::vector<std::string>& arguments, const std::string& programFolder);
    // Stops the services (closes the chart, the sockets and the drawing library).
    void exitInstance();

    const GanttCommandLine& commandLine() const { return commandLine_; }
    // The language library's path for the language code, empty when the language has none.
    const std::string& resourceLibraryPath() const { return resourceLibraryPath_; }
    CMainFrame* mainFrame() const { return frame_.get(); }

    // Opens the chart file (its pair) as the open chart, closing an open one first: the chart
    // count after success, 0 when the open chart stays or the file cannot be read, -1 for an
    // empty path. A file without items is closed again at once.
    int openChartFile(const std::u16string& path);
    // File > Open: the chooser in open mode, then openChartFile with the chosen file.
    void openFromChooser();

private:
    CommandServer& server_;
    GanttCommandLine commandLine_;
    std::string resourceLibraryPath_;
    // Closes the open chart through its Close command, or directly when no chart command
    // takes it; false when it stays open.
    bool closeOpenChart();

    std::unique_ptr<CMainFrame> frame_;
    std::unique_ptr<CommandLanguage> commands_;
};

} // namespace gantt

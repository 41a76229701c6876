// The viewer's start-up and end: the command line, the language of the message texts, the main
// frame, the drawing library and the command server, and what is torn down at exit.
#pragma once

#include "gantt/GanttCommandLine.h"

#include <memory>
#include <string>
#include <vector>

namespace gantt {

class CMainFrame;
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

private:
    CommandServer& server_;
    GanttCommandLine commandLine_;
    std::string resourceLibraryPath_;
    std::unique_ptr<CMainFrame> frame_;
};

} // namespace gantt

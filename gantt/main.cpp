// The Gantt chart viewer: started by the core's Gantt link with the port to listen on, or by a
// user; it ends when its window closes or its last client has gone.
#include "gantt/CGanttApp.h"
#include "gantt/CommandServer.h"

#include <QApplication>

#include <string>
#include <vector>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    application.setQuitOnLastWindowClosed(true);
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    gantt::CGanttApp app(gantt::CommandServer::instance());
    if (!app.initInstance(arguments, QCoreApplication::applicationDirPath().toStdString()))
        return 1;
    const int result = application.exec();
    app.exitInstance();
    return result;
}

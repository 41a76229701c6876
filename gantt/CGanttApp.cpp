#include "gantt/CGanttApp.h"

#include "gantt/CMainFrame.h"
#include "gantt/ChartFileChooser.h"
#include "gantt/ChartFileReader.h"
#include "gantt/ChartWindow.h"
#include "gantt/CommandLanguage.h"
#include "gantt/CommandServer.h"
#include "gantt/FrameCommands.h"
#include "gantt/GanttChart.h"
#include "gantt/GanttStrings.h"
#include "gantt/MessageTexts.h"
#include "gantt/VectorLibrary.h"

#include <QString>

#include <clocale>

namespace gantt {

namespace {

// The drawing library's texts are UTF-8.
constexpr unsigned utf8CodePage = 65001;

} // namespace

CGanttApp::CGanttApp(CommandServer& server) : server_(server) {}

CGanttApp::~CGanttApp() {
    exitInstance();
}

bool CGanttApp::initInstance(const std::vector<std::string>& arguments,
                             const std::string& programFolder) {
    // Chart files and the messages to the core carry numbers with a full stop wherever the user
    // lives; the application object took the numeric locale from the environment.
    std::setlocale(LC_NUMERIC, "C");
    commandLine_ = GanttCommandLine::parse(arguments);
    const LanguageChoice language = GanttCommandLine::languageOf(commandLine_.languageCode);
    MessageTexts::setMessageColumn(language.messageColumn);
    // The language library would carry translated menus and dialogs; the program's own English
    // resources stay in force without one.
    if (!language.folder.empty())
        resourceLibraryPath_ =
            programFolder + "/" + language.folder + GanttCommandLine::resourceLibrary;

    frame_ = std::make_unique<CMainFrame>(server_);
    server_.setMainWindow(frame_.get());
    if (!server_.startServices(commandLine_.port) ||
        (commandLine_.startedByLink && !server_.listening()))
        return false;
    server_.library()->setTextCodePage(utf8CodePage);
    server_.setCodePage(commandLine_.codePage);
    commands_ = std::make_unique<CommandLanguage>(server_, frame_.get());
    server_.setRemoteCommands(commands_.get());
    frame_->setOpenHandler([this] { openFromChooser(); });
    for (const std::string& file : commandLine_.chartFiles)
        openChartFile(QString::fromLocal8Bit(file.c_str()).toStdU16String());

    if (commandLine_.showVersion)
        MessageTexts::messageBox(VectorLibrary::versionText(), GanttStrings::applicationTitle, 0);
    frame_->show();
    return true;
}

void CGanttApp::exitInstance() {
    server_.stopServices();
    server_.setRemoteCommands(nullptr);
    commands_.reset();
    server_.setMainWindow(nullptr);
    frame_.reset();
}

} // namespace gantt

namespace gantt {

bool CGanttApp::closeOpenChart() {
    if (!server_.chart())
        return true;
    if (frame_->routeCommand(closeCommand) == 0)
        server_.closeChart();
    return server_.chart() == nullptr;
}

int CGanttApp::openChartFile(const std::u16string& path) {
    if (path.empty())
        return -1;
    const std::string name =
        QString::fromStdU16String(path.substr(0, ChartFileChooser::longestPath)).toStdString();
    // The reader's boxes poll the server; no client may close the chart while it is read.
    const CommandServer::RunningCommand running(server_);
    if (!closeOpenChart() || !server_.library())
        return 0;
    auto made = std::make_unique<GanttChart>(*server_.library(), name);
    made->setUp(frame_.get());
    made->window()->setTitle(name);
    server_.adoptChart(std::move(made));
    GanttChart& chart = *server_.chart();
    ChartFileReader reader(chart, server_.codePage(), ChartLineInterpreter::messageBoxes());
    if (!reader.loadChart(name)) {
        server_.closeChart();
        return 0;
    }
    if (chart.barCount() == 0)
        closeOpenChart();
    return server_.chartCount();
}

void CGanttApp::openFromChooser() {
    std::u16string path = u"*";
    if (ChartFileChooser::chooseChartFile(frame_.get(), path, ChartFileChooser::openMode,
                                          commandLine_.languageCode))
        openChartFile(path);
}

} // namespace gantt

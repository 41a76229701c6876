#include "gantt/CGanttApp.h"

#include "gantt/CMainFrame.h"
#include "gantt/CommandServer.h"
#include "gantt/GanttStrings.h"
#include "gantt/MessageTexts.h"
#include "gantt/VectorLibrary.h"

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
    if (!server_.startServices(commandLine_.port))
        return false;
    server_.library()->setTextCodePage(utf8CodePage);
    server_.setCodePage(commandLine_.codePage);

    if (commandLine_.showVersion)
        MessageTexts::messageBox(VectorLibrary::versionText(), GanttStrings::applicationTitle, 0);
    frame_->show();
    return true;
}

void CGanttApp::exitInstance() {
    server_.stopServices();
    server_.setMainWindow(nullptr);
    frame_.reset();
}

} // namespace gantt

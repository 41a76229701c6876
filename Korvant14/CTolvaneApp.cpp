/*
 * Starts the program, runs its loop and takes it down again: exec goes through InitInstance, then
 * Run, which ends in ExitInstance. Idle passes of the loop refresh the command states while the
 * frame exists. The file-opening methods keep the recent files in step with what the core could
 * open, and a pointer to the running program serves the static ones.
 */
#include "Korvant14/CTolvaneApp.h"

#include "Korvant14/AppLoop.h"
#include "Korvant14/CAboutDialog.h"
#include "Korvant14/CMainFrame.h"
#include "Korvant14/CModelView.h"
#include "Korvant14/MyViewerIF.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/startup/CoreEntry.h"
#include "KorvantCore/startup/SimulationPump.h"
#include "platform/paths/UserFolders.h"

#include <QApplication>
#include <QLockFile>

namespace {

CTolvaneApp* running = nullptr;

const char16_t* utf16(const std::u16string& text) {
    return text.c_str();
}

} // namespace

CTolvaneApp::CTolvaneApp(int& argc, char** argv) : argc_(argc), argv_(argv) {
    // A process that made its application already (a test) keeps it.
    if (!QCoreApplication::instance())
        application_ = std::make_unique<QApplication>(argc, argv);
    // QApplication removes the arguments it handles and lowers argc, so the count is taken again
    // after it is made.
    argc_ = argc;
    QApplication::setApplicationName(QString::fromUtf8(applicationName));
    QApplication::setOrganizationName(QString::fromUtf8(registryKey));
    // The core decides when the program ends, not the last window.
    QApplication::setQuitOnLastWindowClosed(false);
    loop_ = std::make_unique<AppLoop>(
        AppLoop::Work{&ExecuteSimulation, [this](int pass) { return OnIdle(pass); }, {}});
    running = this;
}

CTolvaneApp::~CTolvaneApp() {
    running = nullptr;
    // Left to the members' reverse order of destruction, the frame would go after the command map
    // and the recent files; here they still exist while it is destroyed.
    frame_.reset();
}

CTolvaneApp* CTolvaneApp::instance() {
    return running;
}

int CTolvaneApp::exec() {
    if (!InitInstance())
        return cannotStartExit;
    return Run();
}

// The order matters: the services are attached to the core first, the recent files are loaded
// before they are handed out, and the core starts once the frame exists and is shown.
bool CTolvaneApp::InitInstance() {
    MyViewerIF& services = MyViewerIF::instance();
    CoreEntry::attach(&services, argc_, argv_);
    recentFiles_.load();
    services.attachRecentFiles(&recentFiles_);
    frame_ = std::make_unique<CMainFrame>();
    commands_.attach(*frame_);
    frame_->show();
    if (frame_->modelView()->isVisible())
        frame_->modelView()->raise();
    VantrixAPI::Start(&services, argc_, argv_);
    return true;
}

int CTolvaneApp::Run() {
    exitCode_ = loop_->run();
    return ExitInstance();
}

int CTolvaneApp::ExitInstance() {
    // The command map lets go of the frame before the frame is destroyed; the services then give
    // up their pointer to the recent files, which this object owns.
    commands_.detach();
    frame_.reset();
    MyViewerIF::instance().attachRecentFiles(nullptr);
    CoreEntry::detach();
    IFrameWindowViewers::install(nullptr);
    return exitCode_;
}

bool CTolvaneApp::OnIdle(int) {
    if (frame_)
        commands_.update();
    return false;
}

bool CTolvaneApp::OpenDocumentFile(const std::u16string& path) {
    // A copy: closing the model may change the list that holds the path.
    const std::u16string file = path;
    VantrixAPI* facade = VantrixAPI::Vantrix();
    // A refused close counts as handled: true tells the caller that the file did not fail to open.
    if (!facade->CloseModel())
        return true;
    if (facade->OpenModel(utf16(file), false)) {
        recentFiles_.add(file);
        facade->UpdateStartPage();
        return true;
    }
    recentFiles_.remove(file);
    facade->UpdateStartPage();
    return false;
}

void CTolvaneApp::openDroppedFile(const std::u16string& path) {
    // The model opens even when no program object is running; just the recent-file entry depends
    // on one.
    if (VantrixAPI::Vantrix()->OpenModel(utf16(path), false) && running) {
        running->recentFiles_.add(path);
        VantrixAPI::Vantrix()->UpdateStartPage();
    }
}

bool CTolvaneApp::SaveState(const CMainFrame& frame) {
    const std::filesystem::path folder = UserFolders::state();
    // Without a state folder there is nowhere to save, which is not reported as a failure.
    if (folder.empty())
        return true;
    QLockFile lock(
        QString::fromStdString((folder / (std::string(applicationName) + " SaveState")).string()));
    if (!lock.tryLock(static_cast<int>(saveStateWait.count())))
        return true;
    // The layout is written before the lock's destructor releases it to the next program.
    return frame.saveLayout();
}

void CTolvaneApp::OnAppAbout() {
    CAboutDialog about(frame_.get());
    about.exec();
}

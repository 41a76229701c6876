#include "Korvant14/HeadlessHost.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/events/EventCommandQueue.h"
#include "KorvantCore/startup/CoreEntry.h"
#include "KorvantCore/startup/HiddenMessageWindow.h"
#include "KorvantCore/startup/ModelClose.h"
#include "KorvantCore/startup/SimulationPump.h"
#include "KorvantCore/util/Console.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

// Offscreen unless the environment or the command line names a platform.
void chooseOffscreen(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0)
            return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace

// The event loop and the pump: a pass whenever the loop would wait, and again through a
// zero timer while the pump has more to do, so that messages still get their turn between
// passes.
struct HeadlessHost::Loop {
    QApplication application;
    QTimer again;

    Loop(int& argc, char** argv) : application(argc, argv) {
        again.setInterval(0);
        QObject::connect(&again, &QTimer::timeout, [this] { pump(); });
        QObject::connect(QAbstractEventDispatcher::instance(),
                         &QAbstractEventDispatcher::aboutToBlock, [this] {
                             if (!again.isActive())
                                 pump();
                         });
    }

    void pump() {
        if (ExecuteSimulation()) {
            again.start();
            return;
        }
        again.stop();
        // Nothing is left that could act: no work, and no user to start any; a modal box's own
        // loop waits.
        if (QThread::currentThread()->loopLevel() == 1 && !hasQueuedCommands() &&
            !HiddenMessageWindow::messagesPending() && HiddenMessageWindow::exists())
            HiddenMessageWindow::destroy();
    }
};

HeadlessHost::HeadlessHost(int& argc, char** argv) : argc_(argc), argv_(argv) {
    chooseOffscreen(argc, argv);
    loop_ = std::make_unique<Loop>(argc, argv);
    argc_ = argc;
}

HeadlessHost::~HeadlessHost() = default;

int HeadlessHost::run() {
    CoreEntry::attach(this, argc_, argv_);
    // The standard output is always there to be read.
    setConsoleVisible(true);
    VantrixAPI::Start(this, argc_, argv_);
    int code = QApplication::exec();
    CoreEntry::detach();
    IFrameWindowViewers::install(nullptr);
    return code;
}

void HeadlessHost::WriteToOutputA(const char* text, bool lineEnd) {
    if (!text)
        return;
    std::fputs(text, stdout);
    if (lineEnd)
        std::fputc('\n', stdout);
    std::fflush(stdout);
}

void HeadlessHost::WriteToOutput(const char16_t* text, bool lineEnd) {
    if (text)
        WriteToOutputA(BaseDLL::ConvertToUtf8(text), lineEnd);
}

void HeadlessHost::RequestClose() {
    // As the main window's close: the model may keep the program running.
    if (VantrixAPI::CanExit())
        VantrixAPI::OnExit();
}

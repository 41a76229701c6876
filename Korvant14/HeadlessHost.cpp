#include "Korvant14/HeadlessHost.h"

#include "Korvant14/AppLoop.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/comm/HttpCommandServer.h"
#include "KorvantCore/events/EventCommandQueue.h"
#include "KorvantCore/startup/CoreEntry.h"
#include "KorvantCore/startup/HiddenMessageWindow.h"
#include "KorvantCore/startup/SimulationPump.h"
#include "KorvantCore/util/Console.h"

#include <QApplication>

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

HeadlessHost::HeadlessHost(int& argc, char** argv) : argc_(argc), argv_(argv) {
    chooseOffscreen(argc, argv);
    application_ = std::make_unique<QApplication>(argc, argv);
    argc_ = argc;
    loop_ = std::make_unique<AppLoop>(AppLoop::Work{&ExecuteSimulation, [](int) { return false; },
                                                    &HeadlessHost::endWhenNothingIsLeft});
}

HeadlessHost::~HeadlessHost() = default;

int HeadlessHost::run() {
    CoreEntry::attach(this, argc_, argv_);
    // The standard output is always there to be read.
    setConsoleVisible(true);
    VantrixAPI::Start(this, argc_, argv_);
    int code = loop_->run();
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

void HeadlessHost::endWhenNothingIsLeft() {
    // A command server serves its peers until one of them, or a method, ends the program.
    if (!hasQueuedCommands() && !HiddenMessageWindow::messagesPending() &&
        !HttpCommandServer::port() && HiddenMessageWindow::exists())
        HiddenMessageWindow::destroy();
}

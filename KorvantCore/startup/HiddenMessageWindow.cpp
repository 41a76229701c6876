/*
 * Queues messages in the platform's mailbox and runs each through one switch, handle, which passes
 * the work to the part concerned. The created flag gates posting, and an atomic count tracks what
 * still waits. create has to come before the first post, and destroy closes the gate before it
 * asks the loop to quit.
 */
#include "KorvantCore/startup/HiddenMessageWindow.h"

#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/api/View3DStarter.h"
#include "KorvantCore/comm/OpcUaStackBinding.h"
#include "KorvantCore/startup/CoreStartUp.h"
#include "KorvantCore/startup/ModelClose.h"
#include "KorvantCore/startup/ModelOpen.h"
#include "KorvantCore/startup/StartPageWindow.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/UiMailbox.h"

#include <atomic>
#include <filesystem>

namespace {

std::atomic<bool> mailboxCreated = false;
std::atomic<int> messagesWaiting = 0;
int firstFailure = 0;

// The user may keep the open model; then nothing opens.
void closeAndOpen(const std::string& path) {
    if (!ModelClose::askCloseModel())
        return;
    // Saying yes may leave the close pending; it is finished here so that loading starts after the
    // old model is gone.
    if (ModelClose::closePending())
        ModelClose::finishCloseModel();
    ModelOpen::loadModel(std::filesystem::path(std::u8string(path.begin(), path.end())));
}

} // namespace

bool HiddenMessageWindow::create(int argc, const char* const* argv) {
    if (mailboxCreated)
        return true;
    // Set before the start-up runs, because post refuses messages while the flag is false and the
    // start-up posts some itself.
    mailboxCreated = UiApplication::ensure();
    CoreStartUp::run(argc, argv);
    return mailboxCreated;
}

bool HiddenMessageWindow::exists() {
    return mailboxCreated;
}

bool HiddenMessageWindow::post(Message message, std::string text, bool flag) {
    if (!mailboxCreated)
        return false;
    // Counted before posting: the message may already run on the other thread before post returns,
    // and its decrement must not come first.
    ++messagesWaiting;
    bool posted = UiMailbox::post([message, text = std::move(text), flag] {
        --messagesWaiting;
        handle(message, text, flag);
    });
    if (!posted)
        --messagesWaiting;
    return posted;
}

bool HiddenMessageWindow::messagesPending() {
    return messagesWaiting > 0;
}

void HiddenMessageWindow::destroy(int exitCode) {
    // The exchange lets only the first call quit. After noteFailure(3) and noteFailure(5),
    // destroy() quits with 3.
    if (mailboxCreated.exchange(false))
        UiMailbox::quit(exitCode ? exitCode : firstFailure);
}

void HiddenMessageWindow::noteFailure(int exitCode) {
    if (!firstFailure)
        firstFailure = exitCode;
}

void HiddenMessageWindow::handle(Message message, const std::string& text, bool flag) {
    switch (message) {
    case opcUaChannelLost:
        OpcUaStackBinding::releaseLostChannels();
        break;
    case start3DView:
        View3DStarter::start(nullptr, true, false, false);
        break;
    case openStartModel:
        CoreStartUp::openStartModel(text);
        break;
    case openStartPage:
        StartPageWindow::openWithoutModel();
        break;
    case runStartMethodText:
        CoreStartUp::runStartMethodText();
        break;
    case compareModels:
        CoreStartUp::compareWithStartModel(text);
        break;
    case closeAndOpenModel:
        closeAndOpen(text);
        break;
    case outputText:
        if (IFrameWindowViewers* services = IFrameWindowViewers::installed())
            services->WriteToOutputA(text.c_str(), flag);
        break;
    }
}

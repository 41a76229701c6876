#include "KorvantCore/startup/CoreEntry.h"

#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/startup/ConsoleStreamBufA.h"
#include "KorvantCore/startup/ConsoleStreamBufW.h"
#include "KorvantCore/startup/CoreRegistration.h"
#include "KorvantCore/startup/HiddenMessageWindow.h"
#include "KorvantCore/startup/LanguageResources.h"
#include "KorvantCore/startup/NwFileLink.h"
#include "KorvantCore/startup/Preferences.h"
#include "KorvantCore/util/StringTable.h"

#include <iostream>
#include <memory>

namespace {

bool isAttached = false;

// The standard streams' own buffers while the console ones stand in.
struct Redirection {
    std::unique_ptr<ConsoleStreamBufA> narrow;
    std::unique_ptr<ConsoleStreamBufW> wide;
    std::streambuf* cout = nullptr;
    std::streambuf* cerr = nullptr;
    std::wstreambuf* wcout = nullptr;
    std::wstreambuf* wcerr = nullptr;
};

Redirection redirection;

void redirectStreams() {
    redirection.narrow = std::make_unique<ConsoleStreamBufA>();
    redirection.cout = std::cout.rdbuf(redirection.narrow.get());
    redirection.cerr = std::cerr.rdbuf(redirection.narrow.get());
    redirection.wide = std::make_unique<ConsoleStreamBufW>();
    redirection.wcout = std::wcout.rdbuf(redirection.wide.get());
    redirection.wcerr = std::wcerr.rdbuf(redirection.wide.get());
}

void restoreStreams() {
    if (redirection.narrow) {
        std::cout.flush();
        std::cout.rdbuf(redirection.cout);
        std::cerr.rdbuf(redirection.cerr);
        redirection.narrow.reset();
    }
    if (redirection.wide) {
        std::wcout.flush();
        std::wcout.rdbuf(redirection.wcout);
        std::wcerr.rdbuf(redirection.wcerr);
        redirection.wide.reset();
    }
}

} // namespace

void CoreEntry::attach(IFrameWindowViewers* services, int argc, const char* const* argv) {
    if (isAttached)
        return;
    isAttached = true;
    if (!CoreRegistration::started())
        CoreRegistration::start();
    IFrameWindowViewers::install(services);
    if (services) {
        redirectStreams();
        StringTable::setLanguage(StringTable::english);
        LanguageResources::setCommandLine(argc, argv);
        Preferences::loadPreferences();
        return;
    }
    HiddenMessageWindow::create(argc, argv);
}

void CoreEntry::detach() {
    if (!isAttached)
        return;
    isAttached = false;
    NwFileLink::deleteTemporaryFilesAtExit();
    restoreStreams();
}

bool CoreEntry::attached() {
    return isAttached;
}

#include "KorvantCore/script/ErrorCountdown.h"

#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/ModelClose.h"
#include "KorvantCore/util/MessageBox.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/UiTimer.h"

#include <cstdio>
#include <cstdlib>

namespace {

// The core's share of the exit runs; the box still open under it is left to die with the
// process, which ends at once (no window's loop is to be unwound).
[[noreturn]] void endProgram() {
    ModelClose::shutDownCore();
    std::fflush(nullptr);
    std::_Exit(ErrorCountdown::exitCode);
}

} // namespace

void ErrorCountdown::offerDebugger() {
    // The timer runs only in the application's event loop, which must exist before it.
    if (!UiApplication::ensure() || !UiApplication::reachesScreen())
        endProgram();
    UiTimer timer(timerName, [] { endProgram(); });
    timer.start(milliseconds);
    CommandLineOptions::setNoMessageBox(false);
    int answer = showMessageId(question, buttonsOk, iconError);
    timer.stop();
    CommandLineOptions::setNoMessageBox(true);
    if (answer != answerOk)
        endProgram();
}

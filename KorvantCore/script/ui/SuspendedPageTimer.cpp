/*
 * Refills the Suspended pages that are in front in the debugger and watch windows from one shared
 * timer. pageShown() starts the timer, and each tick looks for such pages anew and stops it when
 * there are none. The period is kept apart from the timer, so a lengthened one still holds after a
 * stop and a new start.
 */
#include "KorvantCore/script/ui/SuspendedPageTimer.h"

#include "KorvantCore/script/ui/DebuggerDialogs.h"
#include "KorvantCore/script/ui/DebuggerPages.h"
#include "KorvantUI/framework/WatchPageSheet.h"
#include "KorvantUI/methodeditor/CDebuggerDlg.h"
#include "KorvantUI/methodeditor/CWatchWindowDialog.h"

#include <QTimer>

#include <utility>

namespace {

std::chrono::milliseconds steadyNow() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

SuspendedPageTimer::Clock refreshClock = steadyNow;
std::chrono::milliseconds currentPeriod = SuspendedPageTimer::startPeriod;

// Made with the first page shown, and kept to the end of the process.
QTimer* refreshTimer = nullptr;

QTimer& pageTimer() {
    if (!refreshTimer) {
        refreshTimer = new QTimer;
        QObject::connect(refreshTimer, &QTimer::timeout, [] { SuspendedPageTimer::tick(); });
    }
    return *refreshTimer;
}

// The Suspended page of the window, when the window is up and the page is its front page.
WatchPage* shownPage(const QWidget* window, const WatchPageSheet& sheet) {
    WatchPage* page = sheet.activePage();
    return window->isVisible() && page && page->kind() == WatchPageKind::suspended ? page : nullptr;
}

} // namespace

void SuspendedPageTimer::pageShown() {
    if (!pageTimer().isActive())
        pageTimer().start(currentPeriod);
}

void SuspendedPageTimer::tick() {
    // Read before any page is filled, so that the delay covers the refills of both windows
    // together.
    std::chrono::milliseconds ticked = refreshClock();
    bool shown = false;
    if (const CDebuggerDlg* window = DebuggerDialogs::window())
        if (WatchPage* page = shownPage(window, window->sheet())) {
            DebuggerPages::fillSuspendedPage(*page);
            shown = true;
        }
    if (const CWatchWindowDialog* window = DebuggerDialogs::watchWindow())
        if (WatchPage* page = shownPage(window, window->sheet())) {
            DebuggerPages::fillSuspendedPage(*page);
            shown = true;
        }
    if (!shown) {
        pageTimer().stop();
        return;
    }
    std::chrono::milliseconds delay = refreshClock() - ticked;
    // With a period of 500 ms, a refresh of 300 ms changes nothing, while one of 700 ms sets 1400
    // ms. After that only a refresh longer than 1400 ms lengthens it again.
    if (delay > currentPeriod) {
        currentPeriod = 2 * delay;
        pageTimer().setInterval(currentPeriod);
    }
}

bool SuspendedPageTimer::running() {
    // Tests the pointer itself, so that asking does not create the timer.
    return refreshTimer && refreshTimer->isActive();
}

std::chrono::milliseconds SuspendedPageTimer::period() {
    return currentPeriod;
}

void SuspendedPageTimer::setClock(Clock replacement) {
    refreshClock = std::move(replacement);
}

void SuspendedPageTimer::reset() {
    if (refreshTimer)
        refreshTimer->stop();
    currentPeriod = startPeriod;
    refreshClock = steadyNow;
}

/*
 * Keeps a map from each chart server window to the adapter that owns it. Later calls look the
 * window up there first, so a pointer not in the map gets an empty answer and is not dereferenced.
 * One timer redraws the queued charts and stops itself once none is left, so new work has to start
 * it again. Installing puts a single instance in place and hooks the chart server's time labels
 * and close notices to the functions here.
 */
#include "KorvantCore/displays/ui/ChartWindows.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/displays/NwChart.h"
#include "KorvantCore/displays/ui/ChartDropTarget.h"
#include "KorvantCore/displays/ui/ChartWindowAdapter.h"
#include "KorvantCore/script/TransientObject.h"
#include "Plotwell/ChartWindow.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace {

// At 60 ms there are at most about 16 redraw rounds a second.
constexpr int redrawPeriodMs = 60;

std::u16string printedTime(const double& seconds) {
    TransientObject time;
    time.setTime(seconds);
    std::string text;
    time.printOn(text);
    return BaseDLL::toUnicodeString(text.c_str());
}

// The user closed a chart's window: the chart keeps its place and lets it go. A window that no
// chart object owns, such as an attribute's statistics chart, hides until it is shown again.
void onNotice(ChartWindow* window, unsigned notice) {
    if (notice != ChartWindow::noticeClose || !window)
        return;
    // The caller is the pointer that create hands to the window as &caller, so the cast holds only
    // while callers are NwChart objects or null.
    if (auto* chart = static_cast<NwChart*>(window->getCaller()))
        chart->closeChartWindow();
    else if (QWidget* frame = window->getHWND_Wnd())
        frame->hide();
}

} // namespace

ChartWindows::ChartWindows() = default;

ChartWindows::~ChartWindows() = default;

ChartWindow* ChartWindows::create(NwChart& caller, DisplayKind kind, const Rect& rect) {
    QWidget* parent = nullptr;
    // Only a real window gets a parent. The bitmap kinds, and a window made while no viewers are
    // installed, keep null.
    if (kind == DisplayKind::window)
        if (IFrameWindowViewers* viewers = IFrameWindowViewers::installed())
            parent = viewers->mainWindow();
    const auto type = kind == DisplayKind::window        ? ChartWindow::window
                      : kind == DisplayKind::frameBitmap ? ChartWindow::memoryBitmap
                                                         : ChartWindow::memoryBitmapFor3D;
    // Width and height are passed as short, so they must not exceed 32767.
    auto window = std::make_unique<ChartWindow>(rect.x, rect.y, static_cast<short>(rect.width),
                                                static_cast<short>(rect.height), parent, &caller,
                                                type, nullptr);
    ChartWindow* handle = window.get();
    if (QWidget* widget = kind == DisplayKind::window ? handle->getHWND_Wnd() : nullptr)
        new ChartDropTarget(*widget, caller);
    // The adapter takes the window over, so the plain pointer was taken before the move. It stays
    // usable as handle and key until destroy.
    windows_[handle] = std::make_unique<ChartWindowAdapter>(std::move(window));
    return handle;
}

void ChartWindows::destroy(ChartWindow* window) {
    // Erasing the entry destroys the adapter; a pointer that is not in the map changes nothing.
    windows_.erase(window);
}

IChartWindows::Rect ChartWindows::inqRect(const ChartWindow* window) const {
    const auto found = windows_.find(window);
    if (found == windows_.end())
        return {};
    short x = 0;
    short y = 0;
    unsigned short width = 0;
    unsigned short height = 0;
    found->second->window().inqRect(x, y, width, height);
    return {x, y, width, height};
}

void ChartWindows::bringToTop(ChartWindow* window) {
    const auto found = windows_.find(window);
    if (found == windows_.end())
        return;
    if (QWidget* widget = found->second->window().getHWND_Wnd()) {
        // A hidden window has to be shown before raising and activating it can have a visible
        // effect.
        widget->show();
        widget->raise();
        widget->activateWindow();
    }
}

ChartWindowCalls* ChartWindows::calls(ChartWindow* window) {
    const auto found = windows_.find(window);
    return found == windows_.end() ? nullptr : found->second.get();
}

std::size_t ChartWindows::memUsage(const ChartWindow* window) const {
    const auto found = windows_.find(window);
    return found == windows_.end() ? 0 : found->second->window().memUsage();
}

void ChartWindows::startRedrawTimer() {
    // A QTimer belongs to the thread that creates it, so the first call must come from the
    // user-interface thread.
    if (!redrawTimer_) {
        redrawTimer_ = std::make_unique<QTimer>();
        QObject::connect(redrawTimer_.get(), &QTimer::timeout, [this] {
            // A modal window holds the charts until it closes.
            if (QApplication::activeModalWidget())
                return;
            // While a modal window is up the timer keeps ticking, so drawing resumes by itself; it
            // stops only when the queue reports nothing left.
            if (!NwChart::redrawQueuedCharts())
                redrawTimer_->stop();
        });
    }
    // Starting an active timer again would restart its period, and requests coming faster than 60
    // ms would put the redraw off again and again.
    if (!redrawTimer_->isActive())
        redrawTimer_->start(redrawPeriodMs);
}

void ChartWindows::install() {
    // Kept to the end of the process: the windows and the timer outlive the start-up code.
    static ChartWindows* windows = new ChartWindows;
    IChartWindows::install(windows);
    ChartWindow::callbackPrintTime = printedTime;
    ChartWindow::noticeHook = onNotice;
}

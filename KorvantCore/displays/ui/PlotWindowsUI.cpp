/*
 * Implements the kernel's plot window interface with CPlotwindow widgets. The PlotWindow pointer
 * given out is the widget's own address under another type, so a call just casts it back and
 * passes the work on. Drawing goes into the two areas' pictures and reaches the screen after a
 * flush.
 */
#include "KorvantCore/displays/ui/PlotWindowsUI.h"

#include "KorvantCore/displays/ui/CPlotwindow.h"
#include "KorvantCore/displays/ui/PlotPictureArea.h"
#include "platform/ui/UiApplication.h"

namespace {

// The const counterpart of the static member. The member's name hides it inside the class, which
// is why the const methods call it with a leading "::".
const CPlotwindow* widgetOf(const PlotWindow* window) {
    return reinterpret_cast<const CPlotwindow*>(window);
}

} // namespace

CPlotwindow* PlotWindowsUI::widgetOf(PlotWindow* window) {
    return reinterpret_cast<CPlotwindow*>(window);
}

PlotWindow* PlotWindowsUI::create(NwXYPlotter& plotter) {
    // Without a user interface no widget may be made, so the caller gets null and must check for
    // it.
    if (!UiApplication::ensure())
        return nullptr;
    return reinterpret_cast<PlotWindow*>(new CPlotwindow(plotter));
}

void PlotWindowsUI::destroy(PlotWindow* window) {
    CPlotwindow* widget = widgetOf(window);
    // The widget is released and hidden at once but freed later by the event loop; the handle must
    // not be used after this call.
    widget->release();
    widget->hide();
    // The window may be closing itself just now.
    widget->deleteLater();
}

void PlotWindowsUI::place(PlotWindow* window, const Rect& rect) {
    CPlotwindow* widget = widgetOf(window);
    // Width and height are raised to at least 1 before the contents are arranged for the new
    // geometry.
    widget->setGeometry(rect.x, rect.y, std::max(rect.width, 1), std::max(rect.height, 1));
    widget->arrange();
}

IPlotWindows::Rect PlotWindowsUI::rect(const PlotWindow* window) const {
    const QRect at = ::widgetOf(window)->geometry();
    return {at.x(), at.y(), at.width(), at.height()};
}

void PlotWindowsUI::layout(PlotWindow* window, const Layout& layout) {
    widgetOf(window)->applyLayout(layout);
}

void PlotWindowsUI::setTitle(PlotWindow* window, const std::string& title) {
    widgetOf(window)->setWindowTitle(QString::fromStdString(title));
}

void PlotWindowsUI::show(PlotWindow* window) {
    CPlotwindow* widget = widgetOf(window);
    widget->show();
    widget->raise();
}

void PlotWindowsUI::setScroll(PlotWindow* window, const Scroll& scroll) {
    widgetOf(window)->setScroll(scroll);
}

std::int32_t PlotWindowsUI::scrollPosition(const PlotWindow* window) const {
    return ::widgetOf(window)->scrollPosition();
}

DeviceContext& PlotWindowsUI::plotArea(PlotWindow* window) {
    return widgetOf(window)->plotArea().picture();
}

DeviceContext& PlotWindowsUI::legendArea(PlotWindow* window) {
    return widgetOf(window)->legendArea().picture();
}

void PlotWindowsUI::flush(PlotWindow* window) {
    CPlotwindow* widget = widgetOf(window);
    // An update merely schedules a repaint, so several flushes in a row may end in a single one.
    widget->plotArea().update();
    widget->legendArea().update();
}

void PlotWindowsUI::install() {
    // A static object, so the installed pointer stays valid after this returns.
    static PlotWindowsUI windows;
    IPlotWindows::install(&windows);
}

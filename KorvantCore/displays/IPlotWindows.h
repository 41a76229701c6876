// The plot windows of XY plotters: the kernel reaches them only through the installed
// implementation; with none installed a plotter cannot open its window. A window keeps two
// pictures, the plot area and the legend, which the plotter draws into and the window shows;
// the window asks its plotter to draw them anew when they change size.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <string>

class DeviceContext;
class NwXYPlotter;
class PlotWindow;

class KORVANT_CORE_API IPlotWindows {
public:
    struct Rect {
        std::int32_t x = 0;
        std::int32_t y = 0;
        std::int32_t width = 0;
        std::int32_t height = 0;
    };
    // What the window shows besides the plot.
    struct Layout {
        bool scrollBar = false;
        bool legend = false;
        std::string modeText;
        std::string intervalText;
        std::string scaleText;
    };
    struct Scroll {
        std::int32_t minimum = 1;
        std::int32_t maximum = 1;
        std::int32_t page = 10;
        std::int32_t position = 1;
    };

    virtual ~IPlotWindows();

    // A hidden window for the plotter; null when it cannot be made.
    virtual PlotWindow* create(NwXYPlotter& plotter) = 0;
    virtual void destroy(PlotWindow* window) = 0;
    virtual void place(PlotWindow* window, const Rect& rect) = 0;
    // Where the window stands on the screen.
    virtual Rect rect(const PlotWindow* window) const = 0;
    virtual void layout(PlotWindow* window, const Layout& layout) = 0;
    virtual void setTitle(PlotWindow* window, const std::string& title) = 0;
    virtual void show(PlotWindow* window) = 0;
    virtual void setScroll(PlotWindow* window, const Scroll& scroll) = 0;
    virtual std::int32_t scrollPosition(const PlotWindow* window) const = 0;
    // The pictures the plotter draws into, as large as their controls.
    virtual DeviceContext& plotArea(PlotWindow* window) = 0;
    virtual DeviceContext& legendArea(PlotWindow* window) = 0;
    // The pictures drawn are shown.
    virtual void flush(PlotWindow* window) = 0;

    // The installed implementation, or null.
    static IPlotWindows* installed();
    // The caller keeps it alive while it is installed; null removes it.
    static void install(IPlotWindows* windows);
};

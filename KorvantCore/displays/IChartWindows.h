// The chart windows that the chart server shows for the kernel's charts: the kernel reaches
// them only through the installed implementation; with none installed a chart has no window
// (opening one does nothing, drawing does nothing). The implementation owns its windows; a
// chart keeps the handle it was given until it destroys the window again.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <cstdint>

class ChartWindow;
class ChartWindowCalls;
class NwChart;

class KORVANT_CORE_API IChartWindows {
public:
    struct Rect {
        std::int32_t x = 0;
        std::int32_t y = 0;
        std::int32_t width = 0;
        std::int32_t height = 0;
    };
    enum class DisplayKind : std::uint8_t { window, frameBitmap, bitmapFor3D };

    virtual ~IChartWindows();

    // A window with the chart as caller, at the rectangle; null when it cannot be made.
    virtual ChartWindow* create(NwChart& caller, DisplayKind kind, const Rect& rect) = 0;
    virtual void destroy(ChartWindow* window) = 0;
    // Where the window stands; a minimised window answers its rectangle from before.
    virtual Rect inqRect(const ChartWindow* window) const = 0;
    // What the chart tells the window and asks of it; valid while the window lives.
    virtual ChartWindowCalls* calls(ChartWindow* window) = 0;
    virtual std::size_t memUsage(const ChartWindow* window) const = 0;
    // Raises the window over the others and gives it the focus.
    virtual void bringToTop(ChartWindow* window) = 0;
    // Starts the redraw timer unless it runs: from the user-interface loop it calls
    // NwChart::redrawQueuedCharts every max(animation refresh period, 60) milliseconds, and
    // stops once that answers false; while a modal window is open it waits.
    virtual void startRedrawTimer() = 0;

    // The installed implementation, or null.
    static IChartWindows* installed();
    // The caller keeps it alive while it is installed; null removes it.
    static void install(IChartWindows* windows);
};

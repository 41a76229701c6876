// The plot windows the main program shows for XY plotters: one top-level window per open plot.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/displays/IPlotWindows.h"

class CPlotwindow;

class KORVANT_CORE_API PlotWindowsUI : public IPlotWindows {
public:
    PlotWindow* create(NwXYPlotter& plotter) override;
    void destroy(PlotWindow* window) override;
    void place(PlotWindow* window, const Rect& rect) override;
    Rect rect(const PlotWindow* window) const override;
    void layout(PlotWindow* window, const Layout& layout) override;
    void setTitle(PlotWindow* window, const std::string& title) override;
    void show(PlotWindow* window) override;
    void setScroll(PlotWindow* window, const Scroll& scroll) override;
    std::int32_t scrollPosition(const PlotWindow* window) const override;
    DeviceContext& plotArea(PlotWindow* window) override;
    DeviceContext& legendArea(PlotWindow* window) override;
    void flush(PlotWindow* window) override;

    static CPlotwindow* widgetOf(PlotWindow* window);
    // The plot windows from now on.
    static void install();
};

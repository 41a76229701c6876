// The charts' windows made by the chart server: top-level windows over the main window, and
// windowless charts that draw pictures for the frame and for exports. Installed at start-up;
// the redraw timer and the windows' notices run on the user-interface loop.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/displays/IChartWindows.h"

#include <map>
#include <memory>

class ChartWindowAdapter;
class QTimer;

class KORVANT_CORE_API ChartWindows : public IChartWindows {
public:
    ChartWindows();
    ~ChartWindows() override;

    ChartWindow* create(NwChart& caller, DisplayKind kind, const Rect& rect) override;
    void destroy(ChartWindow* window) override;
    Rect inqRect(const ChartWindow* window) const override;
    ChartWindowCalls* calls(ChartWindow* window) override;
    std::size_t memUsage(const ChartWindow* window) const override;
    void bringToTop(ChartWindow* window) override;
    void startRedrawTimer() override;

    // The charts' windows from now on, and the chart server's time labels and notices.
    static void install();

private:
    std::map<const ChartWindow*, std::unique_ptr<ChartWindowAdapter>> windows_;
    std::unique_ptr<QTimer> redrawTimer_;
};

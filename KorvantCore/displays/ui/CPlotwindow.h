// The window of an XY plotter: the plot area, and beside it, when the plotter shows its legend,
// the mode, sample interval and x scale above the legend; a scroll bar under the plot when the
// plotter has one. Closing the window closes it for the plotter; a size change or a scroll lets
// the plotter draw anew; a double click on a legend line opens that channel's dialog.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/displays/IPlotWindows.h"

#include <QWidget>

class NwXYPlotter;
class PlotPictureArea;
class QAction;
class QLabel;
class QScrollBar;

class KORVANT_CORE_API CPlotwindow : public QWidget {
public:
    static constexpr int legendWidth = 180;

    explicit CPlotwindow(NwXYPlotter& plotter);

    void applyLayout(const IPlotWindows::Layout& layout);
    void setScroll(const IPlotWindows::Scroll& scroll);
    int scrollPosition() const;
    PlotPictureArea& plotArea() { return *plot_; }
    PlotPictureArea& legendArea() { return *legend_; }
    QScrollBar& scrollBar() { return *scrollBar_; }
    // The context menu's command that opens the plotter's dialog.
    QAction& openDialogCommand() { return *openDialog_; }
    // Places the controls for the window's size; true when the plot area's size changed.
    bool arrange();
    // The plotter let go of the window: it closes without telling it again.
    void release() { plotter_ = nullptr; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    NwXYPlotter* plotter_;
    QLabel* mode_;
    QLabel* interval_;
    QLabel* scale_;
    PlotPictureArea* legend_;
    PlotPictureArea* plot_;
    QScrollBar* scrollBar_;
    QAction* openDialog_;
    bool showsLegend_ = false;
    bool showsScrollBar_ = false;
};

// The chart's modeless dialogs for the whole chart: the project settings, the display settings
// and the layers, at most one of each. Each holder ends itself through closed when its dialog
// closes; clearing or closing the chart ends them all.
#pragma once

#include <memory>

namespace gantt {

class DisplayPredest;
class GanttChart;
class LayerDialog;
class Object;
class Predest;

class ChartDialogs {
public:
    explicit ChartDialogs(GanttChart& chart);
    ~ChartDialogs();
    ChartDialogs(const ChartDialogs&) = delete;
    ChartDialogs& operator=(const ChartDialogs&) = delete;

    // Each opens its dialog unless it is open already.
    void openProjectSettings();
    void openDisplaySettings();
    void openLayers();

    Predest* projectSettings() const { return projectSettings_.get(); }
    DisplayPredest* displaySettings() const { return displaySettings_.get(); }
    LayerDialog* layerDialog() const { return layerDialog_.get(); }

    // Deletes the holder, which ends its dialog.
    void closed(const Object& holder);
    void closeAll();

private:
    GanttChart& chart_;
    std::unique_ptr<Predest> projectSettings_;
    std::unique_ptr<DisplayPredest> displaySettings_;
    std::unique_ptr<LayerDialog> layerDialog_;
};

} // namespace gantt

// The holder of the layer dialog: it shows the look of the current layer (colour, pattern,
// height and offset in the units of the chart file's layer lines), stores the shown values into
// that layer when another layer is chosen or on Apply, redraws the chart on Apply, and ends
// itself, with the dialog, when the dialog closes. At most one per chart.
#pragma once

#include "gantt/Object.h"

namespace gantt {

class CLayerDialog;
class GanttChart;

class LayerDialog : public Object {
public:
    // Shows layer 1.
    explicit LayerDialog(GanttChart& chart);
    ~LayerDialog() override;
    LayerDialog(const LayerDialog&) = delete;
    LayerDialog& operator=(const LayerDialog&) = delete;

    int typeCode() const override { return layerDialogType; }

    // CLayerDialog::layerChosenNotice stores the shown layer and shows the chosen one;
    // applyNotice stores and redraws; cancelNotice and closedAfterOk end the holder (do not
    // touch it afterwards).
    void onLayerDialogNotice(int code);
    CLayerDialog* dialog() const { return dialog_; }
    // 0-based: 0 is layer 1.
    int currentLayer() const { return currentLayer_; }

private:
    void fillDialog();
    void readDialog();

    CLayerDialog* dialog_;
    GanttChart& chart_;
    int currentLayer_ = 0;
};

} // namespace gantt

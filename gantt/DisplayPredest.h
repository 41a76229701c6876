// The holder of the display settings sheet: it fills the sheet from the chart's table widths,
// font sizes, grid, snap unit and time mark, applies it to the chart (clamped, without undo) and
// ends itself, with the sheet, when the sheet closes. At most one per chart.
#pragma once

#include "gantt/Object.h"

namespace gantt {

class CDisplaySettingsDialog;
class GanttChart;

class DisplayPredest : public Object {
public:
    static constexpr int widestColumn = 10000;
    static constexpr int largestFont = 50;

    explicit DisplayPredest(GanttChart& chart);
    ~DisplayPredest() override;
    DisplayPredest(const DisplayPredest&) = delete;
    DisplayPredest& operator=(const DisplayPredest&) = delete;

    int typeCode() const override { return displayPredestType; }

    // applyNotice applies the sheet; cancelNotice and closedAfterOk end the holder (do not touch
    // it afterwards).
    void onSheetNotice(int code);
    CDisplaySettingsDialog* sheet() const { return sheet_; }

private:
    void fillSheet();
    void applySheet();

    GanttChart& chart_;
    CDisplaySettingsDialog* sheet_;
};

} // namespace gantt

// Draws an XY plotter's plot area (white field, scale numbers, times of the view, grid) with
// the curves of its enabled channels clipped to the view and each channel's value range, and
// its legend (a colour square and a label per channel).
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "platform/ui/DeviceContext.h"

#include <cstdint>
#include <string>

class NwXYPlotter;
class YChannel;

class KORVANT_CORE_API XYPlotPainter {
public:
    // The background of the legend, as the dialogs have it.
    static constexpr DeviceContext::Color legendBackground = 0xF0F0F0;
    // Legend labels are cut to this many characters.
    static constexpr std::size_t labelLength = 20;

    explicit XYPlotPainter(const NwXYPlotter& plotter) : plotter_(plotter) {}

    void drawAxes(DeviceContext& dc) const;
    // Every curve, or only the newest segment of each.
    void drawCurves(DeviceContext& dc, bool newestOnly) const;
    // Answers the height of a legend line.
    std::int32_t drawLegend(DeviceContext& dc) const;
    // The legend's text for the channel numbered from 0.
    static std::u16string label(const YChannel& channel, std::size_t index);

private:
    void drawCurve(DeviceContext& dc, const YChannel& channel, bool newestOnly) const;
    // The baseline is whole pixels held as a real, so that a zero level far outside the plot
    // cancels against the values near it instead of leaving the integer range.
    DeviceContext::Point pixel(double x, double y, double yScale, double baseline) const;

    const NwXYPlotter& plotter_;
};

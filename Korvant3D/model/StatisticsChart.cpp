/*
 * Turns a vector of values into boxes in two passes: the first finds the range of positive values,
 * which sets the frame's width, and the second places the bars relative to that range.
 */
#include "Korvant3D/model/StatisticsChart.h"

#include <cmath>

namespace {

constexpr double depth = 0.5;
constexpr double barDepth = 0.4;
constexpr double barWidthShare = 0.8;
constexpr double thickness = 0.01;
// Values of a smaller magnitude leave a gap; so do values that are not finite, which no box
// could hold.
constexpr double smallestBar = 1e-6;

} // namespace

std::vector<StatisticsChart::Box> StatisticsChart::layout(std::span<const double> values) {
    std::vector<Box> boxes;
    const auto count = static_cast<std::ptrdiff_t>(values.size());
    std::ptrdiff_t first = -1;
    std::ptrdiff_t last = -1;
    for (std::ptrdiff_t i = 0; i < count; ++i) {
        const double value = values[static_cast<std::size_t>(i)];
        if (std::isfinite(value) && value > 0) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    // An empty span also returns here, so the division by count below never meets zero.
    if (first < 0)
        return boxes;
    // All values share a length of 2, zeros included, but the frame spans only first to last. For
    // {0, 0.5, 0, 1} the pitch is 0.5 and the width 3 * 0.5 = 1.5: walls at -0.75 and 0.75, bars
    // at -0.5 and 0.5.
    const double pitch = 2.0 / static_cast<double>(count);
    const double width = static_cast<double>(last - first + 1) * pitch;
    boxes.reserve(values.size() + 4);
    boxes.push_back({{width, depth, thickness}, {0, 0, 0}, frameColor, 0.0});
    boxes.push_back(
        {{thickness, depth, frameHeight}, {-width / 2, 0, 0}, frameColor, wallTransparency});
    boxes.push_back(
        {{thickness, depth, frameHeight}, {width / 2, 0, 0}, frameColor, wallTransparency});
    boxes.push_back(
        {{width + thickness, depth, thickness}, {0, 0, frameHeight}, frameColor, wallTransparency});
    for (std::ptrdiff_t i = 0; i < count; ++i) {
        const double value = values[static_cast<std::size_t>(i)];
        if (!std::isfinite(value) || std::fabs(value) < smallestBar)
            continue;
        boxes.push_back(
            {{barWidthShare * pitch, barDepth, value},
             {static_cast<double>(i - first) * pitch + (pitch - width) / 2, 0, thickness},
             barColors[static_cast<std::size_t>(i) % barColors.size()],
             0.0});
    }
    return boxes;
}

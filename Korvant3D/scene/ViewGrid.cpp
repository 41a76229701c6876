/*
 * Turns a scene box and the spacings of the grid levels into line segments. updateRanges stores
 * the index range of each level in ranges_, and lineSegments later reads it through index() and
 * multiplies each index by the spacing again. Both calls therefore need the same list of levels,
 * and a new placement, box or list calls for another updateRanges first. The axes and the ground
 * plane use the box directly and need no ranges.
 */
#include "Korvant3D/scene/ViewGrid.h"

#include <cmath>
#include <limits>

namespace {

// The other two axes of the normal, in ascending order.
std::array<int, 2> axesBeside(int normal) {
    // Normal 0 gives {1, 2}, 1 gives {0, 2} and 2 gives {0, 1}.
    return {normal == 0 ? 1 : 0, normal == 2 ? 1 : 2};
}

// Towards zero, as long as the quotient is an integer index at all.
bool lineIndex(double limit, double spacing, std::int32_t& index) {
    const double quotient = std::trunc(limit / spacing);
    // Tested before the cast, since converting a double that the integer type cannot hold is
    // undefined behaviour.
    if (!std::isfinite(quotient) || quotient < std::numeric_limits<std::int32_t>::min() ||
        quotient > std::numeric_limits<std::int32_t>::max())
        return false;
    index = static_cast<std::int32_t>(quotient);
    return true;
}

} // namespace

void ViewGrid::updateRanges(const std::vector<GridConfigurationData::GridLine>& levels,
                            const JtBBox& scene) {
    // Sizes the ranges to the levels. A level skipped below keeps 0 to 0, for which lineSegments
    // draws nothing because it passes over index 0.
    for (std::vector<std::int32_t>& range : ranges_)
        range.assign(levels.size(), 0);
    for (std::size_t level = 0; level < levels.size(); ++level) {
        const double spacing = levels[level].interval;
        // Written as a negation so that a NaN spacing is refused too.
        if (!(spacing > 0) || !std::isfinite(spacing) || scene.isEmpty())
            continue;
        // Collected here first, so that a level gets all six indices or none.
        std::array<std::int32_t, 6> found{};
        bool valid = true;
        for (int axis = 0; axis < 3; ++axis)
            valid = valid &&
                    lineIndex(scene.min[static_cast<std::size_t>(axis)], spacing,
                              found[static_cast<std::size_t>(axis)]) &&
                    lineIndex(scene.max[static_cast<std::size_t>(axis)], spacing,
                              found[static_cast<std::size_t>(axis + 3)]);
        // 64 bits, as the difference of two 32-bit indices can overflow 32. For a box from -7 to
        // 12 and spacing 5 the indices are -1 and 2, and 2 - (-1) = 3 counts the lines at -5, 5
        // and 10, without index 0.
        std::int64_t lines = 0;
        for (int axis : axesBeside(gridPlaneAxis_))
            lines += std::int64_t{found[static_cast<std::size_t>(axis + 3)]} -
                     found[static_cast<std::size_t>(axis)];
        if (!valid || lines > mostLinesOfALevel)
            continue;
        for (std::size_t i = 0; i < 6; ++i)
            ranges_[i][level] = found[i];
    }
}

std::int32_t ViewGrid::index(int level, int axis, bool high) const {
    // The axis is not checked and must be 0 to 2.
    const std::vector<std::int32_t>& range =
        ranges_[static_cast<std::size_t>(axis + (high ? 3 : 0))];
    return level >= 0 && static_cast<std::size_t>(level) < range.size()
               ? range[static_cast<std::size_t>(level)]
               : 0;
}

std::vector<ViewGrid::Segment> ViewGrid::axisSegments(const JtBBox& scene) const {
    std::vector<Segment> segments;
    for (int axis : axesBeside(gridPlaneAxis_)) {
        const auto i = static_cast<std::size_t>(axis);
        Segment segment{origin_, origin_};
        segment.from[i] += scene.min[i];
        segment.to[i] += scene.max[i];
        segments.push_back(segment);
    }
    return segments;
}

std::vector<ViewGrid::Segment>
ViewGrid::lineSegments(const std::vector<GridConfigurationData::GridLine>& levels, int level,
                       const JtBBox& scene) const {
    std::vector<Segment> segments;
    if (level < 0 || static_cast<std::size_t>(level) >= levels.size())
        return segments;
    const double spacing = levels[static_cast<std::size_t>(level)].interval;
    const std::array<int, 2> beside = axesBeside(gridPlaneAxis_);
    // With a z normal the first pass gives the lines parallel to x, stepping along y, and the
    // second those parallel to y.
    for (int n = 0; n < 2; ++n) {
        const auto along = static_cast<std::size_t>(beside[static_cast<std::size_t>(n)]);
        const int across = beside[static_cast<std::size_t>(1 - n)];
        for (std::int64_t k = index(level, across, false); k <= index(level, across, true); ++k) {
            if (k == 0)
                continue;
            const double at = static_cast<double>(k) * spacing;
            bool drawnByCoarser = false;
            for (const GridConfigurationData::GridLine& other : levels)
                if (other.visible && other.interval > spacing) {
                    // fmod takes the sign of the position, hence the tolerance on both sides of
                    // zero. With spacing 5 and a visible level of 10, the line at -10 is left out
                    // and the one at 15 (rest 5) stays.
                    const double rest = std::fmod(at, other.interval);
                    drawnByCoarser = drawnByCoarser || (rest > -1e-6 && rest < 1e-6);
                }
            if (drawnByCoarser)
                continue;
            Segment segment{origin_, origin_};
            segment.from[static_cast<std::size_t>(across)] += at;
            segment.to[static_cast<std::size_t>(across)] += at;
            segment.from[along] += scene.min[along];
            segment.to[along] += scene.max[along];
            segments.push_back(segment);
        }
    }
    return segments;
}

std::array<ViewGrid::Point, 3> ViewGrid::groundPlaneCorners(const JtBBox& scene) const {
    const std::array<int, 2> beside = axesBeside(groundPlaneAxis_);
    const auto u = static_cast<std::size_t>(beside[0]);
    const auto v = static_cast<std::size_t>(beside[1]);
    std::array<Point, 3> corners{};
    for (Point& corner : corners)
        corner[static_cast<std::size_t>(groundPlaneAxis_)] = -groundPlaneDepth;
    // Corner 0 is shared by both edges: corner 1 lies along u from it, corner 2 along v.
    corners[0][u] = scene.min[u];
    corners[0][v] = scene.min[v];
    corners[1][u] = scene.max[u];
    corners[1][v] = scene.min[v];
    corners[2][u] = scene.min[u];
    corners[2][v] = scene.max[v];
    return corners;
}

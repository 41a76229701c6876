// Where and what the overlay of a view draws, in pixels of a screen of the given scale (its
// dots an inch over 96): the axis triad's lines and labels from the corner, and the columns
// and texts of the statistics line.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

#include <array>
#include <cstdint>
#include <string>

class KORVANT_3D_API OverlayLayout {
public:
    // Above the bottom edge, where the statistics line stands at every scale.
    static constexpr double statisticsBaseline = 25;

    explicit OverlayLayout(double screenScale) : scale_(screenScale) {}

    double axisLength() const { return 20 * scale_; }
    double labelDistance() const { return 25 * scale_; }
    // From the left edge: the frame rate, the counts and the OpenGL version.
    std::array<double, 3> statisticsColumns() const {
        return {70 * scale_, 160 * scale_, 520 * scale_};
    }

    // The frames a second that a frame of this length gives.
    static std::string frameRateText(double frameSeconds);
    // Above a million polygons in millions.
    static std::string countsText(std::int32_t nodes, std::uint32_t polygons);

private:
    double scale_;
};

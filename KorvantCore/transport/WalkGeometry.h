// The forms in which the core and the 3D engine exchange walking geometry. Heights travel as
// level keys: the height in metres times 100, rounded half away from zero; the smallest 32-bit
// integer marks an object that has no 3D representation.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace WalkGeometry {

constexpr std::int32_t noLevel = std::numeric_limits<std::int32_t>::min();

inline std::int32_t levelKey(double height) {
    return static_cast<std::int32_t>(std::lround(height * 100));
}

inline double heightOf(std::int32_t level) {
    return level * 0.01;
}

} // namespace WalkGeometry

struct FCoordinate3D {
    float x = 0;
    float y = 0;
    std::int32_t level = WalkGeometry::noLevel;

    bool operator==(const FCoordinate3D&) const = default;
};

// The two ends of one stair run.
struct FCoordinate3DPair {
    FCoordinate3D first;
    FCoordinate3D second;
};

// A closed outline of a barred area, its interior on the left: the first vertex is not
// repeated. A set flag keeps its vertex out of the route graph.
struct Contour {
    std::vector<std::array<double, 2>> vertices;
    std::vector<std::uint8_t> flags;
};
using ContourVector = std::vector<Contour>;

// The barred areas of one level as the 3D engine draws them: the height and the network's
// outlines, valid until the network next changes.
struct HeightAndContours {
    double height = 0;
    const ContourVector* contours = nullptr;
};

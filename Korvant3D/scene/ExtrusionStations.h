// The path of a conveyor, track or crossing arm as a list of stations: at a distance along the
// path (measured in the horizontal plane) the position, heading, pitch and the mitre factor by
// which a cross-section widens at a corner. Corners get extra stations where the cross-section's
// inner and outer edges meet the mitre line, so that straight pieces end exactly on it.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/model/ExtrusionConfiguration.h"
#include "KorvantCore/graphics/DCoordinate3d.h"

#include <span>
#include <vector>

struct ExtrusionStation {
    double distance = 0;
    // Radians in (-π, π].
    double heading = 0;
    // 1 on straight runs, 1/|sin(half the corner angle)| at a corner.
    double factor = 1;
    double pitch = 0;
    DCoordinate3d position;
};

class KORVANT_3D_API ExtrusionStations {
public:
    ExtrusionStations(std::span<const DCoordinate3d> pathPoints,
                      std::span<const DCoordinate3d> cornerPoints,
                      const ExtrusionConfigurationList& elements, double width);

    double width() const { return width_; }
    const std::vector<DCoordinate3d>& pathPoints() const { return pathPoints_; }
    const std::vector<DCoordinate3d>& cornerPoints() const { return cornerPoints_; }
    const ExtrusionConfigurationList& elements() const { return elements_; }
    // For each kept corner point the index of the equal path point.
    const std::vector<int>& cornerIndices() const { return cornerIndices_; }
    // Ascending in distance.
    const std::vector<ExtrusionStation>& stations() const { return stations_; }

    ExtrusionStation stationAt(double distance) const;
    static ExtrusionStation interpolateStation(const ExtrusionStation& s0,
                                               const ExtrusionStation& s1, double distance);
    double totalLength() const;
    // 0, then the running horizontal length up to each further kept corner.
    std::vector<double> cornerDistances() const;
    // Of the path from corner k to corner k + 1; 0 out of range.
    double horizontalLengthBetween(int k) const;
    double horizontalSegmentLength(std::size_t i) const;
    // 0, spacing, 2 spacing, ... the last replaced by the total, or the total appended. A
    // spacing that is not above 0, or that would give more than ten thousand distances, gives
    // the start alone.
    static std::vector<double> evenDistances(double spacing, double total);

private:
    void buildStations();
    void addCornerStations(std::size_t i, const std::vector<ExtrusionStation>& segments,
                           std::vector<ExtrusionStation>& out) const;
    void mergeCoincidentStations();

    double width_;
    std::vector<DCoordinate3d> pathPoints_;
    std::vector<DCoordinate3d> cornerPoints_;
    ExtrusionConfigurationList elements_;
    std::vector<int> cornerIndices_;
    std::vector<ExtrusionStation> stations_;
};

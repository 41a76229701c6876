// Geometry along polylines of 3D points, shared by the paths, extrusions, crossings and flows
// built along them. A polyline is a list of point entries whose first three values are x, y, z
// in metres; an oriented polyline's entries hold seven: the point, then a rotation angle in
// radians and its axis. Normals lie in the horizontal plane; once a path turns back on itself,
// its side normal stays on the same side instead of flipping by half a turn.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "KorvantCore/graphics/DCoordinate3d.h"

#include <vector>

using PolylinePoints = std::vector<std::vector<double>>;

// The point of an entry; values an entry lacks count as 0.
inline DCoordinate3d pointOfEntry(const std::vector<double>& entry) {
    const auto value = [&entry](std::size_t i) { return i < entry.size() ? entry[i] : 0.0; };
    return {value(0), value(1), value(2)};
}

// The sum of the distances between consecutive points; 0 below two points.
KORVANT_3D_API double polylineLength(const PolylinePoints& points);
// `result` gets one entry (x, y, z) per point: the polyline moved sideways by `distance` in the
// horizontal plane, to the left of the direction of travel for positive distances. Inner points
// move along the normal of the corner's bisector without miter lengthening.
KORVANT_3D_API void offsetPolyline(const PolylinePoints& points, PolylinePoints& result,
                                   double distance);
// Every entry (widened to seven values) takes the rotation of its segment's frame: the
// direction, the side normal and their cross product; the last takes the one before.
KORVANT_3D_API void orientVertices3D(PolylinePoints& polyline);
// Every entry (widened to seven values) takes its segment's heading about (0, 0, -1).
KORVANT_3D_API void orientVerticesPlanar(PolylinePoints& polyline);
// The angle of the planar vector in (-pi, pi], negative below the x axis; pi for a zero vector.
KORVANT_3D_API double headingAngle(double x, double y);
// The point `distance` metres along the polyline and the index of the point that ends the
// segment holding it: before the start (below 1e-6) along the first segment, backwards for a
// negative distance; at or beyond the end the last point. -1, the point untouched, for an empty
// polyline; 0 and its point for a single one.
KORVANT_3D_API int pointAtPathDistance(const PolylinePoints& points, double distance,
                                       DCoordinate3d& point);

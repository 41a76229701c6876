// Anchor lists drawn and walked as a quadratic spline: sampled at the model's 3D curve
// precision so that neighbouring samples lie about one spacing apart.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/model/PolylineGeometry.h"

// The smallest spacing used, whatever the setting says.
inline constexpr double minimumCurveSpacing = 0.001;
// More samples than this are never taken, however long the path.
inline constexpr int maximumSplineSamples = 1000000;

// `samples` gets the points (x, y, z) of the spline through the anchors' first three values:
// none for none, the anchors themselves for one or two, else the quadratic B-spline on the
// control points P0 .. Pm-1 with the last one doubled (knots 0, 0, 0, 1, ..., m - 1, m, m), sampled
// evenly in its parameter and refined until the sampled length agrees with the estimate within
// a fifth (at most five passes). Anchors that all coincide give no samples.
KORVANT_3D_API void sampleSpline(const PolylinePoints& anchors, double curvePrecision,
                                 PolylinePoints& samples);
// The point of that spline at parameter t (clamped to 0 .. m - 1) for three or more anchors.
KORVANT_3D_API DCoordinate3d splinePoint(const PolylinePoints& anchors, double t);

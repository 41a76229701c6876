// The geometry of a view's cameras. A set of angles (about x, y, z in radians) turns about the
// fixed x axis first, then y, then z, as makeEulerTransform does; in its own space a camera
// looks along (0, 0, -1) with (0, 1, 0) up. Camera matrices (camera paths, a camera carried by
// an object) use another frame: x along the viewing direction, y to the left, z up.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/scene/VectorOperations.h"
#include "KorvantCore/graphics/DCoordinate3d.h"
#include "platform/jt/JtBBox.h"

// Points p with normal · p + offset = 0.
struct ViewPlane {
    DCoordinate3d normal;
    double offset = 0;
};

struct ViewRay {
    DCoordinate3d origin;
    DCoordinate3d direction;
};

namespace CameraGeometry {

// The half angle of the perspective camera's field of view, 14 degrees.
inline constexpr double halfFieldOfView = 0.24434609527920614;
inline constexpr double fieldOfViewDegrees = 28.0;
// Below this a ray counts as parallel to a plane.
inline constexpr double parallelLimit = 1e-15;
// The planning camera never stands on the plane it looks at.
inline constexpr double leastPlanningDistance = 1e-9;

// A zero vector or zero angles come back unchanged.
KORVANT_3D_API DCoordinate3d rotateByAngles(const DCoordinate3d& v, const DCoordinate3d& angles);
KORVANT_3D_API DCoordinate3d rotateByInverseAngles(const DCoordinate3d& v,
                                                   const DCoordinate3d& angles);
// Where a camera turned by the angles looks, of the given length.
KORVANT_3D_API DCoordinate3d viewDirectionFor(const DCoordinate3d& angles, double length);

// The height a box of these extents needs to be seen whole in a drawing area of that many
// pixels: the x extent is divided by the aspect ratio (width / height; 1 without an area) in a
// landscape or square area and multiplied by it in a portrait one.
KORVANT_3D_API double fitSize(double extentX, double extentY, int width, int height);

// The camera matrix of a camera standing at the eye turned by the angles, and back. False, with
// eye and angles unchanged, for a matrix that holds no placement.
KORVANT_3D_API Matrix4d cameraMatrixFor(const DCoordinate3d& eye, const DCoordinate3d& angles);
KORVANT_3D_API bool placementOfCameraMatrix(const Matrix4d& matrix, DCoordinate3d& eye,
                                            DCoordinate3d& angles);

// Where the ray meets the plane, also behind its origin; false, with the hit unchanged, when it
// runs parallel to it.
KORVANT_3D_API bool rayHitsPlane(const ViewRay& ray, const ViewPlane& plane, DCoordinate3d& hit);
// Corner 0 to 7 of the box: bit 0 takes the maximum x, bit 1 y, bit 2 z.
KORVANT_3D_API DCoordinate3d boxCorner(const JtBBox& box, int corner);
// The plane through the point with the normal.
KORVANT_3D_API ViewPlane planeThrough(const DCoordinate3d& point, const DCoordinate3d& normal);

} // namespace CameraGeometry

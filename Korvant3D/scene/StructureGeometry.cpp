#include "Korvant3D/scene/StructureGeometry.h"

#include "Korvant3D/scene/PrimitiveMeshes.h"
#include "Korvant3D/scene/TopoMeshWriteLock.h"

#include <array>
#include <cmath>

namespace {

struct PointYZ {
    double y;
    double z;
};

} // namespace

JtRef<JtTriStripSet> createStairStringer(double treadThickness, double going, double thickness,
                                         double run, double rise) {
    const double hw = thickness / 2;
    const double B = going / 2 + run;
    const double C = (going / 2) * rise / B + treadThickness;
    // The side outline, counter-clockwise seen from +x.
    const std::array<PointYZ, 6> outline{{{0, 0},
                                          {going, 0},
                                          {B, rise},
                                          {B, treadThickness + rise},
                                          {run - going / 2, treadThickness + rise},
                                          {0, C}}};
    const auto at = [](double x, const PointYZ& p) { return DCoordinate3d{x, p.y, p.z}; };

    JtRef<JtTriStripSet> shape(new JtTriStripSet);
    TopoMeshWriteLock lock(shape->mesh());
    // Each side face as the two quads of the strip 0, 1, 5, 2, 4, 3.
    for (const double x : {-hw, hw}) {
        const DCoordinate3d normal{x < 0 ? -1.0 : 1.0, 0, 0};
        addQuad(lock, at(x, outline[0]), at(x, outline[1]), at(x, outline[5]), at(x, outline[2]),
                normal, meshGrey);
        addQuad(lock, at(x, outline[5]), at(x, outline[2]), at(x, outline[4]), at(x, outline[3]),
                normal, meshGrey);
    }
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const PointYZ& from = outline[i];
        const PointYZ& to = outline[(i + 1) % outline.size()];
        const double dy = to.y - from.y;
        const double dz = to.z - from.z;
        const double length = std::hypot(dy, dz);
        const DCoordinate3d normal =
            length > 0 ? DCoordinate3d{0, dz / length, -dy / length} : DCoordinate3d{0, 0, 0};
        addQuad(lock, at(-hw, from), at(hw, from), at(-hw, to), at(hw, to), normal, meshGrey);
    }
    return shape;
}

/*
 * Supplies the defaults of a path at rest: both evaluations ignore t and succeed, and the swept
 * box is the given box unchanged.
 */
#include "Redulite/sweep/SweepPath.h"

namespace Jt {

SweepPath::~SweepPath() = default;

bool SweepPath::evaluate(double, Vec3d& v0, Vec3d& v1, Vec3d& v2, Vec3d& v3, Vec3d& v4) const {
    for (Vec3d* v : {&v0, &v1, &v2, &v3, &v4})
        *v = {0, 0, 0};
    return true;
}

bool SweepPath::evaluate(double, JtSquareMatrix<double, 4>& m) const {
    m = JtSquareMatrix<double, 4>();
    return true;
}

bool SweepPath::getExtents(const JtBox3<float>& box, JtBox3<float>& out) const {
    out = box;
    return true;
}

} // namespace Jt

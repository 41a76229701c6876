// Where a generator stands at each moment t of its motion (0 start, 1 end), as a rigid
// transform. This base is the path of a generator that does not move: the identity for every t.
#pragma once

#include "Redulite/ReduliteExport.h"
#include "platform/jt/JtBox3.h"
#include "platform/jt/JtFixedVec.h"
#include "platform/jt/JtRefCounted.h"
#include "platform/jt/JtSquareMatrix.h"

namespace Jt {

class REDULITE_API SweepPath : public JtRefCounted {
public:
    using Vec3d = JtFixedVec<double, 3>;

    // More than one point makes a moving path.
    virtual unsigned numPoints() const { return 1; }
    // The form of a path given by position and frame vectors; here all five are zero.
    virtual bool evaluate(double t, Vec3d& v0, Vec3d& v1, Vec3d& v2, Vec3d& v3, Vec3d& v4) const;
    virtual bool evaluate(double t, JtSquareMatrix<double, 4>& m) const;
    // The box that `box` sweeps along the whole path.
    virtual bool getExtents(const JtBox3<float>& box, JtBox3<float>& out) const;

protected:
    ~SweepPath() override;
};

} // namespace Jt

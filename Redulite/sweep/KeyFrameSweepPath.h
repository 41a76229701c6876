// A path through rigid key frames spread evenly over [0, 1]: between two neighbouring frames
// the generator moves by the uniform screw motion from one to the other (the matrix logarithm
// of the step, scaled, then exponentiated). The frames are read from and written to a small
// file of their own: one byte of byte order, the count, the frames.
#pragma once

#include "Redulite/ReduliteExport.h"
#include "Redulite/sweep/SweepPath.h"
#include "platform/jt/JtVecBase.h"

class JtBaseDataStream;

namespace Jt {

class REDULITE_API KeyFrameSweepPath : public SweepPath {
public:
    using Frame = JtSquareMatrix<float, 4>;
    using Frames = JtVecBase<Frame>;

    KeyFrameSweepPath() = default;
    KeyFrameSweepPath(const KeyFrameSweepPath& other);
    KeyFrameSweepPath& operator=(const KeyFrameSweepPath& other);

    // Each frame must be rigid: rows of unit length in its upper 3 x 3, no mirroring, an affine
    // last column and finite values. A refused list leaves the frames as they were.
    bool setKeyFrames(const Frames& frames);
    // Frame i, 0 <= i < numPoints().
    bool _getFrame(int i, Frame& frame) const;

    unsigned numPoints() const override { return static_cast<unsigned>(frames_.size()); }
    // This path offers no vector form: true, the vectors untouched.
    bool evaluate(double t, Vec3d& v0, Vec3d& v1, Vec3d& v2, Vec3d& v3, Vec3d& v4) const override;
    bool evaluate(double t, JtSquareMatrix<double, 4>& m) const override;
    // Samples the motion and adds the box wherever a corner leaves the box gathered so far by
    // more than a tolerance of its size, at the worst moment near there.
    bool getExtents(const JtBox3<float>& box, JtBox3<float>& out) const override;
    // The objective of that search: minus the distance the corners stand out at t.
    static double s_SPathBBoxEval(double t, void* context);

    bool _serialize(const char* fileName) const;
    bool _deserialize(const char* fileName);
    // The same records on a data stream that the caller has opened; writing uses the stream's
    // byte order, which a new stream has from the machine.
    bool _write(JtBaseDataStream& stream) const;
    bool _read(JtBaseDataStream& stream);

protected:
    ~KeyFrameSweepPath() override;

private:
    Frames frames_;
    // Entry 0 is log(F0), entry i the logarithm of the step F(i-1)^-1 F(i); zero when the
    // logarithm was not finite.
    JtVecBase<JtSquareMatrix<double, 4>> stepLogarithms_;
};

} // namespace Jt

// The camera that slices a box along one of the six sweep axes: its view turns the viewing
// direction into -z, and each slice gets an orthographic projection whose depth range holds
// one layer of grid points, so that grid points fall on pixel centres when the viewport has a
// pixel per grid point.
#pragma once

#include "Redulite/ReduliteExport.h"
#include "platform/jt/JtBase.h"
#include "platform/jt/JtBox3.h"
#include "platform/jt/JtFixedVec.h"
#include "platform/jt/JtSquareMatrix.h"

#include <cstdint>

namespace Jt {

class REDULITE_API SweptVolumeCamera : public JtBase {
    JT_DECLARE_TYPE

public:
    // The direction the camera looks along; v / 2 is the grid axis it slices.
    enum SweepAxis : std::int32_t {
        SWEEP_POS_X = 0,
        SWEEP_NEG_X = 1,
        SWEEP_POS_Y = 2,
        SWEEP_NEG_Y = 3,
        SWEEP_POS_Z = 4,
        SWEEP_NEG_Z = 5
    };
    using Matrix = JtSquareMatrix<float, 4>;

    SweptVolumeCamera() = default;
    SweptVolumeCamera(const SweptVolumeCamera& other) = default;
    SweptVolumeCamera& operator=(const SweptVolumeCamera& other);

    static JtBase* createInstance();
    JtRef<JtBase> _virtualClone() const override;
    static bool constructType();
    static bool destructType();

    const JtBox3<float>& bbox() const { return box_; }
    SweepAxis axis() const { return axis_; }
    JtFixedVec<int, 3> gridSize() const { return gridSize_; }

    bool setBBox(const JtBox3<float>& box);
    bool setAxis(SweepAxis axis);
    bool setGridSize(JtFixedVec<int, 3> gridSize);

    // The view and the projection of slice i: from just in front of grid layer i to just past
    // layer i + 1.
    bool getMatrices(int i, Matrix& view, Matrix& proj);

    bool _computeBoundaries();
    bool _computeViewMatrix();
    bool _computeProjMatrix();
    bool _makeDirty();

protected:
    ~SweptVolumeCamera() override;

private:
    enum Dirty : unsigned { BOUNDARIES = 1, VIEW = 2, PROJECTION = 4, ALL = 7 };

    SweepAxis axis_ = SWEEP_POS_X;
    JtFixedVec<int, 3> gridSize_{0, 0, 0};
    float left_ = 0, right_ = 0, bottom_ = 0, top_ = 0;
    float near_ = 0, far_ = 0;
    JtBox3<float> box_;
    Matrix projection_;
    Matrix view_;
    unsigned dirty_ = ALL;
};

} // namespace Jt

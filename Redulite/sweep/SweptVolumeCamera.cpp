/*
 * Computes the view and the per-slice orthographic projection for looking through a box along a
 * grid axis. The setters only store their value and mark the cached results stale; the work is
 * done on demand in getMatrices. The projection needs the boundaries and those need the view, so
 * each step first calls the one it depends on and then clears its own dirty bit. Matrices act on
 * row vectors, which puts translations in row 3.
 */
#include "Redulite/sweep/SweptVolumeCamera.h"

#include "platform/jt/JtFactory.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace Jt {
namespace {

struct AxisRotation {
    float axis[3];
    double degrees;
};

// The rotation about an axis through the origin that turns each viewing direction into -z.
constexpr AxisRotation viewRotations[] = {
    {{0, 1, 0}, 90},  // looks along +x
    {{0, 1, 0}, -90}, // -x
    {{1, 0, 0}, -90}, // +y
    {{1, 0, 0}, 90},  // -y
    {{0, 1, 0}, 180}, // +z
};

// Row-vector form: p times the matrix turns p by the angle about the axis.
SweptVolumeCamera::Matrix rotation(const AxisRotation& r) {
    constexpr double pi = 3.141592653589793;
    const double angle = r.degrees * pi / 180;
    const double c = std::cos(angle), s = std::sin(angle);
    SweptVolumeCamera::Matrix m;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double value = (1 - c) * r.axis[i] * r.axis[j] + (i == j ? c : 0);
            // The permutation sign of (i, j, k): +1 when j follows i cyclically.
            if (i != j)
                value += ((j - i + 3) % 3 == 1 ? 1 : -1) * s * r.axis[3 - i - j];
            // For 90 degrees about y, m(0, 2) is -1 and the rest of row 0 is practically 0, so the
            // direction (1, 0, 0) turns into (0, 0, -1).
            m(i, j) = static_cast<float>(value);
        }
    return m;
}

// Filled while the simplifier library has the class registered, as the toolkit's other
// library types are.
JtType& cameraTypeRecord() {
    static JtType s_jtType("Jt::SweptVolumeCamera");
    return s_jtType;
}

constexpr JtTypeId cameraTypeId = JtTypeId::fromGuid(
    0xca83e956, 0xdc4a, 0x443a, {0xa0, 0xcb, 0xf7, 0x21, 0xa2, 0x43, 0x67, 0x67});

} // namespace

const JtType* SweptVolumeCamera::classType() {
    return &cameraTypeRecord();
}

SweptVolumeCamera& SweptVolumeCamera::operator=(const SweptVolumeCamera& other) {
    // The cached matrices and boundaries are copied together with dirty_, so what was current in
    // the other camera is current here and what was stale is computed again. Unlike the copy
    // constructor, this leaves the JtBase part alone.
    axis_ = other.axis_;
    gridSize_ = other.gridSize_;
    left_ = other.left_, right_ = other.right_, bottom_ = other.bottom_, top_ = other.top_;
    near_ = other.near_, far_ = other.far_;
    box_ = other.box_;
    projection_ = other.projection_;
    view_ = other.view_;
    dirty_ = other.dirty_;
    return *this;
}

SweptVolumeCamera::~SweptVolumeCamera() = default;

JtBase* SweptVolumeCamera::createInstance() {
    return new (std::nothrow) SweptVolumeCamera;
}

JtRef<JtBase> SweptVolumeCamera::_virtualClone() const {
    return JtRef<JtBase>(new SweptVolumeCamera(*this));
}

bool SweptVolumeCamera::constructType() {
    cameraTypeRecord().define(cameraTypeId, JtBase::classType(), sizeof(SweptVolumeCamera),
                              [] { return JtRef<JtBase>(createInstance()); });
    return JtFactory::addType(&cameraTypeRecord());
}

bool SweptVolumeCamera::destructType() {
    // Removed from the factory before the record is emptied, the reverse of constructType.
    const bool removed = JtFactory::removeType(&cameraTypeRecord());
    cameraTypeRecord().undefine();
    return removed;
}

bool SweptVolumeCamera::setBBox(const JtBox3<float>& box) {
    box_ = box;
    return _makeDirty();
}

bool SweptVolumeCamera::setAxis(SweepAxis axis) {
    axis_ = axis;
    return _makeDirty();
}

bool SweptVolumeCamera::setGridSize(JtFixedVec<int, 3> gridSize) {
    gridSize_ = gridSize;
    return _makeDirty();
}

bool SweptVolumeCamera::_makeDirty() {
    dirty_ = ALL;
    return true;
}

bool SweptVolumeCamera::_computeViewMatrix() {
    if (!(dirty_ & VIEW))
        return true;
    view_ = Matrix();
    // SWEEP_NEG_Z has no entry in the table because that view already looks along -z; the upper
    // bound keeps it from indexing past the end.
    if (axis_ >= SWEEP_POS_X && axis_ < SWEEP_NEG_Z)
        view_ = view_.mult(rotation(viewRotations[axis_]));
    dirty_ &= ~VIEW;
    return true;
}

bool SweptVolumeCamera::_computeBoundaries() {
    if (!(dirty_ & BOUNDARIES))
        return true;
    _computeViewMatrix();
    JtBox3<float> eye;
    for (int c = 0; c < 8; ++c) {
        const auto corner = box_.corner(c);
        const auto image = view_.multVecLeft({corner[0], corner[1], corner[2], 1});
        eye.extend({image[0], image[1], image[2]});
    }
    // The camera looks along -z, so the nearest point has the largest z: eye z from -10 to -2
    // gives near 2 and far 10.
    near_ = -eye.max()[2];
    far_ = -eye.min()[2];
    const float gx = static_cast<float>(gridSize_[0] - 1);
    const float gy = static_cast<float>(gridSize_[1] - 1);
    const float gz = static_cast<float>(gridSize_[2] - 1);
    // The view is a turn by quarter or half circles, so each sum picks out the steps of the one
    // grid axis that lies along eye x or y. Both must have at least two points, since the extents
    // are divided by nx and ny. With 128 points over a width of 127, nx is 127 and hx is 0.5: the
    // window is 128 wide, one unit per point, with each point in the middle of its unit.
    const float nx = std::abs(gx * view_(0, 0) + gy * view_(1, 0) + gz * view_(2, 0));
    const float ny = std::abs(gx * view_(0, 1) + gy * view_(1, 1) + gz * view_(2, 1));
    const float hx = (eye.max()[0] - eye.min()[0]) / nx * 0.5f;
    const float hy = (eye.max()[1] - eye.min()[1]) / ny * 0.5f;
    left_ = eye.min()[0] - hx;
    right_ = eye.max()[0] + hx;
    bottom_ = eye.min()[1] - hy;
    top_ = eye.max()[1] + hy;
    dirty_ &= ~BOUNDARIES;
    return true;
}

bool SweptVolumeCamera::_computeProjMatrix() {
    if (!(dirty_ & PROJECTION))
        return true;
    _computeBoundaries();
    // Starts from all zeros, as only the scales, the translation row and the corner 1 are set. The
    // depth entries here span the whole box; getMatrices replaces them in the caller's copy alone,
    // so the cache serves every slice.
    projection_ = Matrix(Matrix::Elements{});
    projection_(0, 0) = 2 / (right_ - left_);
    projection_(1, 1) = 2 / (top_ - bottom_);
    projection_(2, 2) = -2 / (far_ - near_);
    projection_(3, 0) = (left_ + right_) / (left_ - right_);
    projection_(3, 1) = (bottom_ + top_) / (bottom_ - top_);
    projection_(3, 2) = (near_ + far_) / (near_ - far_);
    projection_(3, 3) = 1;
    dirty_ &= ~PROJECTION;
    return true;
}

bool SweptVolumeCamera::getMatrices(int i, Matrix& view, Matrix& proj) {
    _computeViewMatrix();
    _computeProjMatrix();
    view = view_;
    proj = projection_;
    // Values beyond the six slice along z, as they view along -z.
    const int slicedAxis = axis_ >= SWEEP_POS_X && axis_ <= SWEEP_NEG_Z ? axis_ / 2 : 2;
    const int layers = gridSize_[slicedAxis] - 1;
    const float c = static_cast<float>(layers);
    // Slices count along the viewing direction, so slice 0 of SWEEP_NEG_X lies at the box's
    // largest x. With near 2, far 10 and 5 points, c is 4 and slice 1 runs from 4 to 6.0078125.
    // The sliced axis needs at least two points, since c divides.
    float sliceNear = ((c - i) * near_ + i * far_) / c;
    const float sliceFar =
        static_cast<float>(sliceNear + static_cast<double>((far_ - near_) / c) * 1.00390625);
    // Together with the stretched far end, this keeps both grid layers strictly inside the range,
    // where rounding could otherwise clip geometry lying exactly on one.
    sliceNear -= 1e-5f;
    proj(2, 2) = -2 / (sliceFar - sliceNear);
    proj(3, 2) = (sliceFar + sliceNear) / (sliceNear - sliceFar);
    return true;
}

} // namespace Jt

/*
 * Turns a viewpoint, two clipping distances and the settings of each channel into view and
 * projection matrices, and turns image points back into world rays. Setters test their input
 * first, so a false result leaves the camera as it was. No matrix is cached: viewMatrix and
 * projectionMatrix build theirs on each call, rayThrough inverts their product and pickRay
 * compares two results of rayThrough. The concrete camera supplies the projection and the choice
 * of clipping planes. Matrices take row vectors, so the leftmost factor of a product acts first.
 */
#include "platform/jt/JtViewingPlatform.h"

#include "platform/jt/JtPickRay.h"
#include "platform/jt/JtVecMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

const JtType* JtViewingPlatform::classType() {
    // Abstract: the cameras are its kinds.
    static const JtType type(Jt::toolkitTypeId(201), "JtViewingPlatform", JtBase::classType(),
                             sizeof(JtViewingPlatform), nullptr);
    return &type;
}

JtViewingPlatform::JtViewingPlatform(const std::array<float, 2>& projection, float nearDistance,
                                     float farDistance)
    : channels_(1), near_(nearDistance), far_(farDistance) {
    channels_[0].projection = projection;
}

// The copy shares the viewpoint, as every camera that is handed one does.
JtViewingPlatform::JtViewingPlatform(const JtViewingPlatform& other) = default;

bool JtViewingPlatform::setNumChannels(int count) {
    if (count < 1)
        return false;
    // Channel 0 can be read because the constructor makes it and counts below 1 are refused. New
    // channels copy only its projection values; their window, matrices and lens start at the
    // defaults. Existing channels keep their settings, and a smaller count drops the last ones.
    Channel fresh;
    fresh.projection = channels_[0].projection;
    channels_.resize(static_cast<std::size_t>(count), fresh);
    return true;
}

bool JtViewingPlatform::setChannelValues(int channel, float xFrom, float xTo, float yFrom,
                                         float yTo, float eyeOffset) {
    if (!hasChannel(channel))
        return false;
    const std::array<float, 4> window{xFrom, xTo, yFrom, yTo};
    // Four zeros mean the whole image and must skip the width and height test, which would refuse
    // them. projectionMatrix then finds no width in them and applies no window.
    const bool whole = std::all_of(window.begin(), window.end(), [](float v) { return v == 0; });
    const bool finite =
        std::all_of(window.begin(), window.end(), [](float v) { return std::isfinite(v); }) &&
        std::isfinite(eyeOffset);
    if (!finite || (!whole && (!(xTo > xFrom) || !(yTo > yFrom))))
        return false;
    Channel& target = channels_[static_cast<std::size_t>(channel)];
    target.window = window;
    target.eyeOffset = eyeOffset;
    return true;
}

bool JtViewingPlatform::setChannelRotation(int channel, const Matrix& rotation) {
    if (!hasChannel(channel))
        return false;
    channels_[static_cast<std::size_t>(channel)].rotation = rotation;
    return true;
}

bool JtViewingPlatform::setChannelZRotation(int channel, const Matrix& rotation) {
    if (!hasChannel(channel))
        return false;
    channels_[static_cast<std::size_t>(channel)].zRotation = rotation;
    return true;
}

bool JtViewingPlatform::setChannelMatrices(int channel, const Matrix& view,
                                           const Matrix& projection) {
    if (!hasChannel(channel))
        return false;
    Channel& target = channels_[static_cast<std::size_t>(channel)];
    // viewMatrix applies this view matrix last; projectionMatrix applies the other right after the
    // camera's projection, before the window.
    target.view = view;
    target.projectionExtra = projection;
    return true;
}

bool JtViewingPlatform::setViewpoint(const JtRef<JtViewpoint>& viewpoint) {
    if (!viewpoint)
        return false;
    // The viewpoint is shared, so a later change to it shows in the next matrix asked for.
    viewpoint_ = viewpoint;
    return true;
}

// Asks only for finite distances in rising order, so zero or negative near distances pass here; a
// projection that cannot take them narrows this in its override.
bool JtViewingPlatform::_acceptsClipDistances(float nearDistance, float farDistance) const {
    return std::isfinite(nearDistance) && std::isfinite(farDistance) && farDistance > nearDistance;
}

bool JtViewingPlatform::setClipDistances(float nearDistance, float farDistance) {
    if (!_acceptsClipDistances(nearDistance, farDistance))
        return false;
    near_ = nearDistance;
    far_ = farDistance;
    return true;
}

// Works from the viewpoint's matrix alone: channel rotations, eye offsets and lenses do not enter
// the fit.
bool JtViewingPlatform::fitClipDistances(const JtBBox& worldBox) {
    Matrix view;
    if (worldBox.isEmpty() || !viewpoint_ || !viewpoint_->viewMatrix(view))
        return false;
    float nearest = std::numeric_limits<float>::max();
    float farthest = -std::numeric_limits<float>::max();
    // Bits 0, 1 and 2 of the index pick the maximum over the minimum on x, y and z: corner 5
    // (binary 101) is max x, min y, max z.
    for (int corner = 0; corner < 8; ++corner) {
        const JtSquareMatrix<float, 4>::Row point{
            static_cast<float>((corner & 1) ? worldBox.max[0] : worldBox.min[0]),
            static_cast<float>((corner & 2) ? worldBox.max[1] : worldBox.min[1]),
            static_cast<float>((corner & 4) ? worldBox.max[2] : worldBox.min[2]), 1};
        // The eye looks along -z, so a corner at eye z = -7 lies 7 ahead, and one behind the eye
        // comes out negative.
        const float ahead = -view.multVecLeft(point)[2];
        nearest = std::min(nearest, ahead);
        farthest = std::max(farthest, ahead);
    }
    float nearDistance = 0;
    float farDistance = 0;
    // The camera kind proposes the planes and setClipDistances tests them once more, so near_ and
    // far_ change together or not at all.
    return _clipAround(nearest, farthest, nearDistance, farDistance) &&
           setClipDistances(nearDistance, farDistance);
}

namespace {
// The row-vector translation by (x, y, z).
JtSquareMatrix<float, 4> translation(float x, float y, float z) {
    // A default matrix is the identity, so only the entries that differ from it are set, here and
    // in the helpers below.
    JtSquareMatrix<float, 4> matrix;
    matrix(3, 0) = x;
    matrix(3, 1) = y;
    matrix(3, 2) = z;
    return matrix;
}

// The slant of the line of sight: a point d ahead of the eye (at z = -d) moves by the shear
// times d.
JtSquareMatrix<float, 4> slant(const JtFixedVec<float, 2>& shear) {
    JtSquareMatrix<float, 4> matrix;
    // With row vectors x gains z times this entry: for a shear of 0.1 and a point 10 ahead, -10 ×
    // -0.1 moves it by 1.
    matrix(2, 0) = -shear[0];
    matrix(2, 1) = -shear[1];
    return matrix;
}

// The image scaled and shifted in normalised device coordinates; all zeros leave it.
JtSquareMatrix<float, 4> imageLens(const JtFixedVec<float, 4>& image) {
    JtSquareMatrix<float, 4> matrix;
    if (std::all_of(image.begin(), image.end(), [](float v) { return v == 0; }))
        return matrix;
    matrix(0, 0) = image[0];
    matrix(1, 1) = image[1];
    // The shift stands in the row that w multiplies, so after the division by w it moves the image
    // equally at every depth.
    matrix(3, 0) = image[2];
    matrix(3, 1) = image[3];
    return matrix;
}
} // namespace

bool JtViewingPlatform::viewMatrix(int channel, Matrix& matrix) const {
    Matrix view;
    if (!hasChannel(channel) || !viewpoint_ || !viewpoint_->viewMatrix(view))
        return false;
    const Channel& source = channels_[static_cast<std::size_t>(channel)];
    // The order matters. The rotations come before the translations, so the eye moves along the
    // channel's turned axes, and the slant comes after them, so its depth is measured from the
    // moved eye. Moving the eye by 0.03 means moving the world by -0.03, hence the minus signs.
    matrix = view.mult(source.rotation)
                 .mult(source.zRotation)
                 .mult(translation(-source.eyeOffset, 0, 0))
                 .mult(translation(-source.eye[0], -source.eye[1], -source.eye[2]))
                 .mult(slant(source.shear))
                 .mult(source.view);
    return true;
}

bool JtViewingPlatform::projectionMatrix(int channel, Matrix& matrix) const {
    if (!hasChannel(channel))
        return false;
    const Channel& source = channels_[static_cast<std::size_t>(channel)];
    Matrix window;
    const auto& [xFrom, xTo, yFrom, yTo] = source.window;
    // An all-zero window fails this test and leaves the identity. A window from 0 to 1 in x gives
    // scale 2 and shift -1, so its edges 0 and 1 land on -1 and 1.
    if (xTo > xFrom && yTo > yFrom) {
        // The window's part of the image fills the whole channel.
        window(0, 0) = 2 / (xTo - xFrom);
        window(1, 1) = 2 / (yTo - yFrom);
        window(3, 0) = -(xTo + xFrom) / (xTo - xFrom);
        window(3, 1) = -(yTo + yFrom) / (yTo - yFrom);
    }
    // The image lens comes last, so it scales and shifts what the window has already cut out for
    // the channel.
    matrix = _projection(source.projection, near_, far_)
                 .mult(source.projectionExtra)
                 .mult(window)
                 .mult(imageLens(source.image));
    return true;
}

bool JtViewingPlatform::rayThrough(int channel, double x, double y, Point& origin,
                                   Point& direction) const {
    Matrix view;
    Matrix projection;
    if (!viewMatrix(channel, view) || !projectionMatrix(channel, projection))
        return false;
    const Matrix toClip = view.mult(projection);
    JtSquareMatrix<double, 4> fromClip;
    for (std::size_t i = 0; i < 16; ++i)
        fromClip[i] = toClip[i];
    if (!fromClip.invert())
        return false;
    // The points of the near and the far plane that the image point stands for.
    const auto unproject = [&](double depth, Point& point) {
        // Image coordinates 0 to 1 become -1 to 1, so 0.75 gives 0.5. The division by the fourth
        // component undoes the perspective; if that is zero, the results are not finite and the
        // check below refuses them.
        const auto world = fromClip.multVecLeft({2 * x - 1, 2 * y - 1, depth, 1});
        for (std::size_t i = 0; i < 3; ++i)
            point[i] = world[i] / world[3];
        return std::isfinite(point[0]) && std::isfinite(point[1]) && std::isfinite(point[2]);
    };
    Point nearPoint;
    Point farPoint;
    Point unit;
    // Depth -1 is the near plane and 1 the far one. Normalising fails when both points coincide.
    // The caller's origin and direction are written only after every step has succeeded.
    if (!unproject(-1, nearPoint) || !unproject(1, farPoint) ||
        !Jt::normalised(Jt::minus(farPoint, nearPoint), unit))
        return false;
    origin = nearPoint;
    direction = unit;
    return true;
}

bool JtViewingPlatform::setChannelVectors(int channel, const Vector& image, const Vector& eye,
                                          const Pair& shear) {
    const auto finite = [](const auto& values) {
        return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
    };
    // All zeros leave the image alone, just as (1, 1, 0, 0) would. Otherwise a zero scale is
    // refused, since it would flatten the projection and rayThrough could not invert it; a
    // negative scale passes and mirrors the image.
    const bool imageKept = std::all_of(image.begin(), image.end(), [](float v) { return v == 0; });
    if (!hasChannel(channel) || !finite(image) || !finite(eye) || !finite(shear) ||
        (!imageKept && (image[0] == 0 || image[1] == 0)))
        return false;
    Channel& target = channels_[static_cast<std::size_t>(channel)];
    target.image = image;
    target.eye = eye;
    target.shear = shear;
    return true;
}

// Sends one ray through the point and one through the upper edge of the window, then takes the gap
// between them as the tolerance. An aperture of 0.02 has a half width of 0.01 device units, which
// is 0.005 in image units.
bool JtViewingPlatform::pickRay(int channel, double x, double y, double aperture,
                                JtPickRay& ray) const {
    // The window's half width in the image's units, which span 2 normalised device units.
    const double edge = aperture / 4;
    Point origin;
    Point direction;
    Point edgeOrigin;
    Point edgeDirection;
    // The edge point may lie above 1, as for y = 1; rayThrough sets no limit on image coordinates.
    if (!(aperture > 0) || !std::isfinite(aperture) ||
        !rayThrough(channel, x, y, origin, direction) ||
        !rayThrough(channel, x, y + edge, edgeOrigin, edgeDirection))
        return false;
    // Parallel rays keep their distance (an orthographic camera's pixel in world units); rays
    // from one eye part by the angle between them.
    const auto apart = [](const Point& a, const Point& b) {
        // Between two unit directions this length is the chord of their angle, nearly the angle
        // itself when small: 0.01 radians widens the tolerance by about 1 over 100 units.
        const Point gap = Jt::minus(a, b);
        return std::sqrt(Jt::dot(gap, gap));
    };
    JtPickRay made(origin, direction);
    made.setTolerance(apart(edgeOrigin, origin), apart(edgeDirection, direction));
    ray = made;
    return true;
}

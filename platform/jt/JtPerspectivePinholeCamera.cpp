/*
 * Supplies the perspective parts of a viewing platform: the projection matrix, the limits on
 * clipping distances and the fitting of those distances around a box. Each channel holds two
 * floats, the field of view in degrees and then the aspect, and _projection reads them in that
 * order. setPerspective checks both before storing them, so the matrix never divides by a zero
 * aspect.
 */
#include "platform/jt/JtPerspectivePinholeCamera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

const JtType* JtPerspectivePinholeCamera::classType() {
    static const JtType type(Jt::toolkitTypeId(202), "JtPerspectivePinholeCamera",
                             JtViewingPlatform::classType(), sizeof(JtPerspectivePinholeCamera),
                             Jt::createDefault<JtPerspectivePinholeCamera>);
    return &type;
}

JtPerspectivePinholeCamera::JtPerspectivePinholeCamera()
    : JtViewingPlatform({45.0f, 1.0f}, 0.1f, 1000.0f) {}

bool JtPerspectivePinholeCamera::setPerspective(int channel, float fieldOfViewDegrees,
                                                float aspect) {
    // The comparisons are negated so that NaN fails them too; an infinite aspect passes the
    // comparison and needs its own test.
    if (!hasChannel(channel) || !(fieldOfViewDegrees > 0 && fieldOfViewDegrees < 180) ||
        !(aspect > 0) || !std::isfinite(aspect))
        return false;
    setChannelProjection(channel, {fieldOfViewDegrees, aspect});
    return true;
}

JtViewingPlatform::Matrix
JtPerspectivePinholeCamera::_projection(const std::array<float, 2>& projection, float nearDistance,
                                        float farDistance) const {
    // Dividing by 360 halves the angle and turns it into radians at once: 90 degrees becomes pi /
    // 4 and a focal factor of 1.
    const float focal = 1.0f / std::tan(projection[0] * std::numbers::pi_v<float> / 360.0f);
    const float depth = nearDistance - farDistance;
    Matrix matrix(Matrix::Elements{});
    matrix(0, 0) = focal / projection[1];
    matrix(1, 1) = focal;
    matrix(2, 2) = (farDistance + nearDistance) / depth;
    // Points are row vectors here, so this makes w the distance ahead of the eye, -z. Depth then
    // runs from -1 at the near plane to 1 at the far one.
    matrix(2, 3) = -1;
    matrix(3, 2) = 2 * farDistance * nearDistance / depth;
    return matrix;
}

bool JtPerspectivePinholeCamera::_acceptsClipDistances(float nearDistance,
                                                       float farDistance) const {
    // At a near distance of 0 the matrix would give the same depth to everything.
    return nearDistance > 0 && JtViewingPlatform::_acceptsClipDistances(nearDistance, farDistance);
}

bool JtPerspectivePinholeCamera::_clipAround(float nearest, float farthest, float& nearDistance,
                                             float& farDistance) const {
    if (!(farthest > 0))
        return false;
    // A margin keeps the box's own faces inside; the depth buffer keeps its precision while the
    // near plane stays within a ten-thousandth of the far one.
    farDistance = farthest * 1.01f + 1e-3f;
    // The floor also covers an eye inside the box, where nearest is 0 or less: a farthest of 100
    // gives a far plane of 101.001 and a near plane of about 0.0101.
    nearDistance = std::max(nearest * 0.99f, farDistance * 1e-4f);
    return true;
}

JtRef<JtBase> JtPerspectivePinholeCamera::_virtualClone() const {
    return new JtPerspectivePinholeCamera(*this);
}

/*
 * Turns a channel's height and aspect into a parallel projection matrix and places the clipping
 * planes around a given depth range. setOrthographic refuses zero, negative and non-finite values
 * before storing them, because _projection divides by both.
 */
#include "platform/jt/JtOrthographicPinholeCamera.h"

#include <cmath>

const JtType* JtOrthographicPinholeCamera::classType() {
    static const JtType type(Jt::toolkitTypeId(203), "JtOrthographicPinholeCamera",
                             JtViewingPlatform::classType(), sizeof(JtOrthographicPinholeCamera),
                             Jt::createDefault<JtOrthographicPinholeCamera>);
    return &type;
}

JtOrthographicPinholeCamera::JtOrthographicPinholeCamera()
    : JtViewingPlatform({1.0f, 1.0f}, -1000.0f, 1000.0f) {}

bool JtOrthographicPinholeCamera::setOrthographic(int channel, float height, float aspect) {
    if (!hasChannel(channel) || !(height > 0) || !std::isfinite(height) || !(aspect > 0) ||
        !std::isfinite(aspect))
        return false;
    setChannelProjection(channel, {height, aspect});
    return true;
}

JtViewingPlatform::Matrix
JtOrthographicPinholeCamera::_projection(const std::array<float, 2>& projection, float nearDistance,
                                         float farDistance) const {
    const float halfHeight = projection[0] / 2;
    const float depth = farDistance - nearDistance;
    Matrix matrix;
    // Height 10 and aspect 2 give a half height of 5 and a half width of 10, so x = 10 and y = 5
    // both land on 1.
    matrix(0, 0) = 1 / (halfHeight * projection[1]);
    matrix(1, 1) = 1 / halfHeight;
    matrix(2, 2) = -2 / depth;
    // The offset sits in the last row, as for row vectors. With planes at 1 and 3, the scale is -1
    // and the offset -2: z = -1 maps to -1 and z = -3 to 1.
    matrix(3, 2) = -(farDistance + nearDistance) / depth;
    return matrix;
}

bool JtOrthographicPinholeCamera::_clipAround(float nearest, float farthest, float& nearDistance,
                                              float& farDistance) const {
    // A parallel view may clip behind the eye: only the margin is added.
    const float margin = (farthest - nearest) * 0.01f + 1e-3f;
    // The constant part of the margin keeps the planes apart when nearest equals farthest: at 5
    // and 5 they become 4.999 and 5.001, so _projection does not divide by a zero depth.
    nearDistance = nearest - margin;
    farDistance = farthest + margin;
    return true;
}

JtRef<JtBase> JtOrthographicPinholeCamera::_virtualClone() const {
    return new JtOrthographicPinholeCamera(*this);
}

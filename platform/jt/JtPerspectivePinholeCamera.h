// A camera with a perspective projection: per channel the vertical field of view and the
// aspect ratio (width / height) of the image.
#pragma once

#include "platform/jt/JtViewingPlatform.h"

class JT_API JtPerspectivePinholeCamera : public JtViewingPlatform {
    JT_DECLARE_TYPE
public:
    // 45 degrees, aspect 1, clipping planes at 0.1 and 1000.
    JtPerspectivePinholeCamera();

    // Degrees above 0 and below 180 and an aspect above 0; false otherwise, and for a channel
    // the camera lacks.
    bool setPerspective(int channel, float fieldOfViewDegrees, float aspect);
    float fieldOfView(int channel) const { return channelProjection(channel)[0]; }
    float aspect(int channel) const { return channelProjection(channel)[1]; }

    JtRef<JtBase> _virtualClone() const override;

protected:
    JtPerspectivePinholeCamera(const JtPerspectivePinholeCamera&) = default;

    Matrix _projection(const std::array<float, 2>& projection, float nearDistance,
                       float farDistance) const override;
    // The near plane lies in front of the eye.
    bool _acceptsClipDistances(float nearDistance, float farDistance) const override;
    bool _clipAround(float nearest, float farthest, float& nearDistance,
                     float& farDistance) const override;
};

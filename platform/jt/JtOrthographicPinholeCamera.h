// A camera with a parallel projection: per channel the height of the visible area in world
// units and the aspect ratio (width / height) of the image.
#pragma once

#include "platform/jt/JtViewingPlatform.h"

class JT_API JtOrthographicPinholeCamera : public JtViewingPlatform {
    JT_DECLARE_TYPE
public:
    // Height 1, aspect 1, clipping planes at -1000 and 1000.
    JtOrthographicPinholeCamera();

    // A height and an aspect above 0; false otherwise, and for a channel the camera lacks.
    bool setOrthographic(int channel, float height, float aspect);
    float height(int channel) const { return channelProjection(channel)[0]; }
    float aspect(int channel) const { return channelProjection(channel)[1]; }

    JtRef<JtBase> _virtualClone() const override;

protected:
    JtOrthographicPinholeCamera(const JtOrthographicPinholeCamera&) = default;

    Matrix _projection(const std::array<float, 2>& projection, float nearDistance,
                       float farDistance) const override;
    bool _clipAround(float nearest, float farthest, float& nearDistance,
                     float& farDistance) const override;
};

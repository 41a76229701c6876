// An animation path drawn as the smooth curve that the animation engine moves along: the
// quadratic spline through its anchor points.
#pragma once

#include "Korvant3D/animation/VisualAnimationPath.h"

class KORVANT_3D_API VisualAnimationSpline final : public VisualAnimationPath {
public:
    enum Kind : int { selfSpline = 8, muSpline = 9, cameraSpline = 10 };

    VisualAnimationSpline(int kind, std::uint32_t colour, const char* name,
                          AttrIndexedAnimations* attribute);

    // The axis lock only helps to place the first anchor.
    bool allowsAxisConstraint() const override { return pointCount() == 0; }
    // The sampled curve.
    PolylinePoints linePoints() const override;
    // x, y, z, time not set.
    int appendPoint(const DCoordinate3d& position) override;
};

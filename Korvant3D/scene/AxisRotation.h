// A rotation by an angle in radians about an axis, right-hand rule. The default turns by nothing
// about the downward axis (0, 0, -1), which the keyword text leaves out.
#pragma once

#include "KorvantCore/graphics/DCoordinate3d.h"

struct AxisRotation {
    static constexpr DCoordinate3d defaultAxis{0, 0, -1};

    DCoordinate3d axis = defaultAxis;
    double angle = 0;

    bool operator==(const AxisRotation&) const = default;
};

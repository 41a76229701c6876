#include "Korvant3D/animation/AnimationMotion.h"

#include <algorithm>

double AnimationMotion::pathTime(double elapsed, double speed, double duration) {
    if (speed >= 0)
        return std::min(speed * elapsed, duration);
    return std::max((elapsed - duration) * speed, 0.0);
}

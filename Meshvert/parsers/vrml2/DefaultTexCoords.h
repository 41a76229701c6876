#pragma once

#include <vector>

namespace meshvert {

// One (s, t) pair per xyz point, spread over the points' bounding box: s along its longest
// side, t along the second longest, each from 0 to 1. A side of no length gives 0.
std::vector<float> defaultTexCoords(const std::vector<float>& points, int count);

} // namespace meshvert

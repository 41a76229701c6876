/*
 * Carries the eight corners of a node's box through its world matrix, either to a new world-axis
 * box around them or on into clip space. Vectors are rows, so world stands before viewProjection
 * in the product.
 */
#include "platform/jt/JtTraversalState.h"

namespace {
// Bits 0, 1 and 2 of index pick max on x, y and z: 5 gives max x, min y, max z.
JtTraversalState::Matrix::Row corner(const JtBBox& box, int index) {
    return {(index & 1) ? box.max[0] : box.min[0], (index & 2) ? box.max[1] : box.min[1],
            (index & 4) ? box.max[2] : box.min[2], 1};
}
} // namespace

JtBBox JtTraversalState::worldBox(const JtBBox& box) const {
    JtBBox result;
    if (box.isEmpty())
        return result;
    for (int index = 0; index < 8; ++index) {
        const Matrix::Row point = world.multVecLeft(corner(box, index));
        result.extend({point[0] / point[3], point[1] / point[3], point[2] / point[3]});
    }
    return result;
}

bool JtTraversalState::clipCorners(const JtBBox& box, Corners& corners) const {
    if (box.isEmpty())
        return false;
    const Matrix toClip = world.mult(viewProjection);
    for (int index = 0; index < 8; ++index)
        corners[static_cast<std::size_t>(index)] = toClip.multVecLeft(corner(box, index));
    return true;
}

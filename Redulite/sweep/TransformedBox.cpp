/*
 * Grows an empty box over the images of all eight corners, since a rotation can make any of them
 * the extreme one, and narrows double boxes to float.
 */
#include "Redulite/sweep/TransformedBox.h"

namespace Jt {

JtBox3<float> transformedBox(const JtBox3<float>& box, const JtSquareMatrix<double, 4>& m) {
    JtBox3<float> result;
    for (int c = 0; c < 8; ++c) {
        const auto corner = box.corner(c);
        // The image's fourth component is not divided out, so the matrix has to be affine.
        const auto image = m.multVecLeft({corner[0], corner[1], corner[2], 1});
        result.extend({static_cast<float>(image[0]), static_cast<float>(image[1]),
                       static_cast<float>(image[2])});
    }
    return result;
}

JtBox3<float> toBox(const JtBBox& box) {
    if (box.isEmpty())
        return JtBox3<float>();
    return JtBox3<float>({static_cast<float>(box.min[0]), static_cast<float>(box.min[1]),
                          static_cast<float>(box.min[2])},
                         {static_cast<float>(box.max[0]), static_cast<float>(box.max[1]),
                          static_cast<float>(box.max[2])});
}

} // namespace Jt

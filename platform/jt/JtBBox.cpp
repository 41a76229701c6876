/*
 * Grows an axis-aligned box by a point or by another box, axis by axis.
 */
#include "platform/jt/JtBBox.h"

#include <algorithm>

void JtBBox::extend(const Point& point) {
    for (int axis = 0; axis < 3; ++axis) {
        min[axis] = std::min(min[axis], point[axis]);
        max[axis] = std::max(max[axis], point[axis]);
    }
}

void JtBBox::extendBy(const JtBBox& box) {
    // The corners of an empty box hold the largest doubles, and extending by them would stretch
    // this box to the whole range.
    if (box.isEmpty())
        return;
    extend(box.min);
    extend(box.max);
}

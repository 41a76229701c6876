// The axis-aligned box of a box's eight corners moved by a row-vector transform, and the
// toolkit's node boxes in the single precision that the sweep works in.
#pragma once

#include "platform/jt/JtBBox.h"
#include "platform/jt/JtBox3.h"
#include "platform/jt/JtSquareMatrix.h"

namespace Jt {

JtBox3<float> transformedBox(const JtBox3<float>& box, const JtSquareMatrix<double, 4>& m);
// Indeterminate for an empty box.
JtBox3<float> toBox(const JtBBox& box);

} // namespace Jt

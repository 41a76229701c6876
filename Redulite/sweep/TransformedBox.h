// The axis-aligned box of a box's eight corners moved by a row-vector transform.
#pragma once

#include "platform/jt/JtBox3.h"
#include "platform/jt/JtSquareMatrix.h"

namespace Jt {

JtBox3<float> transformedBox(const JtBox3<float>& box, const JtSquareMatrix<double, 4>& m);

} // namespace Jt

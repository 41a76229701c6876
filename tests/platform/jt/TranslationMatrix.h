// A translation for row vectors: the offset in the last row.
#pragma once

#include "platform/jt/JtSquareMatrix.h"

inline JtSquareMatrix<double, 4> translationMatrix(double x, double y, double z) {
    JtSquareMatrix<double, 4> m;
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
}

// Comparisons of vectors and transforms within a tolerance, naming the element that differs.
#pragma once

#include "Korvant3D/scene/VectorOperations.h"

#include <gtest/gtest.h>

#include <numbers>

inline constexpr double pi = std::numbers::pi;

inline void expectNear(const DCoordinate3d& actual, const DCoordinate3d& expected,
                       double tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

inline void expectNear(const Matrix4d& actual, const Matrix4d& expected, double tolerance) {
    for (std::size_t i = 0; i < 16; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "element " << i;
}

// Where the transform takes the point.
inline DCoordinate3d transformed(const Matrix4d& matrix, const DCoordinate3d& point) {
    const Matrix4d::Row row = matrix.multVecLeft({point.x, point.y, point.z, 1});
    return {row[0], row[1], row[2]};
}

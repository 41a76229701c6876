#include "Meshvert/parsers/vrml1/Matrix4d.h"
#include "Meshvert/parsers/vrml1/Matrix4f.h"
#include "Meshvert/parsers/vrml1/Vec3d.h"
#include "Meshvert/parsers/vrml1/Vec3f.h"
#include "Meshvert/parsers/vrml1/Vec4d.h"

#include <gtest/gtest.h>

#include <numbers>

namespace meshvert {
namespace {

constexpr float halfPi = std::numbers::pi_v<float> / 2;

void expectNear(const Vec3f& actual, const Vec3f& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-6f);
    EXPECT_NEAR(actual.y, expected.y, 1e-6f);
    EXPECT_NEAR(actual.z, expected.z, 1e-6f);
}

void expectNear(const Vec3d& actual, const Vec3d& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-12);
    EXPECT_NEAR(actual.y, expected.y, 1e-12);
    EXPECT_NEAR(actual.z, expected.z, 1e-12);
}

TEST(Vec3f, NormalizesUnlessTooShort) {
    Vec3f v{3, 4, 0};
    EXPECT_FLOAT_EQ(v.normalize(), 5.0f);
    expectNear(v, {0.6f, 0.8f, 0.0f});
    Vec3f zero;
    EXPECT_EQ(zero.normalize(), 0.0f);
    EXPECT_EQ(zero, Vec3f{});
    Vec3f tiny{1e-8f, 0, 0};
    tiny.normalize();
    EXPECT_EQ(tiny.x, 1e-8f);
}

TEST(Vec3f, SubtractsAndCrosses) {
    EXPECT_EQ((Vec3f{5, 3, 1} - Vec3f{1, 1, 1}), (Vec3f{4, 2, 0}));
    EXPECT_EQ(cross({1, 0, 0}, {0, 1, 0}), (Vec3f{0, 0, 1}));
    EXPECT_EQ(cross({1, 2, 3}, {4, 5, 6}), (Vec3f{-3, 6, -3}));
}

TEST(Matrix4f, RotatesRowVectorsByTheRightHandRule) {
    const Matrix4f aboutZ = Matrix4f::rotationMatrix({0, 0, 1}, halfPi);
    expectNear(aboutZ.transformPoint({1, 0, 0}), {0, 1, 0});
    const Matrix4f aboutX = Matrix4f::rotationMatrix({1, 0, 0}, halfPi);
    expectNear(aboutX.transformPoint({0, 1, 0}), {0, 0, 1});
    const Matrix4f longAxis = Matrix4f::rotationMatrix({0, 0, 2}, halfPi);
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(longAxis.values()[i], aboutZ.values()[i]) << i;
    EXPECT_FLOAT_EQ(aboutZ.at(3, 3), 1.0f);
}

TEST(Matrix4f, AppliesTheLeftFactorFirst) {
    Matrix4f turned = Matrix4f::rotationMatrix({0, 0, 1}, halfPi);
    turned.multiplyLeft(Matrix4f::translationMatrix(1, 0, 0));
    expectNear(turned.transformPoint({0, 0, 0}), {0, 1, 0});

    Matrix4f moved = Matrix4f::translationMatrix(1, 2, 3);
    moved.multiplyRight(Matrix4f::scaleMatrix(2, 2, 2));
    expectNear(moved.transformPoint({1, 1, 1}), {4, 6, 8});
    EXPECT_EQ(moved.row(3)[0], 2.0f);
}

TEST(Matrix4f, AddsSubtractsAndScalesElementwise) {
    const float values[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    const Matrix4f m{std::span<const float, 16>(values)};
    EXPECT_EQ(m.at(1, 2), 7.0f);
    const Matrix4f doubled = m * 2.0f;
    EXPECT_EQ(doubled.at(3, 3), 32.0f);
    EXPECT_EQ((doubled - m), m);
    EXPECT_EQ((m + m), doubled);
    Matrix4f identity = m;
    identity.setIdentity();
    EXPECT_EQ(identity, Matrix4f());
    EXPECT_EQ(Matrix4f::scaleMatrix(2, 3, 4).at(2, 2), 4.0f);
    EXPECT_EQ(Matrix4f::translationMatrix(2, 3, 4).values()[13], 3.0f);
}

TEST(Matrix4d, TurnsRowVectorsTheOtherWay) {
    const Matrix4d aboutZ = Matrix4d::rotation3d({0, 0, 1}, std::numbers::pi / 2);
    expectNear(pointTimesMatrix({1, 0, 0}, aboutZ), {0, -1, 0});
    const Vec4d column = aboutZ * Vec4d(1, 0, 0, 1);
    EXPECT_NEAR(column.y, 1.0, 1e-12);
    expectNear(pointTimesMatrix({1, 2, 3}, Matrix4d::rotation3d({0, 0, 0}, 1.0)), {1, 2, 3});
}

TEST(Matrix4d, TransposesAndDividesByW) {
    const Matrix4d m({1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {0, 0, 0, 2});
    const Matrix4d t = m.transposed();
    EXPECT_EQ(t.row(0)[1], 5.0);
    EXPECT_EQ(t.row(3)[2], 12.0);
    // Row (1, 1, 1, 1) times m is (15, 18, 21, 26); divided by w = 26.
    expectNear(pointTimesMatrix({1, 1, 1}, m), {15.0 / 26, 18.0 / 26, 21.0 / 26});
}

TEST(Vec3d, MeasuresDividesAndGuardsItsIndex) {
    Vec3d v{3, 4, 12};
    EXPECT_EQ(v.length(), 13.0);
    EXPECT_EQ(v.squaredLength(), 169.0);
    EXPECT_EQ(v[2], 12.0);
    EXPECT_EQ(v[3], 3.0);
    v /= 2.0;
    EXPECT_EQ(v[1], 2.0);
    v.normalize();
    EXPECT_NEAR(v.length(), 1.0, 1e-15);
    const Vec4d point;
    EXPECT_EQ(point[3], 1.0);
    EXPECT_EQ(point[4], 0.0);
    const Vec4d fromVec(Vec3d{7, 8, 9});
    EXPECT_EQ(fromVec[0], 7.0);
    EXPECT_EQ(fromVec.w, 1.0);
}

} // namespace
} // namespace meshvert

#include "Redulite/sweep/SweptVolumeCamera.h"

#include "platform/jt/JtFactory.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Jt::SweptVolumeCamera;
using Matrix = SweptVolumeCamera::Matrix;
using Box = JtBox3<float>;

// Where a point lands in normalised device coordinates.
std::array<float, 3> image(const Matrix& view, const Matrix& proj, std::array<float, 3> p) {
    const auto clip = view.mult(proj).multVecLeft({p[0], p[1], p[2], 1});
    return {clip[0] / clip[3], clip[1] / clip[3], clip[2] / clip[3]};
}

JtRef<SweptVolumeCamera> camera(int axis, const Box& box, JtFixedVec<int, 3> grid) {
    JtRef<SweptVolumeCamera> c = makeJtRef<SweptVolumeCamera>();
    c->setAxis(static_cast<SweptVolumeCamera::SweepAxis>(axis));
    c->setBBox(box);
    c->setGridSize(grid);
    return c;
}

// A world axis and whether it runs the other way.
struct Direction {
    int axis;
    int sign;
};

// For each sweep axis: the world axes that eye x and eye y show, and the one whose layers the
// slices follow from near to far.
struct AxisCase {
    int axis;
    Direction eyeX, eyeY, depth;
};

const AxisCase axisCases[] = {
    {0, {2, +1}, {1, +1}, {0, +1}}, // looks along +x
    {1, {2, -1}, {1, +1}, {0, -1}}, // -x
    {2, {0, +1}, {2, +1}, {1, +1}}, // +y
    {3, {0, +1}, {2, -1}, {1, -1}}, // -y
    {4, {0, -1}, {1, +1}, {2, +1}}, // +z
    {5, {0, +1}, {1, +1}, {2, -1}}, // -z
};

// The grid index along a direction, counted from its low end.
int along(const std::array<int, 3>& index, const JtFixedVec<int, 3>& grid, Direction d) {
    return d.sign > 0 ? index[d.axis] : grid[d.axis] - 1 - index[d.axis];
}

TEST(SweptVolumeCameraTest, EachSliceHoldsOneLayerOfGridPointsOnPixelCentres) {
    // A grid point at each whole coordinate of the box.
    const Box box({0, 0, 0}, {2, 3, 4});
    const JtFixedVec<int, 3> grid{3, 4, 5};
    for (const AxisCase& c : axisCases) {
        SCOPED_TRACE("axis " + std::to_string(c.axis));
        const JtRef<SweptVolumeCamera> cam = camera(c.axis, box, grid);
        EXPECT_EQ(cam->axis(), c.axis);
        const int layers = grid[c.axis / 2];
        ASSERT_EQ(c.depth.axis, c.axis / 2);
        for (int slice = 0; slice + 1 < layers; ++slice) {
            Matrix view, proj;
            ASSERT_TRUE(cam->getMatrices(slice, view, proj));
            // The viewing direction turns into -z of eye space.
            std::array<float, 3> direction{0, 0, 0};
            direction[c.depth.axis] = static_cast<float>(c.depth.sign);
            const auto eye = view.multVecLeft({direction[0], direction[1], direction[2], 0});
            EXPECT_NEAR(eye[2], -1, 1e-6);
            std::array<int, 3> index;
            for (index[0] = 0; index[0] < grid[0]; ++index[0])
                for (index[1] = 0; index[1] < grid[1]; ++index[1])
                    for (index[2] = 0; index[2] < grid[2]; ++index[2]) {
                        const auto p =
                            image(view, proj, {float(index[0]), float(index[1]), float(index[2])});
                        const int nx = grid[c.eyeX.axis], ny = grid[c.eyeY.axis];
                        EXPECT_NEAR(p[0], -1 + (2.0f * along(index, grid, c.eyeX) + 1) / nx, 1e-5);
                        EXPECT_NEAR(p[1], -1 + (2.0f * along(index, grid, c.eyeY) + 1) / ny, 1e-5);
                        const int layer = along(index, grid, c.depth);
                        if (layer == slice) {
                            EXPECT_GT(p[2], -1);
                            EXPECT_LT(p[2], -0.999f);
                        } else if (layer == slice + 1) {
                            EXPECT_GT(p[2], 0.99f);
                            EXPECT_LT(p[2], 1);
                        } else {
                            EXPECT_GT(std::abs(p[2]), 1) << "layer " << layer;
                        }
                    }
        }
    }
}

TEST(SweptVolumeCameraTest, TheUnitBoxLookedAtAlongMinusZ) {
    const JtRef<SweptVolumeCamera> cam = camera(5, Box({0, 0, 0}, {1, 1, 1}), {2, 2, 2});
    Matrix view, proj;
    ASSERT_TRUE(cam->getMatrices(0, view, proj));
    EXPECT_EQ(view, Matrix());
    // left -0.5, right 1.5; bottom and top alike.
    EXPECT_FLOAT_EQ(proj(0, 0), 1);
    EXPECT_FLOAT_EQ(proj(3, 0), -0.5f);
    EXPECT_FLOAT_EQ(proj(1, 1), 1);
    EXPECT_FLOAT_EQ(proj(3, 1), -0.5f);
}

TEST(SweptVolumeCameraTest, ASliceReachesFromJustBeforeItsLayerToJustPastTheNext) {
    // Along -z from z = 0: near 0, far 10, a layer at each whole depth.
    const JtRef<SweptVolumeCamera> cam = camera(5, Box({0, 0, -10}, {1, 1, 0}), {2, 2, 11});
    Matrix view, proj;
    ASSERT_TRUE(cam->getMatrices(3, view, proj));
    // proj[2][2] = -2 / (f - n), proj[3][2] = (f + n) / (n - f).
    const double span = -2.0 / proj(2, 2);
    const double both = -proj(3, 2) * span;
    EXPECT_NEAR((both - span) / 2, 3 - 1e-5, 1e-6);
    EXPECT_NEAR((both + span) / 2, 4.00390625, 1e-6);
}

TEST(SweptVolumeCameraTest, ChangesAndCopiesRecomputeWhatIsStale) {
    const Box box({0, 0, 0}, {2, 3, 4});
    const JtRef<SweptVolumeCamera> cam = camera(0, box, {3, 4, 5});
    Matrix view, proj, freshView, freshProj;
    ASSERT_TRUE(cam->getMatrices(1, view, proj));
    const JtRef<SweptVolumeCamera> stale = camera(2, box, {3, 4, 5});
    const JtRef<SweptVolumeCamera> copy = jtClone(*stale);
    cam->setAxis(SweptVolumeCamera::SWEEP_POS_Y);
    ASSERT_TRUE(cam->getMatrices(1, view, proj));
    ASSERT_TRUE(copy->getMatrices(1, freshView, freshProj));
    EXPECT_EQ(view, freshView);
    EXPECT_EQ(proj, freshProj);
    EXPECT_EQ(copy->bbox(), box);
    EXPECT_EQ(copy->gridSize(), (JtFixedVec<int, 3>{3, 4, 5}));
    // Another value looks along -z as 5 does.
    const JtRef<SweptVolumeCamera> other = camera(9, box, {3, 4, 5});
    const JtRef<SweptVolumeCamera> minusZ = camera(5, box, {3, 4, 5});
    ASSERT_TRUE(other->getMatrices(2, view, proj));
    ASSERT_TRUE(minusZ->getMatrices(2, freshView, freshProj));
    EXPECT_EQ(view, freshView);
    EXPECT_EQ(proj, freshProj);
}

TEST(SweptVolumeCameraTest, TheFactoryMakesCamerasOnceTheTypeIsRegistered) {
    ASSERT_TRUE(SweptVolumeCamera::constructType());
    const JtRef<JtBase> made = JtFactory::create(SweptVolumeCamera::classTypeID());
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->isA(SweptVolumeCamera::classType()));
    EXPECT_TRUE(made->isA(JtBase::classType()));
    EXPECT_TRUE(SweptVolumeCamera::destructType());
    EXPECT_FALSE(JtFactory::create(SweptVolumeCamera::classTypeID()));
    // The record keeps its identifier, but derives from nothing and makes nothing.
    EXPECT_EQ(SweptVolumeCamera::classTypeID(),
              JtTypeId::fromGuid(0xca83e956, 0xdc4a, 0x443a,
                                 {0xa0, 0xcb, 0xf7, 0x21, 0xa2, 0x43, 0x67, 0x67}));
    EXPECT_EQ(SweptVolumeCamera::classType()->base(), nullptr);
}

} // namespace

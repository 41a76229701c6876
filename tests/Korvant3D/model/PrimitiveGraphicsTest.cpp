/*
 * Builds primitive shapes and indexed sets and checks the nodes that come back by their type,
 * bounding box and contents. The node type tells apart shapes kept as toolkit primitives from
 * those generated as triangle or line strips. Null is the answer when there is nothing to build,
 * so the tests assert the node before they look into it.
 */
#include "Korvant3D/model/PrimitiveGraphics.h"

#include "Korvant3D/scene/BoxCreationParameters.h"
#include "Korvant3D/scene/NodePropertyKeys.h"
#include "platform/jt/JtPrimitiveSet.h"
#include "platform/jt/JtShape.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace {

// Compares corner by corner with a tolerance and names the axis that is off.
void expectBox(const JtNode& node, const JtBBox& expected) {
    const JtBBox box = node.bBoxRaw();
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(box.min[i], expected.min[i], 1e-9) << "minimum " << i;
        EXPECT_NEAR(box.max[i], expected.max[i], 1e-9) << "maximum " << i;
    }
}

TEST(PrimitiveGraphics, ACuboidIsAToolkitBoxStandingOnItsBase) {
    const JtRef<JtNode> cuboid = PrimitiveGraphics::createPGCuboid({2, 4, 1});
    ASSERT_TRUE(cuboid);
    EXPECT_EQ(cuboid->type(), JtAggPrimSet::classType());
    // The measures 2, 4, 1 are full lengths: x and y are centred on the origin, while z runs from
    // 0 up to the height.
    expectBox(*cuboid, JtBBox{{-1, -2, 0}, {1, 2, 1}});
    // Only the generated box below carries creation parameters; a toolkit cuboid of the same size
    // has none.
    EXPECT_FALSE(getGraphicCreationParameters(*cuboid));
}

TEST(PrimitiveGraphics, ABoxKeepsTheParametersItWasGeneratedFrom) {
    const JtRef<JtNode> box = PrimitiveGraphics::createPGBox({2, 4, 1});
    ASSERT_TRUE(box);
    // Same measures and same bounds as the cuboid, but made of triangles instead of a toolkit
    // primitive.
    EXPECT_EQ(box->type(), JtTriStripSet::classType());
    expectBox(*box, JtBBox{{-1, -2, 0}, {1, 2, 1}});
    const JtRef<GraphicCreationParameters> parameters = getGraphicCreationParameters(*box);
    ASSERT_TRUE(parameters);
    EXPECT_EQ(parameters->kind(), u'B');
    EXPECT_EQ(parameters->version(), u'A');
    EXPECT_EQ(static_cast<const BoxCreationParameters&>(*parameters).measurements(),
              (std::array<double, 3>{2, 4, 1}));
}

TEST(PrimitiveGraphics, ASphereIsAToolkitSphereAroundTheOrigin) {
    const JtRef<JtNode> sphere = PrimitiveGraphics::createPGSphere(0.5);
    ASSERT_TRUE(sphere);
    EXPECT_EQ(sphere->type(), JtAggPrimSet::classType());
    // The argument is the radius, not the diameter, and the sphere is centred in z too instead of
    // standing on its base.
    expectBox(*sphere, JtBBox{{-0.5, -0.5, -0.5}, {0.5, 0.5, 0.5}});
}

TEST(PrimitiveGraphics, AFrustumIsHollowWithAWallAndASolidPrimitiveWithout) {
    // The last argument is the wall: -1 asks for a solid body, 0.1 further down for a hollow one.
    const JtRef<JtNode> solid = PrimitiveGraphics::createPGFrustum(1, 0.5, 2, -1);
    ASSERT_TRUE(solid);
    // The cast below is valid for this type only, so another type ends the test.
    ASSERT_EQ(solid->type(), JtAggPrimSet::classType());
    const JtAggPrimSet::Primitive& cone = static_cast<const JtAggPrimSet&>(*solid).primitive(0);
    EXPECT_EQ(cone.radius, 1);
    EXPECT_EQ(cone.topRadius, 0.5);
    EXPECT_EQ(cone.second, (JtAggPrimSet::Point{0, 0, 2}));
    const JtRef<JtNode> hollow = PrimitiveGraphics::createPGFrustum(1, 0.5, 2, 0.1);
    ASSERT_TRUE(hollow);
    EXPECT_EQ(hollow->type(), JtTriStripSet::classType());
    // The bounds reach exactly to the base radius 1, so the wall is taken from the inside and does
    // not widen the shape.
    expectBox(*hollow, JtBBox{{-1, -1, 0}, {1, 1, 2}});
}

TEST(PrimitiveGraphics, IndexedFacesBecomeTriangleStripsInTheirColours) {
    const std::vector<DCoordinate3d> points{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    const std::vector<std::vector<std::int32_t>> faces{{0, 1, 2, 3}, {0, 2, 1}};
    const JtRef<JtNode> single = PrimitiveGraphics::createIndexedFaceSet(points, faces, 0x0000FF);
    ASSERT_TRUE(single);
    ASSERT_EQ(single->type(), JtTriStripSet::classType());
    const JtTopoMesh& one = static_cast<const JtTriStripSet&>(*single).mesh();
    // The quad is split into two triangles and the second face adds one.
    ASSERT_EQ(one.numPrimitives(), 3);
    EXPECT_EQ(one.vertex(8).color, 0x0000FFu);
    const std::vector<std::int32_t> colours{0x0000FF, 0xFF0000};
    const JtRef<JtNode> each = PrimitiveGraphics::createIndexedFaceSet(
        points, faces, std::span<const std::int32_t>(colours));
    const JtTopoMesh& perFace = static_cast<const JtTriStripSet&>(*each).mesh();
    // Both faces use points 0, 1 and 2, so a colour belongs to a face's vertex and not to the
    // point. Vertex 0 comes from the first face and vertex 8, the last of three triangles, from
    // the second.
    EXPECT_EQ(perFace.vertex(0).color, 0x0000FFu);
    EXPECT_EQ(perFace.vertex(8).color, 0xFF0000u);
}

TEST(PrimitiveGraphics, LinesJoinTheIndexedPointsAndBreakAtOnesThatAreNone) {
    const std::vector<DCoordinate3d> points{{0, 0, 0}, {1, 0, 0}, {1, 2, 0}};
    // There are three points, so index 7 names none.
    const std::vector<std::vector<std::int32_t>> sequences{{0, 1, 2}, {2, 7, 0}};
    const JtRef<JtNode> lines = PrimitiveGraphics::createIndexedLineSet(points, sequences, 0xFF);
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->type(), JtLineStripSet::classType());
    // Two segments of the first run; the second breaks at the missing point 7 on both sides.
    EXPECT_EQ(static_cast<const JtLineStripSet&>(*lines).primitives().size(), 2u);
    expectBox(*lines, JtBBox{{0, 0, 0}, {1, 2, 0}});
    const std::vector<std::vector<std::int32_t>> lonely{{1}, {9, 2}};
    // Neither sequence has two neighbouring valid points: one has a single entry, the other loses
    // its partner 9. Without any segment the result is null, not an empty set.
    EXPECT_FALSE(PrimitiveGraphics::createIndexedLineSet(points, lonely, 0xFF));
}

TEST(PrimitiveGraphics, MeasuresThatAreNoNumbersBuildNothing) {
    // A NaN fails every ordered comparison, so a test such as x <= 0 alone would let it through.
    // One bad measure is enough for null, whichever place it takes.
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double infinity = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(PrimitiveGraphics::createPGCuboid({1, nan, 1}));
    EXPECT_FALSE(PrimitiveGraphics::createPGBox({infinity, 1, 1}));
    EXPECT_FALSE(PrimitiveGraphics::createPGSphere(nan));
    EXPECT_FALSE(PrimitiveGraphics::createPGFrustum(1, 1, infinity, 0.1));
}

} // namespace

#include "Korvant3D/model/PrimitiveGraphics.h"

#include "Korvant3D/scene/BoxCreationParameters.h"
#include "Korvant3D/scene/NodePropertyKeys.h"
#include "platform/jt/JtShape.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

namespace {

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
    expectBox(*cuboid, JtBBox{{-1, -2, 0}, {1, 2, 1}});
    EXPECT_FALSE(getGraphicCreationParameters(*cuboid));
}

TEST(PrimitiveGraphics, ABoxKeepsTheParametersItWasGeneratedFrom) {
    const JtRef<JtNode> box = PrimitiveGraphics::createPGBox({2, 4, 1});
    ASSERT_TRUE(box);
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
    expectBox(*sphere, JtBBox{{-0.5, -0.5, -0.5}, {0.5, 0.5, 0.5}});
}

TEST(PrimitiveGraphics, MeasuresThatAreNoNumbersBuildNothing) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double infinity = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(PrimitiveGraphics::createPGCuboid({1, nan, 1}));
    EXPECT_FALSE(PrimitiveGraphics::createPGBox({infinity, 1, 1}));
    EXPECT_FALSE(PrimitiveGraphics::createPGSphere(nan));
}

} // namespace

#include "Korvant3D/scene/BoxCreationParameters.h"
#include "Korvant3D/scene/ExclusionAreaCreationParameters.h"
#include "Korvant3D/scene/FenceCreationParameters.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "Korvant3D/scene/PlatformCreationParameters.h"
#include "Korvant3D/scene/RackCreationParameters.h"
#include "Korvant3D/scene/StairsCreationParameters.h"
#include "Korvant3D/scene/StructureGeometry.h"
#include "MatrixExpectations.h"
#include "MeshExpectations.h"
#include "PrimitiveExpectations.h"
#include "platform/jt/JtXform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>

namespace {

constexpr double geometryTolerance = 1e-6;
// The size of the only box of an aggregate set.
void expectBounds(const JtBBox& box, const DCoordinate3d& min, const DCoordinate3d& max) {
    expectNear({box.min[0], box.min[1], box.min[2]}, min, geometryTolerance);
    expectNear({box.max[0], box.max[1], box.max[2]}, max, geometryTolerance);
}

TEST(BoxGraphic, IsFiveQuadsOpenAtTheTop) {
    const struct { DCoordinate3d size; } cases[] = {{{1, 1, 1}}, {{2, 1.5, 0.8}}, {{0.2, 4, 3}}};
    for (const auto& c : cases) {
        const JtRef<BoxCreationParameters> parameters(
            new BoxCreationParameters({c.size.x, c.size.y, c.size.z}));
        const JtRef<JtTriStripSet> box = parameters->createGraphic();
        ASSERT_TRUE(box);
        const JtTopoMesh& mesh = box->mesh();
        ASSERT_EQ(mesh.numPrimitives(), 5);
        EXPECT_EQ(mesh.numVertices(), 20);
        const double hx = c.size.x / 2;
        const double hy = c.size.y / 2;
        expectBounds(mesh.bounds(), {-hx, -hy, 0}, {hx, hy, c.size.z});
        // The front face first, the floor last.
        expectNear(meshPosition(mesh, 0), {hx, -hy, c.size.z}, geometryTolerance);
        expectNear(meshPosition(mesh, 3), {-hx, -hy, 0}, geometryTolerance);
        expectNear(meshNormal(mesh, 0), {0, -1, 0}, 0);
        expectNear(meshPosition(mesh, 16), {-hx, hy, 0}, geometryTolerance);
        expectNear(meshNormal(mesh, 19), {0, 0, -1}, 0);
        // Nothing at the top but the side edges.
        int top = 0;
        for (int v = 0; v < mesh.numVertices(); ++v)
            top += std::fabs(meshPosition(mesh, v).z - c.size.z) < geometryTolerance;
        EXPECT_EQ(top, 8);
        EXPECT_EQ(mesh.vertex(0).color, 0x00B3B3B3u);
    }
}

TEST(BoxGraphic, DegenerateMeasurementsStillGiveFiveQuads) {
    for (const auto& [size, min, max] :
         {std::tuple{std::array<double, 3>{0, 0, 0}, DCoordinate3d{0, 0, 0},
                     DCoordinate3d{0, 0, 0}},
          std::tuple{std::array<double, 3>{-1, 2, 1}, DCoordinate3d{-0.5, -1, 0},
                     DCoordinate3d{0.5, 1, 1}}}) {
        const JtRef<JtTriStripSet> box =
            JtRef<BoxCreationParameters>(new BoxCreationParameters(size))->createGraphic();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->mesh().numPrimitives(), 5);
        EXPECT_EQ(box->mesh().numVertices(), 20);
        expectBounds(box->mesh().bounds(), min, max);
    }
}

TEST(BoxGraphic, MeasurementsBeyondTheMeshRangeAreHeldToIt) {
    // A size from a model file that the mesh's floats cannot hold.
    const JtRef<GraphicCreationParameters> read = readGraphicCreationParameters(
        JtRef<JtStringPropAtom>(new JtStringPropAtom(u"B;A;1e300;1;1")).get());
    ASSERT_TRUE(read);
    const JtRef<JtTriStripSet> box =
        static_cast<const BoxCreationParameters&>(*read).createGraphic();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->mesh().vertex(0).position[0], std::numeric_limits<float>::max());
    EXPECT_EQ(box->mesh().vertex(1).position[0], -std::numeric_limits<float>::max());
}

TEST(BoxGraphic, RefusesMeasurementsThatAreNotFinite) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(
        JtRef<BoxCreationParameters>(new BoxCreationParameters({1, nan, 1}))->createGraphic());
    EXPECT_FALSE(JtRef<BoxCreationParameters>(
                     new BoxCreationParameters({1, 1, std::numeric_limits<double>::infinity()}))
                     ->createGraphic());
}

TEST(ExclusionAreaGraphic, BuildsFramesAndHatchStripes) {
    const struct {
        double a;
        double b;
        char16_t design;
        int quads;
    } cases[] = {
        {2, 1, u'B', 12},
        {0.15, 0.15, u'B', 12},
        // W = 1.8, H = 0.8: stripes for o = 0.3 ... 2.4.
        {2, 1, u'C', 12 + 8 * 4},
        // A 0.3 x 0.3 inner rectangle: its diagonal only.
        {0.5, 0.5, u'C', 12 + 4},
        // Width and height of the inner rectangle adding up to 0.3: none.
        {0.35, 0.35, u'C', 12},
    };
    for (const auto& c : cases) {
        const JtRef<ExclusionAreaCreationParameters> parameters(
            new ExclusionAreaCreationParameters({c.a, c.b}, c.design));
        const JtRef<JtTriStripSet> area = parameters->createGraphic();
        ASSERT_TRUE(area);
        EXPECT_EQ(area->mesh().numPrimitives(), c.quads) << c.a << " x " << c.b;
        EXPECT_EQ(area->mesh().numVertices(), 4 * c.quads);
        expectBounds(area->mesh().bounds(), {-c.a / 2, -c.b / 2, 0}, {c.a / 2, c.b / 2, 0.005});
    }
}

TEST(ExclusionAreaGraphic, TheOneStripeOfASmallAreaRunsAlongItsDiagonal) {
    const JtRef<JtTriStripSet> area = JtRef<ExclusionAreaCreationParameters>(
                                          new ExclusionAreaCreationParameters({0.5, 0.5}, u'C'))
                                          ->createGraphic();
    ASSERT_TRUE(area);
    const JtTopoMesh& mesh = area->mesh();
    // The stripe's upper quad follows the twelve frame quads: from the upper right inner corner
    // (0.15, 0.15) to the lower left one, 0.05 either side along the edges it ends on.
    const int first = 12 * 4;
    expectNear(meshPosition(mesh, first), {0.15, 0.15 + 0.05, 0.005}, geometryTolerance);
    expectNear(meshPosition(mesh, first + 1), {0.15, 0.15 - 0.05, 0.005}, geometryTolerance);
    expectNear(meshPosition(mesh, first + 2), {-0.15 - 0.05, -0.15, 0.005}, geometryTolerance);
    expectNear(meshPosition(mesh, first + 3), {-0.15 + 0.05, -0.15, 0.005}, geometryTolerance);
    const double d = 1 / std::sqrt(2.0);
    expectNear(meshNormal(mesh, first + 8), {d, -d, 0}, geometryTolerance);
    expectNear(meshNormal(mesh, first + 12), {-d, d, 0}, geometryTolerance);
}

TEST(ExclusionAreaGraphic, RefusesWhatItCannotBuild) {
    const struct {
        double a;
        double b;
        char16_t design;
    } cases[] = {
        // The round design is not generated.
        {2, 1, u'A'},
        {2, 1, u'Z'},
        {std::numeric_limits<double>::quiet_NaN(), 1, u'B'},
        // Millions of stripes, and a step that no longer moves o on.
        {1e6, 1e6, u'C'},
        {1e20, 1, u'C'},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(JtRef<ExclusionAreaCreationParameters>(
                         new ExclusionAreaCreationParameters({c.a, c.b}, c.design))
                         ->createGraphic())
            << c.a << " " << char(c.design);
}

JtRef<JtGroup> rackGraphic(double W, double D, double H, std::uint32_t bays,
                           std::uint32_t boardCount, bool minimal) {
    return JtRef<RackCreationParameters>(new RackCreationParameters({W, D, H}, bays, boardCount,
                                                                    std::nullopt, std::nullopt,
                                                                    minimal))
        ->createGraphic();
}

TEST(RackGraphic, PlacesBoardsAndPosts) {
    const struct {
        bool minimal;
        double W;
        double H;
        std::uint32_t bays;
        std::uint32_t boardCount;
        double lowestBase;
        double postHeight;
        int levelParts;
    } cases[] = {
        {false, 2.7, 2, 3, 0, 1.97, 1.97, 7},
        {false, 2.7, 2, 3, 1, 0.97, 2.97, 7},
        {true, 2.7, 2, 3, 2, 0.97, 4.97, 1},
        // Bays too narrow for board pieces: only post pieces.
        {false, 0.08, 2, 2, 0, 1.97, 1.97, 3},
    };
    const double D = 1.1;
    for (const auto& c : cases) {
        const JtRef<JtGroup> rack = rackGraphic(c.W, D, c.H, c.bays, c.boardCount, c.minimal);
        ASSERT_TRUE(rack);
        EXPECT_EQ(partObstacleClass(*rack), 1);
        expectNear(partTranslation(*rack), {-0.04, D / 2, 0}, 0);
        ASSERT_EQ(rack->numChildren(), 2);
        const JtGroup& boards = childGroup(*rack, 0);
        const JtGroup& posts = childGroup(*rack, 1);
        ASSERT_EQ(boards.numChildren(), static_cast<int>(c.boardCount) + 1);
        for (int k = 0; k <= static_cast<int>(c.boardCount); ++k) {
            EXPECT_NEAR(partTranslation(*boards.child(k)).z, k * c.H + c.lowestBase,
                        geometryTolerance);
            if (!c.minimal) {
                EXPECT_EQ(childGroup(boards, k).numChildren(), c.levelParts);
            }
        }
        ASSERT_EQ(posts.numChildren(), 4 * (static_cast<int>(c.bays) + 1));
        // Through the rack's transform the first posts stand at x = 0, the rows 0.04 inside.
        const Matrix4d rackMatrix = partTransform(*rack);
        expectNear(transformed(rackMatrix, partTranslation(*posts.child(0))), {0, 0.04, 0},
                   geometryTolerance);
        expectNear(transformed(rackMatrix, partTranslation(*posts.child(2))), {0, D - 0.04, 0},
                   geometryTolerance);
        expectNear(transformed(rackMatrix, partTranslation(*posts.child(4 * c.bays))),
                   {c.bays * c.W, 0.04, 0}, geometryTolerance);
        // The highest board's top.
        EXPECT_NEAR(rack->bBox().max[2], c.boardCount * c.H + c.lowestBase + 0.03,
                    geometryTolerance);
        const bool tube = posts.child(0)->isA(JtTriStripSet::classType());
        EXPECT_EQ(tube, c.minimal);
        const double postTop =
            tube ? static_cast<const JtTriStripSet&>(*posts.child(0)).mesh().bounds().max[2]
                 : static_cast<const JtAggPrimSet&>(*posts.child(0)).primitive(0).second[2];
        EXPECT_NEAR(postTop, c.postHeight, 1e-6);
        EXPECT_NEAR(primitiveBoxSize(*posts.child(1)).z, 0.002 * c.postHeight, 1e-9);
    }
}

TEST(RackGraphic, BoardPiecesSitBetweenThePosts) {
    const JtRef<JtGroup> rack = rackGraphic(2.7, 1.1, 2, 2, 0, false);
    ASSERT_TRUE(rack);
    const JtGroup& level = childGroup(childGroup(*rack, 0), 0);
    ASSERT_EQ(level.numChildren(), 5);
    expectNear(partTranslation(*level.child(0)), {0.04, 0, 0}, geometryTolerance);
    expectNear(partTranslation(*level.child(1)), {1.33 + 0.08, 0, 0}, geometryTolerance);
    expectNear(primitiveBoxSize(*level.child(1)), {2.62, 1.1, 0.03}, geometryTolerance);
    expectNear(partTranslation(*level.child(3)), {1.33 + 0.08 + 2.7, 0, 0}, geometryTolerance);
    expectNear(partTranslation(*level.child(4)), {5.44, 0, 0}, geometryTolerance);
    expectNear(primitiveBoxSize(*level.child(4)), {0.12, 1.1, 0.03}, geometryTolerance);
}

TEST(RackGraphic, MinimalStructureHasOneBoxALevel) {
    const JtRef<JtGroup> rack = rackGraphic(2.7, 1.1, 2, 3, 0, true);
    ASSERT_TRUE(rack);
    const JtNode& board = *childGroup(*rack, 0).child(0);
    expectNear(primitiveBoxSize(board), {8.22, 1.1, 0.03}, geometryTolerance);
    expectNear(partTranslation(board), {(8.22 - 0.04) / 2, 0, 1.97}, geometryTolerance);
}

TEST(RackGraphic, PostsWithoutHeightAreLeftOut) {
    const JtRef<JtGroup> rack = rackGraphic(2.7, 1.1, 0.03, 3, 0, false);
    ASSERT_TRUE(rack);
    EXPECT_EQ(rack->numChildren(), 1);
}

TEST(RackGraphic, RefusesMoreParts) {
    EXPECT_FALSE(rackGraphic(2.7, 1.1, 2, 0xFFFFFFFFu, 0xFFFFFFFFu, false));
    EXPECT_FALSE(rackGraphic(2.7, 1.1, 2, 3, 0xFFFFFFFFu, true));
    EXPECT_FALSE(rackGraphic(2.7, 1.1, 2, 0xFFFFFFFFu, 0, true));
    EXPECT_FALSE(rackGraphic(std::numeric_limits<double>::infinity(), 1.1, 2, 1, 0, true));
    EXPECT_TRUE(rackGraphic(2.7, 1.1, 2, 100, 100, true));
}

JtRef<JtGroup> stairsGraphic(double width, double rise) {
    return JtRef<StairsCreationParameters>(
               new StairsCreationParameters({width, rise}, std::nullopt, std::nullopt))
        ->createGraphic();
}

TEST(StairsGraphic, StepsFollowTheRiseAndTheGoing) {
    const struct {
        double width;
        double rise;
        int steps;
        double usedWidth;
    } cases[] = {
        {1, 1, 5, 1},
        {1.2, 2.5, 13, 1.2},
        // A very small rise still gets one step.
        {1, 0.05, 1, 1},
        // A narrow tread is widened to 0.1 m.
        {0.05, 1, 5, 0.1},
        // No rise: one step of no height.
        {1, 0, 1, 1},
    };
    for (const auto& c : cases) {
        const JtRef<JtGroup> stairs = stairsGraphic(c.width, c.rise);
        ASSERT_TRUE(stairs);
        EXPECT_EQ(partObstacleClass(*stairs), 1);
        ASSERT_EQ(stairs->numChildren(), 3);
        const JtGroup& steps = childGroup(*stairs, 0);
        ASSERT_EQ(steps.numChildren(), c.steps);
        const double riser = c.rise / c.steps;
        const double going = riser * 29 / 17;
        const double tread = riser * 0.25;
        expectNear(partTranslation(steps), {0, 0, -tread}, 1e-12);
        for (int i = 1; i <= c.steps; ++i)
            expectNear(partTranslation(*steps.child(i - 1)), {0, i * going, i * riser}, 1e-9);
        expectNear(primitiveBoxSize(*steps.child(0)), {c.usedWidth - 0.02, going, tread}, 1e-6);

        // The handrails reach from 1 m above the foot to 1 m above the head.
        const JtGroup& rails = childGroup(*stairs, 1);
        ASSERT_EQ(rails.numChildren(), 6);
        const double run = c.rise * 29 / 17;
        const double slope = std::hypot(run, c.rise);
        expectNear(transformed(partTransform(*rails.child(1)), {0, 0, slope}),
                   {c.usedWidth / 2, run, c.rise + 1}, 1e-9);
        expectNear(partTranslation(*rails.child(4)), {c.usedWidth / 2, run, c.rise + 1}, 1e-12);
        const JtGroup& stringers = childGroup(*stairs, 2);
        ASSERT_EQ(stringers.numChildren(), 8);
        expectNear(transformed(partTransform(*stringers.child(0)), {0, 0, slope}),
                   {-c.usedWidth / 2, run, c.rise + 0.5}, 1e-9);
        EXPECT_TRUE(stringers.child(2)->isA(JtTriStripSet::classType()));
        expectNear(partTranslation(*stringers.child(7)), {c.usedWidth / 2, run, c.rise}, 1e-12);
    }
}

TEST(StairsGraphic, RisesOfOneMetreHaveTheNominalProportions) {
    const JtRef<JtGroup> stairs = stairsGraphic(1, 1);
    ASSERT_TRUE(stairs);
    const JtGroup& steps = childGroup(*stairs, 0);
    expectNear(primitiveBoxSize(*steps.child(0)), {0.98, 0.34117647, 0.05}, 1e-7);
    EXPECT_NEAR(partTranslation(*steps.child(4)).y, 1.70588235, 1e-7);
}

TEST(StairsGraphic, NegativeRisesGetOneStep) {
    for (const double rise : {-1.0, -1e12}) {
        const JtRef<JtGroup> stairs = stairsGraphic(1, rise);
        ASSERT_TRUE(stairs);
        const JtGroup& steps = childGroup(*stairs, 0);
        ASSERT_EQ(steps.numChildren(), 1);
        EXPECT_DOUBLE_EQ(partTranslation(*steps.child(0)).z, rise);
    }
}

TEST(StairsGraphic, TreadsStringersAndHandrailsWearTheirMaterials) {
    const JtRef<JtGroup> stairs =
        JtRef<StairsCreationParameters>(
            new StairsCreationParameters({1, 1}, diffuseMaterial(0xA1), diffuseMaterial(0xB2)))
            ->createGraphic();
    ASSERT_TRUE(stairs);
    EXPECT_EQ(wornDiffuse(*stairs->child(0)), 0xB2u) << "steps";
    EXPECT_EQ(wornDiffuse(*stairs->child(1)), 0x505050u) << "handrails";
    EXPECT_EQ(wornDiffuse(*stairs->child(2)), 0xA1u) << "stringers";
    EXPECT_EQ(findUserMaterial(*stairs), nullptr);
    // Without materials only the handrails wear one, their own.
    const JtRef<JtGroup> plain = stairsGraphic(1, 1);
    EXPECT_EQ(wornDiffuse(*plain->child(0)), MaterialParameters::unset);
    EXPECT_EQ(wornDiffuse(*plain->child(1)), 0x505050u);
    EXPECT_EQ(wornDiffuse(*plain->child(2)), MaterialParameters::unset);
}

TEST(StairsGraphic, RefusesTooManySteps) {
    EXPECT_FALSE(stairsGraphic(1, 1e9));
    EXPECT_FALSE(stairsGraphic(1, std::numeric_limits<double>::quiet_NaN()));
    EXPECT_TRUE(stairsGraphic(1, 100));
}

JtRef<JtGroup> platformGraphic(double a, double d, double H) {
    return JtRef<PlatformCreationParameters>(
               new PlatformCreationParameters({a, d, H}, std::nullopt, std::nullopt))
        ->createGraphic();
}

TEST(PlatformGraphic, StandsOnLegsWithAPlateOfAThicknessAfterItsHeight) {
    const struct {
        double height;
        double plate;
        bool legs;
    } cases[] = {{0.05, 0.01, true},  {1, 0.1, true},   {5, 0.2, true},
                 {0.01, 0.01, false}, {0, 0.01, false}, {0.005, 0.01, false}};
    const double a = 4;
    const double d = 2;
    for (const auto& c : cases) {
        const JtRef<JtGroup> platform = platformGraphic(a, d, c.height);
        ASSERT_TRUE(platform);
        EXPECT_EQ(partObstacleClass(*platform), 1);
        ASSERT_EQ(platform->numChildren(), c.legs ? 3 : 2);
        expectNear(primitiveBoxSize(*platform->child(0)), {a, d, c.plate}, 1e-12);
        expectNear(partTranslation(*platform->child(0)), {a / 2, 0, c.height - c.plate}, 1e-12);
        if (c.legs) {
            const JtGroup& legs = childGroup(*platform, 1);
            ASSERT_EQ(legs.numChildren(), 4);
            expectNear(primitiveBoxSize(*legs.child(0)), {0.4, 0.2, c.height - c.plate}, 1e-12);
            expectNear(partTranslation(*legs.child(3)), {3.8, 0.9, 0}, 1e-12);
        }
        const JtNode& band = *platform->child(c.legs ? 2 : 1);
        ASSERT_TRUE(band.isA(JtTriStripSet::classType()));
        EXPECT_EQ(static_cast<const JtTriStripSet&>(band).mesh().numPrimitives(), 12);
        expectBounds(platform->bBox(), {0, 0, std::min(0.0, c.height - c.plate)},
                     {a, d, c.height + 0.005});
    }
}

TEST(RackGraphic, BoardsAndPostsWearTheirMaterials) {
    for (const bool minimal : {false, true}) {
        const JtRef<JtGroup> rack =
            JtRef<RackCreationParameters>(
                new RackCreationParameters({2.7, 1.1, 2}, 3, 1, diffuseMaterial(0xC3),
                                           diffuseMaterial(0xD4), minimal))
                ->createGraphic();
        ASSERT_TRUE(rack);
        ASSERT_EQ(rack->numChildren(), 2);
        EXPECT_EQ(wornDiffuse(*rack->child(0)), 0xC3u) << "boards";
        EXPECT_EQ(wornDiffuse(*rack->child(1)), 0xD4u) << "posts";
    }
}

TEST(PlatformGraphic, PlateLegsAndEdgeBandWearTheirMaterials) {
    const JtRef<JtGroup> platform =
        JtRef<PlatformCreationParameters>(
            new PlatformCreationParameters({4, 2, 1}, diffuseMaterial(0xE5), std::nullopt))
            ->createGraphic();
    ASSERT_TRUE(platform);
    ASSERT_EQ(platform->numChildren(), 3);
    EXPECT_EQ(wornDiffuse(*platform->child(0)), 0xE5u) << "plate";
    EXPECT_EQ(wornDiffuse(*platform->child(1)), MaterialParameters::unset) << "no leg material";
    const JtRef<JtGroup> legged =
        JtRef<PlatformCreationParameters>(
            new PlatformCreationParameters({4, 2, 1}, std::nullopt, diffuseMaterial(0xF6)))
            ->createGraphic();
    EXPECT_EQ(wornDiffuse(*legged->child(0)), MaterialParameters::unset);
    EXPECT_EQ(wornDiffuse(*legged->child(1)), 0xF6u) << "legs";
    EXPECT_EQ(wornDiffuse(*legged->child(2)), 0xF6u) << "edge band";
}

TEST(FencePost, IsAPostOnAFootPlate) {
    const JtRef<JtGroup> post = createFencePost({1.5, 0, 0}, std::numbers::pi / 2, 0.05, 2);
    ASSERT_EQ(post->numChildren(), 2);
    EXPECT_EQ(partObstacleClass(*post), 2);
    expectNear(primitiveBoxSize(*post->child(0)), {0.05, 0.05, 2}, 1e-12);
    expectNear(primitiveBoxSize(*post->child(1)), {0.15, 0.15, 0.004}, 1e-12);
    Matrix4d expected;
    rotateMatrix(expected, {0, 0, 1}, std::numbers::pi / 2);
    appendTranslation(expected, {1.5, 0, 0});
    expectNear(partTransform(*post), expected, 1e-12);
}

// Counts the transforms below the node; each must be the node's permanent layer.
int countPlacementLayers(const JtNode& node) {
    int layers = 0;
    for (int i = 0; i < node.numAttributes(); ++i)
        if (node.attribute(i)->isA(JtXform::classType())) {
            EXPECT_EQ(node.attribute(i), findTransformAttribute(node, NodeKey::PermanentTransform));
            ++layers;
        }
    if (node.isA(JtGroup::classType()))
        for (int i = 0; i < static_cast<const JtGroup&>(node).numChildren(); ++i)
            layers += countPlacementLayers(*static_cast<const JtGroup&>(node).child(i));
    return layers;
}

TEST(PrimitiveParts, ArePlacedOnTheirPermanentLayer) {
    const JtRef<StairsCreationParameters> stairs(
        new StairsCreationParameters({1, 2}, std::nullopt, std::nullopt));
    const JtRef<FenceCreationParameters> fence(
        new FenceCreationParameters({2, 1, 1}, true, true, {}, {}, {}, {}));
    for (const JtRef<JtGroup>& graphic : {stairs->createGraphic(), fence->createGraphic()}) {
        ASSERT_TRUE(graphic);
        EXPECT_GT(countPlacementLayers(*graphic), 0);
    }
}

} // namespace

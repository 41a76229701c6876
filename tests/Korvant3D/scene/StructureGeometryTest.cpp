/*
 * Builds fences, walls with windows and stair stringers at small known sizes and checks what comes
 * out: quad counts, single corners and normals, child order, placement, obstacle classes and
 * materials. The StructureGeometry cases call the building functions directly, while the
 * FenceGraphic and FactoryWallsGraphic cases go through createGraphic of the creation parameters.
 * Vertices and children are looked up by index, so the order in which quads and parts are emitted
 * is part of what is pinned down. Requests for too many parts, or for sizes that are not finite,
 * are expected to give a null reference.
 */
#include "Korvant3D/scene/StructureGeometry.h"

#include "Korvant3D/scene/FactoryWallsCreationParameters.h"
#include "Korvant3D/scene/FenceCreationParameters.h"
#include "MatrixExpectations.h"
#include "MeshExpectations.h"
#include "PrimitiveExpectations.h"
#include "platform/jt/JtXform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(StructureGeometry, AFrameIsSixteenQuadsRoundItsOpening) {
    // The last three numbers are the side, top and bottom borders. In a frame 3 wide and 2 high
    // they leave an opening from x = 0.25 to 2.75 and from z = 1 to 2 - 0.5 = 1.5, which gives the
    // lining corners below.
    const JtRef<JtTriStripSet> frame = createFrameMesh({3, 2, 0.2}, 0.25, 0.5, 1);
    const JtTopoMesh& mesh = frame->mesh();
    ASSERT_EQ(mesh.numPrimitives(), 16);
    const JtBBox box = mesh.bounds();
    EXPECT_EQ(box.min, (JtBBox::Point{0, -0.1f, 0}));
    EXPECT_NEAR(box.max[0], 3, 1e-7);
    EXPECT_NEAR(box.max[2], 2, 1e-7);
    for (int v = 0; v < mesh.numVertices(); ++v)
        EXPECT_NEAR(vectorLength(meshNormal(mesh, v)), 1, 1e-7);
    // The faces lining the opening: its floor, right side, top and left side.
    const struct {
        DCoordinate3d corner;
        DCoordinate3d normal;
    } lining[] = {{{0.25, -0.1, 1}, {0, 0, 1}},
                  {{2.75, -0.1, 1}, {-1, 0, 0}},
                  {{0.25, -0.1, 1.5}, {0, 0, -1}},
                  {{0.25, -0.1, 1}, {1, 0, 0}}};
    for (int i = 0; i < 4; ++i) {
        // Quad q begins at vertex 4 * q, and the lining is quads 12 to 15, so vertex 48 is the
        // first corner of the opening's floor. Reordering the quads breaks this even if the shape
        // stays the same.
        expectNear(meshPosition(mesh, 4 * (12 + i)), lining[i].corner, 1e-6);
        expectNear(meshNormal(mesh, 4 * (12 + i)), lining[i].normal, 0);
    }
}

TEST(StructureGeometry, ALatticeBarIsSixQuads) {
    const JtRef<JtTriStripSet> lattice = createLatticeMesh(0.1, 0.02, 3, 4);
    const JtTopoMesh& mesh = lattice->mesh();
    ASSERT_EQ(mesh.numPrimitives(), 3 * 4 * 6);
    for (int v = 0; v < mesh.numVertices(); ++v)
        EXPECT_NEAR(vectorLength(meshNormal(mesh, v)), 1, 1e-6);
    // Column 0, row 0 ascends from height index 1: from (0, 0.1) to (0.1, 0.2).
    expectNear(meshPosition(mesh, 0), {0, 0.01, 0.1 - 0.02 * 0.7071067811865476 / 2}, 1e-7);
    expectNear(meshPosition(mesh, 4 * 1 + 3), {0.1, 0.01, 0.2 + 0.02 * 0.7071067811865476 / 2},
               1e-7);
    // The narrow faces of an ascending bar look up-left and down-right.
    const double d = 0.7071067811865476;
    // A bar's six quads follow one another, the narrow faces being the fifth and sixth. Quad 4
    // therefore belongs to the first bar and quad 6 + 4 to the second, one row up in the same
    // column.
    expectNear(meshNormal(mesh, 4 * 4), {-d, 0, d}, 1e-7);
    expectNear(meshNormal(mesh, 4 * 5), {d, 0, -d}, 1e-7);
    // Column 0, row 1 descends from height index 1.
    expectNear(meshNormal(mesh, 4 * (6 + 4)), {d, 0, d}, 1e-7);
}

TEST(StructureGeometry, AFenceHasAPostAMetreAndPanelsBetween) {
    const struct {
        double length;
        double height;
        int posts;
        // What is left after the whole metres: 3.4 m gives three full panels and one of 3.4 - 3 =
        // 0.4. Exactly 3 m leaves no rest, so its third panel is a full one of 1 - 0.05 = 0.95.
        double lastPanelWidth;
        double panelHeight;
    } cases[] = {
        {3, 2, 3, 0.95, 1.74},
        {3.4, 2, 4, 0.4, 1.74},
        {3, 3, 3, 0.95, 2.67},
        // Shorter than a metre: one post and one narrow panel.
        {0.6, 2, 1, 0.6, 1.74},
    };
    const double post = 0.05;
    for (const auto& c : cases) {
        const JtRef<JtGroup> fence =
            createFence({1, 2, 0}, 0.5, c.length, c.height, post, true, true);
        EXPECT_EQ(partObstacleClass(*fence), 1);
        Matrix4d placed;
        rotateMatrix(placed, {0, 0, 1}, 0.5);
        appendTranslation(placed, {1, 2, 0});
        expectNear(partTransform(*fence), placed, 1e-12);
        // The allowance keeps a length a hair over whole metres from gaining a panel: 3.0000001
        // still gives 3.
        const int panels = static_cast<int>(std::ceil(c.length - 1e-6));
        ASSERT_EQ(fence->numChildren(), c.posts + panels) << c.length;
        for (int i = 0; i < c.posts; ++i) {
            EXPECT_EQ(partObstacleClass(*fence->child(i)), 2);
            expectNear(partTranslation(*fence->child(i)), {double(i), 0, 0}, 0);
            expectNear(primitiveBoxSize(*childGroup(*fence, i).child(0)), {post, post, c.height},
                       1e-12);
        }
        for (int j = 0; j < panels; ++j) {
            const JtGroup& panel = childGroup(*fence, c.posts + j);
            EXPECT_EQ(partObstacleClass(panel), 1);
            // Posts stand on the whole metres, so panel j starts half a post further on. Its top
            // is level with the posts: at a height of 2 the panel of 1.74 begins 0.26 above the
            // floor.
            expectNear(partTranslation(panel), {post / 2 + j, 0, c.height - c.panelHeight}, 1e-12);
            const JtBBox frame = shapeMesh(*panel.child(panel.numChildren() - 1)).bounds();
            EXPECT_NEAR(frame.max[0], j + 1 == panels ? c.lastPanelWidth : 1 - post, 1e-6);
            EXPECT_NEAR(frame.max[2], c.panelHeight, 1e-6);
        }
    }
}

TEST(StructureGeometry, APanelAsDeepAsItIsWideHasNoInfill) {
    // A pane is as wide as the panel less the panel's depth. At a width of 0.03 that is 0.03 -
    // 0.03 = 0, so just the profile remains.
    EXPECT_EQ(createFencePanel({1, 1.74, 0.03}, false, true)->numChildren(), 2);
    EXPECT_EQ(createFencePanel({0.03, 1.74, 0.03}, false, true)->numChildren(), 1);
    const JtRef<JtGroup> meshed = createFencePanel({1, 1.74, 0.03}, true, false);
    ASSERT_EQ(meshed->numChildren(), 2);
    // s = 0.087: 11 columns, 20 rows.
    EXPECT_EQ(shapeMesh(*meshed->child(0)).numPrimitives(), 11 * 20 * 6);
    // Twenty rows of 0.087 make up the height of 1.74. Eleven columns cover 0.957 of the width of
    // 1, and a twelfth would need 1.044. This count has to agree with the mesh that is built.
    EXPECT_EQ(fencePanelLatticeBars(1, 1.74), 11u * 20u);
    // The mesh is centred in the panel.
    expectNear(partTranslation(*meshed->child(0)), {(1 - 11 * 0.087) / 2, 0, 0}, 1e-9);
    const JtRef<JtGroup> filled = createFencePanel({1, 1.74, 0.03}, false, true);
    expectNear(primitiveBoxSize(*filled->child(0)), {0.97, 0.015, 1.71}, 1e-12);
    expectNear(partTranslation(*filled->child(0)), {0.5, 0, 0.015}, 1e-12);
}

TEST(StructureGeometry, WindowBordersShrinkToFitTheElement) {
    const struct {
        double width;
        double side;
    } cases[] = {{3, 0.5}, {1, 0.25}, {0.5, 0.125}};
    // Two borders of 0.5 would use up a width of 1, so 0.25 is expected there; at 0.5 wide, two of
    // 0.25 would again leave no opening, hence 0.125. No halving makes a border fit a negative
    // width, so the shrinking needs another way to stop.
    for (const auto& c : cases) {
        const JtRef<JtGroup> element = createWindowElement({c.width, 3, 0.2});
        ASSERT_EQ(element->numChildren(), 3);
        // The opening's floor starts one side border in.
        EXPECT_NEAR(meshPosition(shapeMesh(*element->child(0)), 4 * 12).x, c.side, 1e-7);
    }
    // Sizes of no room end the shrinking.
    EXPECT_EQ(createWindowElement({-1, -1, 0.2})->numChildren(), 3);
}

TEST(StructureGeometry, AWallIsWindowElementsAndARemainder) {
    const JtRef<JtGroup> wall = createWindowWall({0, 0, 0}, 0, 7.5, 4, 0.2);
    EXPECT_EQ(partObstacleClass(*wall), 1);
    ASSERT_EQ(wall->numChildren(), 3);
    // Elements are 3 m wide and the run starts half the wall's thickness in, so the second stands
    // at 0.1 + 3. The remainder is 7.5 - 6 = 1.5 wide and is placed by its centre: 0.1 + 6 + 0.75
    // = 6.85.
    expectNear(partTranslation(*wall->child(1)), {3.1, 0, 0}, 1e-12);
    expectNear(primitiveBoxSize(*wall->child(2)), {1.5, 0.2, 4}, 1e-12);
    expectNear(partTranslation(*wall->child(2)), {6 + 0.85, 0, 0}, 1e-12);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(partObstacleClass(*wall->child(i)), 1);
    EXPECT_EQ(createWindowWall({0, 0, 0}, 0, 2, 4, 0.2)->numChildren(), 1);
}

TEST(StructureGeometry, RefusesBuildingMillionsOfParts) {
    EXPECT_FALSE(createLatticeMesh(0.001, 0.0002, 1000, 1000));
    EXPECT_FALSE(createFencePanel({1, 0.001, 0.03}, true, false));
    // A panel count for 1e30 fits no int, and converting such a double is undefined, so the size
    // has to be refused while it is still a double.
    EXPECT_FALSE(createFence({0, 0, 0}, 0, 1e30, 2, 0.05, false, false));
    EXPECT_FALSE(createFence({0, 0, 0}, 0, 2000, 2, 0.05, true, false));
    EXPECT_FALSE(createWindowWall({0, 0, 0}, 0, 1e9, 4, 0.2));
    EXPECT_TRUE(createFence({0, 0, 0}, 0, 100, 2, 0.05, true, false));
}

JtRef<JtGroup> fenceGraphic(double x, double y, double height, bool mesh) {
    return JtRef<FenceCreationParameters>(new FenceCreationParameters({x, y, height}, mesh, false,
                                                                      std::nullopt, std::nullopt,
                                                                      std::nullopt, std::nullopt))
        ->createGraphic();
}

TEST(FenceGraphic, GoesRoundTheRectangleOrAlongOneSide) {
    const JtRef<JtGroup> round = fenceGraphic(4, 2, 2, true);
    ASSERT_TRUE(round);
    ASSERT_EQ(round->numChildren(), 4);
    // The rectangle is centred on the origin and walked anticlockwise, each side starting where
    // the one before it ends. The first post of a side thus closes its predecessor, and no end
    // posts are needed.
    const struct {
        DCoordinate3d start;
        double angle;
    } sides[] = {{{-2, -1, 0}, 0},
                 {{2, -1, 0}, std::numbers::pi / 2},
                 {{2, 1, 0}, std::numbers::pi},
                 {{-2, 1, 0}, -std::numbers::pi / 2}};
    for (int i = 0; i < 4; ++i) {
        Matrix4d expected;
        rotateMatrix(expected, {0, 0, 1}, sides[i].angle);
        appendTranslation(expected, sides[i].start);
        expectNear(partTransform(*round->child(i)), expected, 1e-12);
    }

    // A straight fence of 3 m along x: one side and its end post turned by π/2.
    const JtRef<JtGroup> straight = fenceGraphic(3, 0, 2, false);
    ASSERT_TRUE(straight);
    ASSERT_EQ(straight->numChildren(), 2);
    expectNear(partTranslation(*straight->child(0)), {-1.5, 0, 0}, 0);
    Matrix4d endPost;
    // The end post is turned a quarter further than the side it closes, as the next side of a
    // rectangle would be: π/2 here, and π/2 + π/2 = π for the fence along y.
    rotateMatrix(endPost, {0, 0, 1}, std::numbers::pi / 2);
    appendTranslation(endPost, {1.5, 0, 0});
    expectNear(partTransform(*straight->child(1)), endPost, 1e-12);
    EXPECT_EQ(partObstacleClass(*straight->child(1)), 2);

    const JtRef<JtGroup> alongY = fenceGraphic(0, 5, 2, false);
    ASSERT_TRUE(alongY);
    ASSERT_EQ(alongY->numChildren(), 2);
    expectNear(partTranslation(*alongY->child(0)), {0, -2.5, 0}, 0);
    Matrix4d endPostY;
    rotateMatrix(endPostY, {0, 0, 1}, std::numbers::pi);
    appendTranslation(endPostY, {0, 2.5, 0});
    expectNear(partTransform(*alongY->child(1)), endPostY, 1e-12);
}

TEST(FenceGraphic, RefusesFencesOfMillionsOfParts) {
    EXPECT_FALSE(fenceGraphic(1e7, 1e7, 2, false));
    EXPECT_FALSE(fenceGraphic(1e30, 0, 2, false));
    // A wire mesh of bars too fine to count.
    EXPECT_FALSE(fenceGraphic(50, 50, 0.001, true));
    EXPECT_FALSE(fenceGraphic(400, 400, 2, true));
    // Comparisons with NaN are false, so a limit written as "too many if greater" would let this
    // size through.
    EXPECT_FALSE(fenceGraphic(std::numeric_limits<double>::quiet_NaN(), 1, 2, false));
    EXPECT_TRUE(fenceGraphic(1000, 1000, 2, false));
}

JtRef<JtGroup> wallsGraphic(double x, double y) {
    return JtRef<FactoryWallsCreationParameters>(
               new FactoryWallsCreationParameters({x, y, 4, 0.2}, std::nullopt, std::nullopt,
                                                  std::nullopt))
        ->createGraphic();
}

TEST(FactoryWallsGraphic, FollowTheFenceLayoutWithoutEndPosts) {
    const JtRef<JtGroup> round = wallsGraphic(12, 7.5);
    ASSERT_TRUE(round);
    ASSERT_EQ(round->numChildren(), 4);
    // The 12 m side is four elements of 3 m; the 7.5 m side is two elements and the remainder.
    EXPECT_EQ(childGroup(*round, 0).numChildren(), 4);
    EXPECT_EQ(childGroup(*round, 1).numChildren(), 3);
    expectNear(partTranslation(*round->child(3)), {-6, 3.75, 0}, 0);
    const JtRef<JtGroup> alongY = wallsGraphic(0, 7.5);
    ASSERT_TRUE(alongY);
    ASSERT_EQ(alongY->numChildren(), 1);
    Matrix4d expected;
    rotateMatrix(expected, {0, 0, 1}, std::numbers::pi / 2);
    appendTranslation(expected, {0, -3.75, 0});
    expectNear(partTransform(*alongY->child(0)), expected, 1e-12);
    EXPECT_FALSE(wallsGraphic(1e6, 1e6));
    EXPECT_FALSE(wallsGraphic(std::numeric_limits<double>::infinity(), 1));
}

TEST(FenceGraphic, PostsMeshesPanesAndProfilesWearTheirMaterials) {
    const JtRef<JtGroup> fence =
        JtRef<FenceCreationParameters>(
            new FenceCreationParameters({3, 0, 2}, true, true, diffuseMaterial(0x11),
                                        diffuseMaterial(0x22), diffuseMaterial(0x33),
                                        diffuseMaterial(0x44)))
            ->createGraphic();
    ASSERT_TRUE(fence);
    ASSERT_EQ(fence->numChildren(), 2);
    EXPECT_EQ(wornDiffuse(*fence->child(1)), 0x44u) << "end post";
    const JtGroup& side = childGroup(*fence, 0);
    ASSERT_EQ(side.numChildren(), 6);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(wornDiffuse(*side.child(i)), 0x44u) << "post " << i;
    const JtGroup& panel = childGroup(side, 3);
    ASSERT_EQ(panel.numChildren(), 3);
    EXPECT_EQ(wornDiffuse(*panel.child(0)), 0x11u) << "wire mesh";
    EXPECT_EQ(wornDiffuse(*panel.child(1)), 0x22u) << "pane";
    EXPECT_EQ(wornDiffuse(*panel.child(2)), 0x33u) << "profile";
    EXPECT_EQ(wornDiffuse(*fenceGraphic(3, 0, 2, true)->child(1)), MaterialParameters::unset);
}

TEST(FactoryWallsGraphic, WallsPanesAndFramesWearTheirMaterials) {
    // The materials are given as pane, frame, wall, the reverse of the order of an element's
    // children. Three different colours make a mix-up visible.
    const JtRef<JtGroup> walls =
        JtRef<FactoryWallsCreationParameters>(
            new FactoryWallsCreationParameters({7.5, 0, 4, 0.2}, diffuseMaterial(0x55),
                                               diffuseMaterial(0x66), diffuseMaterial(0x77)))
            ->createGraphic();
    ASSERT_TRUE(walls);
    const JtGroup& side = childGroup(*walls, 0);
    ASSERT_EQ(side.numChildren(), 3);
    const JtGroup& element = childGroup(side, 0);
    ASSERT_EQ(element.numChildren(), 3);
    EXPECT_EQ(wornDiffuse(*element.child(0)), 0x77u) << "wall round the window";
    EXPECT_EQ(wornDiffuse(*element.child(1)), 0x66u) << "frame";
    EXPECT_EQ(wornDiffuse(*element.child(2)), 0x55u) << "pane";
    EXPECT_EQ(wornDiffuse(*side.child(2)), 0x77u) << "plain remainder";
}

TEST(StructureGeometry, AStairStringerIsTenQuadsWithOutwardNormals) {
    const double tread = 0.05;
    const double going = 0.34;
    const double run = 1.7;
    const double rise = 1;
    const JtRef<JtTriStripSet> stringer = createStairStringer(tread, going, 0.02, run, rise);
    const JtTopoMesh& mesh = stringer->mesh();
    ASSERT_EQ(mesh.numPrimitives(), 10);
    ASSERT_EQ(mesh.numVertices(), 40);
    const JtBBox box = mesh.bounds();
    EXPECT_NEAR(box.min[0], -0.01, 1e-7);
    EXPECT_NEAR(box.max[0], 0.01, 1e-7);
    // The plate reaches half a going beyond the run, 0.34 / 2 + 1.7 = 1.87, and one tread above
    // the rise, 1 + 0.05 = 1.05.
    EXPECT_NEAR(box.max[1], going / 2 + run, 1e-6);
    EXPECT_NEAR(box.max[2], rise + tread, 1e-6);
    // The centre of the plate lies behind every face.
    const DCoordinate3d centre{0, (going / 2 + run) / 2, (rise + tread) / 2};
    for (int v = 0; v < mesh.numVertices(); ++v) {
        const DCoordinate3d n = meshNormal(mesh, v);
        const DCoordinate3d p = meshPosition(mesh, v);
        EXPECT_NEAR(vectorLength(n), 1, 1e-6) << v;
        // For a unit normal this product is the distance of the centre behind the face's plane. It
        // is the same for all points of a flat face, and a normal turned inwards makes it
        // negative.
        EXPECT_GT(n.x * (p.x - centre.x) + n.y * (p.y - centre.y) + n.z * (p.z - centre.z), 0) << v;
    }
}

} // namespace

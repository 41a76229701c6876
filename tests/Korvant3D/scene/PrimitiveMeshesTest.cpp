#include "Korvant3D/scene/PrimitiveMeshes.h"

#include "Korvant3D/scene/IndexedSetRecords.h"
#include "Korvant3D/scene/NodeMaterials.h"
#include "Korvant3D/scene/TopoMeshWriteLock.h"
#include "MatrixExpectations.h"
#include "MeshExpectations.h"
#include "PrimitiveExpectations.h"
#include "platform/jt/JtMaterial.h"
#include "platform/jt/JtTexImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

TEST(PrimitiveMeshes, AggregatePrimitivesStandOnTheFloor) {
    const JtRef<JtAggPrimSet> box = createBoxPrimitive({2, 1, 3});
    ASSERT_EQ(box->numPrimitives(), 1);
    EXPECT_EQ(box->primitive(0).first, (JtAggPrimSet::Point{-1, -0.5, 0}));
    EXPECT_EQ(box->primitive(0).second, (JtAggPrimSet::Point{1, 0.5, 3}));
    // A negative size spans the same box.
    const JtRef<JtAggPrimSet> flipped = createBoxPrimitive({-2, 1, -3});
    ASSERT_EQ(flipped->numPrimitives(), 1);
    EXPECT_EQ(flipped->primitive(0).first, (JtAggPrimSet::Point{-1, -0.5, -3}));
    EXPECT_EQ(flipped->primitive(0).second, (JtAggPrimSet::Point{1, 0.5, 0}));

    const JtRef<JtAggPrimSet> cylinder = createCylinderPrimitive(0.02, 2);
    ASSERT_EQ(cylinder->numPrimitives(), 1);
    EXPECT_EQ(cylinder->primitive(0).kind, JtAggPrimSet::Kind::Cylinder);
    EXPECT_EQ(cylinder->primitive(0).second, (JtAggPrimSet::Point{0, 0, 2}));
    const JtRef<JtAggPrimSet> sphere = createSpherePrimitive(0.03);
    ASSERT_EQ(sphere->numPrimitives(), 1);
    EXPECT_EQ(sphere->primitive(0).radius, 0.03);
    // Degenerate measures leave the set empty.
    EXPECT_EQ(createCylinderPrimitive(0, 2)->numPrimitives(), 0);
}

TEST(PrimitiveMeshes, ACylinderMantleIsOneStripOf33Columns) {
    const JtRef<JtTriStripSet> tube = createCylinderMesh(0.5, 2, true, false, false);
    const JtTopoMesh& mesh = tube->mesh();
    ASSERT_EQ(mesh.numPrimitives(), 1);
    ASSERT_EQ(mesh.numVertices(), 66);
    // The first and the last column coincide; θ = 0 lies on +y.
    expectNear(meshPosition(mesh, 0), {0, 0.5, 0}, 1e-7);
    expectNear(meshPosition(mesh, 1), {0, 0.5, 2}, 1e-7);
    expectNear(meshPosition(mesh, 64), meshPosition(mesh, 0), 1e-6);
    // Column 8 at θ = π/2 on +x, its normal pointing outwards.
    expectNear(meshPosition(mesh, 16), {0.5, 0, 0}, 1e-7);
    for (int v = 0; v < mesh.numVertices(); ++v) {
        const DCoordinate3d p = meshPosition(mesh, v);
        const DCoordinate3d n = meshNormal(mesh, v);
        EXPECT_NEAR(vectorLength(n), 1, 1e-6);
        EXPECT_NEAR(n.x * p.x + n.y * p.y, 0.5, 1e-6) << v;
    }
}

TEST(PrimitiveMeshes, ADiscCapIsAFanAnchoredAtTheRim) {
    const JtRef<JtTriStripSet> cylinder = createCylinderMesh(1, 2, false, true, true);
    const JtTopoMesh& mesh = cylinder->mesh();
    ASSERT_EQ(mesh.numPrimitives(), 66);
    ASSERT_EQ(mesh.numVertices(), 66 * 3);
    // The first and the last triangle of a fan have no area.
    expectNear(meshPosition(mesh, 0), {0, 1, 2}, 1e-7);
    expectNear(meshPosition(mesh, 2), {0, 1, 2}, 1e-7);
    expectNear(meshPosition(mesh, 32 * 3 + 2), {0, 1, 2}, 1e-6);
    expectNear(meshPosition(mesh, 32 * 3 + 1), meshPosition(mesh, 1), 1e-6);
    expectNear(meshNormal(mesh, 0), {0, 0, 1}, 0);
    expectNear(meshNormal(mesh, 33 * 3), {0, 0, -1}, 0);
    EXPECT_FLOAT_EQ(meshPosition(mesh, 33 * 3).z, 0);
}

TEST(PrimitiveMeshes, TheWriteLockLetsGoOfTheMeshItHeld) {
    JtRef<JtTriStripSet> first(new JtTriStripSet);
    JtRef<JtTriStripSet> second(new JtTriStripSet);
    TopoMeshWriteLock lock(first->mesh());
    const std::int32_t before = first->mesh().useCount();
    lock.acquire(second->mesh());
    EXPECT_EQ(first->mesh().useCount(), before - 1);
    EXPECT_EQ(&lock.mesh(), &second->mesh());
    // The first mesh is free again: a reader is let in at once.
    EXPECT_TRUE(first->mesh().lockRead().owns_lock());
    lock.release();
    EXPECT_FALSE(lock.isLocked());
}

} // namespace

namespace {

TEST(FaceSets, EachFaceIsAFanFromItsFirstVertexInItsOwnColour) {
    FaceSetRecord record;
    record.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}};
    // A square, a face of two indices (skipped) and a triangle with an index of no vertex.
    record.indices = {0, 1, 2, 3, -1, 1, 2, -1, 0, 4, 7};
    record.colours = {0x0000FF, 0x00FF00};
    record.colourMode = FaceSetRecord::colourPerFace;
    const JtRef<JtTriStripSet> shape = createFaceSet(record);
    const JtTopoMesh& mesh = shape->mesh();
    ASSERT_EQ(mesh.numPrimitives(), 3);
    ASSERT_EQ(mesh.numVertices(), 9);
    expectNear(meshPosition(mesh, 3), {0, 0, 0}, 1e-7);
    expectNear(meshPosition(mesh, 4), {1, 1, 0}, 1e-7);
    expectNear(meshPosition(mesh, 5), {0, 1, 0}, 1e-7);
    expectNear(meshNormal(mesh, 3), {0, 0, 1}, 1e-7);
    // The index of no vertex stands for the first.
    expectNear(meshPosition(mesh, 8), {0, 0, 0}, 1e-7);
    for (int v = 0; v < 6; ++v)
        EXPECT_EQ(mesh.vertex(v).color, 0x0000FFu) << v;
    for (int v = 6; v < 9; ++v)
        EXPECT_EQ(mesh.vertex(v).color, 0x00FF00u) << v << ": the next colour, none skipped";
}

TEST(FaceSets, OneColourColoursEveryFaceAndTheLastColourRepeats) {
    FaceSetRecord record;
    record.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    record.indices = {0, 1, 2, -1, 0, 2, 1};
    record.colours = {0x00FF00, 0x0000FF};
    for (const int mode : {FaceSetRecord::oneColour, FaceSetRecord::colourPerFace}) {
        record.colourMode = mode;
        const JtRef<JtTriStripSet> shape = createFaceSet(record);
        const JtTopoMesh& mesh = shape->mesh();
        ASSERT_EQ(mesh.numVertices(), 6);
        EXPECT_EQ(mesh.vertex(5).color, mode == FaceSetRecord::oneColour ? 0x00FF00u : 0x0000FFu);
        expectNear(meshNormal(mesh, 5), {0, 0, -1}, 1e-7);
    }
    record.colours = {0x00FF00};
    record.colourMode = FaceSetRecord::colourPerFace;
    EXPECT_EQ(createFaceSet(record)->mesh().vertex(5).color, 0x00FF00u);
    record.indices.clear();
    EXPECT_EQ(createFaceSet(record)->mesh().numPrimitives(), 0);
}

} // namespace

namespace {

double triangleArea(const JtTopoMesh& mesh, int first) {
    const DCoordinate3d a = meshPosition(mesh, first);
    const DCoordinate3d b = meshPosition(mesh, first + 1);
    const DCoordinate3d c = meshPosition(mesh, first + 2);
    const DCoordinate3d u{b.x - a.x, b.y - a.y, b.z - a.z};
    const DCoordinate3d v{c.x - a.x, c.y - a.y, c.z - a.z};
    return vectorLength({u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x}) / 2;
}

TEST(TubeMeshes, ARingCapCoversTheWholeAnnulusOfThe32Gons) {
    const JtRef<JtTriStripSet> shape(new JtTriStripSet);
    {
        const TopoMeshWriteLock lock(shape->mesh());
        addRingCap(lock, 1.0, 0.5, 2.0, true);
    }
    const JtTopoMesh& mesh = shape->mesh();
    ASSERT_EQ(mesh.numPrimitives(), 64);
    double area = 0;
    for (int v = 0; v < mesh.numVertices(); v += 3) {
        area += triangleArea(mesh, v);
        expectNear(meshNormal(mesh, v), {0, 0, 1}, 1e-7);
        EXPECT_NEAR(meshPosition(mesh, v).z, 2.0, 1e-7);
    }
    EXPECT_NEAR(area, 16 * (1.0 - 0.25) * std::sin(std::numbers::pi / 16), 1e-6)
        << "no sector is left open";
}

TEST(TubeMeshes, AHollowCylinderHasTwoMantlesAndTwoRings) {
    const JtRef<JtNode> tube = createTubeMesh(1, 1, 2, 0.1, true, true, true);
    ASSERT_EQ(tube->type(), JtTriStripSet::classType());
    const JtTopoMesh& mesh = static_cast<const JtTriStripSet&>(*tube).mesh();
    ASSERT_EQ(mesh.numPrimitives(), 1 + 1 + 64 + 64);
    // The inner mantle, the second strip, stands a wall's thickness inside.
    const DCoordinate3d inner = meshPosition(mesh, 66);
    EXPECT_NEAR(std::hypot(inner.x, inner.y), 0.9, 1e-6);
}

TEST(TubeMeshes, AWallThatFillsTheBodyGivesTheSolidCone) {
    const JtRef<JtNode> solid = createTubeMesh(0.1, 0.2, 1, 0.5, true, true, true);
    ASSERT_EQ(solid->type(), JtAggPrimSet::classType());
    const JtAggPrimSet::Primitive& cone = static_cast<const JtAggPrimSet&>(*solid).primitive(0);
    EXPECT_EQ(cone.radius, 0.2);
    EXPECT_EQ(cone.topRadius, 0.1);
    // Without its caps the same body is a mesh.
    EXPECT_EQ(createTubeMesh(0.1, 0.2, 1, 0.5, true, false, true)->type(),
              JtTriStripSet::classType());
}

TEST(TubeMeshes, WithoutAWallOnlyTheOuterMantleIsWritten) {
    const JtRef<JtNode> mantle = createTubeMesh(0.5, 1, 2, 0, true, true, true);
    EXPECT_EQ(static_cast<const JtTriStripSet&>(*mantle).mesh().numPrimitives(), 1);
}

} // namespace

namespace {

// A plate spans the two measures it has, seen from both sides.
TEST(Plates, APlateSpansItsTwoMeasuresFromTheOriginOnBothSides) {
    const JtRef<JtTriStripSet> wall = createPlate({0, 2, 1});
    ASSERT_TRUE(wall);
    const JtTopoMesh& mesh = wall->mesh();
    ASSERT_EQ(mesh.numPrimitives(), 2);
    ASSERT_EQ(mesh.numVertices(), 8);
    DCoordinate3d low{1e9, 1e9, 1e9};
    DCoordinate3d high{-1e9, -1e9, -1e9};
    for (int v = 0; v < mesh.numVertices(); ++v) {
        const DCoordinate3d p = meshPosition(mesh, v);
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
    expectNear(low, {0, 0, 0}, 1e-7);
    expectNear(high, {0, 2, 1}, 1e-7);
    expectNear(meshNormal(mesh, 0), {1, 0, 0}, 1e-7);
    expectNear(meshNormal(mesh, 4), {-1, 0, 0}, 1e-7);
}

TEST(Plates, AnExtentWithoutExactlyTwoPositiveMeasuresGivesNoPlate) {
    for (const DCoordinate3d& extent : {DCoordinate3d{1, 1, 1}, DCoordinate3d{1, 0, 0},
                                        DCoordinate3d{-1, 1, 0}, DCoordinate3d{NAN, 1, 0}})
        EXPECT_FALSE(createPlate(extent)) << extent.x << " " << extent.y << " " << extent.z;
}

TEST(PrimitiveMeshes, PolylinesAndDropLinesAreOneStripInTheirColour) {
    const JtRef<JtLineStripSet> line = createPolyline({{0, 0, 0}, {1, 2, 3, 9}, {4, 5, 6}}, 0xFF);
    ASSERT_EQ(line->primitives().size(), 1);
    const auto vertices = line->primitives().data(0).vertices;
    ASSERT_EQ(vertices.size(), 3u);
    EXPECT_EQ(vertices[1], (JtPrimitiveList::Triple{1, 2, 3}));
    const JtMaterial* material = findUserMaterial(*line);
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->diffuseColor(), colorToRgba(0xFF, 0, 0));
    EXPECT_EQ(createPolyline({}, 0)->primitives().size(), 0);

    const JtRef<JtLineStripSet> drop = createDropLine({1, 2, 3}, 0xFF00);
    ASSERT_EQ(drop->primitives().size(), 1);
    const auto ends = drop->primitives().data(0).vertices;
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[0], (JtPrimitiveList::Triple{1, 2, 3}));
    EXPECT_EQ(ends[1], (JtPrimitiveList::Triple{1, 2, 0}));
}

TEST(PrimitiveMeshes, MarkersPointOntoTheOrigin) {
    for (const JtRef<JtTriStripSet>& marker : {createDirectionMarker(), createSideMarker()}) {
        const JtTopoMesh& mesh = marker->mesh();
        ASSERT_EQ(mesh.numPrimitives(), 4);
        EXPECT_EQ(meshPosition(mesh, 0), (DCoordinate3d{0, 0, 0})) << "the apex";
        EXPECT_EQ(meshNormal(mesh, 0), (DCoordinate3d{-1, 0, 0}));
    }
    expectNear(meshPosition(createDirectionMarker()->mesh(), 1), {0, -0.1, 0.5}, 1e-7);
    expectNear(meshPosition(createSideMarker()->mesh(), 1), {-0.5, 0, -0.05}, 1e-7);
    const JtRef<JtAggPrimSet> cone = createPointerCone();
    ASSERT_EQ(cone->numPrimitives(), 1);
    EXPECT_EQ(cone->primitive(0).second, (JtAggPrimSet::Point{0, 0, 0.5}));
}

} // namespace

namespace {

TEST(Quads, AQuadCompletesItsFourthCornerAndFacesAlongTheCrossProduct) {
    const JtRef<JtTriStripSet> quad = createQuadMesh({1, 0, 0}, {1, 2, 0}, {1, 0, 3});
    const JtTopoMesh& mesh = quad->mesh();
    ASSERT_EQ(mesh.numVertices(), 4);
    expectNear(meshPosition(mesh, 3), {1, 2, 3}, 1e-7);
    expectNear(meshNormal(mesh, 0), {1, 0, 0}, 1e-7);
    EXPECT_EQ(mesh.vertex(0).color, packMeshColor(meshGrey));
    EXPECT_EQ(findTexImage(*quad), nullptr);
}

TEST(Quads, ATexturedQuadIsWhiteRepeatsItsTextureAndSharesIt) {
    const JtRef<JtTexImage> texture(new JtTexImage);
    const JtRef<JtTriStripSet> quad =
        createTexturedQuad({0, 0, 0}, {-2, 0, 0}, {0, 1, 0}, texture, 3, 0.5);
    const JtTopoMesh& mesh = quad->mesh();
    ASSERT_EQ(mesh.numVertices(), 4);
    const std::array<std::array<float, 2>, 4> uvs{{{0, 0}, {3, 0}, {0, 0.5f}, {3, 0.5f}}};
    for (int v = 0; v < 4; ++v) {
        EXPECT_EQ(mesh.vertex(v).uv, uvs[static_cast<std::size_t>(v)]) << v;
        EXPECT_EQ(mesh.vertex(v).color, 0x00FFFFFFu);
    }
    expectNear(meshNormal(mesh, 0), {0, 0, -1}, 1e-7);
    EXPECT_EQ(findTexImage(*quad), texture.get());
    EXPECT_EQ(quad->bindings().texture, JtVertexShape::Binding::PerVertex);
}

TEST(Trays, EachFlagBitLeavesOutOneWallAndTheLowBitsColourTheTray) {
    struct Case {
        std::int32_t flags;
        int primitives;
        // A point of the outer face of the -x wall, present or not.
        bool minusXWall;
    };
    const Case cases[] = {
        {0x0000FF, 9, true},
        {0x0000FF | 1 << 28, 7, false},
        {0x0000FF | 1 << 28 | 1 << 29, 5, false},
        {static_cast<std::int32_t>(0x800000FFu), 7, true},
        {static_cast<std::int32_t>(0xF00000FFu), 1, false},
    };
    for (const Case& c : cases) {
        const JtRef<JtTriStripSet> tray = createTrayPrimitive({4, 2, 0.5}, 0.1, c.flags);
        const JtTopoMesh& mesh = tray->mesh();
        EXPECT_EQ(mesh.numPrimitives(), c.primitives) << std::hex << c.flags;
        bool minusXWall = false;
        for (int v = 0; v < mesh.numVertices(); ++v)
            minusXWall |= meshNormal(mesh, v).x < -0.5;
        EXPECT_EQ(minusXWall, c.minusXWall) << std::hex << c.flags;
        const JtMaterial* material = findUserMaterial(*tray);
        ASSERT_NE(material, nullptr);
        EXPECT_FLOAT_EQ(material->diffuseColor()[0], 1);
        EXPECT_FLOAT_EQ(material->diffuseColor()[2], 0);
    }
}

TEST(Trays, TheRimsReachInwardsOnTopAndTheBottomFacesDown) {
    const JtRef<JtTriStripSet> tray = createTrayPrimitive({4, 2, 0.5}, 0.1, 0);
    const JtTopoMesh& mesh = tray->mesh();
    const JtBBox box = mesh.bounds();
    expectNear({box.min[0], box.min[1], box.min[2]}, {-2, -1, 0}, 1e-7);
    expectNear({box.max[0], box.max[1], box.max[2]}, {2, 1, 0.5}, 1e-7);
    expectNear(meshNormal(mesh, 0), {0, 0, -1}, 1e-7);
    // The -x wall: its outer face, then its rim from x = -2 to -1.9 at the top.
    expectNear(meshNormal(mesh, 4), {-1, 0, 0}, 1e-7);
    expectNear(meshNormal(mesh, 8), {0, 0, 1}, 1e-7);
    double rimInner = -2;
    for (int v = 8; v < 12; ++v) {
        EXPECT_NEAR(meshPosition(mesh, v).z, 0.5, 1e-7);
        rimInner = std::max(rimInner, meshPosition(mesh, v).x);
    }
    EXPECT_NEAR(rimInner, -1.9, 1e-7);
}

} // namespace

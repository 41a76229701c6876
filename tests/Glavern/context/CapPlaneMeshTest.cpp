/*
 * Checks the square patch built from a centre, two axes, a normal and a half size, by reading the
 * vertex and index arrays it exposes. The patch is 10 by 10 quads with four vertices of their own
 * each, so quad q starts at vertex 4q and there are 400 vertices in all. Most expectations look at
 * vertex 3, the lowest corner, and vertex 396, the highest.
 */
#include "Glavern/context/CapPlaneMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace {

using Point = std::array<float, 3>;

// Positions are packed as three floats a vertex, with no padding between them.
Point capPosition(const CapPlaneMesh& cap, std::uint32_t vertex) {
    const float* p = cap.internals().vertices.position.data + 3 * vertex;
    return {p[0], p[1], p[2]};
}

std::array<float, 2> capTexCoord(const CapPlaneMesh& cap, std::uint32_t vertex) {
    const float* t = cap.internals().vertices.texCoords[0].data + 2 * vertex;
    return {t[0], t[1]};
}

const CapPlaneMesh::Vec3 origin{0, 0, 0};
const CapPlaneMesh::Vec3 xAxis{1, 0, 0};
const CapPlaneMesh::Vec3 yAxis{0, 1, 0};
const CapPlaneMesh::Vec3 zAxis{0, 0, 1};

} // namespace

// A half size of 5 makes each quad 10 / 10 = 1 wide. Within a quad, vertex 0 is high on both axes,
// 1 is low on the first, 2 is low on the second and 3 is low on both.
TEST(CapPlaneMesh, TenByTenQuadsSpanTwiceTheHalfSize) {
    const CapPlaneMesh cap(origin, xAxis, yAxis, zAxis, 5.0);
    EXPECT_EQ(capPosition(cap, 0), (Point{-4, -4, 0}));
    EXPECT_EQ(capPosition(cap, 1), (Point{-5, -4, 0}));
    EXPECT_EQ(capPosition(cap, 2), (Point{-4, -5, 0}));
    EXPECT_EQ(capPosition(cap, 3), (Point{-5, -5, 0}));
    // Quad 1 is the next column, along the second axis.
    EXPECT_EQ(capPosition(cap, 7), (Point{-5, -4, 0}));
    // Vertex 396 = 4 * 99 is the high corner of the last quad.
    EXPECT_EQ(capPosition(cap, 396), (Point{5, 5, 0}));
    EXPECT_EQ(capTexCoord(cap, 3), (std::array<float, 2>{0, 0}));
    EXPECT_EQ(capTexCoord(cap, 396), (std::array<float, 2>{10, 10}));
    const float* normals = cap.internals().vertices.normal.data;
    for (std::uint32_t vertex = 0; vertex < CapPlaneMesh::cVertices; ++vertex)
        ASSERT_EQ((Point{normals[3 * vertex], normals[3 * vertex + 1], normals[3 * vertex + 2]}),
                  (Point{0, 0, 1}));
}

// The lowest corner is the centre less both axes: (2, 1, 0) - (0, 0, 1) - (0, 1, 0) = (2, 0, -1).
TEST(CapPlaneMesh, TheCentreAndAxesPlaceThePatch) {
    // In the plane x = 2, the first axis along z, the second along y.
    const CapPlaneMesh cap({2, 1, 0}, zAxis, yAxis, xAxis, 1.0);
    EXPECT_EQ(capPosition(cap, 3), (Point{2, 0, -1}));
    EXPECT_EQ(capPosition(cap, 396), (Point{2, 2, 1}));
    // Texture coordinates run over the patch's length, not its number of quads: 2 * 1 = 2 here,
    // and 10 for a half size of 5.
    EXPECT_EQ(capTexCoord(cap, 396), (std::array<float, 2>{2, 2}));
}

TEST(CapPlaneMesh, TheRecordHasTwoHundredTrianglesInOneGroup) {
    const CapPlaneMesh cap(origin, xAxis, yAxis, zAxis, 5.0);
    const JtTopoMeshConstInternals& mesh = cap.internals();
    EXPECT_EQ(mesh.vertices.nRecords, 400u);
    EXPECT_EQ(mesh.vertices.position.comps, 3);
    EXPECT_EQ(mesh.vertices.normal.comps, 3);
    EXPECT_EQ(mesh.vertices.texCoords[0].comps, 2);
    EXPECT_FALSE(mesh.vertices.color.present());
    EXPECT_FALSE(mesh.vertices.texCoords[1].present());
    EXPECT_EQ(mesh.nPrimitives, 200u);
    EXPECT_EQ(mesh.primStarts[0], 0u);
    EXPECT_EQ(mesh.primStarts[1], 3u);
    // The starts have one entry more than there are triangles, and the last one is the end: 200 *
    // 3 = 600.
    EXPECT_EQ(mesh.primStarts[200], 600u);
    EXPECT_EQ(mesh.primIndices, nullptr);
    EXPECT_EQ(mesh.nGroups, 1u);
    EXPECT_EQ(mesh.groupStarts[0], 0u);
    EXPECT_EQ(mesh.groupStarts[1], 200u);
    ASSERT_EQ(cap.primitives().indices.size(), 600u);
    EXPECT_EQ(mesh.nTriIndices, 600u);
    // Quad q: (4q, 4q+1, 4q+2) and (4q+2, 4q+1, 4q+3).
    const auto indices = cap.primitives().indices;
    // Quad 7 starts at vertex 4 * 7 = 28, and its six indices start at 6 * 7 = 42.
    EXPECT_TRUE(std::equal(indices.begin() + 6 * 7, indices.begin() + 6 * 8,
                           std::array<std::uint32_t, 6>{28, 29, 30, 30, 29, 31}.begin()));
    // Both views point at the same storage, so the indices are not a second copy.
    EXPECT_EQ(indices.data(), mesh.triIndices);
}

// A zero size is accepted: the mesh keeps its 400 vertices, all at the centre.
TEST(CapPlaneMesh, ZeroHalfSizeGivesCoincidentVertices) {
    const CapPlaneMesh cap({1, 2, 3}, xAxis, yAxis, zAxis, 0.0);
    for (std::uint32_t vertex = 0; vertex < CapPlaneMesh::cVertices; ++vertex)
        ASSERT_EQ(capPosition(cap, vertex), (Point{1, 2, 3}));
}

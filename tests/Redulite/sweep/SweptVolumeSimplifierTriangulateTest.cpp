// Surface extraction from the workspace grid: the polygons of the cells and the closed mesh of
// a classified grid.
#include "Redulite/sweep/GridConsistency.h"
#include "Redulite/sweep/SweepTriangleMesh.h"
#include "Redulite/sweep/SweptVolumeSimplifier.h"
#include "tests/Redulite/sweep/KeptErrorsTest.h"

#include <array>
#include <cmath>
#include <memory>

namespace {

using Jt::SweptVolumeSimplifier;
using Point = Jt::SweepTriangleMesh::Position;

// The using-declarations make the inherited members public here, so a test can run one stage by
// itself and read or replace _vGrid and _pOutPTM between stages.
class TriangulatingSimplifier : public SweptVolumeSimplifier {
public:
    using SweptVolumeSimplifier::_allocateWSG;
    using SweptVolumeSimplifier::_buildTopology;
    using SweptVolumeSimplifier::_classifyWSGKernel;
    using SweptVolumeSimplifier::_lowPassFilter;
    using SweptVolumeSimplifier::_minimizeDihedral;
    using SweptVolumeSimplifier::_postProcessWSGKernel;
    using SweptVolumeSimplifier::_pOutPTM;
    using SweptVolumeSimplifier::_simplifySurface;
    using SweptVolumeSimplifier::_triangulateWorkSpaceGrid;
    using SweptVolumeSimplifier::_vGrid;
    using SweptVolumeSimplifier::_viGridSize;

    // The grid is one flat array with x varying fastest, then y, then z: in a 9 x 9 x 9 grid,
    // point (4, 4, 4) lies at 4 + 9 * (4 + 9 * 4) = 364. The index is not checked, so _allocateWSG
    // has to run first and the coordinates must stay below the grid size.
    JtGridPoint& at(int x, int y, int z) {
        return _vGrid[x + std::size_t(_viGridSize[0]) * (y + std::size_t(_viGridSize[1]) * z)];
    }
};

class SweptVolumeSimplifierTriangulateTest : public KeptErrorsTest {
protected:
    void SetUp() override {
        KeptErrorsTest::SetUp();
        simplifier_->_setEnableProgCB(false);
    }
    // GoogleTest builds a new fixture for each test, so every test starts with its own simplifier
    // and no grid or mesh left from another.
    JtRef<TriangulatingSimplifier> simplifier_ = makeJtRef<TriangulatingSimplifier>();
};

// For a triangle a, b, c, the product of b - a and c - a points to the side from which the corners
// run counter-clockwise. The winding checks below rest on this.
Point cross(const Point& a, const Point& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
Point minus(const Point& a, const Point& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

TEST_F(SweptVolumeSimplifierTriangulateTest, ASingleSurfaceCornerGivesOneTriangleAgainstTheWalk) {
    ASSERT_TRUE(simplifier_->_setGridSize(3, 3, 3));
    ASSERT_TRUE(simplifier_->_allocateWSG());
    JtGridPoint& p = simplifier_->at(0, 0, 0);
    // Entries 0, 2 and 4 face +x, +y and +z, in the order of the direction table in fillBlock.
    // Only the three edges leaving the corner are cut, about half a step out, so a single cell
    // yields a polygon of three points.
    p.e[0] = p.e[2] = p.e[4] = 127;
    p.set(JtGridPoint::bExtBndry, true);
    ASSERT_TRUE(simplifier_->_triangulateWorkSpaceGrid());
    const Jt::SweepTriangleMesh& mesh = *simplifier_->_pOutPTM;
    ASSERT_EQ(mesh.numTriangles(), 1u);
    // The walk goes x, y, z; the triangle turns the other way, its normal towards the corner.
    const Point& a = mesh.position(mesh.vertex(0));
    // Taken in the order x, y, z, the points (0.5, 0, 0), (0, 0.5, 0) and (0, 0, 0.5) would give
    // (0.25, 0.25, 0.25). Three negative components therefore show that the winding was reversed.
    const Point n =
        cross(minus(mesh.position(mesh.vertex(1)), a), minus(mesh.position(mesh.vertex(2)), a));
    EXPECT_LT(n[0], 0);
    EXPECT_LT(n[1], 0);
    EXPECT_LT(n[2], 0);
    // Triangulating uses up the grid: at() has nothing to index afterwards until a grid is
    // allocated again.
    EXPECT_TRUE(simplifier_->_vGrid.empty());
}

TEST_F(SweptVolumeSimplifierTriangulateTest, TwoOutsideNeighboursGiveOneQuadrilateral) {
    ASSERT_TRUE(simplifier_->_setGridSize(3, 3, 3));
    ASSERT_TRUE(simplifier_->_allocateWSG());
    // Both points are outside, so the edge between them is not cut. Each is cut towards +y and +z,
    // which makes four crossings, one quadrilateral and two triangles over four shared vertices.
    // The next cell along x also touches the crossings of (1, 0, 0), but must add nothing.
    for (int x : {0, 1}) {
        JtGridPoint& p = simplifier_->at(x, 0, 0);
        p.e[2] = p.e[4] = 100;
        p.set(JtGridPoint::bExtBndry, true);
    }
    ASSERT_TRUE(simplifier_->_triangulateWorkSpaceGrid());
    EXPECT_EQ(simplifier_->_pOutPTM->numTriangles(), 2u);
    EXPECT_EQ(simplifier_->_pOutPTM->numVertices(), 4u);
}

TEST_F(SweptVolumeSimplifierTriangulateTest, MissingArgumentsAreRefusedAndPolygonsTooLargeLeftOut) {
    Jt::SweepTriangleMesh mesh;
    std::array<Point, 11> points{};
    const int indices[11] = {};
    EXPECT_FALSE(simplifier_->_minimizeDihedral(nullptr, 3, indices, &mesh, nullptr));
    // One condition covers the three pointers, so its text is the same whichever of them is null.
    expectError("paPolyPts && paiIndices && pPTM", 1);
    // A count of 11 is no error, unlike a null pointer: the call returns true and the mesh simply
    // gains no triangle.
    EXPECT_TRUE(simplifier_->_minimizeDihedral(points.data(), 11, indices, &mesh, nullptr));
    EXPECT_EQ(mesh.numTriangles(), 0u);
}

// The volume inside the mesh, by the divergence theorem, and whether every edge has a partner.
double enclosedVolume(Jt::SweepTriangleMesh& mesh, bool& closed) {
    // The partner links read below exist only once the topology is built, and they have to match
    // the present triangles, so this runs on each call.
    EXPECT_TRUE(mesh.ensureTopology());
    closed = true;
    double volume = 0;
    for (std::uint32_t t = 0; t < mesh.numTriangles(); ++t) {
        for (int k = 0; k < 3; ++k)
            closed = closed && mesh.partner(3 * t + k) != Jt::SweepTriangleMesh::noPartner;
        const Point& a = mesh.position(mesh.vertex(3 * t));
        const Point n =
            cross(mesh.position(mesh.vertex(3 * t + 1)), mesh.position(mesh.vertex(3 * t + 2)));
        // Each triangle spans a tetrahedron with the origin, of signed volume a . (b x c) / 6; the
        // corners (1, 0, 0), (0, 1, 0), (0, 0, 1) give 1/6. The parts outside the body cancel only
        // on a closed mesh, so the result means a volume only when closed comes back true.
        volume += (a[0] * n[0] + a[1] * n[1] + a[2] * n[2]) / 6.0;
    }
    return volume;
}

// The function returns void because the ASSERT macros leave the enclosing function with a plain
// return.
void fillBlock(TriangulatingSimplifier& simplifier) {
    ASSERT_TRUE(simplifier._setGridSize(9, 9, 9));
    ASSERT_TRUE(simplifier._allocateWSG());
    // Points 3 to 5 on every axis are inside; the outside points see the surface half a step
    // away, as the slices leave it.
    const auto inside = [](int x, int y, int z) {
        return x >= 3 && x <= 5 && y >= 3 && y <= 5 && z >= 3 && z <= 5;
    };
    // The order has to match the entries of e: plus before minus on each axis, x before y before
    // z.
    const int d[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    // Only outside points with an inside neighbour along an axis are marked. Point (2, 4, 4) gets
    // e[0] because (3, 4, 4) is inside, while (2, 2, 4) touches the block only diagonally and gets
    // nothing. Six faces of nine points make 54 marks.
    for (int z = 0; z < 9; ++z)
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x)
                for (int m = 0; m < 6; ++m)
                    if (!inside(x, y, z) && inside(x + d[m][0], y + d[m][1], z + d[m][2]))
                        simplifier.at(x, y, z).e[m] = 127;
    const auto size = simplifier._viGridSize;
    ASSERT_TRUE(simplifier._postProcessWSGKernel(simplifier._vGrid.data(), size));
    ASSERT_TRUE(simplifier._classifyWSGKernel(simplifier._vGrid.data(), size));
    EXPECT_FALSE(simplifier.at(4, 4, 4).isOutside());
}

TEST_F(SweptVolumeSimplifierTriangulateTest, AClassifiedBlockGivesAClosedOutwardSurface) {
    fillBlock(*simplifier_);
    ASSERT_TRUE(simplifier_->_triangulateWorkSpaceGrid());
    Jt::SweepTriangleMesh& mesh = *simplifier_->_pOutPTM;
    ASSERT_GT(mesh.numTriangles(), 0u);
    ASSERT_TRUE(mesh.ensureTopology());
    double volume = 0;
    for (std::uint32_t t = 0; t < mesh.numTriangles(); ++t) {
        for (int k = 0; k < 3; ++k) {
            EXPECT_NE(mesh.partner(3 * t + k), Jt::SweepTriangleMesh::noPartner);
            const Point& p = mesh.position(mesh.vertex(3 * t + k));
            // The surface lies half a step outside the block, at about 2.5 and 5.5 on each axis;
            // the bounds leave a tenth of a step of slack.
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_GE(p[axis], 2.4f);
                EXPECT_LE(p[axis], 5.6f);
            }
        }
        const Point& a = mesh.position(mesh.vertex(3 * t));
        const Point& b = mesh.position(mesh.vertex(3 * t + 1));
        const Point& c = mesh.position(mesh.vertex(3 * t + 2));
        const Point n = cross(b, c);
        volume += (a[0] * n[0] + a[1] * n[1] + a[2] * n[2]) / 6.0;
    }
    // Outward: the enclosed volume comes out positive, about that of the block grown by half a
    // step each side (3 x 3 x 3), less what its corners cut.
    EXPECT_GT(volume, 20.0);
    EXPECT_LT(volume, 27.5);
}

TEST_F(SweptVolumeSimplifierTriangulateTest, SimplifyingTheBlockKeepsItClosedWithFewerTriangles) {
    fillBlock(*simplifier_);
    ASSERT_TRUE(simplifier_->_triangulateWorkSpaceGrid());
    // The reference is read again after _simplifySurface, so the test relies on the simplification
    // editing this mesh object in place, not putting another into _pOutPTM.
    Jt::SweepTriangleMesh& mesh = *simplifier_->_pOutPTM;
    bool closed = false;
    const double before = enclosedVolume(mesh, closed);
    ASSERT_TRUE(closed);
    const std::uint32_t triangles = mesh.numTriangles();
    ASSERT_TRUE(simplifier_->_simplifySurface());
    // Flat faces can lose their inner vertices without changing the body, so the count may halve
    // while the volume stays within 1e-3.
    EXPECT_LT(mesh.numTriangles(), triangles / 2);
    EXPECT_NEAR(enclosedVolume(mesh, closed), before, 1e-3);
    EXPECT_TRUE(closed);
}

TEST_F(SweptVolumeSimplifierTriangulateTest, SmoothingMovesAVertexAtMostA254thOfAStep) {
    simplifier_->_pOutPTM = std::make_unique<Jt::SweepTriangleMesh>();
    Jt::SweepTriangleMesh& mesh = *simplifier_->_pOutPTM;
    // A fan around a raised centre.
    const std::uint32_t centre = mesh.addVertex({1, 1, 1});
    const std::uint32_t corners[4] = {mesh.addVertex({0, 0, 0}), mesh.addVertex({2, 0, 0}),
                                      mesh.addVertex({2, 2, 0}), mesh.addVertex({0, 2, 0})};
    // The modulo closes the fan: the last triangle runs from corner 3 back to corner 0.
    for (int k = 0; k < 4; ++k)
        mesh.addTriangle(centre, corners[k], corners[(k + 1) % 4]);
    std::vector<Point> before;
    for (std::uint32_t v = 0; v < mesh.numVertices(); ++v)
        before.push_back(mesh.position(v));
    ASSERT_TRUE(simplifier_->_lowPassFilter());
    // Straight down towards the corners' plane, one 254th of a step.
    EXPECT_FLOAT_EQ(mesh.position(centre)[0], 1);
    EXPECT_FLOAT_EQ(mesh.position(centre)[1], 1);
    // The corners average to (1, 1, 0), a full step below the centre. The move is cut to 1/254, so
    // z ends at about 0.99606 instead of 0.
    EXPECT_NEAR(mesh.position(centre)[2], 1 - 1 / 254.0f, 1e-6);
    for (std::uint32_t v = 0; v < mesh.numVertices(); ++v) {
        const Point d = minus(mesh.position(v), before[v]);
        EXPECT_LE(std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]), 1 / 254.0f + 1e-6f) << v;
    }
    simplifier_->_pOutPTM.reset();
    EXPECT_FALSE(simplifier_->_lowPassFilter());
    expectError("_pOutPTM", 5);
}

TEST_F(SweptVolumeSimplifierTriangulateTest, OnlyCoplanarNeighboursStayLinked) {
    // Two triangles over a shared edge: flat, then folded by 0.002 out of the plane.
    for (const float lift : {0.0f, 0.0005f, 0.002f}) {
        simplifier_->_pOutPTM = std::make_unique<Jt::SweepTriangleMesh>();
        Jt::SweepTriangleMesh& mesh = *simplifier_->_pOutPTM;
        // Only d leaves the plane z = 0, by lift, so the first triangle stays the same in all
        // three rounds.
        const std::uint32_t a = mesh.addVertex({0, 0, 0}), b = mesh.addVertex({1, 0, 0}),
                            c = mesh.addVertex({0, 1, 0}), d = mesh.addVertex({1, 1, lift});
        mesh.addTriangle(a, b, c);
        mesh.addTriangle(b, d, c);
        std::vector<int> links;
        std::vector<float> normals;
        ASSERT_TRUE(simplifier_->_buildTopology(links, normals));
        // Links are indexed by corner, three per triangle. Corner 1 starts the edge b to c of the
        // first triangle, corner 5 the edge c to b of the second: the two sides of the shared
        // edge. A negative value means no link.
        const bool linked = links[1] >= 0;
        // The 0.001 only separates the lifts tried here. The test places the tolerance between
        // 0.0005 and 0.002, no closer.
        EXPECT_EQ(linked, lift < 0.001f) << lift;
        EXPECT_EQ(linked, links[5] >= 0) << lift;
    }
}

} // namespace

// The triangulations of convex polygons and the choice of the one that folds least.
#include "Redulite/sweep/PgonPreTess.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Jt::PgonPreTess;
using Bytes = std::vector<std::int8_t>;

TEST(PgonPreTessTest, CountsTheTriangulationsOfEachPolygonSize) {
    // From the triangle on these are the Catalan numbers: a convex polygon of n corners has C(n -
    // 2) triangulations, so 2 for a square, 5 for a pentagon and 1430 for a decagon. Sizes 0 and
    // 11 give 0.
    const int expected[] = {0, 1, 1, 1, 2, 5, 14, 42, 132, 429, 1430, 0};
    for (int n = 0; n <= 11; ++n)
        EXPECT_EQ(PgonPreTess::s_numUniqTessellations(n), expected[n]) << n;
    PgonPreTess tables;
    ASSERT_TRUE(tables.ensure());
    for (int n = 3; n <= 10; ++n)
        EXPECT_EQ(static_cast<int>(tables.tables(n).size()), expected[n]) << n;
}

TEST(PgonPreTessTest, TheFirstTablesPairTheHalfEdgesAlongTheirDiagonals) {
    PgonPreTess tables;
    ASSERT_TRUE(tables.ensure());
    // Corners are listed three to a triangle, and half-edge h runs to corners[h] from the corner
    // before it in the same triangle. Here half-edge 1 runs from 3 to 1 and half-edge 3 from 1 to
    // 3, so they name each other; -1 marks a side of the polygon.
    EXPECT_EQ(tables.tables(4)[0].corners, (Bytes{3, 1, 0, 3, 2, 1}));
    EXPECT_EQ(tables.tables(4)[0].opposites, (Bytes{-1, 3, -1, 1, -1, -1}));
    EXPECT_EQ(tables.tables(4)[1].corners, (Bytes{3, 2, 0, 2, 1, 0}));
    EXPECT_EQ(tables.tables(4)[1].opposites, (Bytes{-1, -1, 3, 2, -1, -1}));
    EXPECT_EQ(tables.tables(5)[0].corners, (Bytes{4, 3, 2, 4, 1, 0, 4, 2, 1}));
    EXPECT_EQ(tables.tables(5)[0].opposites, (Bytes{7, -1, -1, -1, 6, -1, 4, 0, -1}));
    // Every table of the decagon uses each corner and pairs its inner edges both ways.
    for (const PgonPreTess::Table& table : tables.tables(10)) {
        // Ten corners give eight triangles of three corners each.
        ASSERT_EQ(table.corners.size(), 24u);
        for (std::size_t h = 0; h < table.opposites.size(); ++h)
            if (table.opposites[h] >= 0) {
                EXPECT_EQ(table.opposites[table.opposites[h]], static_cast<std::int8_t>(h));
            }
    }
}

TEST(PgonPreTessTest, FixingUpPairsEqualIdentifiers) {
    // The 5 stands at places 0 and 3, which then point to each other, as do places 2 and 4 for the
    // 2. The 7 has no partner and becomes -1, like the entry that was -1 already.
    Bytes list{5, -1, 2, 5, 2, 7};
    ASSERT_TRUE(PgonPreTess::_fixUpHalfEdges(list));
    EXPECT_EQ(list, (Bytes{3, -1, 4, 0, 2, -1}));
}

TEST(PgonPreTessTest, APlanarConvexPentagonStopsAtTheFirstCandidate) {
    PgonPreTess tables;
    ASSERT_TRUE(tables.ensure());
    std::vector<PgonPreTess::Point> pentagon;
    for (int k = 0; k < 5; ++k)
        pentagon.push_back({std::cos(k * 1.2566371f), std::sin(k * 1.2566371f), 0});
    std::pair<float, float> score;
    // In a flat polygon no triangulation folds less than another, so the first one has to be kept.
    EXPECT_EQ(tables.best(pentagon.data(), 5, {}, &score), 0);
    EXPECT_EQ(score.first, 1.0f);
    EXPECT_EQ(tables.best(pentagon.data(), 2, {}), -1);
    EXPECT_EQ(tables.best(pentagon.data(), 11, {}), -1);
}

TEST(PgonPreTessTest, AFoldedHexagonTakesTheTriangulationAlongItsFold) {
    PgonPreTess tables;
    ASSERT_TRUE(tables.ensure());
    // Two squares folded at a right angle along the edge from corner 1 to corner 4.
    const std::vector<PgonPreTess::Point> folded{{0, 0, 0}, {1, 0, 0}, {2, 0, 1},
                                                 {2, 1, 1}, {1, 1, 0}, {0, 1, 0}};
    const int chosen = tables.best(folded.data(), 6, {});
    ASSERT_GE(chosen, 0);
    const PgonPreTess::Table& table = tables.tables(6)[chosen];
    // The fold is an inner edge: some triangle has both corners 1 and 4.
    bool alongFold = false;
    // The corners of a triangle are distinct, so two hits mean that the edge from 1 to 4 is one of
    // its sides.
    for (std::size_t t = 0; t < table.corners.size(); t += 3) {
        int hits = 0;
        for (int k = 0; k < 3; ++k)
            hits += table.corners[t + k] == 1 || table.corners[t + k] == 4;
        alongFold = alongFold || hits == 2;
    }
    EXPECT_TRUE(alongFold);
}

} // namespace

// Strip order of polygons of 2 to 8 vertices, points and pairs moved alike.
#include "Meshvert/frontend/PolygonStripOrder.h"

#include <gtest/gtest.h>

#include <vector>

namespace meshvert {
namespace {

// Entry k of order is the input vertex expected at output position k, so order has count entries
// and names each index from 0 to count - 1 once.
struct StripCase {
    int count;
    std::vector<int> order;
};

// After vertices 0 and 1 the order takes turns between the back and the front of what is left: for
// 8 vertices 7, 2, 6, 3, 5, 4. Each new vertex then closes a triangle across the polygon.
TEST(PolygonStripOrder, OrdersPointsAndPairsFromBothEnds) {
    const StripCase cases[] = {
        {2, {0, 1}},
        {3, {0, 1, 2}},
        {4, {0, 1, 3, 2}},
        {5, {0, 1, 4, 2, 3}},
        {6, {0, 1, 5, 2, 4, 3}},
        {7, {0, 1, 6, 2, 5, 3, 4}},
        {8, {0, 1, 7, 2, 6, 3, 5, 4}},
    };
    for (const StripCase& c : cases) {
        // Vertex i is the point (i, 10 i, 100 i) with the pair (i, -i).
        std::vector<float> points, pairs;
        for (int i = 0; i < c.count; ++i) {
            points.insert(points.end(), {float(i), 10.0f * i, 100.0f * i});
            pairs.insert(pairs.end(), {float(i), -float(i)});
        }
        std::vector<float> pointsOut(points.size()), pairsOut(pairs.size());
        // The function takes the addresses of the target pointers and may change them, so the
        // results are read from the vectors.
        float* pointsTarget = pointsOut.data();
        float* pairsTarget = pairsOut.data();
        reorderPolygonToStrip(c.count, points.data(), pairs.data(), &pointsTarget, &pairsTarget,
                              true);
        for (int k = 0; k < c.count; ++k) {
            const float i = float(c.order[k]);
            EXPECT_EQ(pointsOut[3 * k], i) << c.count << " vertices, position " << k;
            EXPECT_EQ(pointsOut[3 * k + 1], 10.0f * i);
            EXPECT_EQ(pointsOut[3 * k + 2], 100.0f * i);
            EXPECT_EQ(pairsOut[2 * k], i);
            // For vertex 0 this compares with -0.0f, which equals 0.0f.
            EXPECT_EQ(pairsOut[2 * k + 1], -i);
        }
    }
}

TEST(PolygonStripOrder, WithoutPairsOnlyPointsMove) {
    const float points[12] = {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3};
    float pointsOut[12] = {};
    // The 7s are no input value, so any write to the pairs would show.
    float pairsOut[8] = {7, 7, 7, 7, 7, 7, 7, 7};
    float* pointsTarget = pointsOut;
    float* pairsTarget = pairsOut;
    reorderPolygonToStrip(4, points, nullptr, &pointsTarget, &pairsTarget, true);
    // Floats 6 and 9 are the x of output positions 2 and 3, which hold vertices 3 and 2.
    EXPECT_EQ(pointsOut[6], 3.0f);
    EXPECT_EQ(pointsOut[9], 2.0f);
    for (const float pair : pairsOut)
        EXPECT_EQ(pair, 7.0f);
}

TEST(PolygonStripOrder, WithoutTheFlagOnlyTheTargetsAreCleared) {
    const float points[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    float pointsOut[9] = {};
    float* pointsTarget = pointsOut;
    // Both targets lead to one array, so the loop below catches a write through either.
    float* pairsTarget = pointsOut;
    reorderPolygonToStrip(3, points, nullptr, &pointsTarget, &pairsTarget, false);
    EXPECT_EQ(pointsTarget, nullptr);
    EXPECT_EQ(pairsTarget, nullptr);
    for (const float value : pointsOut)
        EXPECT_EQ(value, 0.0f);
}

} // namespace
} // namespace meshvert

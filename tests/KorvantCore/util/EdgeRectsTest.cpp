/*
 * Checks the rectangle arithmetic and edge picking of EdgeRects against tables of worked cases.
 * One path intersects two rectangles given as origin and size; the other turns a point into a set
 * of edge bits with edgesAt and feeds those same bits to cursorFor, so a wrong edge also shows as
 * a wrong cursor.
 */
#include "KorvantCore/util/EdgeRects.h"

#include <gtest/gtest.h>

namespace {

using Rect = EdgeRects::Rect;
using Cursor = EdgeRects::Cursor;

TEST(EdgeRects, TouchingRectanglesDoNotOverlap) {
    struct Case {
        Rect a;
        Rect b;
        std::optional<Rect> expected;
    };
    // In the last case the second rectangle ends at 31000 + 5000 = 36000, past the signed 16-bit
    // maximum of 32767. A sum that wrapped there would lose the overlap from 31000 to 32000.
    const Case cases[] = {
        {{0, 0, 10, 10}, {10, 0, 5, 5}, std::nullopt},
        {{0, 0, 10, 10}, {0, 10, 5, 5}, std::nullopt},
        {{0, 0, 10, 10}, {5, 5, 10, 10}, Rect{5, 5, 5, 5}},
        {{5, 5, 10, 10}, {0, 0, 10, 10}, Rect{5, 5, 5, 5}},
        {{0, 0, 20, 20}, {2, 3, 4, 5}, Rect{2, 3, 4, 5}},
        {{30000, 0, 2000, 10}, {31000, 0, 5000, 10}, Rect{31000, 0, 1000, 10}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EdgeRects::intersectRects(c.a, c.b), c.expected)
            << c.a.x << "," << c.a.y << " and " << c.b.x << "," << c.b.y;
}

TEST(EdgeRects, ThePointNearEdgesChoosesTheCursor) {
    // The rectangle from (0, 0) to (100, 60).
    struct Case {
        std::int32_t x;
        std::int32_t y;
        std::uint32_t edges;
        Cursor cursor;
    };
    using E = EdgeRects::Edge;
    const Case cases[] = {
        {50, 30, 0, Cursor::arrow},
        {97, 57, E::right | E::bottom, Cursor::northwestSoutheast},
        {3, 3, E::left | E::top, Cursor::northwestSoutheast},
        {97, 3, E::right | E::top, Cursor::northeastSouthwest},
        {3, 57, E::left | E::bottom, Cursor::northeastSouthwest},
        {50, 3, E::top, Cursor::northSouth},
        {50, 80, E::bottom, Cursor::northSouth},
        {-5, 30, E::left, Cursor::westEast},
        {97, 30, E::right, Cursor::westEast},
    };
    for (const Case& c : cases) {
        const std::uint32_t edges = EdgeRects::edgesAt(0, 0, 100, 60, c.x, c.y);
        EXPECT_EQ(edges, c.edges) << c.x << "," << c.y;
        EXPECT_EQ(EdgeRects::cursorFor(edges), c.cursor) << c.x << "," << c.y;
    }
}

// The point lies five from every side, so all four edges compete and the answer must still be one
// corner.
TEST(EdgeRects, InARectangleTooSmallForBothBottomAndRightWin) {
    EXPECT_EQ(EdgeRects::edgesAt(0, 0, 10, 10, 5, 5), EdgeRects::right | EdgeRects::bottom);
}

} // namespace

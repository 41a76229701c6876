// Where a 3D view lands on a printed page and at which scale the planning view prints.
#include "Korvant3D/shell/ViewPrintLayout.h"

#include <gtest/gtest.h>

namespace {

// A4 at 300 pixels an inch, upright and across.
constexpr ViewPrintLayout::Page portrait{2480, 3508, 300, 300};
constexpr ViewPrintLayout::Page landscape{3508, 2480, 300, 300};

// One page and view with the expected result. Width, height, left and top are in pixels of the
// page; `scale` is printed size to real size for the planning view and 1 for the others.
struct LayoutCase {
    const char* what;
    ViewPrintLayout::Page page;
    ViewPrintLayout::View view;
    bool exact;
    bool fillsWidth;
    int width, height, left, top;
    double scale;
};

// Positions come from centring: a height of 1240 on a page of 3508 leaves 2268, half of it above,
// so top is 1134. At 1 : 500, 100 m take 0.2 m of paper, which is 2362 pixels at 300 an inch and
// leaves 59 on the left.
const LayoutCase layoutCases[] = {
    {"a wide view fills an upright page's width",
     portrait,
     {1000, 500},
     false,
     true,
     2480,
     1240,
     0,
     1134,
     1},
    {"a tall view fills a page's height across",
     landscape,
     {500, 1000},
     false,
     false,
     1240,
     2480,
     1134,
     0,
     1},
    // 100 m across 2480 pixels at 300 an inch is 1 : 476.2; it prints at 1 : 500, narrower.
    {"the planning view at the lower round scale",
     portrait,
     {1000, 500, true, 100, -50},
     false,
     true,
     2362,
     1181,
     59,
     1163,
     0.002},
    {"the planning view at its exact scale",
     portrait,
     {1000, 500, true, 100, -50},
     true,
     true,
     2480,
     1240,
     0,
     1134,
     2480.0 / 300 * 0.0254 / 100},
    // The visible area's height is negative while the camera looks down with y up the page.
    {"filling the height, the extent's size counts",
     landscape,
     {500, 1000, true, 50, -100},
     false,
     false,
     1181,
     2362,
     1163,
     59,
     0.002},
    {"a view of no size counts as one pixel square",
     portrait,
     {0, 0},
     false,
     true,
     2480,
     2480,
     0,
     514,
     1},
    {"the planning view without extent prints as it fills",
     portrait,
     {1000, 500, true, 0, 0},
     false,
     true,
     2480,
     1240,
     0,
     1134,
     1},
};

TEST(ViewPrintLayout, PlacesTheViewOnThePage) {
    for (const LayoutCase& entry : layoutCases) {
        SCOPED_TRACE(entry.what);
        const ViewPrintLayout layout(entry.page, entry.view, entry.exact);
        EXPECT_EQ(layout.fillsWidth(), entry.fillsWidth);
        EXPECT_EQ(layout.printedWidth(), entry.width);
        EXPECT_EQ(layout.printedHeight(), entry.height);
        EXPECT_EQ(layout.left(), entry.left);
        EXPECT_EQ(layout.top(), entry.top);
        EXPECT_DOUBLE_EQ(layout.scale(), entry.scale);
        EXPECT_TRUE(layout.printable());
        // The picture is drawn at half the printed size, rounded down, and enlarged to fit.
        EXPECT_EQ(layout.drawnWidth(), entry.width / 2);
    }
}

// The result is the largest such step that does not exceed the exact scale: 7 gives 5, 3 gives 2
// and 0.0347 gives 0.02. A value that is already round, such as 1, stays. The tolerance grows with
// the expected value because decimal fractions are not exact in a double.
TEST(ViewPrintLayout, RoundScalesAreOneTwoOrFiveTimesAPowerOfTen) {
    const struct {
        double exact;
        double round;
    } cases[] = {{7, 5},         {5, 2},        {3, 2},         {1.5, 1},
                 {1, 1},         {0.5, 0.2},    {0.3, 0.2},     {0.05, 0.02},
                 {0.0347, 0.02}, {0.011, 0.01}, {0.0021, 0.002}};
    for (const auto& entry : cases)
        EXPECT_NEAR(ViewPrintLayout::roundScale(entry.exact), entry.round, entry.round * 1e-9)
            << entry.exact;
}

// The large view fills 20000 by 10000 pixels and is drawn at 5000 by 2500. On the page of one
// pixel the view would be only half a pixel high, so there is nothing to print.
TEST(ViewPrintLayout, ALargePrintIsDrawnAtAQuarterAndATinyOneNotAtAll) {
    const ViewPrintLayout large({20000, 20000, 600, 600}, {1000, 500}, false);
    EXPECT_EQ(large.drawnWidth(), 5000);
    EXPECT_EQ(large.drawnHeight(), 2500);
    const ViewPrintLayout tiny({1, 1, 300, 300}, {1000, 500}, false);
    EXPECT_FALSE(tiny.printable());
}

} // namespace

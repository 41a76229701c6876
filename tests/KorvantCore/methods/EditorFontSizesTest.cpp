// The method editor's zoom: the sizes it steps through and the height one step gives.
#include "KorvantCore/methods/EditorFontSizes.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

TEST(EditorFontSizes, TheFamilysSizesFollowTheStandardOnesEachOnce) {
    // 72 is a standard size and the second 13 a repeat, so just 13 and 5 are added, at the end and
    // in the order given, not sorted in.
    const std::array family = {13, 72, 5, 13};
    const EditorFontSizes sizes(family);
    EXPECT_EQ(sizes.sizes(), (std::vector<int>{6,  7,  8,  9,  10, 11, 12, 14, 16, 18, 20,
                                               22, 24, 26, 28, 32, 40, 48, 56, 72, 13, 5}));
    // The largest step takes the last entry, here 5, and not the greatest size, 72; the smallest
    // takes 5 although the list begins with 6.
    EXPECT_EQ(sizes.adjustedHeight(EditorFontSizes::smallestStep, -20, 72), -5);
    EXPECT_EQ(sizes.adjustedHeight(EditorFontSizes::largestStep, -20, 72), -5);
}

TEST(EditorFontSizes, AStepGoesToTheNeighbouringSizeAndStopsAtTheEnds) {
    const EditorFontSizes sizes({});
    struct Case {
        const char* what;
        int step;
        int height;
        int resolution;
        int adjusted;
    };
    // Heights are points times resolution / 72 and come back negative. At 144 a height of -24 is
    // 12 points; one step up is 14 points, so -28. A height of -13 counts as 12 when stepping, but
    // step 0 returns it unrounded.
    const Case cases[] = {
        {"one size up", 1, -11, 72, -12},
        {"one size down", -1, -11, 72, -10},
        {"a size between two counts as the smaller", 1, -13, 72, -14},
        {"and down from there", -1, -13, 72, -11},
        {"zooming in from 72 points keeps 72", 1, -72, 72, -72},
        {"zooming out from 6 points keeps 6", -1, -6, 72, -6},
        {"a step of 0 keeps the height as it is", 0, -13, 96, -13},
        {"to the smallest", EditorFontSizes::smallestStep, -30, 72, -6},
        {"to the last", EditorFontSizes::largestStep, -30, 72, -72},
        {"a size beyond the list stays", 1, -80, 72, -80},
        {"a positive height counts by its size", 1, 12, 72, -14},
        {"at twice the resolution", 1, -24, 144, -28},
        {"72 points at twice the resolution stay", 1, -144, 144, -144},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(sizes.adjustedHeight(c.step, c.height, c.resolution), c.adjusted);
    }
}

} // namespace

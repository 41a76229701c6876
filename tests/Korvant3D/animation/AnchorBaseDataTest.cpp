// Anchor records: a new position drops an unfixed segment's length, and two anchors are the
// same when what they say is the same, any two unset times or lengths being alike.
#include "Korvant3D/animation/AnchorBaseData.h"

#include <gtest/gtest.h>

namespace {

TEST(AnchorBaseDataTest, NewAnimationAnchorsStartAtTheOriginWithNothingSet) {
    const AnchorData_Lines lines;
    EXPECT_EQ(lines.position(), (DCoordinate3d{0, 0, 0}));
    EXPECT_EQ(lines.segmentFixed, 0);
    // -99.99 marks a length or time as not set; 0 could not serve, since the comparison treats it
    // as a value of its own.
    EXPECT_EQ(lines.segmentLength, -99.99);
    EXPECT_EQ(lines.segmentTime, -99.99);
    EXPECT_EQ(lines.rotationAxis, (DCoordinate3d{0, 0, -1}));
    EXPECT_EQ(lines.rotationAngle, 0);
}

TEST(AnchorBaseDataTest, AMovedAnchorKeepsItsSegmentLengthOnlyWhenFixed) {
    AnchorData_Spline loose;
    loose.segmentLength = 4;
    loose.setPosition({1, 2, 3});
    EXPECT_EQ(loose.position(), (DCoordinate3d{1, 2, 3}));
    // The old length of 4 no longer fits once the anchor has moved, so it goes back to the unset
    // mark; with segmentFixed at 1 the 4 is kept.
    EXPECT_EQ(loose.segmentLength, -99.99);
    AnchorData_Spline fixed;
    fixed.segmentLength = 4;
    fixed.segmentFixed = 1;
    fixed.setPosition({1, 2, 3});
    EXPECT_EQ(fixed.segmentLength, 4);
    AnchorData_Coordinate point;
    point.setPosition({5, 6, 7});
    EXPECT_EQ(point.position(), (DCoordinate3d{5, 6, 7}));
}

TEST(AnchorBaseDataTest, UnsetTimesAndLengthsAreAlikeWhateverTheirValue) {
    struct Case {
        double timeOne, timeOther, lengthOne, lengthOther;
        bool same;
    };
    // Values below zero count as unset, so -99.99 against -5 and -1 against -99.99 are alike and
    // the first case is the same. 0 is set, so -1 against 0 differs, as a time and as a length.
    const Case cases[] = {
        {-99.99, -5, -1, -99.99, true}, {2, 2, 3, 3, true},   {2, 2.5, 3, 3, false},
        {-1, 0, 3, 3, false},           {2, 2, -1, 0, false}, {0, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        AnchorData_Spline one;
        AnchorData_Spline other;
        one.segmentTime = c.timeOne;
        other.segmentTime = c.timeOther;
        one.segmentLength = c.lengthOne;
        other.segmentLength = c.lengthOther;
        EXPECT_EQ(one == other, c.same) << c.timeOne << " " << c.timeOther;
    }
}

TEST(AnchorBaseDataTest, LinesAnchorsAlsoCompareTheirTurn) {
    AnchorData_Lines one;
    AnchorData_Lines other;
    EXPECT_TRUE(one == other);
    other.rotationAngle = 0.5;
    EXPECT_FALSE(one == other);
    // Each change is taken back before the next, so that the anchors differ in just one field when
    // they are compared.
    other.rotationAngle = 0;
    other.rotationAxis.x = 1;
    EXPECT_FALSE(one == other);
    other.rotationAxis.x = 0;
    other.z = 1;
    EXPECT_FALSE(one == other);
    AnchorData_Profile a;
    AnchorData_Profile b;
    b.y = 2;
    EXPECT_FALSE(a == b);
}

} // namespace

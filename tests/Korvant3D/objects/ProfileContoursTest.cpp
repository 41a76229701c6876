/*
 * Checks the generator of cross-section outlines, the classifier that recognises an outline's kind
 * from its points, and the clean-up of raw profiles for extrusion. Generating depends on
 * parameters kept in the generator object, such as winding, wall thickness, end angle and arc
 * step, so tests change them between calls. Classifying runs the other way and must answer the
 * same whatever those parameters are, leaving them as they were.
 */
#include "Korvant3D/objects/ProfileContours.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;

void expectPoints(const ProfileContour& actual, const ProfileContour& expected) {
    // A different size ends the helper before the loop could index past the shorter contour. It
    // returns only from here; the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-12) << "point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-12) << "point " << i;
    }
}

TEST(ProfileContours, EllipsesHaveAtLeastEightSegmentsInFours) {
    ProfileContours contours;
    const ProfileContour small = contours.generate(ProfileContours::ellipse, 1, 1, {0, 0});
    // 1·π·2/(2π)/0.2 = 5 segments, raised to 8; from 2π down to 0, closed exactly.
    ASSERT_EQ(small.size(), 9u);
    EXPECT_EQ(small.back(), small.front());
    EXPECT_NEAR(small[0].x, 0.5, 1e-12);
    // Eight segments make steps of π / 4, and the angle falls from 2π, so the second point is near
    // (0.354, -0.354), below the x axis.
    EXPECT_NEAR(small[1].x, 0.5 * std::cos(2 * pi - pi / 4), 1e-12);
    EXPECT_NEAR(small[1].y, 0.5 * std::sin(2 * pi - pi / 4), 1e-12);
    // The rule gives (4 + 4)·π/(2π)/0.2 = 20 segments, and the repeated first point makes 21
    // points.
    EXPECT_EQ(contours.generate(ProfileContours::ellipse, 4, 4, {0, 0}).size(), 21u);
    // 5·π/(2π)/0.2 = 12.5: 12 segments.
    EXPECT_EQ(contours.generate(ProfileContours::ellipse, 3, 2, {0, 0}).size(), 13u);
    // A sector of a full turn is the plain ellipse.
    expectPoints(contours.generate(ProfileContours::ellipticSector, 1, 1, {0, 0}), small);
}

TEST(ProfileContours, RectanglesFollowTheWinding) {
    ProfileContours contours;
    expectPoints(contours.generate(ProfileContours::rectangle, 2, 1, {0, 0}),
                 {{-1, -0.5}, {1, -0.5}, {1, 0.5}, {-1, 0.5}, {-1, -0.5}});
    // Winding stays set in the object for later calls. Switched off, it keeps the starting corner
    // and walks the others in the opposite order.
    contours.parameters().winding = false;
    expectPoints(contours.generate(ProfileContours::rectangle, 2, 1, {0, 0}),
                 {{-1, -0.5}, {-1, 0.5}, {1, 0.5}, {1, -0.5}, {-1, -0.5}});
}

TEST(ProfileContours, SteelSectionsHaveTheirWallThickness) {
    ProfileContours contours;
    const ProfileContour tee = contours.generate(ProfileContours::invertedTee, 1, 1, {0, 0});
    ASSERT_EQ(tee.size(), 9u);
    // The web runs from -0.1 to 0.1 and the flange from -0.5 to -0.3, so each is 0.2 thick. The
    // tee has eight corners, and closing the outline makes nine points.
    EXPECT_NEAR(tee[3].x, 0.1, 1e-12);
    EXPECT_NEAR(tee[5].x, -0.1, 1e-12);
    EXPECT_NEAR(tee[2].y, -0.3, 1e-12);
    EXPECT_EQ(contours.generate(ProfileContours::hSection, 1, 1, {0, 0}).size(), 13u);
    EXPECT_EQ(contours.generate(ProfileContours::uSection, 1, 1, {0, 0}).size(), 9u);
}

TEST(ProfileContours, CompositeKindsMakeOneOutlineInOneBuffer) {
    ProfileContours contours;
    const ProfileContour frameOutline = contours.generate(ProfileContours::frame, 2, 2, {1, 1});
    // Outer loop, inner loop the other way round, back to the first outer point.
    expectPoints(frameOutline, {{0, 0},
                                {2, 0},
                                {2, 2},
                                {0, 2},
                                {0, 0},
                                {0.2, 0.2},
                                {0.2, 1.8},
                                {1.8, 1.8},
                                {1.8, 0.2},
                                {0.2, 0.2},
                                {0, 0}});
    // The next outermost call starts afresh.
    const ProfileContour ringOutline = contours.generate(ProfileContours::ring, 4, 4, {0, 0});
    // Two closed loops of 21 points and one point leading back. Index 20 closes the outer loop and
    // index 21 starts the inner one, at 4 / 2 - 0.2 = 1.8.
    ASSERT_EQ(ringOutline.size(), 21u + 21u + 1u);
    EXPECT_EQ(ringOutline[20], ringOutline[0]);
    EXPECT_NEAR(ringOutline[21].x, 1.8, 1e-12);
    EXPECT_EQ(ringOutline.back(), ringOutline[0]);
    // The winding flag comes back as it was.
    EXPECT_TRUE(contours.parameters().winding);
}

TEST(ProfileContours, OtherKindsAndDegenerateParametersGiveNoEndlessContour) {
    ProfileContours contours;
    EXPECT_TRUE(contours.generate(0, 1, 1, {0, 0}).empty());
    EXPECT_TRUE(contours.generate(10, 1, 1, {0, 0}).empty());
    contours.parameters().endAngle = 0;
    EXPECT_EQ(contours.generate(ProfileContours::ellipse, 1, 1, {0, 0}).size(), 10u);
    // The full turn is restored first, so that the next two cases differ from the default only in
    // the arc step.
    contours.parameters().endAngle = 2 * pi;
    // A step of 0 cannot be divided by; the ellipse falls back to its minimum of eight segments,
    // hence nine points.
    contours.parameters().arcStep = 0;
    EXPECT_EQ(contours.generate(ProfileContours::ellipse, 1, 1, {0, 0}).size(), 9u);
    // Such a step would ask for about 1e300 segments. The count is capped at 65536, and the
    // closing point makes 65537.
    contours.parameters().arcStep = 1e-300;
    EXPECT_EQ(contours.generate(ProfileContours::ellipse, 1, 1, {0, 0}).size(), 65537u);
}

// The kind is what generate is asked for and expected is what classify must answer. They differ
// for kind 6, whose full turn comes back as kind 1.
struct ClassifyCase {
    int kind;
    double width;
    double height;
    DCoordinate2d centre;
    int segments;
    bool winding;
    int expected;
};

class ClassifiedBack : public testing::TestWithParam<ClassifyCase> {};

TEST_P(ClassifiedBack, EachStandardContourIsRecognised) {
    const ClassifyCase& c = GetParam();
    ProfileContours contours;
    contours.parameters().winding = c.winding;
    const ProfileContour& generated =
        contours.generate(c.kind, c.width, c.height, c.centre, c.segments);
    // Winding is set back to true before classifying, so outlines made with it off have to be
    // recognised from their points and not from the flag.
    contours.parameters().winding = true;
    EXPECT_EQ(contours.classify(generated), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    ProfileContours, ClassifiedBack,
    testing::Values(
        ClassifyCase{1, 1, 1, {0, 0}, 0, true, 1}, ClassifyCase{1, 3, 2, {5, -1}, 0, true, 1},
        ClassifyCase{1, 2, 2, {0, 0}, 0, false, 1}, ClassifyCase{3, 4, 4, {0, 0}, 0, true, 3},
        ClassifyCase{3, 3, 2, {1, 1}, 0, true, 3}, ClassifyCase{4, 2, 1, {0, 0}, 0, true, 4},
        ClassifyCase{4, 2, 1, {3, 4}, 0, false, 4}, ClassifyCase{5, 2, 2, {1, 1}, 0, true, 5},
        ClassifyCase{5, 3, 1, {0, 0}, 0, false, 5}, // An elliptic arc of a full turn is an ellipse.
        ClassifyCase{6, 2, 1, {0, 0}, 12, true, 1}, ClassifyCase{7, 1, 1, {0, 0}, 0, true, 7},
        ClassifyCase{7, 2, 3, {1, 0}, 0, true, 7}, ClassifyCase{8, 1, 1, {0, 0}, 0, true, 8},
        ClassifyCase{8, 2, 1.5, {0, 2}, 0, true, 8}, ClassifyCase{9, 1, 1, {0, 0}, 0, true, 9},
        ClassifyCase{9, 1.2, 0.8, {-1, 0}, 0, true, 9}));

TEST(ProfileContours, BrokenContoursAreNoKind) {
    ProfileContours contours;
    ProfileContour repeated = contours.generate(ProfileContours::rectangle, 2, 1, {0, 0});
    // The second corner is doubled, giving six points where a closed rectangle has five.
    repeated.insert(repeated.begin() + 2, repeated[1]);
    EXPECT_EQ(contours.classify(repeated), 0);
    EXPECT_EQ(contours.classify({}), 0);
    // A closed triangle is a proper outline but none of the standard kinds, so it gives 0 like the
    // empty contour before it.
    EXPECT_EQ(contours.classify({{0, 0}, {1, 0}, {1, 1}, {0, 0}}), 0);
    // A rectangle's outline moved off its corner is no rectangle.
    ProfileContour skewed = contours.generate(ProfileContours::rectangle, 2, 1, {0, 0});
    // The corner moves from (1, 0.5) to (1.1, 0.5). The number of points and the closure still fit
    // a rectangle, so the positions themselves must be compared.
    skewed[2].x += 0.1;
    EXPECT_EQ(contours.classify(skewed), 0);
}

TEST(ProfileContours, ClassifyingKeepsTheParameters) {
    ProfileContours contours;
    contours.parameters().wallThickness = 0.3;
    const ProfileContour tee = contours.generate(ProfileContours::invertedTee, 1, 1, {0, 0});
    // The tee was made with a wall of 0.3, and the parameters are now set to something else. The
    // thickness therefore has to come from the points, not from the current setting.
    contours.parameters().wallThickness = 0.1;
    contours.parameters().winding = false;
    EXPECT_EQ(contours.classify(tee), ProfileContours::invertedTee);
    EXPECT_EQ(contours.parameters().wallThickness, 0.1);
    EXPECT_FALSE(contours.parameters().winding);
}

TEST(ProfileContours, ParameterMaskNamesTheWallThickness) {
    for (int kind = 0; kind <= 10; ++kind) {
        const bool walled = kind == 3 || kind == 5 || kind == 7 || kind == 8 || kind == 9;
        // The two masks differ only in bit 0, which is set for the kinds with a wall. Numbers that
        // are no kind, 0 and 10, still give 0x300.
        EXPECT_EQ(ProfileContours::parameterMask(kind), walled ? 0x301u : 0x300u) << kind;
    }
}

} // namespace

namespace {

TEST(ProfileContours, CleanedProfilesAreClosedAndUsable) {
    // Without repeats only closed.
    expectPoints(ExtrusionConfiguration::cleanedProfile({{0, 0}, {1, 0}, {1, 1}}),
                 {{0, 0}, {1, 0}, {1, 1}, {0, 0}});
    // Repeats removed from a rectangle.
    expectPoints(
        ExtrusionConfiguration::cleanedProfile({{-1, 0}, {1, 0}, {1, 0}, {1, 1}, {-1, 1}, {-1, 0}}),
        {{-1, 0}, {1, 0}, {1, 1}, {-1, 1}, {-1, 0}});
    // What is left without extent gives way to the rectangle, its missing height taken as 1.
    expectPoints(ExtrusionConfiguration::cleanedProfile({{0, 0}, {0, 0}, {2, 0}, {2, 0}}),
                 ExtrusionConfiguration::rectangleProfile(2, 1, {1, 0}));
    // An empty profile stays empty: with no points there is no centre to place the substitute
    // rectangle on.
    EXPECT_TRUE(ExtrusionConfiguration::cleanedProfile({}).empty());
}

TEST(ProfileContours, UsableProfilesHaveAnExtentBothWays) {
    const ProfileContour triangle{{0, 0}, {1, 0}, {0, 1}};
    // The open triangle comes back unchanged. Unlike cleanedProfile, this function does not close
    // an outline that already has an extent in x and y.
    expectPoints(ExtrusionConfiguration::usableProfile(triangle), triangle);
    expectPoints(ExtrusionConfiguration::usableProfile({{0, 0}, {4, 0}, {0, 0}}),
                 ExtrusionConfiguration::rectangleProfile(4, 1, {2, 0}));
    // A single point has no extent either way, so width and height are both taken as 1 and the
    // rectangle is centred on the point.
    expectPoints(ExtrusionConfiguration::usableProfile({{3, 3}}),
                 ExtrusionConfiguration::rectangleProfile(1, 1, {3, 3}));
}

} // namespace

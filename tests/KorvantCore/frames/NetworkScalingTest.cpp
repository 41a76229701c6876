/*
 * Tests how a frame turns metres into pixels and how its contents move when its scale factor
 * changes. The fixture builds a frame with two nodes and a connector with one corner. A test then
 * sets the factor directly, by a script assignment or through the frame's command with a recorded
 * window, and reads back factor, positions and axes origin. Positions are pixels: a new factor
 * multiplies their distance from the origin by old factor / new factor. Unless a test sets
 * another, the starting factor is the default, 0.05.
 */
#include "KorvantCore/frames/FrameWindows.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/Preferences.h"
#include "tests/KorvantCore/frames/FrameFixture.h"
#include "tests/KorvantCore/frames/RecordingWindows.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Pair = NwObj::Pair;

Pair positionOf(const NwObj& object) {
    return {object.positionX(), object.positionY()};
}

// A frame's scale factor is the metres one pixel stands for: changing it keeps the metres, so the
// contents move about the axes origin.
class NetworkScalingTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        plant = frame(root, "Plant");
        plant->setAxesOrigin({100, 100});
        first = node(plant, "First");
        second = node(plant, "Second");
        // Measured from the origin (100, 100) the first node lies at (201, -1): an odd distance
        // and a negative one, so that a halving shows how both are rounded. The connector is made
        // after its two ends because it refers to them.
        first->setPosition(301, 99, false, true);
        second->setPosition(100, 500, false, true);
        link = connect(plant, first, second, "Link");
        link->setCornerPoints({{200, 301}});
    }
    // The refusals are told as in a run without boxes.
    struct BoxesOff {
        // Switched for the scope of an object, so a test that stops at a failed ASSERT still
        // switches the boxes on again.
        BoxesOff() { CommandLineOptions::setNoMessageBox(true); }
        ~BoxesOff() { CommandLineOptions::setNoMessageBox(false); }
    };

    Network* plant = nullptr;
    TestNode* first = nullptr;
    TestNode* second = nullptr;
    NwArc* link = nullptr;
};

TEST_F(NetworkScalingTest, MetresBecomePixelsFromTheAxesOriginByTheFactorOrTheDefault) {
    struct Case {
        double factor;
        double metresPerPixel;
        std::pair<double, double> pixels; // of the point (5, 2.5) in metres
    };
    // The origin lies at (100, 100); pixels run downwards where metres run upwards.
    for (const Case& c : {Case{0.1, 0.1, {150, 75}}, Case{2, 2, {102.5, 98.75}},
                          Case{0, Network::defaultScaleFactor, {200, 50}},
                          Case{-1, Network::defaultScaleFactor, {200, 50}}}) {
        SCOPED_TRACE(c.factor);
        plant->setScaleFactor(c.factor);
        // Zero and negative factors count as unset here: with 0 and -1 the frame works with the
        // default 0.05, so 5 m become 100 pixels and 2.5 m become 50, giving (200, 50). With 0.1
        // they become 50 and 25, giving (150, 75).
        EXPECT_DOUBLE_EQ(plant->metresPerPixel(), c.metresPerPixel);
        const auto [x, y] = plant->pixelsOf(5, 2.5);
        EXPECT_DOUBLE_EQ(x, c.pixels.first);
        EXPECT_DOUBLE_EQ(y, c.pixels.second);
    }
    plant->setAxesOrigin({-40, 0});
    plant->setScaleFactor(0.5);
    const auto [x, y] = plant->pixelsOf(-3, -1.25);
    EXPECT_DOUBLE_EQ(x, -46);
    EXPECT_DOUBLE_EQ(y, 2.5) << "unrounded";
}

// A frame read without an origin measures from the one its objects are placed about in space,
// not from the mark of an unset one.
TEST_F(NetworkScalingTest, MetresBecomePixelsFromTheResolvedOriginOfAFrameWithoutOne) {
    Network read(nullptr, NwObj::modeCopy);
    ASSERT_EQ(read.axesOrigin(), (Pair{-1, -1}));
    const auto [x, y] = read.pixelsOf(5, 2.5);
    EXPECT_DOUBLE_EQ(x, 300 + 5 / Network::defaultScaleFactor);
    EXPECT_DOUBLE_EQ(y, 300 - 2.5 / Network::defaultScaleFactor);
    // Read a second time because the conversion itself resolves and stores the origin: pixelsOf
    // changes a frame that still holds (-1, -1).
    EXPECT_EQ(read.axesOrigin(), (Pair{300, 300}));
}

TEST_F(NetworkScalingTest, AWrittenFactorKeepsTheMetresOfEveryPosition) {
    ASSERT_EQ(evaluate(".Plant.ScalingFactor := 0.1\n").error, "");
    EXPECT_DOUBLE_EQ(plant->scaleFactor(), 0.1);
    // Distances from the origin are halved, rounded half away from zero: 100.5 to 101 and -0.5
    // to -1.
    EXPECT_EQ(positionOf(*first), (Pair{201, 99}));
    EXPECT_EQ(positionOf(*second), (Pair{100, 300}));
    EXPECT_EQ(link->cornerPoints()->front(), (Pair{150, 201})) << "the connector's corners too";
    EXPECT_EQ(plant->axesOrigin(), (Pair{100, 100}));

    // The attribute answers to this second name as well. The factor goes from 0.1 to 0.025, so
    // distances grow fourfold from the rounded pixels, not from the first ones: 101 * 4 = 404
    // gives 504, while the 201 of the start doubled would give 502.
    ASSERT_EQ(evaluate(".Plant.SkalierungsFaktor := 0.025\n").error, "");
    EXPECT_EQ(positionOf(*first), (Pair{504, 96}));
    EXPECT_EQ(positionOf(*second), (Pair{100, 900}));
}

TEST_F(NetworkScalingTest, AFactorNotAboveZeroIsRefusedAndChangesNothing) {
    for (const char* source : {".Plant.ScalingFactor := 0\n", ".Plant.ScalingFactor := -0.5\n"}) {
        // Unlike setScaleFactor, which takes such values as unset, the script assignment ends in
        // an error.
        EXPECT_NE(evaluate(source).error, "") << source;
        EXPECT_DOUBLE_EQ(plant->scaleFactor(), Network::defaultScaleFactor) << source;
        EXPECT_EQ(positionOf(*first), (Pair{301, 99})) << source;
    }
}

TEST_F(NetworkScalingTest, AFactorThatWouldTakeAnObjectOutOfTheFrameIsRefusedWithTheMessage) {
    ConsoleRecorder console;
    BoxesOff boxesOff;
    second->setPosition(20000, 100, false, true);
    // 19,900 pixels from the origin become 49,750.
    ASSERT_EQ(evaluate(".Plant.ScalingFactor := 0.02\n").error, "");
    // This refusal is no script error: evaluate succeeds and the reason goes to the console. The
    // first node would still have fitted, yet it stays too, because the change is made for the
    // whole frame or not at all.
    EXPECT_DOUBLE_EQ(plant->scaleFactor(), Network::defaultScaleFactor);
    EXPECT_EQ(positionOf(*second), (Pair{20000, 100}));
    EXPECT_EQ(positionOf(*first), (Pair{301, 99}));
    EXPECT_NE(console.output.find("It is not possible to set this scaling factor."),
              std::string::npos)
        << console.output;
}

TEST_F(NetworkScalingTest, PositionsThatWouldBecomeNegativeMoveTheAxesOriginAlong) {
    plant->setAxesOrigin({300, 300});
    first->setPosition(100, 200, false, true);
    second->setPosition(500, 500, false, true);
    link->setCornerPoints({{200, 400}});
    // Twice the distances: (100, 200) would become (-100, 100).
    ASSERT_EQ(evaluate(".Plant.ScalingFactor := 0.025\n").error, "");
    // The lowest x would be -100, so origin and contents all shift right by 100: the second node
    // goes to 300 + 2 * 200 + 100 = 800 and the corner to 300 - 2 * 100 + 100 = 200. No y falls
    // below zero, so the y values are only scaled.
    EXPECT_EQ(plant->axesOrigin(), (Pair{400, 300}));
    EXPECT_EQ(positionOf(*first), (Pair{0, 100}));
    EXPECT_EQ(positionOf(*second), (Pair{800, 700}));
    EXPECT_EQ(link->cornerPoints()->front(), (Pair{200, 500}));
}

TEST_F(NetworkScalingTest, DerivedFramesSharingTheFactorFollowAndOnesWithTheirOwnKeepIt) {
    Network* sharing = copy(plant, NwObj::modeDerive, root, "Sharing");
    Network* owning = copy(plant, NwObj::modeDerive, root, "Owning");
    owning->setScaleFactor(0.2);
    NwObj* sharedFirst = derivedIn(sharing, first);
    NwObj* ownedFirst = derivedIn(owning, first);
    ASSERT_TRUE(sharedFirst && ownedFirst);
    const Pair ownedBefore = positionOf(*ownedFirst);

    ASSERT_EQ(evaluate(".Plant.ScalingFactor := 0.1\n").error, "");
    EXPECT_DOUBLE_EQ(sharing->scaleFactor(), 0.1);
    EXPECT_FALSE(sharing->owns(Network::ownScaleFactor));
    // A derived node could be moved by its own frame and again by following its origin node.
    // Halving twice would turn 101 into 51 and give 151.
    EXPECT_EQ(positionOf(*sharedFirst), (Pair{201, 99})) << "rescaled once";
    EXPECT_DOUBLE_EQ(owning->scaleFactor(), 0.2);
    EXPECT_EQ(positionOf(*ownedFirst), ownedBefore);

    // A factor written in the derived frame becomes its own and leaves the origin's alone.
    ASSERT_EQ(evaluate(".Sharing.ScalingFactor := 0.05\n").error, "");
    EXPECT_TRUE(sharing->owns(Network::ownScaleFactor));
    EXPECT_EQ(positionOf(*sharedFirst), (Pair{302, 98})) << "twice the halved distances";
    EXPECT_DOUBLE_EQ(plant->scaleFactor(), 0.1);
    EXPECT_EQ(positionOf(*first), (Pair{201, 99}));
}

TEST_F(NetworkScalingTest, TheScalingFactorCommandAsksAndAppliesTheAnswer) {
    ConsoleRecorder console;
    BoxesOff boxesOff;
    RecordingWindows windows;
    FrameWindows::install(&windows);
    // No answer is prepared yet, which stands for a cancelled question; the command still counts
    // as handled and returns true.
    EXPECT_TRUE(plant->onNetworkCommand(Network::scalingFactorCommand, false, false, false));
    ASSERT_EQ(windows.scaleFactorQuestions.size(), 1u);
    const ScaleFactorQuestion& asked = windows.scaleFactorQuestions.front();
    EXPECT_DOUBLE_EQ(asked.factor, Network::defaultScaleFactor);
    EXPECT_TRUE(asked.own) << "a frame without origin has its own";
    EXPECT_DOUBLE_EQ(asked.inheritedFactor, 0.05) << "a frame without origin";
    EXPECT_EQ(asked.gridX, Preferences::record().gridX);
    EXPECT_EQ(asked.unitName, "m");
    EXPECT_DOUBLE_EQ(asked.unitFactor, 1);
    EXPECT_DOUBLE_EQ(plant->scaleFactor(), Network::defaultScaleFactor) << "cancelled";

    windows.scaleFactorAnswer = ScaleFactorAnswer{0, true};
    plant->onNetworkCommand(Network::scalingFactorCommand, false, false, false);
    EXPECT_NE(console.output.find("Value must not be zero."), std::string::npos) << console.output;
    EXPECT_DOUBLE_EQ(plant->scaleFactor(), Network::defaultScaleFactor);
    EXPECT_EQ(positionOf(*first), (Pair{301, 99}));

    windows.scaleFactorAnswer = ScaleFactorAnswer{0.1, true};
    plant->onNetworkCommand(Network::scalingFactorCommand, false, false, false);
    EXPECT_DOUBLE_EQ(plant->scaleFactor(), 0.1);
    EXPECT_EQ(positionOf(*first), (Pair{201, 99}));

    // A derived frame told to inherit takes its origin's factor again.
    Network* instance = copy(plant, NwObj::modeDerive, root, "Instance");
    instance->setScaleFactor(0.2);
    NwObj* instanceFirst = derivedIn(instance, first);
    ASSERT_NE(instanceFirst, nullptr);
    // Read after the instance got 0.2, so that the check below does not depend on how the node
    // came to lie there. Going back to the inherited 0.1 doubles the distance from the origin's x
    // of 100.
    const Pair before = positionOf(*instanceFirst);
    windows.scaleFactorAnswer = ScaleFactorAnswer{0.1, false};
    instance->onNetworkCommand(Network::scalingFactorCommand, false, false, false);
    EXPECT_DOUBLE_EQ(windows.scaleFactorQuestions.back().inheritedFactor, 0.1);
    EXPECT_FALSE(instance->owns(Network::ownScaleFactor));
    EXPECT_DOUBLE_EQ(instance->scaleFactor(), 0.1);
    EXPECT_EQ(positionOf(*instanceFirst).first, 100 + (before.first - 100) * 2);
}

} // namespace

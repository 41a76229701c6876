#include "KorvantCore/frames/DrawRecord.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "platform/ui/DeviceContext.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/frames/FrameFixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr DeviceContext::Color paper = 0xFFFFFF;
constexpr DeviceContext::Color ink = 0x000000;

class NwArcDisplayTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        ASSERT_TRUE(UiApplication::ensure());
        plant = frame(root, "Plant");
        plant->setNetworkFlags(NwArc::showConnectorsOption);
        source = placed("Source", 20, 100);
        target = placed("Target", 250, 100);
    }
    TestNode* placed(const char* name, std::int32_t x, std::int32_t y) {
        TestNode* made = node(plant, name);
        made->setPosition(x, y, false, true);
        return made;
    }
    void paint(DeviceContext& image) {
        DrawRecord record;
        record.dc = &image;
        record.frame = plant;
        record.viewFlags = 0;
        plant->paintContents(record);
    }

    Network* plant = nullptr;
    TestNode* source = nullptr;
    TestNode* target = nullptr;
};

TEST_F(NwArcDisplayTest, AConnectorIsALineWithAnArrowHeadInItsWidth) {
    struct Case {
        const char* what;
        std::int32_t width;
        std::uint32_t networkFlags;
        bool line;
        bool thick;
    };
    const Case cases[] = {
        {"width 0: a one-pixel pen", 0, NwArc::showConnectorsOption, true, false},
        {"width 3", 3, NwArc::showConnectorsOption, true, true},
        {"width -1: hidden", -1, NwArc::showConnectorsOption, false, false},
        {"the frame hides connectors", 0, 0, false, false},
    };
    for (const Case& c : cases) {
        NwArc* arc = connect(plant, source, target, "Line");
        arc->setWidth(c.width);
        plant->setNetworkFlags(c.networkFlags);
        DeviceContext image(300, 200, paper);
        paint(image);
        const DeviceContext::Color drawn = c.line ? ink : paper;
        EXPECT_EQ(image.pixel(100, 100), drawn) << c.what;
        EXPECT_EQ(image.pixel(100, 101), c.thick ? ink : paper) << c.what;
        // The head at the middle (135, 100) points at the target: strokes back to the left.
        EXPECT_EQ(image.pixel(132, 97), drawn) << c.what;
        EXPECT_EQ(image.pixel(132, 103), drawn) << c.what;
        EXPECT_EQ(image.pixel(138, 97), paper) << c.what;
        arc->destroyNow();
    }
}

TEST_F(NwArcDisplayTest, SegmentsShorterThanTheRootOfFiveDrawNothing) {
    struct Case {
        NwObj::Pair to;
        bool drawn;
    };
    const Case cases[] = {{{12, 10}, false}, {{11, 11}, false}, {{12, 11}, true}};
    for (const Case& c : cases) {
        DeviceContext image(20, 20, paper);
        image.setPen(DeviceContext::solid, 0, ink);
        NwArc::drawConnectorSegment(image, 0, {10, 10}, c.to, false);
        EXPECT_EQ(image.pixel(10, 10) == ink, c.drawn) << c.to.first << "," << c.to.second;
    }
}

TEST_F(NwArcDisplayTest, WidthsAreKeptBetweenMinusOneAndAHundred) {
    const std::pair<std::int32_t, std::int32_t> cases[] = {{150, 100}, {-5, -1}, {7, 7}};
    NwArc* arc = connect(plant, source, target, "Line");
    for (const auto& [set, stored] : cases) {
        arc->setWidth(set);
        EXPECT_EQ(arc->width(), stored) << set;
    }
}

TEST_F(NwArcDisplayTest, TheRectangleCoversThePolylineAndThePensReach) {
    NwArc* arc = connect(plant, source, target, "Line");
    arc->setCornerPoints({{2, 40}});
    arc->setWidth(2);
    const std::optional<NwObj::Rect> rect = arc->getIconRect(false);
    ASSERT_TRUE(rect);
    // Reach 6 + 1.5 * 2 = 9; left of 0 the rectangle starts at 0 and keeps its width.
    EXPECT_EQ(rect->left, 0);
    EXPECT_EQ(rect->top, 31);
    EXPECT_EQ(rect->right - rect->left, 248 + 18);
    EXPECT_EQ(rect->bottom - rect->top, 60 + 18);
}

TEST_F(NwArcDisplayTest, AConnectorIsHitNearItsSegmentsByItsWidth) {
    struct Case {
        const char* what;
        std::int32_t width;
        std::uint32_t networkFlags;
        std::int32_t y;
        bool hit;
    };
    // The line runs along y = 100; the reach is half the width and 3 pixels, not included.
    const Case cases[] = {
        {"width 1, 2 off", 1, NwArc::showConnectorsOption, 102, true},
        {"width 1, 3 off", 1, NwArc::showConnectorsOption, 103, false},
        {"width 6, 5 off", 6, NwArc::showConnectorsOption, 95, true},
        {"width 6, 6 off", 6, NwArc::showConnectorsOption, 106, false},
        {"width -1: hidden", -1, NwArc::showConnectorsOption, 100, false},
        {"the frame hides connectors", 1, 0, 100, false},
    };
    for (const Case& c : cases) {
        NwArc* arc = connect(plant, source, target, "Line");
        arc->setWidth(c.width);
        plant->setNetworkFlags(c.networkFlags);
        EXPECT_EQ(arc->hitTest(150, c.y) != nullptr, c.hit) << c.what;
        arc->destroyNow();
    }
    plant->setNetworkFlags(NwArc::showConnectorsOption);
    NwArc* bent = connect(plant, source, target, "Bent");
    bent->setCornerPoints({{20, 200}, {250, 200}});
    EXPECT_TRUE(bent->hitTest(150, 201)) << "the segment between the corners";
    EXPECT_FALSE(bent->hitTest(150, 101)) << "no straight line between the ends";
}

TEST_F(NwArcDisplayTest, TheObjectAtAPointIsTheSelectedOrTheLastDrawnThatIsHit) {
    NwArc* arc = connect(plant, source, target, "Line");
    struct Case {
        const char* what;
        NwObj::Pair point;
        bool sourceSelected;
        bool skipConnectors;
        const NwObj* skip;
        const NwObj* expected;
    };
    // (30, 101) lies on the source's icon and on the connector drawn after it.
    const Case cases[] = {
        {"the last drawn", {30, 101}, false, false, nullptr, arc},
        {"connectors left out", {30, 101}, false, true, nullptr, source},
        {"the selected first", {30, 101}, true, false, nullptr, source},
        {"the skipped object", {30, 101}, false, false, arc, source},
        {"nothing left", {30, 101}, false, true, source, nullptr},
        {"another icon", {255, 120}, false, false, nullptr, target},
        {"empty space", {150, 130}, false, false, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        source->setFlag(NwObj::flagSelected, c.sourceSelected);
        EXPECT_EQ(plant->objectAt(c.point.first, c.point.second, c.skipConnectors, false, c.skip),
                  c.expected)
            << c.what;
    }
}

TEST_F(NwArcDisplayTest, RescalingMovesTheCornersTowardsTheAxesOrigin) {
    NwArc* arc = connect(plant, source, target, "Line");
    plant->setAxesOrigin({300, 300});
    arc->setCornerPoints({{500, 100}, {301, 300}});
    arc->rescale(2.0);
    ASSERT_NE(arc->cornerPoints(), nullptr);
    EXPECT_EQ(*arc->cornerPoints(), (NwArc::CornerPoints{{400, 200}, {301, 300}}));
}

TEST_F(NwArcDisplayTest, MovingAConnectorMovesItsCornersAndANodeTheCornerBesideIt) {
    NwArc* arc = connect(plant, source, target, "Line");
    arc->setCornerPoints({{20, 200}, {250, 200}});
    arc->moveBy(5, -10);
    EXPECT_EQ(*arc->cornerPoints(), (NwArc::CornerPoints{{25, 190}, {255, 190}}));
    arc->setCornerPoints({{20, 200}, {250, 200}});
    // The corner below the target follows it sideways; the route stays orthogonal.
    target->setPosition(270, 100, false, true);
    EXPECT_EQ(*arc->cornerPoints(), (NwArc::CornerPoints{{20, 200}, {270, 200}}));
    // Moved up, the target leaves the corner where it is: the corner's segment is horizontal.
    target->setPosition(270, 80, false, true);
    EXPECT_EQ(*arc->cornerPoints(), (NwArc::CornerPoints{{20, 200}, {270, 200}}));
    // A corner off the line through the end stays.
    arc->setCornerPoints({{100, 150}});
    source->setPosition(30, 100, false, true);
    EXPECT_EQ(*arc->cornerPoints(), (NwArc::CornerPoints{{100, 150}}));
}

TEST_F(NwArcDisplayTest, CornersMovedBeyondTheCoordinateRangeStopAtItsEdge) {
    constexpr std::int32_t highest = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    NwArc* arc = connect(plant, source, target, "Line");
    arc->setCornerPoints({{20, 200}, {250, -200}});
    arc->moveBy(highest, lowest);
    EXPECT_EQ(*arc->cornerPoints(),
              (NwArc::CornerPoints{{highest, lowest + 200}, {highest, lowest}}));
    arc->setCornerPoints({{-20, 200}});
    arc->moveBy(lowest, highest);
    EXPECT_EQ(*arc->cornerPoints(), (NwArc::CornerPoints{{lowest, highest}}));
}

TEST_F(NwArcDisplayTest, ACornerFollowsANodeMovedFarAcrossTheCoordinateRange) {
    constexpr std::int32_t farLeft = std::numeric_limits<std::int32_t>::min() + 5;
    source->setPosition(200, 100, false, true);
    NwArc* arc = connect(plant, source, target, "Line");
    arc->setCornerPoints({{200, 200}, {250, 200}});
    source->setPosition(farLeft, 100, false, true);
    ASSERT_EQ(source->positionX(), farLeft);
    EXPECT_EQ(*arc->cornerPoints(), (NwArc::CornerPoints{{farLeft, 200}, {250, 200}}));
    source->setPosition(200, 100, false, true);
    EXPECT_EQ(*arc->cornerPoints(), (NwArc::CornerPoints{{200, 200}, {250, 200}}));
}

} // namespace

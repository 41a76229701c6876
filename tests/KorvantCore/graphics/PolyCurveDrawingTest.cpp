#include "KorvantCore/frames/DrawRecord.h"
#include "KorvantCore/graphics/CurveMath.h"
#include "KorvantCore/graphics/NwPolyNode.h"
#include "KorvantCore/graphics/PolyCurve.h"
#include "platform/ui/DeviceContext.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include <gtest/gtest.h>

namespace {

constexpr DeviceContext::Color background = 0xFFFFFF;
constexpr DeviceContext::Color lightGrey = 0xC0C0C0;
constexpr DeviceContext::Color black = 0;

class DrawnNode : public NwPolyNode {
public:
    DrawnNode() : NwPolyNode(nullptr, modeNewClass) {}
    NwObj* cloneObject(int) override { return nullptr; }
};

// The default curve, 2 m east of (100, 100), with a 1-pixel pen and a dashed mid line.
class CurveDrawing : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // With the test\'s own classes, which the program\'s other tests derive from.
        startObjectModel();
    }
    void SetUp() override {
        node.setPosition(100, 100, false, true);
        node.setCurveActive(true);
        node.curve()->setPenWidth(1);
        node.curve()->setMidLine(PolyCurve::dashedMidLine);
    }
    void draw(DrawRecord::Clip clip = {}) {
        DrawRecord record;
        record.dc = &dc;
        record.clip = clip;
        node.updateDisplay(record);
    }
    bool blackOnTheCentreLine() const {
        for (int x = 103; x < 113; ++x)
            if (dc.pixel(x, 100) == black)
                return true;
        return false;
    }

    DrawnNode node;
    DeviceContext dc{200, 200, background};
};

TEST_F(CurveDrawing, TheBandIsFilledAcrossItsWidth) {
    draw();
    EXPECT_EQ(dc.pixel(110, 105), lightGrey);
    EXPECT_EQ(dc.pixel(110, 113), background);
    EXPECT_EQ(dc.pixel(110, 95), lightGrey);
    EXPECT_EQ(dc.pixel(110, 87), background);
    EXPECT_EQ(dc.pixel(110, 90), black);
    EXPECT_EQ(dc.pixel(150, 100), background);
    EXPECT_TRUE(blackOnTheCentreLine());
}

TEST_F(CurveDrawing, WithoutPenAndFillOnlyHandlesAreDrawn) {
    node.curve()->setPenWidth(-1);
    node.curve()->setSwitch(PolyCurve::transparent, true);
    node.setFlag(NwObj::flagSelected, true);
    draw();
    EXPECT_EQ(dc.pixel(110, 105), background);
    EXPECT_EQ(dc.pixel(110, 90), background);
    EXPECT_FALSE(blackOnTheCentreLine());
    EXPECT_EQ(dc.pixel(100, 100), black);
    EXPECT_EQ(dc.pixel(140, 100), black);
}

// Whether text pixels (dark) lie in the rectangle [left, right) x [top, bottom).
bool darkIn(DeviceContext& dc, int left, int right, int top, int bottom) {
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (dc.pixel(x, y) != background && dc.pixel(x, y) != lightGrey)
                return true;
    return false;
}

// The name stands below the band (half of its 20 pixels and the 1-pixel pen) at the first
// point, running east from it while the curve starts east and ending there while it starts west.
TEST_F(CurveDrawing, TheNameStandsBelowTheStartOfTheBandAwayFromTheCurve) {
    const struct {
        double objectAngle;
        bool eastOfStart;
    } cases[] = {{0, true}, {CurveMath::pi, false}};
    // Texts are measured with the application's fonts.
    ASSERT_TRUE(UiApplication::ensure());
    ASSERT_TRUE(node.setName("WWWW", 4));
    node.curve()->setMidLine(PolyCurve::noMidLine);
    for (const auto& c : cases) {
        dc.fillRect(0, 0, 200, 200, background);
        node.curve()->setObjectAngle(c.objectAngle);
        node.updateCurveGeometry();
        draw();
        EXPECT_FALSE(darkIn(dc, 60, 140, 111, 112)) << c.objectAngle;
        EXPECT_EQ(darkIn(dc, 100, 140, 112, 135), c.eastOfStart) << c.objectAngle;
        EXPECT_EQ(darkIn(dc, 60, 100, 112, 135), !c.eastOfStart) << c.objectAngle;
    }
}

TEST_F(CurveDrawing, MidLineOneDrawsNoMidLine) {
    node.curve()->setMidLine(PolyCurve::noMidLine);
    draw();
    EXPECT_FALSE(blackOnTheCentreLine());
    EXPECT_EQ(dc.pixel(105, 100), lightGrey);
}

TEST_F(CurveDrawing, AClipOfNoSizeShowsNothing) {
    std::int32_t lastIndex = -1;
    EXPECT_EQ(node.curve()->visibleRange({10, 10, 0, 0}, lastIndex), -1);
    draw({10, 10, 0, 0});
    EXPECT_EQ(dc.pixel(110, 105), background);
    lastIndex = -1;
    EXPECT_EQ(node.curve()->visibleRange({}, lastIndex), 0);
    EXPECT_EQ(lastIndex, 1);
    lastIndex = -1;
    EXPECT_EQ(node.curve()->visibleRange({0, 0, 50, 50}, lastIndex), -1);
    lastIndex = -1;
    EXPECT_EQ(node.curve()->visibleRange({130, 90, 50, 50}, lastIndex), 0);
}

TEST_F(CurveDrawing, TheBandIsHitWhereItIsDrawn) {
    struct Case {
        std::int32_t x, y;
        bool hit;
    };
    const Case cases[] = {
        {110, 105, true}, {110, 113, false}, {139, 91, true}, {141, 100, false}, {99, 100, false}};
    for (const Case& c : cases)
        EXPECT_EQ(node.hitTest(c.x, c.y), c.hit ? &node : nullptr) << c.x << ", " << c.y;
    EXPECT_TRUE(node.curve()->intersects({130, 108, 10, 10}));
    EXPECT_FALSE(node.curve()->intersects({130, 112, 10, 10}));
}

TEST_F(CurveDrawing, TheStartArrowAndHeightMarks) {
    node.curve()->setMidLine(PolyCurve::noMidLine);
    draw();
    // The arrow head in the middle of the first segment points east.
    EXPECT_EQ(dc.pixel(117, 97), black);
    EXPECT_EQ(dc.pixel(117, 103), black);
    EXPECT_EQ(dc.pixel(120, 95), lightGrey);

    // Where the curve has risen, a mark crosses it.
    node.curve()->ownSegments() = PolycurveData({{}, {0, 0, 1, 0.5}, {0, 0, 1, 0}});
    node.updateCurveGeometry();
    DeviceContext raised(200, 200, background);
    DrawRecord record;
    record.dc = &raised;
    node.updateDisplay(record);
    EXPECT_EQ(raised.pixel(120, 95), black);
    EXPECT_EQ(raised.pixel(120, 105), black);
    EXPECT_EQ(raised.pixel(125, 95), lightGrey);
}

TEST_F(CurveDrawing, AnArcBendsTheBand) {
    // A quarter circle of radius 1 m clockwise: from (100, 100) east and down to (120, 120).
    node.curve()->ownSegments() = PolycurveData({{}, {0, CurveMath::pi / 2, -1, 0}});
    node.updateCurveGeometry();
    node.curve()->setMidLine(PolyCurve::noMidLine);
    draw();
    EXPECT_EQ(dc.pixel(114, 106), lightGrey);
    EXPECT_EQ(dc.pixel(120, 115), lightGrey);
    EXPECT_EQ(dc.pixel(105, 115), background);
    EXPECT_EQ(dc.pixel(128, 92), background);
}

TEST_F(CurveDrawing, AWholeCircleIsDrawnAndHitAllRound) {
    // Radius 1 m from (100, 100): counter-clockwise about (100, 80) for a swept angle of 0 or
    // minus a turn, clockwise about (100, 120) for a whole turn.
    struct Case {
        double arcAngle;
        std::int32_t farSideY;
    };
    const Case cases[] = {{0, 60}, {-2 * CurveMath::pi, 60}, {2 * CurveMath::pi, 140}};
    for (const Case& test : cases) {
        node.curve()->ownSegments() = PolycurveData({{}, {0, test.arcAngle, -1, 0}});
        node.updateCurveGeometry();
        node.curve()->setMidLine(PolyCurve::noMidLine);
        DeviceContext circle(200, 200, background);
        DrawRecord record;
        record.dc = &circle;
        node.updateDisplay(record);
        const std::int32_t centreY = (100 + test.farSideY) / 2;
        // Three eighths of the way round, clear of the start arrow half way round.
        const std::int32_t beyondY = centreY + (test.farSideY - centreY) * 7 / 10;
        EXPECT_EQ(circle.pixel(86, beyondY), lightGrey) << test.arcAngle;
        EXPECT_EQ(circle.pixel(120, centreY), lightGrey) << test.arcAngle;
        EXPECT_EQ(circle.pixel(80, centreY), lightGrey) << test.arcAngle;
        EXPECT_EQ(circle.pixel(100, centreY), background) << test.arcAngle;
        EXPECT_EQ(node.hitTest(100, test.farSideY), &node) << test.arcAngle;
        EXPECT_EQ(node.hitTest(100, centreY), nullptr) << test.arcAngle;
    }
}

} // namespace

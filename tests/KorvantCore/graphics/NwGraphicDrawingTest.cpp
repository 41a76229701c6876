/*
 * Checks elements and groups where they meet the screen: hits, clipping, text measurement, finding
 * by point, and drawing, which is verified by reading single pixels back from a DeviceContext.
 * Tests that draw use the NwGraphicDrawing fixture, which brings up the UiApplication first; the
 * plain geometry tests do without it. A text gets its box only by being drawn, so the text tests
 * draw before they measure. Several tests place shapes at the ends of the 32-bit range, where
 * ordinary addition would overflow.
 */
#include "KorvantCore/graphics/GraphicSelection.h"
#include "KorvantCore/graphics/NwArcGraphic.h"
#include "KorvantCore/graphics/NwGraphicBaseContainer.h"
#include "KorvantCore/graphics/NwLineGraphic.h"
#include "KorvantCore/graphics/NwRectGraphic.h"
#include "KorvantCore/graphics/NwTextGraphic.h"
#include "platform/ui/DeviceContext.h"
#include "platform/ui/UiApplication.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>

namespace {

constexpr std::uint32_t white = 0xFFFFFF;
// Red sits in the lowest byte and blue in the third, so these are not in the RRGGBB order of web
// colours.
constexpr std::uint32_t red = 0x0000FF;
constexpr std::uint32_t blue = 0xFF0000;

struct Hit {
    const char* what;
    // Shared, so that several rows can probe one element at different points.
    std::shared_ptr<NwGraphicBase> element;
    std::int32_t x;
    std::int32_t y;
    bool hit;
};

std::shared_ptr<NwGraphicBase> lineOfWidth(std::int32_t width) {
    return std::make_shared<NwLineGraphic>(0, 0, 100, 0, width);
}

TEST(NwGraphicHits, EachKindIsHitWithinItsReach) {
    const auto filledRect = std::make_shared<NwRectGraphic>(10, 10, 20, 20, -1);
    const auto outlinedRect = std::make_shared<NwRectGraphic>(10, 10, 20, 20, 1);
    // The corner row works out like this: from the centre (20, 10), the point (1, 1) gives (19 /
    // 20)² + (9 / 10)², about 1.71, which is over 1 and so outside the curve although inside the
    // box.
    const auto filledEllipse = std::make_shared<NwArcGraphic>(0, 0, 40, 20, -1);
    const auto outlinedEllipse = std::make_shared<NwArcGraphic>(0, 0, 40, 20, 1);
    // With no width there is no curve to measure against, so the box decides, without the extra
    // reach an outline has: x = 0 hits and x = 1 does not.
    const auto flatEllipse = std::make_shared<NwArcGraphic>(0, 0, 0, 20, 1);
    const auto undrawnText = std::make_shared<NwTextGraphic>(0, 0, 10, u"never drawn");
    // The line rows fit a reach of half the width plus 2: 2.5 for width 1, which takes in 2 but
    // not 3, and 5 for width 6. The point (102, 1) is about 2.24 from the line's end and so still
    // within reach.
    const Hit hits[] = {
        {"width 1 at 2", lineOfWidth(1), 50, 2, true},
        {"width 1 at 3", lineOfWidth(1), 50, 3, false},
        {"width 6 at 5", lineOfWidth(6), 50, 5, true},
        {"width 6 at 6", lineOfWidth(6), 50, 6, false},
        {"beyond the end, to the end point", lineOfWidth(1), 102, 1, true},
        {"beyond the end, too far", lineOfWidth(1), 103, 0, false},
        {"zero-length line at its point", std::make_shared<NwLineGraphic>(5, 5, 5, 5, 1), 6, 6,
         true},
        {"filled rectangle inside", filledRect, 20, 20, true},
        {"filled rectangle on its far border", filledRect, 30, 30, true},
        {"filled rectangle outside", filledRect, 31, 20, false},
        {"outlined rectangle near a side", outlinedRect, 12, 20, true},
        {"outlined rectangle inside", outlinedRect, 20, 20, false},
        {"filled ellipse at its centre", filledEllipse, 20, 10, true},
        {"filled ellipse at a corner of its box", filledEllipse, 1, 1, false},
        {"outlined ellipse on its curve", outlinedEllipse, 0, 10, true},
        {"outlined ellipse at its centre", outlinedEllipse, 20, 10, false},
        {"flat ellipse in its box", flatEllipse, 0, 15, true},
        {"flat ellipse beside its box", flatEllipse, 1, 15, false},
        {"a text never drawn has no box", undrawnText, 0, 0, false},
    };
    for (const Hit& h : hits)
        EXPECT_EQ(h.element->hitTest(h.x, h.y), h.hit) << h.what;
    // The two answers differ on purpose. Without a box the text can't be hit, but if it were also
    // clipped away it would never be drawn, and so never measured.
    EXPECT_TRUE(undrawnText->intersects({1000, 1000, 1010, 1010}))
        << "a text not yet measured is drawn whatever the clip";
}

TEST(NwGraphicHits, BoxesAtTheEndOfTheCoordinateRangeMeetTheirClip) {
    // A box from far - 5 with size 10 would end at far + 5, which 32 bits cannot hold. A wrapped
    // sum would be a large negative number, and the box would miss a clip that it really touches.
    constexpr std::int32_t far = std::numeric_limits<std::int32_t>::max();
    struct Case {
        const char* what;
        std::shared_ptr<NwGraphicBase> element;
        GraphicRect clip;
        bool meets;
    };
    // The rows clipped elsewhere guard against the opposite mistake, a box at the end of the range
    // that meets a clip near the origin. The clip of a single point at the line's end shows that
    // touching edges count as meeting.
    const Case cases[] = {
        {"a rectangle reaching past the end, clipped there",
         std::make_shared<NwRectGraphic>(far - 5, far - 5, 10, 10, 1),
         {far - 2, far - 2, far, far},
         true},
        {"a rectangle reaching past the end, clipped elsewhere",
         std::make_shared<NwRectGraphic>(far - 5, far - 5, 10, 10, 1),
         {0, 0, 100, 100},
         false},
        {"an ellipse reaching past the end",
         std::make_shared<NwArcGraphic>(far - 5, far - 5, 10, 10, 1),
         {far - 2, far - 2, far, far},
         true},
        {"a line ending at the end, clipped at its end",
         std::make_shared<NwLineGraphic>(far - 1, far - 1, far, far, 1),
         {far, far, far, far},
         true},
        {"a line ending at the end, clipped elsewhere",
         std::make_shared<NwLineGraphic>(far - 1, far - 1, far, far, 1),
         {0, 0, 100, 100},
         false},
        {"a line at the end, seen from its far side",
         std::make_shared<NwLineGraphic>(far - 1, 0, far, 10, 1),
         {far, 0, far, 20},
         true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.element->intersects(c.clip), c.meets) << c.what;
}

// An ellipse reaching past an end of the coordinates is drawn in the box that stops there, and
// is hit on the curve drawn, not on the one its size would give beyond the end.
TEST(NwGraphicHits, AnEllipseAtTheEndOfTheCoordinatesIsHitWhereItIsDrawn) {
    constexpr std::int32_t highest = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    // Only 10 of the 100 units fit, so the drawn ellipse has its centre at highest - 5 and touches
    // the highest x at y = 10. An ellipse of the full width would have its centre at highest + 40,
    // and that point would lie far inside it.
    const auto high = std::make_shared<NwArcGraphic>(highest - 10, 0, 100, 20, 1);
    // The negative height runs upwards from lowest + 10 and stops at lowest, which leaves a box 10
    // high with its middle at lowest + 5.
    const auto low = std::make_shared<NwArcGraphic>(0, lowest + 10, 20, -100, 1);
    // Starts at the very end, so no width is left and the rule for flat ellipses applies.
    const auto flat = std::make_shared<NwArcGraphic>(highest, 0, 100, 20, 1);
    const Hit hits[] = {
        {"on the drawn curve at the highest x", high, highest, 10, true},
        {"on the drawn curve at its left", high, highest - 10, 10, true},
        {"inside the drawn curve", high, highest - 5, 10, false},
        {"on the drawn curve at the lowest y", low, 10, lowest, true},
        {"inside the drawn curve, low", low, 10, lowest + 5, false},
        {"flat at the end, in its box", flat, highest, 5, true},
    };
    for (const Hit& h : hits)
        EXPECT_EQ(h.element->hitTest(h.x, h.y), h.hit) << h.what;
}

class NwGraphicDrawing : public ::testing::Test {
protected:
    // A fatal failure here makes the framework skip the test body, so nothing draws without the
    // application.
    void SetUp() override { ASSERT_TRUE(UiApplication::ensure()); }
};

TEST_F(NwGraphicDrawing, ATextCountsALineBehindItsLastBreak) {
    DeviceContext dc(200, 200, white);
    // Counts as three lines: a, b and the empty one behind the last break.
    NwTextGraphic three(0, 0, 10, u"a\r\nb\r\n");
    three.draw(white, dc, false, false);
    // A lone carriage return is no line break, so this text is one line high and serves as the
    // measure for the other.
    NwTextGraphic one(0, 100, 10, u"a\rb");
    one.draw(white, dc, false, false);
    const std::int32_t lineHeight = one.getRect().bottom - one.getRect().top;
    EXPECT_GT(lineHeight, 0);
    EXPECT_EQ(three.getRect().bottom - three.getRect().top, 3 * lineHeight);
    EXPECT_TRUE(three.hitTest(1, 1)) << "measured once drawn";
}

// A long text drawn at the end of the coordinate range, moved and scaled beyond it, keeps its
// box at the range's edge instead of wrapping round to the other end.
TEST_F(NwGraphicDrawing, ATextAtTheEdgeOfTheCoordinatesStaysThere) {
    constexpr std::int32_t highest = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    std::u16string text;
    // With 2000 lines starting 5 before the end of the range, the true bottom edge lies well
    // beyond it.
    for (int line = 0; line < 2000; ++line)
        text += std::u16string(50, u'W') + u"\r\n";
    DeviceContext dc(50, 50, white);
    NwTextGraphic edge(highest - 5, highest - 5, 10, text);
    edge.draw(white, dc, true, false);
    GraphicRect box = edge.getRect();
    EXPECT_EQ(box.right, highest);
    EXPECT_EQ(box.bottom, highest);
    EXPECT_TRUE(edge.hitTest(highest - 4, highest - 4));
    EXPECT_TRUE(edge.intersects({highest - 10, highest - 10, highest - 1, highest - 1}));
    edge.draw(white, dc, false, true);
    // Both coordinates already lie near the top of the range, so the sum stops at highest.
    edge.moveBy(highest, highest);
    EXPECT_EQ(edge.getRect().left, highest);
    // Two moves are needed: highest + lowest is only -1, and the second move then runs past the
    // lower end and stops there.
    edge.moveBy(lowest, lowest);
    edge.moveBy(lowest, lowest);
    EXPECT_EQ(edge.getRect().top, lowest);
    // Scaling divides by the factor, so 1e-9 enlarges a billionfold. The left edge must stay at
    // the end of the range, and the box must not turn upside down.
    edge.scaleAbout(1e-9, 0, 0);
    box = edge.getRect();
    EXPECT_EQ(box.left, lowest);
    EXPECT_LE(box.top, box.bottom);
}

// Rectangles, ellipses and lines moved beyond the coordinate range stop at its edge, and are
// measured, hit and drawn there.
TEST_F(NwGraphicDrawing, ShapesMovedBeyondTheCoordinatesStopAtTheirEdge) {
    constexpr std::int32_t highest = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    struct Case {
        const char* what;
        std::shared_ptr<NwGraphicBase> element;
        std::int32_t dx;
        std::int32_t dy;
        GraphicRect expected;
    };
    // For rectangles and ellipses the corner stops first and the size is added afterwards: -10 +
    // lowest stops at lowest, and the far edge is lowest + 20, not lowest + 10. A line's two
    // points stop separately, so y values 5 and -5 moved by lowest give lowest + 5 and lowest.
    const Case cases[] = {
        {"a filled rectangle to the far corner",
         std::make_shared<NwRectGraphic>(10, 10, 20, 20, -1),
         highest,
         highest,
         {highest, highest, highest, highest}},
        {"an outlined rectangle to the near corner",
         std::make_shared<NwRectGraphic>(-10, -10, 20, 20, 1),
         lowest,
         lowest,
         {lowest, lowest, lowest + 20, lowest + 20}},
        {"an ellipse across",
         std::make_shared<NwArcGraphic>(0, 0, 40, 20, -1),
         highest,
         lowest,
         {highest, lowest, highest, lowest + 20}},
        {"a line",
         std::make_shared<NwLineGraphic>(0, 5, 100, -5, 2),
         highest,
         lowest,
         {highest, lowest + 5, highest, lowest}},
    };
    DeviceContext dc(50, 50, white);
    for (const Case& c : cases) {
        c.element->moveBy(c.dx, c.dy);
        EXPECT_EQ(c.element->getRect(), c.expected) << c.what;
        EXPECT_FALSE(c.element->hitTest(0, 0)) << c.what;
        // No pixel is checked; drawing at the edge of the range only has to get through.
        c.element->draw(white, dc, true, false);
    }
    auto arc = std::make_shared<NwArcGraphic>(0, 0, 40, 20, 1);
    // These are the rightmost and leftmost points of the ellipse. They have to cope with the move
    // as well as the box does.
    arc->setArcPoints(40, 10, 0, 10);
    arc->moveBy(lowest, highest);
    arc->draw(white, dc, true, false);
    EXPECT_EQ(arc->getRect(), (GraphicRect{lowest, highest, lowest + 40, highest}));
}

TEST_F(NwGraphicDrawing, GradientsRunBetweenTheColourAndTheBackground) {
    struct Case {
        std::int32_t gradient;
        DeviceContext::Point first;
        DeviceContext::Point last;
        std::uint32_t firstColor;
        std::uint32_t lastColor;
    };
    // Gradients 1 and 2 run from left to right and 3 and 4 from top to bottom; the even ones start
    // with the background, which is the blue passed to draw. Gradient 0 is the plain colour
    // throughout.
    const Case cases[] = {
        {1, {0, 5}, {10, 5}, red, blue}, {2, {0, 5}, {10, 5}, blue, red},
        {3, {5, 0}, {5, 10}, red, blue}, {4, {5, 0}, {5, 10}, blue, red},
        {0, {0, 5}, {10, 5}, red, red},
    };
    for (const Case& c : cases) {
        DeviceContext dc(20, 20, white);
        NwRectGraphic rect(0, 0, 10, 10, -1);
        rect.setColor(red);
        rect.setGradient(c.gradient);
        rect.draw(blue, dc, false, false);
        EXPECT_EQ(dc.pixel(c.first.x, c.first.y), c.firstColor) << "gradient " << c.gradient;
        EXPECT_EQ(dc.pixel(c.last.x, c.last.y), c.lastColor) << "gradient " << c.gradient;
        // The fill covers the pixel at 10, the rectangle's far edge, and stops before 11.
        EXPECT_EQ(dc.pixel(11, 11), white) << "the fill ends one beyond the extent";
    }
}

TEST_F(NwGraphicDrawing, AZeroLengthArrowDrawsNoHead) {
    for (std::int32_t arrow : {1, 2}) {
        DeviceContext dc(40, 40, white);
        // Both ends coincide, so the line has no direction along which a head could be laid.
        NwLineGraphic line(30, 30, 30, 30, 1);
        line.setArrow(arrow);
        line.setColor(red);
        line.draw(white, dc, false, false);
        // Follows the diagonal from the origin and stops at 24, which leaves out the surroundings
        // of the point itself.
        for (int x = 0; x < 25; ++x)
            ASSERT_EQ(dc.pixel(x, x), white) << "arrow " << arrow << " drew towards " << x;
    }
}

TEST_F(NwGraphicDrawing, AClosedArrowHeadEndsTheLineAtItsBase) {
    DeviceContext dc(60, 20, white);
    NwLineGraphic line(0, 10, 50, 10, 0);
    line.setArrow(2);
    line.setColor(red);
    line.draw(white, dc, false, false);
    EXPECT_EQ(dc.pixel(20, 10), red);
    // The barbs are 8 long at 45 degrees: they end at (45, 5) and (45, 15), and the base joins
    // them across the line.
    EXPECT_EQ(dc.pixel(45, 5), red);
    EXPECT_EQ(dc.pixel(45, 15), red);
    // Lies between the barb ends and off the shaft at y = 10, so only the base can have coloured
    // it.
    EXPECT_EQ(dc.pixel(45, 12), red);
}

TEST_F(NwGraphicDrawing, LayersSplitIntoBackgroundAndForegroundAndTheClipLeavesOut) {
    NwGraphicBaseContainer root;
    // Keeps its default layer and so belongs to the background, while the layer -1 of the other
    // rectangle puts that one in the foreground.
    auto back = std::make_unique<NwRectGraphic>(0, 0, 4, 4, -1);
    back->setColor(red);
    auto front = std::make_unique<NwRectGraphic>(10, 0, 4, 4, -1);
    front->setColor(blue);
    front->setLayer(-1);
    root.appendElement(std::move(back));
    root.appendElement(std::move(front));
    DeviceContext dc(20, 20, white);
    EXPECT_TRUE(root.drawBackground(white, dc, nullptr, nullptr));
    EXPECT_EQ(dc.pixel(1, 1), red);
    EXPECT_EQ(dc.pixel(11, 1), white);
    const GraphicRect clip{15, 15, 20, 20};
    // The result tells whether anything was drawn: the clip starts at 15 and the rectangle ends at
    // 14, so nothing was.
    EXPECT_FALSE(root.drawForeground(white, dc, &clip, nullptr));
    EXPECT_EQ(dc.pixel(11, 1), white);
    EXPECT_TRUE(root.drawForeground(white, dc, nullptr, nullptr));
    EXPECT_EQ(dc.pixel(11, 1), blue);
}

TEST_F(NwGraphicDrawing, ASelectedGroupGetsItsHandles) {
    NwGraphicBaseContainer root;
    auto group = std::make_unique<NwGraphicBaseContainer>();
    group->appendElement(std::make_unique<NwLineGraphic>(10, 10, 30, 30, 0));
    NwGraphicBaseContainer* inner = group.get();
    root.appendGroup(std::move(group));
    GraphicSelection selection;
    DeviceContext plain(40, 40, white);
    root.drawBackground(white, plain, nullptr, &selection);
    // Three pixels left of the line's start, where the line itself leaves no colour. The second
    // drawing gets a fresh context, so its black pixel can only come from the handle.
    EXPECT_EQ(plain.pixel(7, 10), white);
    // The selection is given the address of a group that root owns, so root has to outlive its
    // use.
    selection.add(inner);
    DeviceContext selected(40, 40, white);
    root.drawBackground(white, selected, nullptr, &selection);
    EXPECT_EQ(selected.pixel(7, 10), 0u) << "the handle at the top-left corner";
}

TEST(NwGraphicFindAt, TheFirstHitInDrawingOrderWins) {
    NwGraphicBaseContainer root;
    auto own = std::make_unique<NwRectGraphic>(0, 0, 10, 10, -1);
    NwGraphicBase* ownElement = own.get();
    root.appendElement(std::move(own));
    auto group = std::make_unique<NwGraphicBaseContainer>();
    auto nested = std::make_unique<NwGraphicBaseContainer>();
    auto deep = std::make_unique<NwRectGraphic>(100, 100, 50, 50, -1);
    NwGraphicBase* deepElement = deep.get();
    nested->appendElement(std::move(deep));
    group->appendGroup(std::move(nested));
    NwGraphicBaseContainer* topGroup = group.get();
    root.appendGroup(std::move(group));

    NwGraphicBase* element = nullptr;
    NwGraphicBaseContainer* found = nullptr;
    ASSERT_TRUE(root.findAt(5, 5, element, found));
    EXPECT_EQ(element, ownElement);
    // A direct element of the searched group has no child group to report, so the group comes back
    // null.
    EXPECT_EQ(found, nullptr);
    ASSERT_TRUE(root.findAt(125, 125, element, found));
    EXPECT_EQ(element, deepElement);
    EXPECT_EQ(found, topGroup) << "an element inside answers its top-level group";
    // The point is also on the filled rectangle's border, which would count as a hit, so the
    // handle of the group's box {100, 100, 150, 150} has to take precedence over the element.
    ASSERT_TRUE(root.findAt(100, 125, element, found)) << "the side middle's handle";
    EXPECT_EQ(element, nullptr);
    EXPECT_EQ(found, topGroup);
    EXPECT_FALSE(root.findAt(60, 60, element, found));
}

TEST_F(NwGraphicDrawing, APreviewDrawsTheMovedOutlinesAndLeavesTheElements) {
    NwGraphicBaseContainer group;
    group.appendElement(std::make_unique<NwRectGraphic>(10, 10, 20, 20, 0));
    group.appendElement(std::make_unique<NwArcGraphic>(40, 10, 20, 20, 0));
    DeviceContext dc(100, 100, 0xFFFFFF);
    // The offset is (0, 30) and the factors of 1.0 leave the size alone, so the top edge at y = 10
    // shows up at y = 40, with nothing drawn in the old place.
    group.previewTransform(dc, 0, 30, true, true, 1.0, 1.0);
    EXPECT_EQ(dc.pixel(20, 40), 0x000000u) << "the rectangle's top edge 30 lower";
    EXPECT_EQ(dc.pixel(20, 10), 0xFFFFFFu);
    EXPECT_EQ(group.firstElement()->getRect(), (GraphicRect{10, 10, 30, 30}));
    EXPECT_EQ(group.firstElement()->next()->getRect(), (GraphicRect{40, 10, 60, 30}));
    DeviceContext scaled(100, 100, 0xFFFFFF);
    // The group's box runs from x = 10 to 60 and is held at the left. Doubling the width takes the
    // rectangle's right edge from 30 to 10 + 2 × 20 = 50, and the stored rectangle still has to
    // read 10 to 30 afterwards.
    group.previewTransform(scaled, 0, 0, true, true, 2.0, 1.0);
    EXPECT_EQ(scaled.pixel(50, 10), 0x000000u) << "the rectangle twice as wide";
    EXPECT_EQ(group.firstElement()->getRect(), (GraphicRect{10, 10, 30, 30}));
}

} // namespace

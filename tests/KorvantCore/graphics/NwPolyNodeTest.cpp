/*
 * Checks how a node carries an optional curve and how the two stay in step while they are made,
 * loaded, derived, edited and written. A class node hands its width, curve switch, segments and
 * look to its derived nodes, and a mark on each value tells whether a node holds it or follows its
 * origin. The tests change a class through setters, file keywords or named members, then look at
 * the derived nodes, the display points, the written text or the calls a recording 3D engine
 * received. Direct edits of a curve need updateCurveGeometry or propagateToDerivatives afterwards,
 * while setCurveActive, setSegments and member writes pass the change on themselves. Lengths are
 * in metres and points in pixels, at 0.05 m per pixel outside a frame.
 */
#include "KorvantCore/graphics/NwPolyNode.h"

#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/blocks/NW_Way.h"
#include "KorvantCore/blocks/Nw2Way.h"
#include "KorvantCore/blocks/NwConverter.h"
#include "KorvantCore/blocks/NwCorner.h"
#include "KorvantCore/blocks/NwTurnplate.h"
#include "KorvantCore/fluids/NwPipe.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/graphics/CurveMath.h"
#include "KorvantCore/graphics/PolyCurve.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/transport/NwFootPath.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/ResMessage.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Only the building blocks are made; a node of its own shows what they share.
class CurveNode : public NwPolyNode {
public:
    // A null template gives a node without an origin, which the tests use as a class or as an
    // object about to be read. modeNewClass gives defaults at once, modeCopy leaves values open
    // for the file, and modeDerive goes with a template to follow.
    CurveNode(CurveNode* templateObject, int mode) : NwPolyNode(templateObject, mode) {}
    // The clone takes this node as its template, so what it does not hold comes from here. It is
    // returned as a bare pointer and is not registered with its origin by this method.
    NwObj* cloneObject(int mode) override { return new CurveNode(this, mode); }
};

// Nodes intern their names and read their messages once the core has started.
class NwPolyNodeTest : public testing::Test {
protected:
    // Runs once, before the first test of the suite, so the tests share one started object model
    // and must not rely on it being fresh.
    static void SetUpTestSuite() {
        // With the test\'s own classes, which the program\'s other tests derive from.
        startObjectModel();
    }
};

// Registering is a step apart from construction: the template pointer tells the new node where its
// values come from, and registerWithOrigin lets the origin find the node when it propagates a
// change or detaches its derivatives.
CurveNode* derive(CurveNode& origin) {
    auto* derived = new CurveNode(&origin, NwObj::modeDerive);
    derived->registerWithOrigin();
    return derived;
}

// Feeds text to a node as if it stood inside the node's block in a file. The text goes out raw, so
// the caller supplies the line breaks and the closing brace of that block; that is why the texts
// passed in end with one brace more than they open.
void readKeys(KeywordTextFile& file, CurveNode& node, const std::string& text) {
    file.write([&](ObjFileWriter& writer) { writer.writeRaw(text.data(), text.size()); });
    ObjFileReader& reader = file.read();
    // The loop ends when the reader has no further keyword in this block and returns null. A
    // keyword the node does not take has to be skipped here, or its arguments would be left in the
    // way of the next one.
    while (const char* keyword = reader.nextBlockKeyword())
        if (!node.readPolyKey(reader, keyword))
            reader.skipKeyword();
}

// A node made with modeCopy starts at the unsetWidth marker and does not own its width, so loading
// can tell a missing width from a stored one. Both load passes run before the width is checked.
TEST_F(NwPolyNodeTest, AnObjectBeingReadHasNoWidthUntilLoadingGivesItOne) {
    struct Case {
        const char* what;
        bool curve;
        std::int16_t curveWidth;
        bool transfer;
        double width;
    };
    // A curve 30 pixels wide that gives its length away makes the object 30 * 0.05 = 1.5 m wide.
    // If it keeps its length, the object gets the default of 1 m, as it does without a curve. The
    // 20 in the first row is not used, as that row writes no curve.
    const Case cases[] = {
        {"without a curve", false, 20, true, 1.0},
        {"a curve that gives its length to the object", true, 30, true, 1.5},
        {"a curve that keeps its length", true, 30, false, 1.0},
    };
    for (const Case& c : cases) {
        CurveNode node(nullptr, NwObj::modeCopy);
        EXPECT_EQ(node.width(), NwPolyNode::unsetWidth) << c.what;
        EXPECT_FALSE(node.ownsWidth()) << c.what;
        if (c.curve) {
            KeywordTextFile file;
            readKeys(file, node,
                     "\npn_poly_curve {\npc_width " + std::to_string(c.curveWidth) +
                         "\npc_transfer_length_to_object " + (c.transfer ? "True" : "False") +
                         "\n}\n}");
        }
        // The passes run in ascending order, 0 and then 1, and the width counts as the node's own
        // once they are through.
        node.afterLoad(0);
        node.afterLoad(1);
        EXPECT_DOUBLE_EQ(node.width(), c.width) << c.what;
        EXPECT_TRUE(node.ownsWidth()) << c.what;
    }
}

// A refused width returns false, puts the reason into the message argument and leaves the old
// width alone. The message is a resource number, turned into text by loadResourceStringUtf8.
TEST_F(NwPolyNodeTest, ANegativeWidthIsRefused) {
    CurveNode node(nullptr, NwObj::modeNewClass);
    std::uint32_t message = 0;
    EXPECT_FALSE(node.setWidth(-1, message));
    EXPECT_EQ(message, CommonMessages::negativeValue);
    EXPECT_STREQ(loadResourceStringUtf8(message), "Negative values are not allowed.");
    EXPECT_DOUBLE_EQ(node.width(), NwPolyNode::defaultWidth);
    EXPECT_TRUE(node.setWidth(2.5, message));
    EXPECT_DOUBLE_EQ(node.width(), 2.5);
}

// The switch alone makes a curve with neither segments nor marks, so code that runs between
// reading and afterLoad must expect a null segments pointer. Pass 0 fills in the defaults and
// builds the display points.
TEST_F(NwPolyNodeTest, ACurveSwitchedOnByTheFileGetsItsDefaultSegmentsWhenLoaded) {
    CurveNode node(nullptr, NwObj::modeCopy);
    KeywordTextFile file;
    readKeys(file, node, "\npn_used True\n}");
    ASSERT_NE(node.curve(), nullptr);
    EXPECT_EQ(node.curve()->segments(), nullptr);
    EXPECT_FALSE(node.curve()->hasAnyLocal());
    node.afterLoad(0);
    ASSERT_NE(node.curve()->segments(), nullptr);
    const PolycurveData& segments = *node.curve()->segments();
    ASSERT_EQ(segments.count(), 2);
    // A segment lists its turn in radians, then the angle of an arc, then a length or radius.
    // Entry 0 is the empty start, so this list of two describes one straight piece of 2 m and
    // yields two points.
    EXPECT_EQ(segments[1], (PolycurveSegment{0, 0, 2, 0}));
    EXPECT_EQ(node.curve()->points().size(), 2);
}

// The owner's class decides the pen, mid line and base height when the curve is switched on. The
// drawn width of 20 pixels and the grey colour are the same for the five classes listed.
TEST_F(NwPolyNodeTest, ANewCurveTakesThePenMidLineAndHeightOfItsOwnersClass) {
    struct Case {
        const char* what;
        NwPolyNode* node;
        std::int16_t penWidth;
        std::int32_t midLine;
        double baseHeight;
    };
    // The nodes are made while the table is built, so they exist side by side, and each is
    // destroyed at the end of its own turn of the loop.
    const Case cases[] = {
        {"a track", new NW_Way(nullptr, NwObj::modeNewClass), 1, PolyCurve::dashedMidLine, 0.1},
        {"a two-lane track", new Nw2Way(nullptr, NwObj::modeNewClass), 1, PolyCurve::dashedMidLine,
         0.1},
        {"a pipe", new NwPipe(nullptr, NwObj::modeNewClass), 2, PolyCurve::noMidLine, 0.5},
        {"a footpath", new NwFootPath(nullptr, NwObj::modeNewClass), 2, PolyCurve::noMidLine, 0.1},
        {"any other class", new CurveNode(nullptr, NwObj::modeNewClass), 2, PolyCurve::noMidLine,
         1.0},
    };
    for (const Case& c : cases) {
        c.node->setCurveActive(true);
        const PolyCurve* curve = c.node->curve();
        ASSERT_NE(curve, nullptr) << c.what;
        EXPECT_EQ(curve->penWidth(), c.penWidth) << c.what;
        EXPECT_EQ(curve->midLine(), c.midLine) << c.what;
        // Exact comparison is fine here, as the height is expected to be the same literal and not
        // the result of a calculation.
        EXPECT_EQ(curve->baseHeight(), c.baseHeight) << c.what;
        EXPECT_EQ(curve->curveWidth(), 20) << c.what;
        EXPECT_EQ(curve->color(), 0xC0C0C0u) << c.what;
        // The pointer in the table is dead after this call, so nothing may use the row's node
        // again.
        c.node->destroyNow();
    }
}

// Two routes must lead to the same default shape: a curve made new, which has its segments after
// construction, and one read from an older file that stored points, which gets them through
// convertLegacyPoints.
TEST_F(NwPolyNodeTest, NewAndOlderCurvesTakeTheDefaultSegmentsOfTheirOwnersClass) {
    using CurveMath::pi;
    struct Case {
        const char* what;
        NwPolyNode* node;
        std::vector<PolycurveSegment> segments;
    };
    // The corner has two pieces of 1 m, the converter and the turnplate one piece of 1 m, and
    // another class one of 2 m. The leading empty braces are the start entry, which makes the
    // counts 3, 2, 2 and 2.
    const Case cases[] = {
        {"a corner",
         new NwCorner(nullptr, NwObj::modeNewClass),
         {{}, {pi / 2, 0, 1, 0}, {pi / 2, 0, 1, 0}}},
        {"a converter", new NwConverter(nullptr, NwObj::modeNewClass), {{}, {0, 0, 1, 0}}},
        {"a turnplate", new NwTurnplate(nullptr, NwObj::modeNewClass), {{}, {0, 0, 1, 0}}},
        {"any other class", new CurveNode(nullptr, NwObj::modeNewClass), {{}, {0, 0, 2, 0}}},
    };
    for (const Case& c : cases) {
        // The curve is built directly with the node as its owner and not through setCurveActive,
        // so the node's class is known to it while the node itself gets no curve.
        PolyCurve fresh(c.node, nullptr, NwObj::modeNewClass);
        ASSERT_NE(fresh.segments(), nullptr) << c.what;
        ASSERT_EQ(fresh.segments()->count(), std::int32_t(c.segments.size())) << c.what;
        for (std::size_t i = 0; i < c.segments.size(); ++i)
            EXPECT_EQ((*fresh.segments())[std::int32_t(i)], c.segments[i]) << c.what << " " << i;

        // An older file's list of fewer than two points: the default points, 20 pixels apart
        // for the short classes, give segments of the same lengths at a scale of 0.05.
        PolyCurve older(c.node, nullptr, NwObj::modeCopy);
        KeywordTextFile file;
        // An array of no points forces the default points. For a short class they are 20 pixels
        // apart, and 20 * 0.05 gives the 1 m of the table; the 2 m of the other class correspond
        // to 40 pixels.
        const std::string text = "\npc_relative_points_array 0 {\n}\n}";
        file.write([&](ObjFileWriter& writer) { writer.writeRaw(text.data(), text.size()); });
        older.readFrom(file.read());
        older.convertLegacyPoints();
        ASSERT_EQ(older.segments()->count(), std::int32_t(c.segments.size())) << c.what;
        // Starts at 1 because entry 0 is the start and has no length to compare. The tolerance
        // takes up the rounding of the way from pixels to metres.
        for (std::size_t i = 1; i < c.segments.size(); ++i)
            EXPECT_NEAR((*older.segments())[std::int32_t(i)].lengthOrRadius,
                        c.segments[i].lengthOrRadius, 1e-12)
                << c.what << " " << i;
        // The older points start along x; a corner's turns by a right angle at its middle.
        EXPECT_NEAR((*older.segments())[older.segments()->count() - 1].turnAngle,
                    c.segments.back().turnAngle, 1e-12)
            << c.what;
        c.node->destroyNow();
    }
}

// A frame of a huge scale takes an older point's finite height, length or radius beyond every
// number: the value is reported and left as it was before the file gave it, and the curve's
// start height and segments stay numbers.
TEST_F(NwPolyNodeTest, AnOlderValueTheFramesScaleTakesBeyondEveryNumberIsReported) {
    // The text of a row is put inside the first point of the list, and note is the keyword that
    // the console must name.
    struct Case {
        const char* what;
        const char* first;
        const char* note;
    };
    // A double ends near 1.8e308, so 1e10 * 1e300 is out of range at once. In the rise, -1e8 and
    // 1e8 become -1e308 and 1e308, which are still numbers, but the difference of 2e308 is not; so
    // the conversion has to check the difference as well as each height. That row also closes its
    // first point and opens a second, which gives it three points where the others have two.
    const Case cases[] = {
        {"a height", "pc_point_coord 0 0 1e10", "pc_point_coord"},
        {"a rise", "pc_point_coord 0 0 -1e8\n}\npc_point {\npc_point_coord 20 0 1e8",
         "pc_point_coord"},
        {"a length", "pc_point_coord 0 0 0\npc_point_length 1e10", "pc_point_length"},
        {"a radius", "pc_point_radius 1e10\npc_point_arc_angle 1\npc_point_center 0 5 0",
         "pc_point_radius"},
    };
    // The scale is taken from the frame around the curve's owner, so the node has to be a child of
    // the frame before a curve is converted. Only the frame is destroyed at the end of the test.
    auto* frame = new Network(nullptr, NwObj::modeDerive);
    frame->setScaleFactor(1e300);
    auto* node = new CurveNode(nullptr, NwObj::modeNewClass);
    ASSERT_TRUE(frame->insertChild(node, false));
    for (const Case& c : cases) {
        // A recorder for each row keeps the output of one conversion apart from the next, so a
        // report from an earlier row cannot satisfy the search below.
        ConsoleRecorder console;
        PolyCurve older(node, nullptr, NwObj::modeCopy);
        KeywordTextFile file;
        const std::string text = std::string("\npc_relative_points_array 3 {\npc_point {\n") +
                                 c.first + "\n}\npc_point {\npc_point_coord 40 0 0\n}\n}\n}";
        file.write([&](ObjFileWriter& writer) { writer.writeRaw(text.data(), text.size()); });
        older.readFrom(file.read());
        ASSERT_TRUE(older.hasLegacyPoints()) << c.what;
        // Reading only stores the older points; the scale is applied here, and so it is here that
        // a value can leave the range of a double.
        older.convertLegacyPoints();
        EXPECT_TRUE(std::isfinite(older.baseHeight())) << c.what;
        ASSERT_NE(older.segments(), nullptr) << c.what;
        // A value that is infinite or not a number in one segment would spread to the points after
        // it, so each entry is checked in its length, rise and turn.
        for (std::int32_t i = 0; i < older.segments()->count(); ++i) {
            const PolycurveSegment& segment = (*older.segments())[i];
            EXPECT_TRUE(std::isfinite(segment.lengthOrRadius) &&
                        std::isfinite(segment.heightDelta) && std::isfinite(segment.turnAngle))
                << c.what << " " << i;
        }
        EXPECT_NE(console.output.find(std::string("Read error. Last Keyword was ") + c.note),
                  std::string::npos)
            << c.what << ": " << console.output;
    }
    frame->destroyNow();
}

// The marks decide what goes to the file. With none set the curve block is left out altogether,
// while the switch is still written, because the class node holds it.
TEST_F(NwPolyNodeTest, OnlyHeldValuesOfTheCurveAreWritten) {
    CurveNode node(nullptr, NwObj::modeNewClass);
    node.setCurveActive(true);
    node.curve()->setAllLocalFlags(false);
    KeywordTextFile file;
    const std::string text = file.write([&](ObjFileWriter& writer) { node.writePolyKeys(writer); });
    EXPECT_EQ(text.find("pn_poly_curve"), std::string::npos) << text;
    EXPECT_NE(text.find("pn_used True"), std::string::npos) << text;

    // With the marks all set the full curve is written, read into a fresh node and written again.
    // Equal texts show that no value is lost or changed by a round trip, whatever the number
    // format.
    node.curve()->setAllLocalFlags(true);
    const std::string first =
        file.write([&](ObjFileWriter& writer) { node.writePolyKeys(writer); });
    CurveNode read(nullptr, NwObj::modeCopy);
    KeywordTextFile again;
    // The written keys do not include the brace that closes the node's own block, so it is added
    // for the reader.
    readKeys(again, read, first + "\n}");
    read.afterLoad(0);
    read.afterLoad(1);
    const std::string second =
        again.write([&](ObjFileWriter& writer) { read.writePolyKeys(writer); });
    EXPECT_EQ(second, first);
}

// Older files could start a curve away from the node's own place. Loading moves the offset into
// the node: 100 + 30 = 130 and 200 + 10 = 210. The points then count from the first one, so the
// second lies at 70 - 30 = 40, and the drawing stays where it was.
TEST_F(NwPolyNodeTest, OlderPointsMoveTheNodeToTheirFirstPoint) {
    CurveNode node(nullptr, NwObj::modeCopy);
    node.setPosition(100, 200, false, true);
    KeywordTextFile file;
    readKeys(file, node,
             "\npn_poly_curve {\npc_relative_points_array 2 {\n"
             "pc_point {\npc_point_coord 30 10 0\npc_point_length 40\n}\n"
             "pc_point {\npc_point_coord 70 10 0\n}\n}\n}\n}");
    node.afterLoad(0);
    EXPECT_EQ(node.positionX(), 130);
    EXPECT_EQ(node.positionY(), 210);
    EXPECT_EQ(node.curve()->points()[0].coord, (DCoordinate3d{0, 0, 0}));
    EXPECT_EQ(node.curve()->points()[1].coord, (DCoordinate3d{40, 0, 0}));
}

// Three nodes show the rule: the origin sets the switch, one derived node follows it and the other
// holds its own.
TEST_F(NwPolyNodeTest, ADerivedObjectFollowsItsClassCurveUnlessItHoldsTheSwitch) {
    CurveNode origin(nullptr, NwObj::modeNewClass);
    CurveNode* follows = derive(origin);
    CurveNode* holds = derive(origin);
    // The curve is off already, yet writing the switch makes it the node's own. Without this mark
    // the origin's later switch would give this node a curve too.
    holds->setCurveActive(false);
    EXPECT_FALSE(follows->ownsCurveActive());

    origin.setCurveActive(true);
    ASSERT_NE(follows->curve(), nullptr);
    // The derived curve refers to the origin's segments and holds no copy, which is why a new list
    // reaches it without any mark being set.
    EXPECT_TRUE(follows->curve()->sharesSegmentsWith(*origin.curve()));
    EXPECT_FALSE(follows->curve()->hasAnyLocal());
    EXPECT_EQ(follows->curve()->points(), origin.curve()->points());
    EXPECT_EQ(holds->curve(), nullptr);

    // Assigning through ownSegments changes the list alone. The propagation that follows is needed
    // to bring the points of the origin and of the derived nodes in line with it.
    origin.curve()->ownSegments() = PolycurveData({{}, {0.5, 0, 3, 0}});
    origin.propagateToDerivatives();
    EXPECT_TRUE(follows->curve()->sharesSegmentsWith(*origin.curve()));
    EXPECT_EQ(follows->curve()->points(), origin.curve()->points());

    // Switching off also goes down to a follower at once, so a pointer to its curve kept from
    // before must not be used afterwards.
    origin.setCurveActive(false);
    EXPECT_EQ(follows->curve(), nullptr);
}

// A node two steps down the chain takes the curve its origin has just taken, not the one that
// origin had before.
TEST_F(NwPolyNodeTest, ANewClassCurveReachesTheEndOfAChainOfDerivedNodes) {
    CurveNode origin(nullptr, NwObj::modeNewClass);
    origin.setCurveActive(true);
    CurveNode* middle = derive(origin);
    CurveNode* last = derive(*middle);
    // This first round gives the last node a curve with the old segments and colour. The second
    // round then has something outdated to replace, which is what shows a wrong order along the
    // chain.
    origin.propagateToDerivatives();
    ASSERT_NE(last->curve(), nullptr);

    origin.curve()->ownSegments() = PolycurveData({{}, {0.5, 0, 3, 0}});
    origin.curve()->setColor(0x00FF00);
    // One call on the origin has to serve both levels: the middle node must be up to date before
    // the last one takes its values from it.
    origin.propagateToDerivatives();
    EXPECT_TRUE(last->curve()->sharesSegmentsWith(*origin.curve()));
    EXPECT_EQ(last->curve()->points(), origin.curve()->points());
    EXPECT_EQ(last->curve()->color(), 0x00FF00u);
}

// When the origin lets go of its derived nodes, what they only shared has to become theirs: the
// width, the switch and a separate copy of the segments, each with its mark. Otherwise those
// values would no longer be written with the node.
TEST_F(NwPolyNodeTest, ANodeLeftByItsOriginKeepsTheCurveItShared) {
    CurveNode origin(nullptr, NwObj::modeNewClass);
    origin.setCurveActive(true);
    origin.setSegments(PolycurveData({{}, {0.25, 0, 3, 0}}));
    // The test owns the derived node through this pointer. It is declared after the origin and is
    // therefore destroyed before it.
    std::unique_ptr<NwObj> derived(derive(origin));
    origin.propagateToDerivatives();
    auto& node = static_cast<CurveNode&>(*derived);
    ASSERT_NE(node.curve(), nullptr);
    EXPECT_FALSE(node.curve()->hasAnyLocal());
    origin.detachDerivatives();
    EXPECT_TRUE(node.ownsWidth());
    EXPECT_TRUE(node.ownsCurveActive());
    EXPECT_TRUE(node.curve()->isLocal(PolyCurve::localSegments));
    EXPECT_FALSE(node.curve()->sharesSegmentsWith(*origin.curve()));
    KeywordTextFile file;
    const std::string text = file.write([&](ObjFileWriter& writer) { node.writePolyKeys(writer); });
    // The text shows the effect of the new mark: the segment with its turn of 0.25 and length of 3
    // now stands in the node's own output.
    EXPECT_NE(text.find("PolycurveSegment 0.25 0 3 0"), std::string::npos) << text;
}

// The rectangle is the box of the band, widened by 5 pixels and by the pen, with one pixel more at
// the right and bottom. For the straight curve with pen -1, which adds nothing, 100..140 by
// 90..110 becomes 95, 85, 146, 116. A pen of 2 moves each side 2 pixels further out.
TEST_F(NwPolyNodeTest, TheIconRectangleOfACurveIsTheBoxOfItsBandWithPenAndHandles) {
    CurveNode node(nullptr, NwObj::modeNewClass);
    node.setPosition(100, 100, false, true);
    node.setCurveActive(true);
    struct Case {
        PolycurveData segments;
        std::int16_t penWidth;
        NwObj::Rect expected;
    };
    // The band is 20 pixels wide: 2 m east from (100, 100) it covers 100..140 by 90..110; a
    // half circle of radius 1 m clockwise to (100, 140) bulges out to x 130 and down to y 150.
    const PolycurveData straight({{}, {0, 0, 2, 0}});
    const PolycurveData halfCircle({{}, {0, CurveMath::pi, -1, 0}});
    const Case cases[] = {
        {straight, -1, {95, 85, 146, 116}},
        {straight, 2, {93, 83, 148, 118}},
        {halfCircle, -1, {95, 85, 136, 156}},
    };
    // The order matters for the geometry: the new segments need updateCurveGeometry before the
    // points match them. The pen is not part of the points, so it can be set afterwards and still
    // count.
    for (const Case& c : cases) {
        node.curve()->ownSegments() = c.segments;
        node.updateCurveGeometry();
        node.curve()->setPenWidth(c.penWidth);
        const std::optional<NwObj::Rect> rect = node.getIconRect(false);
        ASSERT_TRUE(rect) << c.penWidth;
        EXPECT_EQ(rect->left, c.expected.left) << c.penWidth;
        EXPECT_EQ(rect->top, c.expected.top) << c.penWidth;
        EXPECT_EQ(rect->right, c.expected.right) << c.penWidth;
        EXPECT_EQ(rect->bottom, c.expected.bottom) << c.penWidth;
    }
}

// Guards against an outdated rectangle. Whatever changes the place, width, direction or length of
// the curve has to show in the next getIconRect.
TEST_F(NwPolyNodeTest, TheIconRectangleFollowsEveryChangeOfTheCurve) {
    CurveNode node(nullptr, NwObj::modeNewClass);
    node.setPosition(100, 100, false, true);
    node.setCurveActive(true);
    node.curve()->setPenWidth(-1);
    ASSERT_EQ(node.getIconRect(false), (NwObj::Rect{95, 85, 146, 116}));
    struct Step {
        const char* what;
        void (*change)(CurveNode&);
        NwObj::Rect expected;
    };
    // The steps build on each other. At (200, 50) the band covers 200..240 by 40..60; at 40 pixels
    // wide it covers 30..70 in y. Turned down it covers 180..220 by 50..90, which gives 175, 45,
    // 226, 96. A length of 4 m is 80 pixels, so the right side ends at 280 + 6 = 286. A new step
    // must reckon with the state left by those before it.
    const Step steps[] = {
        {"moved", [](CurveNode& n) { n.setPosition(200, 50, false, true); }, {195, 35, 246, 66}},
        {"twice as wide", [](CurveNode& n) { n.curve()->setCurveWidth(40); }, {195, 25, 246, 76}},
        {"turned down",
         [](CurveNode& n) { n.turnBy(CurveMath::pi / 2, false); },
         {175, 45, 226, 96}},
        {"turned back", [](CurveNode& n) { n.turnBy(0, false); }, {195, 25, 246, 76}},
        {"longer",
         [](CurveNode& n) {
             n.curve()->ownSegments() = PolycurveData({{}, {0, 0, 4, 0}});
             n.updateCurveGeometry();
         },
         {195, 25, 286, 76}},
    };
    for (const Step& step : steps) {
        step.change(node);
        EXPECT_EQ(node.getIconRect(false), step.expected) << step.what;
    }
}

// The same member answers to an English and a German name, such as CurveActive and KurveAktiv or
// Width and Breite. A write to the class goes on to the derived node, which then reads the value
// with ownership 0, meaning inherited.
TEST_F(NwPolyNodeTest, CurveActiveAndWidthAsMembers) {
    CurveNode node(nullptr, NwObj::modeNewClass);
    CurveNode* derived = derive(node);
    NwObjRequest switchOn("CurveActive");
    ASSERT_TRUE(switchOn.boolean(true).assign(node));
    ASSERT_NE(node.curve(), nullptr);
    EXPECT_NE(derived->curve(), nullptr);
    NwObjRequest readSwitch("KurveAktiv");
    ASSERT_TRUE(readSwitch.call(*derived));
    EXPECT_TRUE(readSwitch.result().getBoolean());
    EXPECT_EQ(readSwitch.ownership(), 0);

    NwObjRequest negative("Width");
    // assign returning true means that the member was found and handled, not that the value was
    // taken. A refusal shows in error(), so both have to be checked.
    ASSERT_TRUE(negative.real(-1).assign(node));
    EXPECT_EQ(negative.error(), CommonMessages::negativeValue);
    EXPECT_DOUBLE_EQ(node.width(), NwPolyNode::defaultWidth);

    NwObjRequest wider("Breite");
    ASSERT_TRUE(wider.integer(2).assign(node));
    EXPECT_EQ(wider.error(), 0u);
    EXPECT_DOUBLE_EQ(node.width(), 2);
    EXPECT_DOUBLE_EQ(derived->width(), 2);
    // Outside a frame a pixel is 5 cm: the curve is drawn 40 pixels wide.
    EXPECT_EQ(node.curve()->curveWidth(), 40);
    // 2 m / 0.05 = 40 pixels, and the derived curve is redrawn with it although the write went to
    // the class only.
    EXPECT_EQ(derived->curve()->curveWidth(), 40);
    NwObjRequest readWidth("Width");
    ASSERT_TRUE(readWidth.call(*derived));
    EXPECT_DOUBLE_EQ(readWidth.result().getNumber(), 2);
    EXPECT_EQ(readWidth.ownership(), 0);
}

// Reals beyond every width are held at the end of the range they lie beyond: too wide a pen is
// refused, and too wide a curve is drawn as wide as its 16 bits hold.
TEST_F(NwPolyNodeTest, CurveAndPenWidthsBeyondEveryIntegerKeepTheirSide) {
    // A real is first brought into the integer range and then judged by the member's own rule, so
    // a huge value must not wrap round to a small or negative one that would pass.
    CurveNode node(nullptr, NwObj::modeNewClass);
    ASSERT_TRUE(NwObjRequest("CurveActive").boolean(true).assign(node));
    PolyCurve& curve = *node.curve();
    // The fraction is cut off and not rounded: 5.9 gives a pen of 5.
    ASSERT_TRUE(NwObjRequest("PenWidth").real(5.9).assign(node));
    EXPECT_EQ(curve.penWidth(), 5);
    // 2147483648.0 is the first whole number above the largest 32-bit integer, the closest case in
    // which a plain conversion would fail. The refusal leaves the pen at 5.
    for (double refused : {1e300, HUGE_VAL, 2147483648.0}) {
        ASSERT_TRUE(NwObjRequest("PenWidth").real(refused).assign(node));
        EXPECT_EQ(curve.penWidth(), 5) << refused;
    }
    // Unlike the upper side, the lower side has no refusal: the value ends at the smallest 16-bit
    // number and is stored.
    ASSERT_TRUE(NwObjRequest("PenWidth").real(-1e300).assign(node));
    EXPECT_EQ(curve.penWidth(), INT16_MIN);

    ASSERT_TRUE(NwObjRequest("CurveWidth").real(30.5).assign(node));
    EXPECT_EQ(curve.curveWidth(), 30);
    // A negative curve width and a value that is not a number leave the width at 30 instead of
    // being held at a limit.
    for (double ignored : {-1e300, -HUGE_VAL, std::nan("")}) {
        ASSERT_TRUE(NwObjRequest("CurveWidth").real(ignored).assign(node));
        EXPECT_EQ(curve.curveWidth(), 30) << ignored;
    }
    ASSERT_TRUE(NwObjRequest("CurveWidth").real(1e300).assign(node));
    EXPECT_EQ(curve.curveWidth(), INT16_MAX);
}

// Taking another curve node's settings takes its width but leaves the curve switch and the look
// of the curve as they are; the rows handled here are taken out of the list.
TEST_F(NwPolyNodeTest, ANodeTakesAnothersWidthButNotItsCurveSwitchOrLook) {
    // Source and target are unrelated classes, so what arrives in the target comes from the
    // copying and not from inheritance.
    CurveNode source(nullptr, NwObj::modeNewClass);
    std::uint32_t message = 0;
    ASSERT_TRUE(source.setWidth(2, message));
    CurveNode target(nullptr, NwObj::modeNewClass);
    target.setCurveActive(true);
    target.curve()->setPenWidth(4);
    std::unique_ptr<MemberList> rows = target.memberTable();
    // Makes sure that the row exists beforehand; without this, its absence at the end would not
    // show that the copying removed it.
    ASSERT_NE(rows->findByName("PenWidth"), nullptr);

    target.copyMemberValuesFrom(&source, *rows, true);
    EXPECT_NE(target.curve(), nullptr);
    EXPECT_DOUBLE_EQ(target.width(), 2);
    EXPECT_TRUE(target.ownsWidth());
    // 4 differs from the default pen of 2 that the source would have supplied, so a look that had
    // been copied would be noticed.
    EXPECT_EQ(target.curve()->penWidth(), 4);
    for (const char* handled :
         {"CurveActive", "Width", "Color", "CurveWidth", "PenColor", "PenWidth", "MidLine"})
        EXPECT_EQ(rows->findByName(handled), nullptr) << handled;
    // ObjectAngle is not dealt with by this step and stays in the list, which shows that rows are
    // taken out one by one and the list is not simply emptied.
    EXPECT_NE(rows->findByName("ObjectAngle"), nullptr);
}

// Along the origins, the width and the segments held by a class between this node and the given
// one become this node's own, with the class's values.
TEST_F(NwPolyNodeTest, WidthAndSegmentsHeldByAClassBetweenBecomeOwn) {
    struct Case {
        const char* what;
        bool stopAtMiddle;
        bool becomesOwn;
    };
    // A null end point means the whole chain, so the middle class lies in between and its values
    // become own. If the middle class is itself the end point, nothing lies between it and the
    // last node, and the last node goes on inheriting.
    const Case cases[] = {{"the whole chain", false, true},
                          {"up to the class that holds them", true, false}};
    for (const Case& c : cases) {
        CurveNode top(nullptr, NwObj::modeNewClass);
        top.setCurveActive(true);
        // The pointers are declared from the top of the chain down, so they are released from the
        // bottom up and no node outlives its origin.
        std::unique_ptr<NwObj> middleObject(derive(top));
        auto& middle = static_cast<CurveNode&>(*middleObject);
        std::unique_ptr<NwObj> lastObject(derive(middle));
        auto& last = static_cast<CurveNode&>(*lastObject);
        top.propagateToDerivatives();
        std::uint32_t message = 0;
        ASSERT_TRUE(middle.setWidth(3, message));
        const PolycurveData segments({{}, {0.5, 0, 3, 0}});
        middle.setSegments(segments);
        // The starting state has to be purely inherited, or a mark found after the copying would
        // prove nothing.
        ASSERT_FALSE(last.ownsWidth()) << c.what;
        ASSERT_TRUE(last.curve()->sharesSegmentsWith(*middle.curve())) << c.what;

        std::unique_ptr<MemberList> rows = last.memberTable();
        last.copyMemberValuesFrom(c.stopAtMiddle ? &middle : nullptr, *rows, false);
        EXPECT_EQ(last.ownsWidth(), c.becomesOwn) << c.what;
        // The width is 3 in both rows; what differs is whose it is. Copying turns an inherited
        // value into an own one without changing it.
        EXPECT_DOUBLE_EQ(last.width(), 3) << c.what;
        EXPECT_EQ(last.curve()->isLocal(PolyCurve::localSegments), c.becomesOwn) << c.what;
        EXPECT_EQ(last.curve()->sharesSegmentsWith(*middle.curve()), !c.becomesOwn) << c.what;
        EXPECT_EQ(*last.curve()->segments(), segments) << c.what;
        EXPECT_EQ(rows->findByName("Width"), nullptr) << c.what;
    }
}

// A node taking another's place takes the values the old curve held, within their ranges, and
// always an own copy of its segments; it has a curve exactly when the old one had.
TEST_F(NwPolyNodeTest, ANodeInTheOldOnesPlaceTakesWhatItsCurveHeld) {
    // The old node is itself a derived one, whose segments come from its class. This matters
    // because the replacement has no tie to that class and needs its own copy.
    CurveNode oldClass(nullptr, NwObj::modeNewClass);
    oldClass.setCurveActive(true);
    oldClass.setSegments(PolycurveData({{}, {0.5, 0, 3, 0}}));
    std::unique_ptr<NwObj> oldObject(derive(oldClass));
    auto& old = static_cast<CurveNode&>(*oldObject);
    oldClass.propagateToDerivatives();
    PolyCurve& from = *old.curve();
    ASSERT_FALSE(from.isLocal(PolyCurve::localSegments));
    // The curve's setters change the value and set no mark, so the marks follow in a loop. Only
    // with them do these count as values the old curve held.
    from.setPenWidth(7);
    from.setMidLine(4);
    from.setCurveWidth(30);
    from.setColor(0x00FF00);
    for (PolyCurve::Flag held : {PolyCurve::localPenWidth, PolyCurve::localMidLine,
                                 PolyCurve::localCurveWidth, PolyCurve::localColor})
        from.setLocal(held, true);
    // States the condition that the check of the drawn width below depends on: with this switch
    // on, the length belongs to the node.
    ASSERT_TRUE(from.hasSwitch(PolyCurve::transferLengthToObject));

    CurveNode replacement(nullptr, NwObj::modeNewClass);
    ASSERT_EQ(replacement.curve(), nullptr);
    replacement.takeOverFrom(old);
    const PolyCurve* taken = replacement.curve();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->penWidth(), 7);
    EXPECT_EQ(taken->midLine(), 4);
    EXPECT_EQ(taken->color(), 0x00FF00u);
    // The old curve's length went to its node, so its drawn width is not taken.
    EXPECT_NE(taken->curveWidth(), 30);
    EXPECT_EQ(*taken->segments(), *from.segments());
    EXPECT_TRUE(taken->isLocal(PolyCurve::localSegments));
    EXPECT_FALSE(taken->sharesSegmentsWith(from));
    EXPECT_EQ(taken->points(), from.points());

    // A pen wider than 100 pixels or a mid line beyond style 6 stays as it was.
    from.setPenWidth(200);
    from.setMidLine(7);
    // The second takeover works on the curve that is already there, since the pointer taken before
    // is read again. Both values are out of range, 200 against 100 and 7 against 6, so the earlier
    // 7 and 4 stay.
    replacement.takeOverFrom(old);
    EXPECT_EQ(taken->penWidth(), 7);
    EXPECT_EQ(taken->midLine(), 4);

    CurveNode withoutCurve(nullptr, NwObj::modeNewClass);
    // Taking over from a node without a curve removes the one here. The pointer taken before is
    // dead from this line on.
    replacement.takeOverFrom(withoutCurve);
    EXPECT_EQ(replacement.curve(), nullptr);
}

// Connectors meet the curve at its first point (end 1) and its last, rounded to pixels; the
// default curve runs 40 pixels east, here turned by 90 degrees to run 40 pixels down.
TEST_F(NwPolyNodeTest, ConnectorsMeetTheCurveAtItsEnds) {
    // A node without a curve has no connector points, which is reported as an empty optional and
    // not as a point at the origin.
    CurveNode node(nullptr, NwObj::modeNewClass);
    node.setPosition(100, 100, false, true);
    EXPECT_EQ(node.connectorPoint(1), std::nullopt);
    node.setCurveActive(true);
    // Setting the angle on the curve does not rebuild its points, so the geometry is updated
    // before the ends are asked for.
    node.curve()->setObjectAngle(CurveMath::pi / 2);
    node.updateCurveGeometry();
    const struct {
        int end;
        NwObj::Pair point;
    } cases[] = {{1, {0, 0}}, {2, {0, 40}}, {0, {0, 40}}};
    // End 1 is the first point, and the other numbers tried, 2 and 0, both give the last.
    // connectorPoint counts from the node; the other two methods add the node's position, so (0,
    // 40) becomes (100, 140).
    for (const auto& c : cases) {
        EXPECT_EQ(node.connectorPoint(c.end), c.point) << c.end;
        const NwObj::Pair inFrame{100 + c.point.first, 100 + c.point.second};
        EXPECT_EQ(node.connectorPosition(c.end), inFrame) << c.end;
        EXPECT_EQ(node.endPosition(c.end), inFrame) << c.end;
    }
    // A curve switched on by a file without segments has no end position.
    CurveNode read(nullptr, NwObj::modeCopy);
    KeywordTextFile file;
    // The node is deliberately not given its afterLoad, which would supply default segments.
    readKeys(file, read, "\npn_used True\n}");
    ASSERT_NE(read.curve(), nullptr);
    EXPECT_EQ(read.endPosition(2), std::nullopt);
}

// An engine whose 3D objects all follow their curves; it records what it is told, in order.
class RecordingEngine : public Vantrix3dAPI {
public:
    // Installing itself makes this the engine that the core talks to for as long as the object
    // lives. What is done before it is constructed is therefore not recorded, and the tests place
    // it after their preparations. With counterparts set to false, it claims that no object has a
    // 3D form.
    explicit RecordingEngine(bool counterparts = true) : counterparts_(counterparts) {
        install(this);
    }
    // Leaves no engine installed, so a later test cannot reach this object after it is gone. It
    // does not bring back an engine that was there before, so two of them must not overlap.
    ~RecordingEngine() override { install(nullptr); }
    bool has3DObject(NwObj*) override { return counterparts_; }
    // The 3D objects' forms stay the facade's own.
    using Vantrix3dAPI::isExtrusionObject;
    using Vantrix3dAPI::setPolycurve;
    // An override hides the base class's overloads of the same name; the using declarations above
    // keep those reachable.
    bool isExtrusionObject(NwObj*) override { return true; }
    // The segments are copied, so they can be compared after the call. The object and the list are
    // those of the latest call, while calls keeps the whole sequence.
    void setPolycurve(NwObj* object, const PolycurveData& segments) override {
        extruded = object;
        received = segments;
        calls.push_back("segments " + std::to_string(segments.count()));
    }
    void inheritPolycurve(NwObj*) override { calls.push_back("inherit segments"); }
    void setRotationCenter(NwObj*, const DCoordinate3d& centre) override {
        calls.push_back("centre " + text(centre.x) + " " + text(centre.y) + " " + text(centre.z));
    }
    // The flag tells whether the node holds the width itself; an inherited one arrives through
    // inheritWidth instead. The base height is split in the same way.
    void setWidth(NwObj*, double width, bool held) override {
        calls.push_back("width " + text(width) + (held ? " held" : ""));
    }
    void inheritWidth(NwObj*) override { calls.push_back("inherit width"); }
    void setBaseHeight(NwObj*, double height, bool held) override {
        calls.push_back("base height " + text(height) + (held ? " held" : ""));
    }
    void inheritBaseHeight(NwObj*) override { calls.push_back("inherit base height"); }

    NwObj* extruded = nullptr;
    PolycurveData received;
    std::vector<std::string> calls;

private:
    // Stream output drops trailing zeros, which is why the expected texts read 1 and 2.5 and not
    // 1.000000.
    static std::string text(double value) {
        std::ostringstream out;
        out << value;
        return out.str();
    }
    bool counterparts_;
};

// A node that turns about a centre of its own, as a turntable does.
class TurningNode : public CurveNode {
public:
    TurningNode() : CurveNode(nullptr, NwObj::modeNewClass) {}
    // Three different values make a swapped coordinate visible. Nodes from derive are plain
    // CurveNodes, so they report the centre 0 0 0 even when their origin is a TurningNode.
    DCoordinate3d rotationCenter() const override { return {1, 2, 3}; }
};

TEST_F(NwPolyNodeTest, NewSegmentsReachTheDerivedNodesAndThe3DEngine) {
    TurningNode node;
    node.setCurveActive(true);
    CurveNode* derived = derive(node);
    node.propagateToDerivatives();
    const PolycurveData segments({{}, {0.5, 0, 3, 0}, {-0.5, 0, 1, 0}});
    RecordingEngine engine;
    // One call does the whole work: it stores the segments, updates the derived node and tells the
    // engine. The segments go first and the centre second. The derived node gets its three points
    // without a call of its own, although this engine claims a 3D form for it too.
    node.setSegments(segments);
    EXPECT_EQ(*node.curve()->segments(), segments);
    EXPECT_EQ(derived->curve()->points().size(), 3);
    EXPECT_EQ(engine.extruded, &node);
    EXPECT_EQ(engine.received, segments);
    EXPECT_EQ(engine.calls, (std::vector<std::string>{"segments 3", "centre 1 2 3"}));
}

TEST_F(NwPolyNodeTest, The3DCounterpartTakesTheCurveWidthAndBaseHeightHeldOrInherited) {
    TurningNode node;
    node.setCurveActive(true);
    CurveNode* derived = derive(node);
    CurveNode* holding = derive(node);
    node.propagateToDerivatives();
    std::uint32_t message = 0;
    // setWidth marks the width as held by itself, while the base height set on the curve needs its
    // mark set by hand.
    ASSERT_TRUE(holding->setWidth(2.5, message));
    holding->curve()->setBaseHeight(0.25);
    holding->curve()->setLocal(PolyCurve::localBaseHeight, true);
    CurveNode plain(nullptr, NwObj::modeNewClass);

    struct Case {
        const char* what;
        NwPolyNode* node;
        bool counterparts;
        std::vector<std::string> calls;
    };
    // The order of the calls is fixed: segments, centre, width, base height. Each value goes out
    // as held or as inherited on its own account, as the third row shows, where inherited segments
    // stand beside a held width of 2.5. The centre has no inherited form and is always given as
    // numbers here.
    const Case cases[] = {
        {"a class holding everything",
         &node,
         true,
         {"segments 2", "centre 1 2 3", "width 1 held", "base height 1 held"}},
        {"a derived node inheriting everything",
         derived,
         true,
         {"inherit segments", "centre 0 0 0", "inherit width", "inherit base height"}},
        {"a derived node holding width and base height",
         holding,
         true,
         {"inherit segments", "centre 0 0 0", "width 2.5 held", "base height 0.25 held"}},
        {"a node without counterpart", &node, false, {}},
        {"a node without curve", &plain, true, {}},
    };
    for (const Case& c : cases) {
        // Lives for one row, so that each row starts with an empty list and no engine is left
        // installed when the one after the loop is made.
        RecordingEngine engine(c.counterparts);
        c.node->notify3DEngine();
        EXPECT_EQ(engine.calls, c.calls) << c.what;
    }
    // A new width drawn along the curve goes to the counterpart as well.
    RecordingEngine engine;
    NwObjRequest write("Width");
    // Only the width is sent: the segments have not changed, so the counterpart's shape need not
    // be given again.
    ASSERT_TRUE(write.real(1.5).assign(node));
    EXPECT_EQ(engine.calls, (std::vector<std::string>{"width 1.5 held"}));
}

TEST_F(NwPolyNodeTest, TheCurvesAttributesWhileItIsActive) {
    CurveNode node(nullptr, NwObj::modeNewClass);
    NwObjRequest before("PenWidth");
    // Without a curve the member may be unknown or may answer with an error; either will do, as
    // long as no value is passed off as valid.
    EXPECT_FALSE(before.call(node) && before.error() == 0);
    node.setCurveActive(true);
    CurveNode* derived = derive(node);
    node.propagateToDerivatives();
    // Clears the marks that a new class curve starts with, so that an ownership of 1 found below
    // comes from the write itself.
    node.curve()->setAllLocalFlags(false);

    struct Case {
        const char* member;
        double value;
        std::uint32_t error;
        double readBack;
    };
    const Case cases[] = {
        {"PenWidth", 3, 0, 3},
        {"Stiftbreite", 200, 0, 3},
        {"MidLine", 7, 0, 1},
        {"MittelLinie", 4, 0, 4},
        {"ObjectAngle", 90, 0, 90},
        {"AnimateOnEveryXthPixel", 0, 8634, 2},
        {"AnimiereAufJedemXtenPixel", 4, 0, 4},
        {"Color", 255, 0, 255},
        {"BaseHeight", 2.5, 0, 2.5},
        {"CurveWidth", 30, 0, 30},
    };
    for (const Case& c : cases) {
        NwObjRequest write(c.member);
        ASSERT_TRUE(write.real(c.value).assign(node)) << c.member;
        EXPECT_EQ(write.error(), c.error) << c.member;
        NwObjRequest read(c.member);
        ASSERT_TRUE(read.call(node)) << c.member;
        EXPECT_DOUBLE_EQ(read.result().numericValue(), c.readBack) << c.member;
        // Ownership 1 means held by the node, 0 means inherited or never set. The derived node
        // reads the same value with 0.
        EXPECT_EQ(read.ownership(), c.error ? 0 : 1) << c.member;
        NwObjRequest inherited(c.member);
        ASSERT_TRUE(inherited.call(*derived)) << c.member;
        EXPECT_DOUBLE_EQ(inherited.result().numericValue(), c.readBack) << c.member;
        EXPECT_EQ(inherited.ownership(), 0) << c.member;
    }
    // The member speaks degrees while the curve stores radians, so the 90 written above is pi / 2
    // here.
    EXPECT_NEAR(node.curve()->objectAngle(), CurveMath::pi / 2, 1e-12);
    // The curve's length goes to the node, so its width follows the drawn width.
    EXPECT_DOUBLE_EQ(node.width(), 1.5);
    NwObjRequest mirrored("ObjektGespiegelt");
    ASSERT_TRUE(mirrored.boolean(true).assign(node));
    EXPECT_TRUE(derived->curve()->hasSwitch(PolyCurve::objectMirrored));
}

// An engine that records the pose it is told for the 3D counterpart.
class PoseEngine : public Vantrix3dAPI {
public:
    // Like the engine above, it takes the place of the installed engine while it lives.
    PoseEngine() { install(this); }
    ~PoseEngine() override { install(nullptr); }
    bool has3DObject(NwObj*) override { return true; }
    void setMirroring(GraphObject*, int mirror) override {
        calls.push_back("mirror " + std::to_string(mirror));
    }
    // The angle is recorded in whole degrees, so the rounding of pi does not show in the expected
    // texts. The exact angle is checked on the curve instead.
    bool setRotation(GraphObject*, double angle, bool) override {
        calls.push_back("angle " + std::to_string(std::lround(angle * 180 / CurveMath::pi)));
        return true;
    }
    void setBaseHeight(NwObj*, double height, bool held) override {
        // std::to_string writes six decimals, so 1.25 is recorded as 1.250000.
        calls.push_back("base height " + std::to_string(height) + (held ? " held" : ""));
    }
    std::vector<std::string> calls;
};

// The methods mirror and turn the curve: the mirroring toggles, the angle is reflected (across
// the vertical line its sign, across the horizontal one about 90 degrees), the derived curves
// follow and the 3D counterpart is told.
TEST_F(NwPolyNodeTest, TheMirrorAndRotateMethodsChangeThePoseAndTellThe3DEngine) {
    struct Case {
        const char* method;
        double angleBefore;
        double argument;
        bool mirrored;
        double angleAfter;
        std::vector<std::string> calls;
    };
    // Mirroring across the vertical turns 30 into -30, across the horizontal into 180 - 30 = 150.
    // At 0 the vertical case leaves the angle as it is, so no angle is sent. Rotating adds and
    // brings the sum into one turn: 30 + 45 = 75, and 30 - 45 = -15 becomes 345. Mirroring does no
    // such wrapping, as the -30 shows.
    const Case cases[] = {
        {"mirrorY", 0, 0, true, 0, {"mirror 1"}},
        {"spiegelnVertikal", 30, 0, true, -30, {"mirror 1", "angle -30"}},
        {"mirrorX", 0, 0, true, 180, {"mirror 1", "angle 180"}},
        {"spiegelnHorizontal", 30, 0, true, 150, {"mirror 1", "angle 150"}},
        {"rotate", 30, 45, false, 75, {"angle 75"}},
        {"drehen", 30, -45, false, 345, {"angle 345"}},
    };
    for (const Case& c : cases) {
        CurveNode node(nullptr, NwObj::modeNewClass);
        node.setCurveActive(true);
        CurveNode* derived = derive(node);
        node.propagateToDerivatives();
        node.curve()->setObjectAngle(c.angleBefore * CurveMath::pi / 180);
        // With the marks cleared, the mirror mark found later must come from the method called.
        // Rotating must leave that mark unset.
        node.curve()->setAllLocalFlags(false);
        PoseEngine engine;
        NwObjRequest call(c.method);
        // The mirror methods are called without an argument; only the two names for turning
        // receive the angle in degrees.
        if (std::string_view(c.method).starts_with("rotate") ||
            std::string_view(c.method) == "drehen")
            call.real(c.argument);
        ASSERT_TRUE(call.call(node)) << c.method;
        EXPECT_EQ(call.error(), 0u) << c.method;
        EXPECT_EQ(node.curve()->hasSwitch(PolyCurve::objectMirrored), c.mirrored) << c.method;
        EXPECT_EQ(node.curve()->isLocal(PolyCurve::localObjectMirrored), c.mirrored) << c.method;
        EXPECT_NEAR(node.curve()->objectAngle() * 180 / CurveMath::pi, c.angleAfter, 1e-9)
            << c.method;
        EXPECT_EQ(derived->curve()->hasSwitch(PolyCurve::objectMirrored), c.mirrored) << c.method;
        EXPECT_NEAR(derived->curve()->objectAngle(), node.curve()->objectAngle(), 1e-12)
            << c.method;
        EXPECT_EQ(engine.calls, c.calls) << c.method;
    }
}

// Writing the mirroring it has already only holds it; the other value mirrors the curve.
TEST_F(NwPolyNodeTest, ObjectMirroredMirrorsOnlyOnAChange) {
    CurveNode node(nullptr, NwObj::modeNewClass);
    node.setCurveActive(true);
    node.curve()->setObjectAngle(CurveMath::pi / 6);
    node.curve()->setAllLocalFlags(false);
    // False is the value it already has. The angle must stay, as mirroring twice over would
    // otherwise turn the curve each time a form writes back what it has read.
    ASSERT_TRUE(NwObjRequest("ObjectMirrored").boolean(false).assign(node));
    EXPECT_FALSE(node.curve()->hasSwitch(PolyCurve::objectMirrored));
    EXPECT_TRUE(node.curve()->isLocal(PolyCurve::localObjectMirrored));
    EXPECT_NEAR(node.curve()->objectAngle(), CurveMath::pi / 6, 1e-12);
    ASSERT_TRUE(NwObjRequest("ObjectMirrored").boolean(true).assign(node));
    EXPECT_TRUE(node.curve()->hasSwitch(PolyCurve::objectMirrored));
    // The change reflects the angle by its sign, from 30 to -30 degrees, just as mirrorY does.
    EXPECT_NEAR(node.curve()->objectAngle(), -CurveMath::pi / 6, 1e-12);
}

// A pipe keeps its mid line and fill, and a converter whose length goes to the curve keeps its
// curve's width; each refusal names what stays, and the value and its mark are unchanged.
TEST_F(NwPolyNodeTest, PipesAndConvertersRefuseTheLookTheyKeep) {
    std::unique_ptr<NwPolyNode> pipe(new NwPipe(nullptr, NwObj::modeNewClass));
    pipe->setCurveActive(true);
    std::unique_ptr<NwPolyNode> converter(new NwConverter(nullptr, NwObj::modeNewClass));
    converter->setCurveActive(true);
    // The refusal depends on this switch as well as on the class, so it is set explicitly.
    converter->curve()->setSwitch(PolyCurve::transferLengthToObject, true);
    struct Case {
        NwPolyNode* node;
        const char* member;
        std::uint32_t error;
        const char* text;
    };
    const Case cases[] = {
        {pipe.get(), "MidLine", 9095, "Cannot change 'MidLine'."},
        {pipe.get(), "Transparent", 9095, "Cannot change 'Transparent'."},
        {converter.get(), "KurvenBreite", NwPolyNode::widthRefusedMessage, "Cannot change width."},
    };
    for (const Case& c : cases) {
        // The state is taken before the write. The flags hold both switches and marks, so
        // comparing them as one number shows that a refused write neither fills the curve nor
        // marks a value as held.
        const std::uint32_t flags = c.node->curve()->flags();
        const std::int32_t midLine = c.node->curve()->midLine();
        const std::int16_t width = c.node->curve()->curveWidth();
        NwObjRequest write(c.member);
        if (std::string_view(c.member) == "Transparent")
            write.boolean(true);
        else
            write.integer(2);
        ASSERT_TRUE(write.assign(*c.node)) << c.member;
        EXPECT_EQ(write.error(), c.error) << c.member;
        EXPECT_EQ(write.errorText(), c.text) << c.member;
        EXPECT_EQ(c.node->curve()->flags(), flags) << c.member;
        EXPECT_EQ(c.node->curve()->midLine(), midLine) << c.member;
        EXPECT_EQ(c.node->curve()->curveWidth(), width) << c.member;
    }
    // Without the length going to it the converter's curve takes a width.
    converter->curve()->setSwitch(PolyCurve::transferLengthToObject, false);
    NwObjRequest write("CurveWidth");
    // The same node takes 33 now, which shows that the switch and not the class alone decides.
    ASSERT_TRUE(write.integer(33).assign(*converter));
    EXPECT_EQ(write.error(), 0u);
    EXPECT_EQ(converter->curve()->curveWidth(), 33);
}

// A new base height reaches the 3D counterpart, held.
TEST_F(NwPolyNodeTest, ANewBaseHeightReachesThe3DCounterpart) {
    CurveNode node(nullptr, NwObj::modeNewClass);
    node.setCurveActive(true);
    PoseEngine engine;
    ASSERT_TRUE(NwObjRequest("Basishöhe").real(1.25).assign(node));
    EXPECT_EQ(engine.calls, (std::vector<std::string>{"base height 1.250000 held"}));
}

TEST_F(NwPolyNodeTest, TheObjectAngleTurnsTheCurveWithinOneTurn) {
    CurveNode node(nullptr, NwObj::modeNewClass);
    node.setCurveActive(true);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double before;
        double written;
        std::uint32_t error;
        double readBack;
    };
    // The written angle replaces the old one and is not added to it: 90 followed by -90 gives 270,
    // not 0. Values outside one turn are wrapped, 450 to 90. Infinity or a value that is not a
    // number is refused and 45 stays.
    const Case cases[] = {
        {0, 90, 0, 90},
        {0, -90, 0, 270},
        {90, -90, 0, 270},
        {0, 450, 0, 90},
        {180, 180, 0, 180},
        {45, nan, CommonMessages::outOfRange, 45},
        {45, std::numeric_limits<double>::infinity(), CommonMessages::outOfRange, 45},
    };
    for (const Case& c : cases) {
        node.curve()->setObjectAngle(c.before * CurveMath::pi / 180);
        // Clearing the mark for each row lets the ownership read below tell an accepted write from
        // a refused one. Writing 180 over 180 still makes the value held.
        node.curve()->setLocal(PolyCurve::localObjectAngle, false);
        NwObjRequest write("ObjectAngle");
        ASSERT_TRUE(write.real(c.written).assign(node)) << c.written;
        EXPECT_EQ(write.error(), c.error) << c.written;
        NwObjRequest read("ObjectAngle");
        ASSERT_TRUE(read.call(node)) << c.written;
        EXPECT_NEAR(read.result().numericValue(), c.readBack, 1e-9) << c.written;
        EXPECT_EQ(read.ownership(), c.error ? 0 : 1) << c.written;
    }
}

TEST_F(NwPolyNodeTest, TheBaseHeightIsAFiniteNumber) {
    CurveNode node(nullptr, NwObj::modeNewClass);
    node.setCurveActive(true);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        double written;
        std::uint32_t error;
        double readBack;
    };
    // A negative height is allowed; the limit is only that it must be finite. A refused write
    // leaves both the 0.75 and the cleared mark as they were.
    const Case cases[] = {
        {-3.5, 0, -3.5},
        {nan, CommonMessages::outOfRange, 0.75},
        {infinity, CommonMessages::outOfRange, 0.75},
        {-infinity, CommonMessages::outOfRange, 0.75},
    };
    for (const Case& c : cases) {
        node.curve()->setBaseHeight(0.75);
        node.curve()->setLocal(PolyCurve::localBaseHeight, false);
        NwObjRequest write("BaseHeight");
        ASSERT_TRUE(write.real(c.written).assign(node)) << c.written;
        EXPECT_EQ(write.error(), c.error) << c.written;
        EXPECT_EQ(node.curve()->baseHeight(), c.readBack) << c.written;
        EXPECT_EQ(node.curve()->isLocal(PolyCurve::localBaseHeight), c.error == 0) << c.written;
    }
}

TEST_F(NwPolyNodeTest, AnOwnAngleOrMirroringFollowsTheClassAgain) {
    // The two values go through the same steps, so each row supplies its mark, the method under
    // test and small functions to set and compare the value. own and class values must differ, or
    // following could not be told from holding.
    struct Case {
        const char* what;
        PolyCurve::Flag mark;
        void (NwPolyNode::*inherit)();
        void (*setOwn)(PolyCurve&);
        void (*setClass)(PolyCurve&);
        bool (*followsClass)(const PolyCurve& derived, const PolyCurve& fromClass);
    };
    const Case cases[] = {
        {"rotation", PolyCurve::localObjectAngle, &NwPolyNode::inheritRotation,
         [](PolyCurve& curve) { curve.setObjectAngle(1.0); },
         [](PolyCurve& curve) { curve.setObjectAngle(0.25); },
         [](const PolyCurve& derived, const PolyCurve& fromClass) {
             return derived.objectAngle() == fromClass.objectAngle();
         }},
        {"mirroring", PolyCurve::localObjectMirrored, &NwPolyNode::inheritMirroring,
         [](PolyCurve& curve) { curve.setSwitch(PolyCurve::objectMirrored, true); },
         [](PolyCurve& curve) { curve.setSwitch(PolyCurve::objectMirrored, false); },
         [](const PolyCurve& derived, const PolyCurve& fromClass) {
             return derived.hasSwitch(PolyCurve::objectMirrored) ==
                    fromClass.hasSwitch(PolyCurve::objectMirrored);
         }},
    };
    for (const Case& c : cases) {
        CurveNode node(nullptr, NwObj::modeNewClass);
        node.setCurveActive(true);
        // The second piece turns by 1 radian. On this bent shape both a turn and a mirroring move
        // the last point visibly, which the comparison of the poses needs.
        node.curve()->ownSegments() = PolycurveData({{}, {0, 0, 2, 0}, {1.0, 0, 1, 0}});
        CurveNode* derived = derive(node);
        c.setClass(*node.curve());
        node.propagateToDerivatives();
        c.setOwn(*derived->curve());
        // The mark is what makes the value survive propagation; the setter alone would leave it
        // open to being replaced by the class's value.
        derived->curve()->setLocal(c.mark, true);
        derived->propagateToDerivatives();
        // A copy, taken after the own value has reached the points, because inheriting rewrites
        // the curve's points in place.
        const PolyCurvePointArray ownPose = derived->curve()->points();
        ASSERT_FALSE(c.followsClass(*derived->curve(), *node.curve())) << c.what;

        (derived->*c.inherit)();
        EXPECT_TRUE(c.followsClass(*derived->curve(), *node.curve())) << c.what;
        EXPECT_FALSE(derived->curve()->isLocal(c.mark)) << c.what;
        // The display points take the class's pose at once.
        const PolyCurvePoint& last = derived->curve()->points().back();
        const PolyCurvePoint& classLast = node.curve()->points().back();
        EXPECT_NEAR(last.coord.x, classLast.coord.x, 1e-9) << c.what;
        EXPECT_NEAR(last.coord.y, classLast.coord.y, 1e-9) << c.what;
        // Proves that the points really moved, by more than one pixel in x and y together. Without
        // it the test would pass if the own value had never reached the display.
        EXPECT_GT(std::abs(ownPose.back().coord.y - last.coord.y) +
                      std::abs(ownPose.back().coord.x - last.coord.x),
                  1)
            << c.what;
        // With the mark cleared, a later change of the class reaches the derived node.
        c.setOwn(*node.curve());
        node.propagateToDerivatives();
        EXPECT_TRUE(c.followsClass(*derived->curve(), *node.curve())) << c.what;

        // A class node has no class curve to follow, so its own value stays.
        node.curve()->setLocal(c.mark, true);
        (node.*c.inherit)();
        EXPECT_TRUE(node.curve()->isLocal(c.mark)) << c.what;
    }
}

TEST_F(NwPolyNodeTest, TurningTheCurveAboutItsFirstPoint) {
    CurveNode node(nullptr, NwObj::modeNewClass);
    node.setCurveActive(true);
    EXPECT_EQ(node.startHeading(), 0);
    // The angle is absolute and counted from the curve's resting pose. The point at (40, 0) goes
    // to (0, 40), which is down, as y grows downwards. The turned points are kept in movedPoints,
    // beside the normal ones.
    node.turnBy(CurveMath::pi / 2, false);
    ASSERT_NE(node.curve()->movedPoints(), nullptr);
    EXPECT_NEAR((*node.curve()->movedPoints())[1].coord.x, 0, 1e-9);
    EXPECT_NEAR((*node.curve()->movedPoints())[1].coord.y, 40, 1e-9);
    node.turnBy(0, false);
    // With no turn and no reversal there is nothing to show apart from the resting pose, so the
    // moved points are gone and callers must expect null.
    EXPECT_EQ(node.curve()->movedPoints(), nullptr);
    // The second argument runs the curve from its other end. Even at angle 0 this gives moved
    // points: the first is the former end at (40, 0), heading back by pi.
    node.turnBy(0, true);
    ASSERT_NE(node.curve()->movedPoints(), nullptr);
    EXPECT_EQ((*node.curve()->movedPoints())[0].coord, (DCoordinate3d{40, 0, 0}));
    EXPECT_NEAR((*node.curve()->movedPoints())[0].heading, CurveMath::pi, 1e-12);
    EXPECT_EQ(node.fillColor(), 0xC0C0C0u);
}

} // namespace

/*
 * Checks the bar chart that an object can carry, first as a pure layout from values to boxes, then
 * as objects in a tree. The layout tests compare the first four boxes, the frame, through
 * expectFrame and then the bars from box 4 on, which follow in the order of their values. The last
 * two tests have a station create or delete its chart; there the graphic's children are held
 * against a fresh call of layout, so the numbers themselves are pinned down only by the layout
 * tests.
 */
#include "Korvant3D/model/StatisticsChart.h"

#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/GenObjLink.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/NodePropertyKeys.h"
#include "Korvant3D/scene/PrimitiveMeshes.h"
#include "platform/jt/JtMaterial.h"
#include "tests/Korvant3D/scene/PrimitiveExpectations.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using Box = StatisticsChart::Box;

// The tolerance absorbs rounding in computed widths such as 2.0 / 3. A mismatch does not end the
// test, so one run reports each component that is off.
void expectVector(const DCoordinate3d& actual, const DCoordinate3d& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-12) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-12) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-12) << what;
}

// A failed ASSERT leaves only this helper, not the test that called it. The callers therefore
// assert the exact number of boxes themselves before they index the bars.
void expectFrame(const std::vector<Box>& boxes, double width) {
    ASSERT_GE(boxes.size(), 4u);
    // Floor, left wall, right wall and lid, in the order layout returns them. The walls are
    // centred on the ends of the floor, so half of each 0.01 thickness sticks out; the lid is 0.01
    // wider to cover both. For a width of 1 the walls stand at x = -0.5 and 0.5 and the lid is
    // 1.01 wide.
    const std::vector<Box> frame{
        {{width, 0.5, 0.01}, {0, 0, 0}, 0xCCCCCC, 0.0},
        {{0.01, 0.5, 1.005}, {-width / 2, 0, 0}, 0xCCCCCC, 0.7},
        {{0.01, 0.5, 1.005}, {width / 2, 0, 0}, 0xCCCCCC, 0.7},
        {{width + 0.01, 0.5, 0.01}, {0, 0, 1.005}, 0xCCCCCC, 0.7},
    };
    for (std::size_t i = 0; i < frame.size(); ++i) {
        SCOPED_TRACE(i);
        expectVector(boxes[i].size, frame[i].size, "size");
        expectVector(boxes[i].offset, frame[i].offset, "offset");
        EXPECT_EQ(boxes[i].color, frame[i].color);
        EXPECT_EQ(boxes[i].transparency, frame[i].transparency);
    }
}

TEST(StatisticsChart, TheFrameSpansTheFirstToTheLastPositiveValue) {
    // Four values: pitch 0.5; positive from index 1 to 2, so the frame is 1 wide.
    const std::vector<double> values{0, 0.5, 1, 0};
    const std::vector<Box> boxes = StatisticsChart::layout(values);
    expectFrame(boxes, 1.0);
    ASSERT_EQ(boxes.size(), 6u); // the zeros leave gaps
    // A bar takes 0.8 of the pitch, here 0.8 * 0.5 = 0.4, and its height is the value itself. It
    // starts at z = 0.01, on top of the floor.
    expectVector(boxes[4].size, {0.4, 0.4, 0.5}, "first bar");
    // The x offsets count from the middle of the frame, not of the value list: two bars of pitch
    // 0.5 have their centres at -0.25 and 0.25.
    expectVector(boxes[4].offset, {-0.25, 0, 0.01}, "first bar");
    EXPECT_EQ(boxes[4].color, 0x328EBEu); // index 1
    expectVector(boxes[5].size, {0.4, 0.4, 1.0}, "second bar");
    expectVector(boxes[5].offset, {0.25, 0, 0.01}, "second bar");
    EXPECT_EQ(boxes[5].color, 0xBEBEBEu);
    EXPECT_EQ(boxes[5].transparency, 0.0);
}

// The frame still covers all three indices, since the first and the last value are positive. The
// negative one between them keeps its slot and its sign: its box has a height of -0.2.
TEST(StatisticsChart, NegativeValuesReachDown) {
    const std::vector<double> values{0.3, -0.2, 0.1};
    const std::vector<Box> boxes = StatisticsChart::layout(values);
    expectFrame(boxes, 2.0);
    ASSERT_EQ(boxes.size(), 7u);
    // The full list is 2 wide however many values it has, so three values get 2 / 3 each. The bar
    // centres come out at -2/3, 0 and 2/3.
    const double pitch = 2.0 / 3;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        expectVector(boxes[std::size_t(4 + i)].size, {0.8 * pitch, 0.4, values[std::size_t(i)]},
                     "bar");
        expectVector(boxes[std::size_t(4 + i)].offset, {i * pitch + (pitch - 2) / 2, 0, 0.01},
                     "bar");
    }
}

TEST(StatisticsChart, ColoursCycleByIndex) {
    // Equal positive values leave no gaps, so box 4 + i belongs to index i: boxes 4, 11 and 12 are
    // the indices 0, 7 and 8, and index 8 takes the colour of index 0 again.
    std::vector<double> values(10, 1.0);
    const std::vector<Box> boxes = StatisticsChart::layout(values);
    ASSERT_EQ(boxes.size(), 14u);
    EXPECT_EQ(boxes[4].color, 0x00F500u);
    EXPECT_EQ(boxes[11].color, 0xFF0000u);
    EXPECT_EQ(boxes[12].color, 0x00F500u); // index 8
}

TEST(StatisticsChart, WithoutPositiveValuesThereIsNothingAndUnboundedValuesGetNoBar) {
    EXPECT_TRUE(StatisticsChart::layout(std::vector<double>{}).empty());
    EXPECT_TRUE(StatisticsChart::layout(std::vector<double>{0, -1, 0}).empty());
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double huge = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(StatisticsChart::layout(std::vector<double>{nan, huge}).empty());
    // Infinity and NaN count neither as positive nor as a bar, but they still take part in the
    // pitch. Three values make it 2 / 3, and the frame shrinks to the single slot of 0.5.
    const std::vector<Box> boxes = StatisticsChart::layout(std::vector<double>{huge, 0.5, nan});
    expectFrame(boxes, 2.0 / 3);
    ASSERT_EQ(boxes.size(), 5u);
    expectVector(boxes[4].size, {0.8 * 2 / 3, 0.4, 0.5}, "the one finite bar");
}

TEST(StatisticsChart, AnObjectLosesItsStatisticsDisplaysAndNothingElse) {
    GraphObject* root = GraphObject::createGraphObject(nullptr, nullptr, 4);
    GraphObject* station = GraphObject::create<StationaryObject>(root, nullptr, 4);
    GraphObject* part = GraphObject::create<StationaryObject>(station, nullptr, 4);
    GraphObject* chart = GraphObject::createGraphObject(station, nullptr, 4);
    chart->setFlag(GraphObject::statisticsObject, true);
    // A second chart derived from the first: deleting the first takes it along.
    GraphObject* derived = GraphObject::createGraphObject(station, chart, 0);
    derived->setFlag(GraphObject::statisticsObject, true);
    // The links turn null when their object is deleted, so they can be asked afterwards where the
    // plain pointers may no longer be used.
    GenObjLink<GraphObject> partLink(part);
    GenObjLink<GraphObject> chartLink(chart);
    GenObjLink<GraphObject> derivedLink(derived);
    // Deleting the first chart also removes a later sibling, so a walk over the children must not
    // hold on to a next sibling across a deletion.
    station->deleteStatistics();
    EXPECT_EQ(chartLink.object(), nullptr);
    EXPECT_EQ(derivedLink.object(), nullptr);
    EXPECT_EQ(partLink.object(), part);
    EXPECT_EQ(station->firstChild(), part);
    EXPECT_EQ(part->nextSibling(), nullptr);
    root->deleteObject();
}

TEST(StatisticsChart, AChartStandsOnTopOfItsObjectWithABoxPerPart) {
    initPropertyKeys();
    GraphObject* root = GraphObject::createGraphObject(nullptr, nullptr, 4);
    GraphObject* station = GraphObject::create<StationaryObject>(root, nullptr, 4);
    // The station's graphic: a box 2 by 4 by 3 about its origin.
    station->getDefaultGraphic()->appendChild(JtRef<JtNode>(createBoxPrimitive({2, 4, 3})));
    const std::vector<double> values{0, 0.5, 1, 0};
    ASSERT_TRUE(station->createStatistics(values));
    ASSERT_TRUE(station->createStatistics(values)) << "the second takes the first's place";
    GraphObject* chart = station->firstChild();
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->nextSibling(), nullptr);
    EXPECT_STREQ(chart->getName(), StatisticsChart::objectName);
    EXPECT_TRUE(chart->hasFlag(GraphObject::statisticsObject));
    const auto* position =
        dynamic_cast<Attribute_Coordinate*>(chart->attribute(GraphObject::positionAttribute));
    ASSERT_NE(position, nullptr);
    // The station's box rises from z = 0 to its height of 3, so the chart's origin sits in the
    // middle of the top face.
    EXPECT_EQ(position->value(), (DCoordinate3d{0, 0, 3}));

    const std::vector<Box> boxes = StatisticsChart::layout(values);
    const KvGraphic& graphic = *chart->getDefaultGraphic();
    // The graphic holds one child per box in the order of layout, which lets the loop compare them
    // by index.
    ASSERT_EQ(graphic.numChildren(), static_cast<int>(boxes.size()));
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE(i);
        const JtNode& part = *graphic.child(static_cast<int>(i));
        expectVector(primitiveBoxSize(part), boxes[i].size, "size");
        expectVector(partTranslation(part), boxes[i].offset, "offset");
        const int at = part.findAttribute(JtMaterial::classType());
        // The index has to be checked before it is used to fetch the attribute below.
        ASSERT_GE(at, 0);
        const auto& material = static_cast<const JtMaterial&>(*part.attribute(at));
        // The material stores opacity: a wall with transparency 0.7 has an alpha of 0.3.
        EXPECT_NEAR(material.diffuseColor()[3], 1 - boxes[i].transparency, 1e-6);
        // Red is the lowest byte of the colour, so 0x328EBE gives 0xBE / 255, about 0.745.
        EXPECT_NEAR(material.diffuseColor()[0], (boxes[i].color & 0xFF) / 255.0, 1e-6);
        EXPECT_TRUE(material.overrideVertexColors());
    }
    station->deleteStatistics();
    EXPECT_EQ(station->firstChild(), nullptr);

    // Success does not mean that there is something to see: the chart object is made even when
    // layout returns no boxes.
    ASSERT_TRUE(station->createStatistics(std::vector<double>{0, -1}));
    ASSERT_NE(station->firstChild(), nullptr);
    EXPECT_EQ(station->firstChild()->getDefaultGraphic()->numChildren(), 0)
        << "no positive value: an empty chart";
    root->deleteObject();
}

} // namespace

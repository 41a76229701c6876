/*
 * Checks that a graphic's box is turned into unit sizes and booking fractions, first with plain
 * boxes and then on an object whose geometry and scale change step by step. fromBox widens the box
 * to take in the origin, multiplies the sizes by the scale and leaves the fractions unscaled.
 * measureGraphicAsMU does the same for an object's own graphic, or returns false when there is no
 * geometry. In the object test the later steps build on the state left by the earlier ones.
 */
#include "Korvant3D/model/MUGraphicMeasure.h"

#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/PrimitiveMeshes.h"
#include "platform/jt/JtBBox.h"

#include <gtest/gtest.h>

namespace {

JtBBox box(JtBBox::Point low, JtBBox::Point high) {
    JtBBox result;
    result.min = low;
    result.max = high;
    return result;
}

struct BoxCase {
    const char* what;
    JtBBox box;
    DCoordinate3d scale;
    TokenMeasurements expected; // length, bx, width, by, height, bz
};

// For the box beside the origin, x 1 to 3 becomes 0 to 3, so bx is 3 / 3 = 1; y becomes 0 to 4
// with by 0; z becomes -1 to 0 with bz 1. A size of 0 gets the fraction 0, as there is nothing to
// divide by. In the last row 0.22345678912 / 0.32345678912 rounds to 0.69084.
const BoxCase boxCases[] = {
    {"a new class's box",
     box({-0.2, -0.2, 0}, {0.2, 0.2, 0.4}),
     {1, 1, 1},
     {0.4, 0.5, 0.4, 0.5, 0.4, 0}},
    {"a graphic above the floor is measured from it",
     box({0, -1, 1}, {2, 0, 3}),
     {1, 1, 1},
     {2, 1, 1, 1, 3, 0}},
    {"a graphic beside the origin takes it in",
     box({1, 2, -1}, {3, 4, -0.5}),
     {1, 1, 1},
     {3, 1, 4, 0, 1, 1}},
    {"the scale widens the sizes, not the fractions",
     box({-1, -0.5, 0}, {3, 0.5, 2}),
     {2, 1, 0.5},
     {8, 0.75, 1, 0.5, 1, 0}},
    {"a flat graphic has no height and no fraction on it",
     box({-1, -1, 0}, {1, 1, 0}),
     {1, 1, 1},
     {2, 0.5, 2, 0.5, 0, 0}},
    {"sizes keep 7 places, fractions 6",
     box({-0.1, 0, 0}, {0.22345678912, 1, 1}),
     {1, 1, 1},
     {0.3234568, 0.69084, 1, 0, 1, 0}},
};

TEST(MUGraphicMeasure, BoxesMeasureAsUnitSizesAndBookingPoints) {
    for (const BoxCase& c : boxCases) {
        const TokenMeasurements m = MUGraphicMeasure::fromBox(c.box, c.scale);
        EXPECT_DOUBLE_EQ(m.length, c.expected.length) << c.what;
        EXPECT_DOUBLE_EQ(m.width, c.expected.width) << c.what;
        EXPECT_DOUBLE_EQ(m.height, c.expected.height) << c.what;
        EXPECT_DOUBLE_EQ(m.bookPntLRel, c.expected.bookPntLRel) << c.what;
        EXPECT_DOUBLE_EQ(m.bookPntWRel, c.expected.bookPntWRel) << c.what;
        EXPECT_DOUBLE_EQ(m.bookPntHRel, c.expected.bookPntHRel) << c.what;
    }
}

TEST(MUGraphicMeasure, AnObjectIsMeasuredFromItsGraphicUnderItsScale) {
    auto* unit = GraphObject::create<MovableObject>(nullptr, nullptr, 4);
    // Sevens match no measurement made here, so a write to the output on failure would show.
    TokenMeasurements untouched{7, 7, 7, 7, 7, 7};
    TokenMeasurements measures = untouched;
    KvGraphic* graphic = getDefaultGraphicGroup(*unit->sceneNode());
    ASSERT_NE(graphic, nullptr);
    graphic->removeAllChildren();
    EXPECT_FALSE(MUGraphicMeasure::measureGraphicAsMU(*unit, measures));
    EXPECT_EQ(measures, untouched);

    graphic->appendChild(createBoxPrimitive({0.4, 0.4, 0.4}));
    ASSERT_TRUE(MUGraphicMeasure::measureGraphicAsMU(*unit, measures));
    EXPECT_EQ(measures, (TokenMeasurements{0.4, 0.5, 0.4, 0.5, 0.4, 0}));

    static_cast<Attribute_Coordinate*>(unit->attribute(GraphObject::scaleAttribute))
        ->set({2, 3, 1});
    // The lengths grow by 2 and 3, but both sides of the origin grow alike, so the fraction stays
    // 0.5.
    ASSERT_TRUE(MUGraphicMeasure::measureGraphicAsMU(*unit, measures));
    EXPECT_DOUBLE_EQ(measures.length, 0.8);
    EXPECT_DOUBLE_EQ(measures.width, 1.2);
    EXPECT_DOUBLE_EQ(measures.height, 0.4);
    EXPECT_DOUBLE_EQ(measures.bookPntLRel, 0.5);

    // A unit that scales itself to its core unit's size is measured at its graphic's own size.
    static_cast<Attribute_Bool*>(unit->attribute(MovableObject::scaleAutomaticallyAttribute))
        ->set(true);
    // The scale of 2, 3, 1 is still set on the object. Automatic scaling leaves it out of the
    // measure, so the first result returns.
    ASSERT_TRUE(MUGraphicMeasure::measureGraphicAsMU(*unit, measures));
    EXPECT_EQ(measures, (TokenMeasurements{0.4, 0.5, 0.4, 0.5, 0.4, 0}));
    unit->deleteObject();
}

} // namespace

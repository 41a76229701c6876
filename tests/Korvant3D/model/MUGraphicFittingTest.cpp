/*
 * Checks how a graphic is scaled and moved onto its unit's booked size, first as pure box
 * arithmetic and then on a scene object bound to a core unit. fitBox turns a graphic's box and the
 * unit's measurements into a scale and an offset; fitGraphicToMUSize applies such a transform to
 * an object and returns false when there is nothing to change. The later tests follow the graphic
 * box kept in the object's settings, which goes from unset to measured to stale. A fresh box needs
 * two marks to become stale, so the order of calls matters there.
 */
#include "Korvant3D/model/MUGraphicFitting.h"

#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/MUSizeOffer.h"
#include "Korvant3D/model/StateSettings.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "platform/jt/JtBBox.h"
#include "tests/Korvant3D/model/BoundMUClass.h"

#include <gtest/gtest.h>

namespace {

// Far below the millionth that isIdentity tolerates, so a result that merely counts as an identity
// does not pass for an exact one.
constexpr double near = 1e-9;

void expectNear(const DCoordinate3d& actual, const DCoordinate3d& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, near) << what;
    EXPECT_NEAR(actual.y, expected.y, near) << what;
    EXPECT_NEAR(actual.z, expected.z, near) << what;
}

// The cast is unchecked, so the index must name a coordinate attribute such as positionAttribute
// or scaleAttribute.
DCoordinate3d coordinate(const GraphObject& object, int index) {
    return static_cast<const Attribute_Coordinate*>(object.attribute(index))->value();
}

JtBBox boxOf(JtBBox::Point low, JtBBox::Point high) {
    JtBBox box;
    box.min = low;
    box.max = high;
    return box;
}

TEST(MUGraphicFittingBox, TheGraphicsBoxFromTheOriginLandsOnTheUnitsBox) {
    struct Case {
        const char* what;
        JtBBox graphic;
        // Sizes and booking fractions alternate: length, bx, width, by, height, bz. The x fraction
        // is counted from the box's high side, the y and z fractions from the low side, so a
        // length of 0.8 with bx 0.25 reaches from -0.6 to 0.2.
        TokenMeasurements unit;
        // The scale at which the object already shows the graphic. A box 1 long shown at 2 fills a
        // unit 2 long, so that fit is the identity.
        DCoordinate3d shownScale;
        // An axis without extent keeps scale 1, since no factor could stretch it, but it still
        // gets its offset: height 0.5 with bz 1 puts the unit's low side at -0.5.
        MUGraphicFitting::Transform expected;
    };
    // The scale is the unit's size over the shown graphic's, and the offset brings the scaled box
    // onto the unit's. For the larger unit, x gives 0.8 / 0.4 = 2, the graphic becomes -0.4 to
    // 0.4, and moving its high side to 0.2 takes -0.2. In the floor case z counts as 0 to 2
    // instead of 1 to 2, so a height of 4 gives a scale of 2.
    const Case cases[] = {
        {"a box of the unit's size",
         boxOf({-0.2, -0.2, 0}, {0.2, 0.2, 0.4}),
         {0.4, 0.5, 0.4, 0.5, 0.4, 0},
         {1, 1, 1},
         {{1, 1, 1}, {0, 0, 0}}},
        {"a larger unit booked elsewhere",
         boxOf({-0.2, -0.2, 0}, {0.2, 0.2, 0.4}),
         {0.8, 0.25, 1.2, 0.5, 0.4, 0.5},
         {1, 1, 1},
         {{2, 3, 1}, {-0.2, 0, -0.2}}},
        {"a graphic above the floor is fitted from the floor",
         boxOf({0, 0, 1}, {1, 1, 2}),
         {1, 0, 1, 0, 4, 0},
         {1, 1, 1},
         {{1, 1, 2}, {-1, 0, 0}}},
        {"the object's scale shows the graphic larger",
         boxOf({-0.5, -0.5, 0}, {0.5, 0.5, 1}),
         {2, 0.5, 2, 0.5, 2, 0},
         {2, 2, 2},
         {{1, 1, 1}, {0, 0, 0}}},
        {"a flat graphic is only moved along its flat axis",
         boxOf({-0.5, -0.5, 0}, {0.5, 0.5, 0}),
         {1, 0.5, 1, 0.5, 0.5, 1},
         {1, 1, 1},
         {{1, 1, 1}, {0, 0, -0.5}}},
    };
    for (const Case& c : cases) {
        const MUGraphicFitting::Transform fit =
            MUGraphicFitting::fitBox(c.graphic, c.unit, c.shownScale);
        expectNear(fit.scale, c.expected.scale, c.what);
        expectNear(fit.offset, c.expected.offset, c.what);
        EXPECT_EQ(fit.isIdentity(), c.expected.isIdentity()) << c.what;
    }
}

TEST(MUGraphicFittingBox, AnIdentityAllowsAMillionth) {
    // The extra parentheses keep the commas inside the braces from splitting the macro's argument.
    // The limit holds for scale and offset alike: 5e-7 passes in both, 2e-6 fails in either.
    EXPECT_TRUE((MUGraphicFitting::Transform{{1 + 5e-7, 1, 1}, {0, -5e-7, 0}}.isIdentity()));
    EXPECT_FALSE((MUGraphicFitting::Transform{{1 + 2e-6, 1, 1}, {}}.isIdentity()));
    EXPECT_FALSE((MUGraphicFitting::Transform{{1, 1, 1}, {0, 0, 2e-6}}.isIdentity()));
}

using MUGraphicFittingTest = BoundMUClass;

TEST_F(MUGraphicFittingTest, AGraphicIsScaledOntoALargerUnitWithWhatItCarries) {
    const TokenMeasurements larger{0.8, 0.25, 1.2, 0.5, 0.4, 0.5};
    setUnitSize(larger);
    auto* states =
        static_cast<Attr<StateSettings>*>(unit->attribute(GraphObject::stateSettingsAttribute));
    StateSettings display = states->value();
    ASSERT_TRUE(display.setType(1));
    display.positions[0] = {0.1, 0.1, 0.4};
    display.scales[0] = {1, 1, 1};
    states->set(display);
    GraphObject* free = GraphObject::create<GraphObject>(unit, nullptr, 4);
    static_cast<Attribute_Coordinate*>(free->attribute(GraphObject::positionAttribute))
        ->set({0.1, 0.1, 0.1});

    ASSERT_TRUE(MUGraphicFitting::fitGraphicToMUSize(*unit));

    TokenMeasurements measured;
    // Measures the fitted object from its geometry, so the result is checked apart from the
    // transform that produced it.
    ASSERT_TRUE(MUGraphicMeasure::measureGraphicAsMU(*unit, measured));
    EXPECT_TRUE(MUSizeOffer::agree(measured, larger))
        << measured.length << " " << measured.width << " " << measured.height;
    // A carried point goes through the same scale and offset as the geometry: x 0.1 * 2 - 0.2 = 0,
    // y 0.1 * 3 = 0.3, z 0.4 - 0.2 = 0.2.
    expectNear(states->value().positions[0], {0, 0.3, 0.2}, "state display position");
    expectNear(states->value().scales[0], {2, 3, 1}, "state display scale");
    expectNear(coordinate(*free, GraphObject::positionAttribute), {0, 0.3, -0.1},
               "free child's position");
    expectNear(coordinate(*free, GraphObject::scaleAttribute), {2, 3, 1}, "free child's scale");
    EXPECT_FALSE(MUGraphicFitting::fitGraphicToMUSize(*unit)) << "it fits now";
}

TEST_F(MUGraphicFittingTest, AnIdentityFitChangesNothingAndLeavesTheGraphicsInherited) {
    // The instance shares the class's graphic. A needless fit would show as graphics of its own or
    // as a transform on the shared geometry, and both are checked.
    auto* instancePart = new Piece(part, NwObj::modeDerive);
    auto* instance = GraphObject::create<MovableObject>(root, unit, 0);
    instance->linkCoreObject(instancePart, false);
    ASSERT_FALSE(instance->hasOwnGraphics());

    EXPECT_FALSE(MUGraphicFitting::fitGraphicToMUSize(*instance));
    EXPECT_FALSE(MUGraphicFitting::fitGraphicToMUSize(*unit));
    EXPECT_FALSE(instance->hasOwnGraphics());
    EXPECT_TRUE(getNodeTransform(*graphic()->child(0)).isIdentity());

    // The instance lets go of its core object before either of them is destroyed.
    instance->unbindCoreObject();
    instance->deleteObject();
    instancePart->destroyNow();
}

TEST_F(MUGraphicFittingTest, AnObjectWithoutUnitOrGeometryIsNotFitted) {
    MUGraphicFitting::Transform fit;
    graphic()->removeAllChildren();
    EXPECT_FALSE(MUGraphicFitting::getMUFittingTransform(*unit, fit));
    unit->unlinkCoreObject();
    // A box of edge 1 does not match the unit's size, so with geometry back in place the missing
    // core unit is the one reason left for false.
    replaceGraphic({1, 1, 1});
    EXPECT_FALSE(MUGraphicFitting::fitGraphicToMUSize(*unit));
}

// The graphic box's states as its setting keeps them.
TEST_F(MUGraphicFittingTest, AMeasuredBoxTurnsStaleAndIsMeasuredAfreshWhenStale) {
    EXPECT_TRUE(box().isUnset());
    MUGraphicMeasure::markGraphicBoxStale(*unit);
    ASSERT_TRUE(box().isMeasured()) << "an unset box is measured";
    const GraphicSettingsBox measured = box();
    expectNear(measured.minimum, {-0.2, -0.2, 0}, "measured minimum");
    expectNear(measured.maximum, {0.2, 0.2, 0.4}, "measured maximum");

    // The second mark turns the measured box stale without losing its corners, which exchanged()
    // gives back.
    MUGraphicMeasure::markGraphicBoxStale(*unit);
    ASSERT_TRUE(box().isStale());
    EXPECT_EQ(box().exchanged(), measured);

    replaceGraphic({1, 2, 3});
    TokenMeasurements m;
    ASSERT_TRUE(MUGraphicMeasure::measureGraphicAsMU(*unit, m));
    EXPECT_EQ(m, (TokenMeasurements{1, 0.5, 2, 0.5, 3, 0})) << "a stale box is measured afresh";
    EXPECT_TRUE(box().isStale()) << "and kept stale";
}

TEST_F(MUGraphicFittingTest, AChangedGraphicForgetsItsMeasuredBox) {
    TokenMeasurements m;
    ASSERT_TRUE(MUGraphicMeasure::measureGraphicAsMU(*unit, m));
    ASSERT_TRUE(box().isMeasured());
    // The change notice empties the stored box, so the next measure has to read the new graphic
    // and gives 1 instead of the earlier 0.4.
    unit->attribute(GraphObject::graphicSettingsAttribute)->notifyAfterChange(nullptr);
    EXPECT_TRUE(box().isUnset());
    replaceGraphic({1, 1, 1});
    ASSERT_TRUE(MUGraphicMeasure::measureGraphicAsMU(*unit, m));
    EXPECT_DOUBLE_EQ(m.length, 1);
}

// A derived unit that takes graphics of its own while its class's graphic is stale: the class is
// measured anew and the own copy is fitted to the derived unit's size.
TEST_F(MUGraphicFittingTest, AnHeirTakingItsOwnGraphicsAfterItsClassChangedIsFitted) {
    auto* instancePart = new Piece(part, NwObj::modeDerive);
    auto* instance = GraphObject::create<MovableObject>(root, unit, 0);
    instance->linkCoreObject(instancePart, false);
    std::string error;
    // The core takes three sizes and then three fractions, unlike TokenMeasurements, which
    // alternates them. A length of 0.8 against the class's 0.4 is what makes a fit necessary.
    ASSERT_TRUE(VantrixAPI::Vantrix()->setMUMeasurementsAndBookingPoint(instancePart, 0.8, 0.4, 0.4,
                                                                        0.5, 0.5, 0, error));
    // The first call measures the unset box, the second marks it stale.
    MUGraphicMeasure::markGraphicBoxStale(*unit);
    MUGraphicMeasure::markGraphicBoxStale(*unit);
    ASSERT_TRUE(box().isStale());

    instance->takeOwnGraphics();

    EXPECT_TRUE(box().isUnset()) << "the class's box";
    TokenMeasurements m;
    ASSERT_TRUE(MUGraphicMeasure::measureGraphicAsMU(*instance, m));
    EXPECT_TRUE(MUSizeOffer::agree(m, *VantrixAPI::getMUMeasurements(instancePart)))
        << m.length << " " << m.width << " " << m.height;
    TokenMeasurements classSize;
    // Had the fit reached the class's graphic instead of the instance's copy, the class would
    // measure 0.8 here.
    ASSERT_TRUE(MUGraphicMeasure::measureGraphicAsMU(*unit, classSize));
    EXPECT_DOUBLE_EQ(classSize.length, 0.4) << "the class's graphic stays";

    instance->unbindCoreObject();
    instance->deleteObject();
    instancePart->destroyNow();
}

} // namespace

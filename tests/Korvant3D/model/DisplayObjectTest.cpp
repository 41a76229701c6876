// The display classes: their tree and settings, and the value display made from the core's
// display data (a caption with the value after it, a bar gauge, a dial).
#include "Korvant3D/model/DisplayObject.h"

#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/GraphObjectCreators.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/objects/Button.h"
#include "Korvant3D/objects/Chart.h"
#include "Korvant3D/objects/Checkbox.h"
#include "Korvant3D/objects/DropDownList.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "Korvant3D/scene/PrimitiveMeshes.h"
#include "KorvantCore/objects/Palete.h"
#include "platform/jt/JtMaterial.h"
#include "platform/jt/JtString.h"
#include "tests/Korvant3D/model/DisplayFacade.h"
#include "tests/Korvant3D/scene/PrimitiveExpectations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Reads the setting through an unchecked cast, so the slot at autoGraphicsActiveAttribute has to
// hold an Attribute_Bool for every class passed in.
bool generatesGraphic(const GraphObject& object) {
    return static_cast<const Attribute_Bool*>(
               object.attribute(GraphObject::autoGraphicsActiveAttribute))
        ->value();
}

// What one class must answer when made by its keyword: its own record, its direct base, and
// whether it starts with the generated graphic switched on.
struct ClassCase {
    const char* keyword;
    const XQHRuntimeClass* record;
    const XQHRuntimeClass* base;
    bool generates;
};

// Chart is the one row that generates no graphic, and DropDownList the one row whose direct base
// is another class of the table.
const ClassCase displayClasses[] = {
    {"DisplayObject", &DisplayObject::myClass, &StationaryObject::myClass, true},
    {"Chart", &Chart::myClass, &DisplayObject::myClass, false},
    {"Checkbox", &Checkbox::myClass, &DisplayObject::myClass, true},
    {"Button", &Button::myClass, &DisplayObject::myClass, true},
    {"DropDownList", &DropDownList::myClass, &Button::myClass, true},
};

class DisplayClasses : public DisplayTree, public ::testing::WithParamInterface<ClassCase> {};

// Runs once for each row. The object is made by keyword under the fixture's root, checked against
// the row, then copied, and the copy has to pass the same class and graphic checks.
TEST_P(DisplayClasses, EachIsAStationaryObjectWithItsSettingsAndCopiesAsItsOwnClass) {
    const ClassCase& tested = GetParam();
    GraphObject* made = GraphObjectCreators::createByClassName(root, tested.keyword);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->isMemberOf(*tested.record));
    // Only the direct parent is compared, by address. For DropDownList that is Button, so naming
    // the more distant DisplayObject here would fail.
    EXPECT_EQ(made->getMetaClass()->parent, tested.base);
    EXPECT_STREQ(made->getMetaClass()->name, tested.keyword);
    // The caption settings have to be the last attribute: a class of the table that adds one of
    // its own breaks this count.
    EXPECT_EQ(made->attributeCount(), StationaryObject::captionSettingsAttribute + 1);
    EXPECT_EQ(made->lookupAttributeIndex("CaptionSettings"),
              StationaryObject::captionSettingsAttribute);
    EXPECT_EQ(made->lookupAttributeIndex("BackgroundColor"), -1) << "a folder's setting";
    EXPECT_EQ(generatesGraphic(*made), tested.generates);

    GraphObject* copy = made->createCopy(0, root, 0);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->isMemberOf(*tested.record));
    EXPECT_EQ(copy->getOrigin(), made);
    EXPECT_EQ(generatesGraphic(*copy), tested.generates) << "the copy follows its class";
}

INSTANTIATE_TEST_SUITE_P(Classes, DisplayClasses, ::testing::ValuesIn(displayClasses),
                         [](const auto& info) { return std::string(info.param.keyword); });

TEST_F(DisplayTree, AFolderIsADisplayObjectThatGeneratesNoGraphic) {
    auto* folder = NwObjFolder3D::createFolderObject(root, nullptr, 4);
    EXPECT_TRUE(folder->isKindOf(DisplayObject::myClass));
    EXPECT_FALSE(generatesGraphic(*folder));
    // Asks for a rebuild as rebuilt() does. The facade is new for each test, so one question for
    // display data would already leave an entry in its list.
    folder->invalidateDefaultGraphic();
    folder->ensureDefaultGraphics();
    EXPECT_TRUE(facade.asked.empty()) << "a folder shows no display data";
    EXPECT_FALSE(folder->onControlPressed());
}

class ValueDisplay : public DisplayTree {
protected:
    // The base set-up runs first because bound() needs the root and the core object it makes.
    // Caption, value and kind are left to each test, which has to set them before it rebuilds the
    // graphic.
    void SetUp() override {
        DisplayTree::SetUp();
        display = bound(DisplayObject::createInstance(root, nullptr, 4));
        facade.data.frameColour = 0x000000;
        facade.data.textColour = 0x0000FF;
        facade.data.backgroundColour = 0xFFFFFF;
    }
    // The value group, the last child of the graphic.
    JtGroup& values() {
        // Each call builds the graphic anew, so take what is needed from one result before calling
        // again. The check is an EXPECT because an ASSERT can only stand in a function that
        // returns void.
        KvGraphic& group = rebuilt(*display);
        EXPECT_GT(group.numChildren(), 0);
        return *static_cast<JtGroup*>(group.child(group.numChildren() - 1));
    }

    DisplayObject* display = nullptr;
};

// Follows one display through three rebuilds: caption with value, a changed value, and no value.
// Child 0 is the caption and child 1 the value group as long as both are there.
TEST_F(ValueDisplay, TheValueFollowsTheCaptionOnOneLine) {
    facade.data.caption = u"Speed";
    facade.data.valueText = u"12.5";
    KvGraphic& group = rebuilt(*display);
    ASSERT_EQ(group.numChildren(), 2);
    EXPECT_EQ(facade.asked.back(), core) << "the core is asked for its bound object";
    ASSERT_TRUE(display->captionBuilt());
    const double captionWidth = display->captionWidth();
    EXPECT_GT(captionWidth, 0);
    // The right edge of the caption equals its reported width, so the caption is laid out from x =
    // 0 and the width can serve as the start of the value.
    EXPECT_NEAR(group.child(0)->bBox().max[0], captionWidth, 1e-6);
    const auto& valueGroup = static_cast<const JtGroup&>(*group.child(1));
    ASSERT_EQ(valueGroup.numChildren(), 1);
    const JtBBox value = valueGroup.child(0)->bBox();
    EXPECT_NEAR(value.min[0], captionWidth, 1e-6) << "the value starts where the caption ends";
    EXPECT_NEAR(value.max[1], group.child(0)->bBox().max[1], 1e-6) << "on the caption's line";

    // A new value replaces the value alone; the caption is built once.
    facade.data.valueText = u"13";
    KvGraphic& again = rebuilt(*display);
    // A value group left over from the first build would make three children here, and a value
    // added to the old group would make two inside it.
    ASSERT_EQ(again.numChildren(), 2);
    EXPECT_EQ(static_cast<const JtGroup&>(*again.child(1)).numChildren(), 1);
    EXPECT_EQ(display->captionWidth(), captionWidth);

    // Without a value the value group goes.
    facade.data.valueText.clear();
    EXPECT_EQ(rebuilt(*display).numChildren(), 1);
}

// The caption is built once and then kept, so the display has to notice when its kept graphics are
// no longer in the group. Otherwise it would replace only the value and the caption would stay
// missing.
TEST_F(ValueDisplay, GraphicsPutInPlaceOfTheBuiltOnesAreBuiltAnew) {
    facade.data.caption = u"Speed";
    facade.data.valueText = u"12.5";
    KvGraphic& group = rebuilt(*display);
    ASSERT_EQ(group.numChildren(), 2);
    group.removeAllChildren();
    group.appendChild(JtRef<JtNode>(new JtGroup));
    KvGraphic& again = rebuilt(*display);
    ASSERT_EQ(again.numChildren(), 2) << "the caption and the value, nothing of the old";
    EXPECT_GT(again.child(0)->bBox().max[0], 0);
    EXPECT_EQ(static_cast<const JtGroup&>(*again.child(1)).numChildren(), 1);
}

TEST_F(ValueDisplay, WithoutCaptionTheValueIsAPanelOfItsLines) {
    facade.data.valueText = u"one";
    // The box is kept as a copy, because the next call of values() replaces the panel it was
    // measured on.
    const JtBBox oneLine = values().child(0)->bBox();
    facade.data.valueText = u"one\ntwo";
    const JtBBox twoLines = values().child(0)->bBox();
    EXPECT_EQ(display->captionWidth(), 0);
    EXPECT_NEAR(oneLine.min[0], 0, 1e-6);
    const double oneHeight = oneLine.max[1] - oneLine.min[1];
    const double twoHeight = twoLines.max[1] - twoLines.min[1];
    // Two lines are about twice as high as one. The factor 1.5 leaves room for line spacing and
    // still fails if the break were ignored and both words stood on one line.
    EXPECT_GT(twoHeight, 1.5 * oneHeight) << "each line is a line of the panel";
}

// Turns the alpha of the node's own material into a transparency: alpha 0.2 gives 0.8. Without a
// material the check fails and the result is -1, which matches no expected value.
double transparencyOf(const JtNode& node) {
    const int at = node.findAttribute(JtMaterial::classType());
    EXPECT_GE(at, 0);
    return at < 0 ? -1 : 1 - static_cast<const JtMaterial&>(*node.attribute(at)).diffuseColor()[3];
}

// A level as a fraction of the gauge and the height the fill should reach. The gauge is 2 high, so
// 0.5 ends at 1.
struct GaugeCase {
    double value;
    double fillTop;
};

class BarGauge : public ValueDisplay, public ::testing::WithParamInterface<GaugeCase> {};

// Checks the four parts in the order in which they are added to the value group: column, fill,
// lower mark, upper mark.
TEST_P(BarGauge, TheFillRisesInATransparentColumnBetweenTheMarks) {
    facade.data.kind = DisplayData::barGauge;
    facade.data.width = 0.5;
    facade.data.height = 2;
    facade.data.value = GetParam().value;
    facade.data.lowerMark = 0.25;
    facade.data.upperMark = 0.75;
    // The facade's data has to be complete at this point, because the rebuild inside values()
    // reads it.
    JtGroup& gauge = values();
    ASSERT_EQ(gauge.numChildren(), 4);
    struct Expected {
        const char* what;
        double halfSide;
        double bottom;
        double top;
        double transparency;
    };
    // Worked out from width 0.5 and height 2. The column's half side is 0.25 and the fill's 0.2,
    // which leaves a gap of 0.05 all round. The marks lie at 0.25 × 2 = 0.5 and 0.75 × 2 = 1.5 and
    // have no thickness, so their bottom equals their top.
    const Expected parts[] = {{"background", 0.25, 0, 2, 0.8},
                              {"fill", 0.2, 0, GetParam().fillTop, 0},
                              {"lower mark", 0.25, 0.5, 0.5, 0.3},
                              {"upper mark", 0.25, 1.5, 1.5, 0.3}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(parts[i].what);
        const JtBBox box = gauge.child(i)->bBox();
        // The section is square, so one half side serves x and y. It is centred on 0.25, which
        // puts the column's corner on the origin: the fill runs from 0.05 to 0.45.
        for (int axis = 0; axis < 2; ++axis) {
            EXPECT_NEAR(box.min[axis], 0.25 - parts[i].halfSide, 1e-6);
            EXPECT_NEAR(box.max[axis], 0.25 + parts[i].halfSide, 1e-6);
        }
        EXPECT_NEAR(box.min[2], parts[i].bottom, 1e-6);
        EXPECT_NEAR(box.max[2], parts[i].top, 1e-6);
        EXPECT_NEAR(transparencyOf(*gauge.child(i)), parts[i].transparency, 1e-6);
    }
}

// Empty, half and full. At 0 the fill is still a child of the gauge, with no height, so the count
// of four parts holds at every level.
INSTANTIATE_TEST_SUITE_P(Levels, BarGauge,
                         ::testing::Values(GaugeCase{0, 0}, GaugeCase{0.5, 1}, GaugeCase{1, 2}));

// For a dial the height is the diameter, so 2 gives a radius of 1. Value and marks are fractions
// of a full turn: 0.25 is 90 degrees. The children are plate, sector, lower mark and upper mark.
TEST_F(ValueDisplay, ADialSweepsFromTheTopByTheValue) {
    facade.data.kind = DisplayData::dial;
    facade.data.height = 2;
    facade.data.value = 0.25;
    facade.data.lowerMark = 0;
    facade.data.upperMark = 0.5;
    JtGroup& dial = values();
    ASSERT_EQ(dial.numChildren(), 4);
    const JtBBox plate = dial.child(0)->bBox();
    EXPECT_NEAR(plate.min[0], -1, 1e-6);
    EXPECT_NEAR(plate.max[0], 1, 1e-6);
    EXPECT_NEAR(plate.max[2], 0.1, 1e-6);
    // A quarter turn from the top, counter-clockwise: the upper left quarter of the circle.
    const JtBBox sector = dial.child(1)->bBox();
    EXPECT_NEAR(sector.min[0], -1, 1e-6);
    EXPECT_NEAR(sector.max[0], 0, 1e-6);
    EXPECT_NEAR(sector.min[1], 0, 1e-6);
    EXPECT_NEAR(sector.max[1], 1, 1e-6);
    // The sector ends 0.02 below the top of the plate at 0.1, so the two top faces never share a
    // plane.
    EXPECT_NEAR(sector.max[2], 0.08, 1e-6);
    EXPECT_NEAR(transparencyOf(*dial.child(1)), 0, 1e-6);
    // The marks are walls from the centre: up for 0, down for a half turn.
    const JtBBox lower = dial.child(2)->bBox();
    EXPECT_NEAR(lower.max[1], 1, 1e-6);
    // A wall that points straight up has no extent in x, which tells it from one that is turned
    // even slightly.
    EXPECT_NEAR(lower.max[0] - lower.min[0], 0, 1e-6);
    const JtBBox upper = dial.child(3)->bBox();
    // 0.5 of a turn is 180 degrees, so this wall reaches down to y = -1.
    EXPECT_NEAR(upper.min[1], -1, 1e-6);
    EXPECT_NEAR(transparencyOf(*dial.child(3)), 0.3, 1e-6);
}

// A display bound to a core object that shows fluids.
class FillPortions : public DisplayTree {
protected:
    // The switch is set before the display is bound, because an object bound while it is off gets
    // no fill list. Caption and value are given so that the tests can see the portions replace
    // them.
    void SetUp() override {
        DisplayTree::SetUp();
        facade.showsFluids = true;
        facade.data.caption = u"Tank";
        facade.data.valueText = u"12";
        display = bound(DisplayObject::createInstance(root, nullptr, 4));
    }
    // The red part of the node's own material, or -1 after a failed check when it has none.
    static double redOf(const JtNode& node) {
        const int at = node.findAttribute(JtMaterial::classType());
        EXPECT_GE(at, 0);
        return at < 0 ? -1 : static_cast<const JtMaterial&>(*node.attribute(at)).diffuseColor()[0];
    }
    // Where a portion stands, read off its cylinder (a flat disc's mesh) moved by its node.
    struct Portion {
        double x;
        double y;
        double radius;
        double bottom;
        double top;
    };
    // Brings both forms of a portion to the same measures. A node that is no primitive set is
    // taken for a flat disc and measured by its bounding box; a cylinder is read from its
    // primitive, whose coordinates are the node's own and need the node's shift added.
    static Portion portionOf(const JtNode& node) {
        if (!node.isA(JtAggPrimSet::classType())) {
            const JtBBox disc = node.bBox();
            return {(disc.min[0] + disc.max[0]) / 2, (disc.min[1] + disc.max[1]) / 2,
                    (disc.max[0] - disc.min[0]) / 2, disc.min[2], disc.max[2]};
        }
        // Only the shift of the node is added. The axis is taken to be upright, with the first
        // point at the bottom and the second at the top.
        const DCoordinate3d at = partTranslation(node);
        const JtAggPrimSet::Primitive& cylinder =
            static_cast<const JtAggPrimSet&>(node).primitive(0);
        EXPECT_EQ(cylinder.kind, JtAggPrimSet::Kind::Cylinder);
        return {at.x + cylinder.first[0], at.y + cylinder.first[1], cylinder.radius,
                at.z + cylinder.first[2], at.z + cylinder.second[2]};
    }
    // Heights have to match to 1e-9, since each portion starts where the one below ends. Sideways
    // 1e-3 is allowed, as a disc's centre and radius are read off the extent of a mesh.
    static void expectPortion(const JtNode& node, const Portion& expected) {
        const Portion shown = portionOf(node);
        EXPECT_NEAR(shown.x, expected.x, 1e-3);
        EXPECT_NEAR(shown.y, expected.y, 1e-3);
        EXPECT_NEAR(shown.radius, expected.radius, 1e-3);
        EXPECT_NEAR(shown.bottom, expected.bottom, 1e-9);
        EXPECT_NEAR(shown.top, expected.top, 1e-9);
    }

    DisplayObject* display = nullptr;
};

TEST_F(FillPortions, ADisplayWithPortionsShowsOnlyTheCylindersStackedInTheirOrder) {
    ASSERT_NE(display->fillList(), nullptr);
    // The display is built once without portions, so that the later count of two shows that
    // caption and value were taken away and not merely never made.
    ASSERT_GT(rebuilt(*display).numChildren(), 0) << "the caption and the value first";
    facade.filling = {{0.25, 0x0000FF}, {0.5, 0x00FF00}};
    // The refresh redraws the graphic by itself: the group is read below without another rebuild.
    EXPECT_TRUE(display->refreshFillList());
    // Nothing else shown: 2 × 2 × 4 on the origin, taken a hundredth inside.
    KvGraphic& group = graphicOf(*display);
    ASSERT_EQ(group.numChildren(), 2) << "no caption, no value";
    // The radius is 1 × 0.99 and the full height 4 × 0.99 = 3.96. The first portion takes 0.25 ×
    // 3.96 = 0.99; the second starts there and adds 0.5 × 3.96 = 1.98, which ends at 2.97.
    expectPortion(*group.child(0), {0, 0, 0.99, 0, 0.99});
    expectPortion(*group.child(1), {0, 0, 0.99, 0.99, 2.97});
    // Colours carry red in the lowest byte: 0x0000FF is full red and 0x00FF00 has none.
    EXPECT_NEAR(redOf(*group.child(0)), 1, 1e-6);
    EXPECT_NEAR(redOf(*group.child(1)), 0, 1e-6);
    KvGraphic& again = rebuilt(*display);
    EXPECT_EQ(again.numChildren(), 2) << "the value display draws nothing over the portions";
}

TEST_F(FillPortions, ThePortionsStandOnTheBottomOfWhatElseTheObjectShows) {
    // The body goes into a named group of its own. In the default group it would be among the
    // graphics that the portions replace.
    KvGraphic* other = getOrCreateGraphicGroup(*display->sceneNode(), JtString("Body"));
    ASSERT_NE(other, nullptr);
    JtRef<JtNode> body = createBoxPrimitive({4, 2, 3});
    translateNode(*body, {1, 0, 1});
    other->appendChild(body);
    facade.filling = {{1, 0xFF0000}};
    ASSERT_TRUE(display->refreshFillList());
    KvGraphic& group = graphicOf(*display);
    ASSERT_EQ(group.numChildren(), 1);
    // Under the body's centre; the narrower side gives the radius, 2 × 0.99 / 2; the bottom is
    // lifted by a hundredth.
    expectPortion(*group.child(0), {1, 0, 0.99, 1.01, 1.01 + 3 * 0.99});
}

TEST_F(FillPortions, AnEmptyPortionIsAFlatDisc) {
    facade.filling = {{0, 0xFF0000}, {0.5, 0x00FF00}};
    ASSERT_TRUE(display->refreshFillList());
    KvGraphic& group = graphicOf(*display);
    ASSERT_EQ(group.numChildren(), 2);
    EXPECT_FALSE(group.child(0)->isA(JtAggPrimSet::classType()));
    // Bottom and top are both 0: the disc takes up no height, so the next portion also starts at 0
    // and reaches 0.5 × 3.96 = 1.98.
    expectPortion(*group.child(0), {0, 0, 0.99, 0, 0});
    SCOPED_TRACE("the next starts where it lies");
    expectPortion(*group.child(1), {0, 0, 0.99, 0, 1.98});
}

// The cases run in order on one display, and each is compared with the filling shown last, not
// with the first one. Moving a case changes what the following ones prove: the new colour, for
// example, comes with an unchanged amount so that colour alone makes the difference.
TEST_F(FillPortions, OnlyAFillingThatDiffersIsShownAgain) {
    facade.filling = {{0.5, 0x0000FF}};
    ASSERT_TRUE(display->refreshFillList());
    const struct {
        const char* change;
        std::vector<FillingInformation> filling;
        bool shownAgain;
    } cases[] = {
        {"the same", {{0.5, 0x0000FF}}, false},
        {"less than a millionth higher", {{0.5 + 5e-7, 0x0000FF}}, false},
        {"a millionth higher", {{0.5 + 2e-6, 0x0000FF}}, true},
        {"another colour", {{0.5 + 2e-6, 0x00FF00}}, true},
        {"one more portion", {{0.5 + 2e-6, 0x00FF00}, {0.1, 0xFF0000}}, true},
        {"none", {}, true},
    };
    for (const auto& tested : cases) {
        SCOPED_TRACE(tested.change);
        facade.filling = tested.filling;
        EXPECT_EQ(display->refreshFillList(), tested.shownAgain);
        // The list is compared only after a change was taken. A difference below the tolerance
        // leaves the older amounts in place.
        if (tested.shownAgain)
            EXPECT_EQ(*display->fillList(), tested.filling);
    }
    // Going from two portions to none counts as a change and empties the graphic. The refresh
    // alone does not bring the caption and the value back.
    EXPECT_EQ(graphicOf(*display).numChildren(), 0) << "no portion left";
}

TEST_F(FillPortions, TheStateRefreshTakesTheFillingOnlyWhileUnitsAreAnimated) {
    // The switches are static and outlive this test, so both are saved here and put back at the
    // end. The checks between are EXPECTs, which do not leave the test early and skip that step.
    const bool units = Palete::unitAnimation();
    const bool icons = Palete::iconAnimation();
    facade.filling = {{0.5, 0x0000FF}};
    Palete::setAnimationSwitches(false, icons);
    EXPECT_FALSE(root->refreshStateDisplays());
    // The list exists since binding but was not filled: with unit animation off the refresh passes
    // over the filling and reports no change.
    EXPECT_TRUE(display->fillList()->empty());
    Palete::setAnimationSwitches(true, icons);
    EXPECT_TRUE(root->refreshStateDisplays());
    EXPECT_EQ(*display->fillList(), facade.filling);
    EXPECT_EQ(graphicOf(*display).numChildren(), 1);
    EXPECT_FALSE(root->refreshStateDisplays()) << "nothing changed since";
    Palete::setAnimationSwitches(units, icons);
}

TEST_F(FillPortions, AnObjectThatShowsNoFluidsKeepsNoListAndUnbindingDropsIt) {
    // The display from the set-up was bound while the facade still showed fluids and keeps its
    // list. Only the object bound after this line goes without one.
    facade.showsFluids = false;
    auto* plain = bound(DisplayObject::createInstance(root, nullptr, 4));
    EXPECT_EQ(plain->fillList(), nullptr);
    facade.filling = {{0.5, 0x0000FF}};
    EXPECT_FALSE(plain->refreshFillList());

    // TearDown unbinds this display once more, since it stays in the list of bound objects, so
    // unbinding has to bear being repeated.
    display->unbindCoreObject();
    EXPECT_EQ(display->fillList(), nullptr);
    EXPECT_FALSE(display->refreshFillList());
}

} // namespace

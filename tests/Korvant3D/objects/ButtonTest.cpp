// Controls in 3D: the raised button lowered while pressed, its click handed to the core once on
// the release over it and not at all when the press ends elsewhere; the check box's click; the
// list's arrow; a plain display that takes no press.
#include "Korvant3D/objects/Button.h"

#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/objects/Checkbox.h"
#include "Korvant3D/objects/DropDownList.h"
#include "Korvant3D/scene/PrimitiveMeshes.h"
#include "tests/Korvant3D/model/DisplayFacade.h"

#include <gtest/gtest.h>

namespace {

// Runs each control on the same data, 2 wide and 0.5 high, from which the expected numbers below
// follow. The data is in place before a test binds its object.
class Buttons : public DisplayTree {
protected:
    void SetUp() override {
        DisplayTree::SetUp();
        facade.data.caption = u"Go";
        facade.data.width = 2;
        facade.data.height = 0.5;
        facade.data.backgroundColour = 0xE3E3E3;
    }
    // The body's box, the first child of the graphic.
    static JtBBox bodyOf(GraphObject& object) {
        // Brings an outdated graphic up to date first; after a press the old body would otherwise
        // still be measured. The child is fetched anew each time, as generating may replace it.
        object.ensureDefaultGraphics();
        return graphicOf(object).child(0)->bBox();
    }
};

TEST(ButtonBevel, TheBevelIsAShareOfTheLongerSideHeldByTheShorter) {
    EXPECT_NEAR(Button::bevelWidth(2, 0.5), 0.08, 1e-12);
    EXPECT_NEAR(Button::bevelWidth(1, 1), 0.04, 1e-12);
    EXPECT_NEAR(Button::bevelWidth(4, 0.1), 0.016, 1e-12);
}

TEST_F(Buttons, APressLowersTheButtonUntilTheReleaseOverItClicksTheCoreOnce) {
    Button* button = bound(Button::createInstance(root, nullptr, 4));
    KvGraphic& group = rebuilt(*button);
    ASSERT_EQ(group.numChildren(), 2) << "the body and its label";
    const JtBBox raised = group.child(0)->bBox();
    // The origin is the upper left corner of the front: the body runs right to x = 2 and down to y
    // = -0.5, and its top lies at the raised depth.
    EXPECT_NEAR(raised.min[0], 0, 1e-6);
    EXPECT_NEAR(raised.max[0], 2, 1e-6);
    EXPECT_NEAR(raised.min[1], -0.5, 1e-6);
    EXPECT_NEAR(raised.max[1], 0, 1e-6);
    EXPECT_NEAR(raised.max[2], Button::raisedDepth, 1e-6);
    const JtBBox label = group.child(1)->bBox();
    // The bevel for 2 by 0.5 is 0.08, so the label runs from 0.08 to 2 - 0.08 = 1.92.
    EXPECT_NEAR(label.min[0], 0.08, 1e-6) << "the label fills the top within the bevel";
    EXPECT_NEAR(label.max[0], 1.92, 1e-6);
    EXPECT_NEAR(label.max[2], Button::raisedDepth, 1e-6);

    EXPECT_TRUE(button->onControlPressed());
    EXPECT_TRUE(button->isPressed());
    // A press only marks the graphic as outdated, up to the root. The lowered body appears when
    // the graphic is next brought up to date, which bodyOf does here.
    EXPECT_FALSE(button->defaultGraphicValid());
    EXPECT_FALSE(root->subtreeDefaultGraphicsValid()) << "the update pass reaches the button";
    EXPECT_NEAR(bodyOf(*button).max[2], Button::pressedDepth, 1e-6);
    EXPECT_TRUE(facade.clicks.empty()) << "a press alone is no click";

    // The click ends the press by itself, with no call of onControlReleased. Both points must
    // reach the core in their order; one coordinate of each is checked.
    button->onControlClicked(nullptr, {3, 4}, {30, 40});
    ASSERT_EQ(facade.clicks.size(), 1u);
    EXPECT_EQ(facade.clicks[0].object, core);
    EXPECT_EQ(facade.clicks[0].first.x, 3);
    EXPECT_EQ(facade.clicks[0].second.y, 40);
    EXPECT_FALSE(button->isPressed());
    EXPECT_NEAR(bodyOf(*button).max[2], Button::raisedDepth, 1e-6);
}

TEST_F(Buttons, APressThatEndsElsewhereReleasesTheButtonWithoutAClick) {
    Button* button = bound(Button::createInstance(root, nullptr, 4));
    ASSERT_TRUE(button->onControlPressed());
    // Same way back to the raised depth as after a click, but the core hears nothing.
    button->onControlReleased();
    EXPECT_FALSE(button->isPressed());
    EXPECT_NEAR(bodyOf(*button).max[2], Button::raisedDepth, 1e-6);
    EXPECT_TRUE(facade.clicks.empty());
}

TEST_F(Buttons, AButtonWhoseGraphicIsTheUsersKeepsItWhenPressed) {
    Button* button = bound(Button::createInstance(root, nullptr, 4));
    // With automatic graphics off, the content belongs to the user. The press is still accepted,
    // yet the unit box put in below must survive the update that would otherwise generate a body
    // and a label.
    static_cast<Attribute_Bool*>(button->attribute(GraphObject::autoGraphicsActiveAttribute))
        ->set(false);
    KvGraphic& group = graphicOf(*button);
    group.removeAllChildren();
    group.appendChild(createBoxPrimitive({1, 1, 1}));
    ASSERT_TRUE(button->onControlPressed());
    button->ensureDefaultGraphics();
    ASSERT_EQ(group.numChildren(), 1);
    EXPECT_NEAR(group.child(0)->bBox().max[2], 1, 1e-6);
}

TEST_F(Buttons, ACheckBoxTakesPressesAndHandsItsClickToTheCore) {
    Checkbox* box = bound(Checkbox::createInstance(root, nullptr, 4));
    KvGraphic& group = rebuilt(*box);
    // Unlike a button, the check box has generated only one child here, the label.
    ASSERT_EQ(group.numChildren(), 1);
    EXPECT_NEAR(group.child(0)->bBox().min[0], 0.9, 1e-6) << "the label beside the box";
    EXPECT_TRUE(box->onControlPressed());
    box->onControlClicked(nullptr, {1, 2}, {3, 4});
    ASSERT_EQ(facade.clicks.size(), 1u);
    EXPECT_EQ(facade.clicks[0].object, core);
}

// Refusing the press is not enough: a click that arrives anyway must not be passed to the core
// either.
TEST_F(Buttons, APlainDisplayIsNoControl) {
    DisplayObject* display = bound(DisplayObject::createInstance(root, nullptr, 4));
    EXPECT_FALSE(display->onControlPressed());
    display->onControlClicked(nullptr, {1, 2}, {3, 4});
    EXPECT_TRUE(facade.clicks.empty());
}

TEST_F(Buttons, AListShowsItsArrowInASquareAtTheRightEndOfItsLabel) {
    DropDownList* list = bound(DropDownList::createInstance(root, nullptr, 4));
    KvGraphic& group = rebuilt(*list);
    ASSERT_EQ(group.numChildren(), 2);
    // The label is a group of its own, and the boxes of its children are measured from its middle,
    // not from the corner of the body.
    const auto& label = static_cast<const JtGroup&>(*group.child(1));
    ASSERT_EQ(label.numChildren(), 3) << "the text, the square and the arrow";
    // The free area is 1.84 × 0.34, centred on the body's middle at x = 1.
    const JtBBox square = label.child(1)->bBox();
    // With a bevel of 0.08 on each side, 1.84 by 0.34 remain. The right end is therefore at 1.84 /
    // 2 = 0.92, and the square is as wide as the area is high.
    EXPECT_NEAR(square.max[0], 0.92, 1e-6);
    EXPECT_NEAR(square.max[0] - square.min[0], 0.34, 1e-6);
    const JtBBox arrow = label.child(2)->bBox();
    EXPECT_NEAR(arrow.max[0] - arrow.min[0], 0.8 * 0.34, 1e-6);
    // The arrow is centred in the square: 0.92 - 0.34 / 2 = 0.75.
    EXPECT_NEAR((arrow.max[0] + arrow.min[0]) / 2, 0.75, 1e-6);
    EXPECT_TRUE(list->onControlPressed()) << "a list is pressed as a button";
}

} // namespace

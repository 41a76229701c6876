// The background page of a frame: what it shows for a frame with and without a colour of its
// own, how slider positions and corner brightnesses convert, that only a released slider or a
// picked colour changes the page, and what a commit writes.
#include "Korvant3D/pages/CPropPageBackgroundColor.h"

#include "Korvant3D/dialogs/DlgObjProperties.h"
#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/scene/OptView.h"
#include "tests/Korvant3D/dialogs/PropertiesDialogFixture.h"

#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using BackgroundPage = CPropPageBackgroundColor;
// What the colour button shows when neither the frame nor the one around it has a colour.
constexpr std::uint32_t defaultBackgroundColour = 0x00EAE8E6;

// Builds root, outer and frame inside one another, so that a frame without a colour has an
// enclosing one to take it from.
class CPropPageBackgroundColorTest : public testing::Test {
protected:
    void SetUp() override {
        facade.installInLibrary();
        root = GraphObject::createGraphObject(nullptr, nullptr, 4);
        outer = GraphObject::create<Network3D>(root, nullptr, 4);
        frame = GraphObject::create<Network3D>(outer, nullptr, 4);
    }
    // The page was built on the dialog and the dialog on an object of the tree, so they go in the
    // reverse order: page, dialog, objects.
    void TearDown() override {
        page.reset();
        host.reset();
        root->deleteObject();
    }

    // The dialog needs its object before the page is made, and the page's controls must exist
    // before InitPage fills them. The returned reference lasts until the next call or TearDown
    // replaces the page.
    BackgroundPage& openOn(GraphObject* object) {
        host = std::make_unique<DlgObjProperties>(false, DlgObjProperties::frameMenuId);
        host->SetGraphObject(object);
        page = std::make_unique<BackgroundPage>(*host);
        page->createPage();
        page->InitPage(true);
        return *page;
    }
    // The unchecked cast holds just for objects with the background attribute, here the Network3D
    // frames.
    static Attr<BackgroundColor>& background(GraphObject* of) {
        return *static_cast<Attr<BackgroundColor>*>(
            of->attribute(Network3D::backgroundColorAttribute));
    }
    // Acts out a drag. Setting the value alone wouldn't do, as the page takes up a position when
    // the slider is let go.
    static void release(QSlider& slider, int position) {
        slider.setSliderDown(true);
        slider.setValue(position);
        slider.setSliderDown(false);
    }

    // Declared first and therefore destroyed last, after the dialog and page below it.
    RecordingFacade facade;
    GraphObject* root = nullptr;
    GraphObject* outer = nullptr;
    GraphObject* frame = nullptr;
    std::unique_ptr<DlgObjProperties> host;
    std::unique_ptr<BackgroundPage> page;
};

// Here the outer frame has no colour either, so the search ends at the default. Its upper corners
// are darker, at 39, than the lower ones at 50. The controls show these values but can't be used
// until the frame has a colour of its own.
TEST_F(CPropPageBackgroundColorTest, AFrameWithoutColourShowsTheDefaultDisabled) {
    ASSERT_EQ(background(frame).value().color, BackgroundPage::noOwnColor);
    BackgroundPage& shown = openOn(frame);
    EXPECT_FALSE(shown.ownColor().GetCheckBox());
    EXPECT_EQ(shown.colorButton().GetColor(), defaultBackgroundColour);
    EXPECT_EQ(shown.slider(BackgroundPage::upperLeftSliderId).value(), 39);
    EXPECT_EQ(shown.slider(BackgroundPage::upperRightSliderId).value(), 39);
    EXPECT_EQ(shown.slider(BackgroundPage::lowerLeftSliderId).value(), 50);
    EXPECT_EQ(shown.slider(BackgroundPage::lowerRightSliderId).value(), 50);
    EXPECT_FALSE(shown.colorButton().isEnabled());
    for (int id : {BackgroundPage::upperLeftSliderId, BackgroundPage::upperRightSliderId,
                   BackgroundPage::lowerLeftSliderId, BackgroundPage::lowerRightSliderId})
        EXPECT_FALSE(shown.slider(id).isEnabled());
    EXPECT_EQ(shown.windowTitle(), QStringLiteral("Background"));
    EXPECT_EQ(shown.GetTabColor(), 0xCD5F3Au);
}

TEST_F(CPropPageBackgroundColorTest, AFrameShowsTheEnclosingFramesColourOrItsOwn) {
    // The mask has one signed byte for each corner. The top byte 0x7F is 127 for the lower left,
    // the next one 0x80 is -128 for the lower right, and the upper corners are 0.
    background(outer).set(BackgroundColor{0x112233, 0x7F80'0000});
    BackgroundPage& inherited = openOn(frame);
    EXPECT_FALSE(inherited.ownColor().GetCheckBox());
    EXPECT_EQ(inherited.colorButton().GetColor(), 0x112233u);
    EXPECT_EQ(inherited.slider(BackgroundPage::lowerLeftSliderId).value(), 100) << "127 brightest";
    EXPECT_EQ(inherited.slider(BackgroundPage::lowerRightSliderId).value(), 0) << "-128 darkest";

    // A colour of the frame's own wins over the outer one, which is still set.
    background(frame).set(BackgroundColor{0x445566, 0});
    BackgroundPage& own = openOn(frame);
    EXPECT_TRUE(own.ownColor().GetCheckBox());
    EXPECT_TRUE(own.ownColor().GetChangeFlag());
    EXPECT_EQ(own.colorButton().GetColor(), 0x445566u);
    EXPECT_TRUE(own.colorButton().isEnabled());
}

// Positions 0 to 100 map onto brightnesses from -128 up, with fractions cut both ways, so the two
// aren't exact inverses. The top position gives 126, although 127 shows as 100 too. Going back, -1
// is 127 steps above the darkest of 255, which is 49.8 percent and is cut to 49.
TEST_F(CPropPageBackgroundColorTest, SliderPositionsAndBrightnessesConvertByTruncation) {
    struct Case {
        int position;
        int brightness;
    };
    for (const Case& c : {Case{0, -128}, Case{100, 126}, Case{50, -1}, Case{39, -29}}) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(BackgroundPage::brightnessAt(c.position), c.brightness);
    }
    EXPECT_EQ(BackgroundPage::sliderPosition(-1), 49) << "a stored 50 comes back as 49";
    EXPECT_EQ(BackgroundPage::sliderPosition(127), 100);
    EXPECT_EQ(BackgroundPage::sliderPosition(-28), 39);
}

TEST_F(CPropPageBackgroundColorTest, OnlyAReleasedSliderChangesThePage) {
    // The new frame takes frame as its class and has set nothing itself, so its change flag starts
    // off and can show the moment it turns on.
    BackgroundPage& shown = openOn(GraphObject::create<Network3D>(outer, frame, 0));
    ASSERT_FALSE(shown.ownColor().GetChangeFlag());
    QSlider& slider = shown.slider(BackgroundPage::upperLeftSliderId);
    slider.setSliderDown(true);
    slider.setValue(70);
    EXPECT_FALSE(shown.ownColor().GetChangeFlag()) << "still dragging";
    slider.setSliderDown(false);
    EXPECT_TRUE(shown.ownColor().GetChangeFlag());
    EXPECT_TRUE(shown.isModified());
}

// The four positions give four different brightnesses, so two corners swapped in the mask couldn't
// go unnoticed.
TEST_F(CPropPageBackgroundColorTest, CommitStoresTheColourAndTheCornersOfTheSliders) {
    background(frame).set(BackgroundColor{0x445566, 0});
    BackgroundPage& shown = openOn(frame);
    release(shown.slider(BackgroundPage::upperLeftSliderId), 0);
    release(shown.slider(BackgroundPage::upperRightSliderId), 100);
    release(shown.slider(BackgroundPage::lowerLeftSliderId), 50);
    release(shown.slider(BackgroundPage::lowerRightSliderId), 39);
    shown.colorButton().UpdateColor(0x0000FF);
    shown.CommitValues();
    const BackgroundColor& stored = background(frame).value();
    EXPECT_EQ(stored.color, 0x0000FFu);
    // Upper right, upper left, lower right, lower left, low byte first.
    const auto mask = static_cast<std::uint32_t>(stored.brightnessMask);
    // Each byte is cast to a signed type to get its brightness back. From the low byte up they are
    // 0x7E, 0x80, 0xE3 and 0xFF, so the whole mask is 0xFFE3807E.
    EXPECT_EQ(static_cast<std::int8_t>(mask & 0xFF), 126);
    EXPECT_EQ(static_cast<std::int8_t>(mask >> 8 & 0xFF), -128);
    EXPECT_EQ(static_cast<std::int8_t>(mask >> 16 & 0xFF), -29);
    EXPECT_EQ(static_cast<std::int8_t>(mask >> 24 & 0xFF), -1);
    EXPECT_EQ(OptView::effectiveBackgroundColor(frame), stored) << "what the views draw";
}

// Unchecking takes away the colour, not the corners: the slider moved afterwards is still stored,
// in the second byte. The views pass over a frame marked with noOwnColor and go on to the outer
// one.
TEST_F(CPropPageBackgroundColorTest, UncheckingStoresNoColourWithTheCorners) {
    background(outer).set(BackgroundColor{0x112233, 0});
    background(frame).set(BackgroundColor{0x445566, 0});
    BackgroundPage& shown = openOn(frame);
    // A real click, so that the page's handler runs and disables the colour button.
    QTest::mouseClick(&shown.ownColor().checkBox(), Qt::LeftButton);
    ASSERT_FALSE(shown.ownColor().GetCheckBox());
    EXPECT_FALSE(shown.colorButton().isEnabled());
    release(shown.slider(BackgroundPage::upperLeftSliderId), 100);
    shown.CommitValues();
    EXPECT_EQ(background(frame).value().color, BackgroundPage::noOwnColor);
    EXPECT_EQ(static_cast<std::int8_t>(background(frame).value().brightnessMask >> 8 & 0xFF), 126);
    EXPECT_EQ(OptView::effectiveBackgroundColor(frame).color, 0x112233u)
        << "the views use the enclosing frame's background";
}

// Clearing the change flag isn't the same as unchecking. Unchecking stores noOwnColor as the
// frame's own value; clearing gives up ownership, so the value follows the class, here from
// 0x010101 to the 0x445566 of frame.
TEST_F(CPropPageBackgroundColorTest, AClearedChangeFlagTakesTheClassColourAgain) {
    GraphObject* heir = GraphObject::create<Network3D>(outer, frame, 0);
    background(frame).set(BackgroundColor{0x445566, 0});
    background(heir).set(BackgroundColor{0x010101, 0});
    BackgroundPage& shown = openOn(heir);
    ASSERT_TRUE(shown.ownColor().GetChangeFlag());
    shown.ownColor().SetChangeFlag(false);
    shown.CommitValues();
    EXPECT_FALSE(background(heir).hasFlag(Attribute::owned));
    EXPECT_EQ(background(heir).value().color, 0x445566u);
}

TEST_F(PropertiesDialogFixture, AFramesDialogShowsTheBackgroundPageFromThePageTable) {
    // Restores the page table first, so the result doesn't depend on page makers changed by an
    // earlier test.
    DlgObjProperties::CPropertiesTabArea::resetPageMakers();
    GraphObject* frame = GraphObject::create<Network3D>(root, nullptr, 4);
    DlgObjProperties* dialog = DlgObjProperties::openPropertiesDialog(frame);
    ASSERT_NE(dialog, nullptr);
    auto* page = dialog->tabArea().findPage<CPropPageBackgroundColor>();
    ASSERT_NE(page, nullptr);
    EXPECT_GE(dialog->tabArea().indexOf(page), 0) << "on the sheet";
    GraphObject* plain = GraphObject::create<StationaryObject>(root, nullptr, 4);
    DlgObjProperties* other = DlgObjProperties::openPropertiesDialog(plain);
    ASSERT_NE(other, nullptr);
    // A page that doesn't fit the object is still found, but has a negative index because it isn't
    // on the sheet. Finding a page alone therefore doesn't prove that it is shown.
    auto* unfitting = other->tabArea().findPage<CPropPageBackgroundColor>();
    ASSERT_NE(unfitting, nullptr);
    EXPECT_LT(other->tabArea().indexOf(unfitting), 0) << "a plain object has no background";
}

} // namespace

// The captions page of a bound stationary object: what it shows, how it reads the scale and a
// zero axis, the placement controls that follow the label switch, the standard position, the
// live preview and Cancel.
#include "Korvant3D/pages/CPropPageCaptions.h"

#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/pages/CNumEdit.h"
#include "tests/Korvant3D/dialogs/PlainCoreObject.h"
#include "tests/Korvant3D/model/DefaultGroupBox.h"
#include "tests/Korvant3D/pages/PageTestFixture.h"

#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using CaptionsPage = CPropPageCaptions;

// The station is made from a class and linked to a core object, as the page needs a bound object.
// Its caption settings are inherited until something is written to them.
class CPropPageCaptionsTest : public PageTestFixture {
protected:
    void SetUp() override {
        PageTestFixture::SetUp();
        stationClass = GraphObject::create<StationaryObject>(root, nullptr, 4);
        station = GraphObject::create<StationaryObject>(root, stationClass, 0);
        station->linkCoreObject(&core, false);
    }
    void TearDown() override {
        // The base tears down while core still exists: as a member of the fixture, core is
        // destroyed only after TearDown has returned.
        PageTestFixture::TearDown();
        station = nullptr;
    }
    // The cast is unchecked, so the object passed must be a stationary one, whose attribute at
    // this index holds caption settings.
    static Attr<CaptionSettings>& captions(GraphObject* of) {
        return *static_cast<Attr<CaptionSettings>*>(
            of->attribute(StationaryObject::captionSettingsAttribute));
    }
    // The whole text is replaced in one step without key events, and the page still previews the
    // new value.
    static void type(CNumEdit& edit, const char* text) { edit.setText(QString::fromLatin1(text)); }

    PlainCoreObject core;
    GraphObject* stationClass = nullptr;
    GraphObject* station = nullptr;
};

TEST_F(CPropPageCaptionsTest, TheLabelShowsAsStoredWithAnInheritedChangeFlag) {
    CaptionSettings stored;
    stored.enabled = true;
    stored.position = {0.5, 1, 2};
    // The angle is stored in radians and shown in degrees, so 1 appears as 180 / pi, about
    // 57.2958.
    stored.rotation = {{0, 0, 0}, 1};
    stored.scale = {2, 2, 2};
    captions(stationClass).set(stored);
    CaptionsPage* page = openPage<CaptionsPage>(station);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->windowTitle(), QStringLiteral("Captions"));
    EXPECT_TRUE(page->enabled().GetCheckBox());
    EXPECT_FALSE(page->enabled().GetChangeFlag()) << "the class's label";
    EXPECT_EQ(page->positionEdit(2).GetValue(), 2);
    EXPECT_NEAR(page->angleEdit().GetValue(), 57.29577951308232, 1e-9);
    EXPECT_EQ(page->axisEdit(2).GetValue(), 0) << "the axis as stored";
    // Three equal scales of 2 count as uniform, so the box is checked and the third scale field is
    // hidden.
    EXPECT_TRUE(page->button(CaptionsPage::uniformId)->isChecked());
    EXPECT_TRUE(page->scaleEdit(2).isHidden());
    EXPECT_FALSE(page->button(CaptionsPage::addRotationId)->isEnabled()) << "zero axis";
    EXPECT_EQ(page->GetTabColor(), 0xFFFFFFu);
}

// On commit a scale not above zero becomes 1, so -2, 0.5 and 0 are stored as 1, 0.5 and 1. A zero
// axis becomes (0, 0, -1).
TEST_F(CPropPageCaptionsTest, CommitReadsTheScaleAndAZeroAxisByTheirRules) {
    CaptionsPage* page = openPage<CaptionsPage>(station);
    ASSERT_NE(page, nullptr);
    // The label is switched on first, since the placement controls are disabled while it is off.
    QTest::mouseClick(&page->enabled().checkBox(), Qt::LeftButton);
    ASSERT_TRUE(page->enabled().GetCheckBox());
    page->button(CaptionsPage::uniformId)->setChecked(false);
    type(page->scaleEdit(0), "-2");
    type(page->scaleEdit(1), "0.5");
    type(page->scaleEdit(2), "0");
    for (int axis = 0; axis < 3; ++axis)
        type(page->axisEdit(axis), "0");
    type(page->angleEdit(), "90");
    // This has to be checked before CommitValues, because the preview writes the axis as typed and
    // only the commit replaces it.
    EXPECT_EQ(captions(station).value().rotation.axis, (DCoordinate3d{0, 0, 0}))
        << "the preview keeps a zero axis";
    page->CommitValues();
    const CaptionSettings& stored = captions(station).value();
    EXPECT_TRUE(stored.enabled);
    EXPECT_EQ(stored.scale, (DCoordinate3d{1, 0.5, 1}));
    EXPECT_EQ(stored.rotation.axis, (DCoordinate3d{0, 0, -1}));
    // 90 degrees times pi / 180 is stored, about 1.5708.
    EXPECT_NEAR(stored.rotation.angle, 90 * 0.017453292519943295, 1e-12);
    EXPECT_TRUE(captions(station).hasFlag(Attribute::owned));
}

// Switching the label off disables the placement fields but does not clear them, so the 3 typed
// while it was on is still stored by OK.
TEST_F(CPropPageCaptionsTest, TheLabelSwitchEnablesThePlacementAndTheRecordKeepsIt) {
    CaptionsPage* page = openPage<CaptionsPage>(station);
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(page->enabled().GetCheckBox());
    EXPECT_FALSE(page->positionEdit(0).isEnabled());
    EXPECT_FALSE(page->button(CaptionsPage::standardPositionId)->isEnabled());
    QTest::mouseClick(&page->enabled().checkBox(), Qt::LeftButton);
    EXPECT_TRUE(page->positionEdit(0).isEnabled());
    EXPECT_TRUE(page->button(CaptionsPage::addRotationId)->isEnabled());
    type(page->positionEdit(0), "3");
    QTest::mouseClick(&page->enabled().checkBox(), Qt::LeftButton);
    EXPECT_FALSE(page->positionEdit(0).isEnabled());
    ok();
    EXPECT_FALSE(captions(station).value().enabled);
    EXPECT_EQ(captions(station).value().position.x, 3) << "the placement the controls show";
}

TEST_F(CPropPageCaptionsTest, CancelWritesBackTheLabelAsItWas) {
    CaptionsPage* page = openPage<CaptionsPage>(station);
    ASSERT_NE(page, nullptr);
    // This is a copy on purpose: the preview changes the attribute's value, and a reference would
    // show the changes too.
    const CaptionSettings before = captions(station).value();
    QTest::mouseClick(&page->enabled().checkBox(), Qt::LeftButton);
    type(page->positionEdit(1), "4");
    EXPECT_TRUE(captions(station).value().enabled) << "previewed";
    EXPECT_EQ(captions(station).value().position.y, 4);
    cancel();
    EXPECT_EQ(captions(station).value(), before);
    EXPECT_FALSE(captions(station).hasFlag(Attribute::owned)) << "the class's again";
}

TEST_F(CPropPageCaptionsTest, AClearedChangeFlagTakesTheClasssLabelAgain) {
    CaptionSettings own;
    own.enabled = true;
    captions(station).set(own);
    CaptionsPage* page = openPage<CaptionsPage>(station);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->enabled().GetChangeFlag());
    page->enabled().SetChangeFlag(false);
    ok();
    EXPECT_FALSE(captions(station).hasFlag(Attribute::owned));
    // Sharing the value is more than being equal to it: the station is back on the class's
    // settings and holds none itself.
    EXPECT_TRUE(captions(station).sharesValueWith(captions(stationClass)));
}

TEST_F(CPropPageCaptionsTest, StandardPositionIsTheLowerCornerOfTheBox) {
    CaptionsPage* page = openPage<CaptionsPage>(station);
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(&page->enabled().checkBox(), Qt::LeftButton);
    // With no box the button leaves the typed 9 alone, so the first click proves that nothing is
    // written.
    type(page->positionEdit(0), "9");
    page->button(CaptionsPage::standardPositionId)->click();
    EXPECT_EQ(page->positionEdit(0).GetValue(), 9) << "no box: the position stays";
    // The lower corner is rounded to three decimals: -1.23456 becomes -1.235, 2.0004 becomes 2,
    // and 0.5 stays.
    giveBox(station, {-1.23456, 2.0004, 0.5}, {1, 3, 1});
    page->button(CaptionsPage::standardPositionId)->click();
    EXPECT_EQ(page->positionEdit(0).GetValue(), -1.235);
    EXPECT_EQ(page->positionEdit(1).GetValue(), 2);
    EXPECT_EQ(page->positionEdit(2).GetValue(), 0.5);
}

} // namespace

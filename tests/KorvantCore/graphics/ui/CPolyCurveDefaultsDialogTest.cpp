// The poly-curve defaults dialog: opened and reset through the toolbox's binding, its fields for
// each drawing stage, typed values that reach the next segment drawn, the rules that keep radius,
// centre angle and arc length together, and the values a corner gives back at closing.
#include "KorvantCore/graphics/ui/CPolyCurveDefaultsDialog.h"

#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/graphics/NwPolyNode.h"
#include "KorvantCore/graphics/PendingSegmentFit.h"
#include "KorvantCore/graphics/PolyCurve.h"
#include "KorvantCore/graphics/PolyCurveDefaultsSettings.h"
#include "KorvantCore/graphics/PolyCurveDefaultsWindow.h"
#include "KorvantCore/graphics/PolyCurvePointArray.h"
#include "KorvantCore/startup/NwToolbar.h"
#include "KorvantCore/startup/ToolboxChoice.h"
#include "tests/KorvantCore/frames/FrameFixture.h"

#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using Settings = PolyCurveDefaultsSettings;
using State = ArcEditingState;
constexpr double pi = std::numbers::pi;

// Opens the real dialog against settings shared by the whole process. Tests read these both
// directly and through the dialog's fields, since an edit has to reach both.
class CPolyCurveDefaultsDialogTest : public testing::Test {
protected:
    void SetUp() override {
        // The current settings are a single shared record, so they are saved and replaced by the
        // first settings; values left by another test would otherwise show up in the fields.
        saved = Settings::current();
        Settings::current() = Settings{};
    }
    void TearDown() override {
        // Closing comes first because it writes to the settings, such as the window's place.
        // Restoring them before would leave those values behind.
        CPolyCurveDefaultsDialog::closeDialog();
        Settings::current() = saved;
    }
    // Opens with a height of 1.5 and empty restrictions, which makes it a free curve. The number
    // of points decides which fields can be edited.
    static CPolyCurveDefaultsDialog& opened(int points = 0) {
        PolyCurveDefaultsWindow::open(1.5, {}, points, true);
        CPolyCurveDefaultsDialog* dialog = CPolyCurveDefaultsDialog::dialogPtr();
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    // Looks the control up by its number. The cast also checks the widget's class, so a wrong
    // number is reported with the id.
    template <class T> static T& control(CPolyCurveDefaultsDialog& dialog, int id) {
        T* found = dynamic_cast<T*>(dialog.control(id));
        EXPECT_NE(found, nullptr) << id;
        return *found;
    }
    // Types the text over the field's and leaves it, as a user does with Tab.
    static void typeInto(CPolyCurveDefaultsDialog& dialog, int id, const char* text) {
        auto& field = control<QLineEdit>(dialog, id);
        field.setFocus();
        field.selectAll();
        QTest::keyClicks(&field, text);
        // Emitted by hand: key clicks alone do not end the editing, which Qt reports on Return or
        // when the focus leaves the field.
        Q_EMIT field.editingFinished();
    }
    Settings saved;
};

TEST_F(CPolyCurveDefaultsDialogTest, OpeningTwiceResetsTheOneDialogAndClosingEndsIt) {
    CPolyCurveDefaultsDialog& dialog = opened();
    EXPECT_TRUE(CPolyCurveDefaultsDialog::isDialogOpen());
    EXPECT_TRUE(Settings::current().dialogOpen) << "the drawing sees the dialog";
    EXPECT_EQ(dialog.windowTitle(), "Line/Arc Parameters");
    EXPECT_EQ(control<QLineEdit>(dialog, CPolyCurveDefaultsDialog::heightId).text(), "1.5");
    EXPECT_FALSE(dialog.control(2937)->isEnabled()) << "nothing to edit without points";
    EXPECT_FALSE(dialog.control(CPolyCurveDefaultsDialog::deleteLastPointId)->isEnabled());

    // A second opening while the dialog is up reuses the same object and puts the new height and
    // number of points into it.
    PolyCurveDefaultsWindow::open(2.5, {}, 1, true);
    EXPECT_EQ(CPolyCurveDefaultsDialog::dialogPtr(), &dialog) << "reset in place";
    EXPECT_EQ(control<QLineEdit>(dialog, CPolyCurveDefaultsDialog::heightId).text(), "2.5");
    EXPECT_TRUE(dialog.control(2937)->isEnabled()) << "a straight segment follows";
    EXPECT_FALSE(dialog.control(3074)->isEnabled());

    // The first close answers true; the last one finds no dialog and answers false. In between,
    // the settings still hold the window's place although the dialog is gone.
    EXPECT_TRUE(PolyCurveDefaultsWindow::close());
    EXPECT_EQ(CPolyCurveDefaultsDialog::dialogPtr(), nullptr);
    EXPECT_FALSE(Settings::current().dialogOpen);
    EXPECT_NE(Settings::current().windowLeft, -1) << "its place is kept";
    EXPECT_FALSE(PolyCurveDefaultsWindow::close()) << "nothing open";
}

TEST_F(CPolyCurveDefaultsDialogTest, ATypedLineLengthIsFixedAndReachesTheNextSegment) {
    CPolyCurveDefaultsDialog& dialog = opened(1);
    typeInto(dialog, CPolyCurveDefaultsDialog::lineLengthId, "2");
    EXPECT_TRUE(control<QCheckBox>(dialog, CPolyCurveDefaultsDialog::lineLengthFixedId).isChecked())
        << "typing fixes the value";
    const Settings& record = Settings::current();
    // The box and the record are checked separately, because the drawing reads the record and not
    // the dialog.
    EXPECT_TRUE(record.isFixed(Settings::fixedLineLength));
    EXPECT_DOUBLE_EQ(record.lineLength, 2);

    PolyCurvePoint start;
    PolyCurvePointArray points({start});
    // The curve lies at the anchor's height: the segment does not rise.
    PendingSegmentFit fitting(points, 0.05, 1.5, Settings::current(), false);
    double x = 30;
    double y = 40;
    // Moves the point passed in: (30, 40) is 50 pixels from the start, and the fixed 2 m at 0.05 m
    // a pixel allow 40. The direction stays and both coordinates shrink by 0.8, to (24, 32).
    fitting.compute(x, y, State::StraightSegment);
    EXPECT_NEAR(points.back().length, 40, 1e-6) << "2 m at 0.05 m a pixel";
    EXPECT_NEAR(x, 24, 1e-6);
    EXPECT_NEAR(y, 32, 1e-6);
}

TEST_F(CPolyCurveDefaultsDialogTest, RadiusAngleAndArcLengthFollowOneAnother) {
    CPolyCurveDefaultsDialog& dialog = opened(1);
    Settings& record = Settings::current();
    // The first settings fix radius 2 m and the centre angle pi/2: the arc length follows.
    typeInto(dialog, CPolyCurveDefaultsDialog::radiusId, "4");
    EXPECT_DOUBLE_EQ(record.radius, 4);
    EXPECT_NEAR(record.bowLength, 2 * pi, 1e-9);
    EXPECT_EQ(control<QLineEdit>(dialog, CPolyCurveDefaultsDialog::arcLengthId).text(), "6.283");

    // Fixing the arc length as well gives up the centre angle's fix: two of three at most.
    auto& arcFixed = control<QCheckBox>(dialog, CPolyCurveDefaultsDialog::arcLengthFixedId);
    arcFixed.click();
    EXPECT_TRUE(arcFixed.isChecked());
    EXPECT_FALSE(
        control<QCheckBox>(dialog, CPolyCurveDefaultsDialog::curveAngleFixedId).isChecked());
    EXPECT_TRUE(record.isFixed(Settings::fixedBowLength));
    // Two different questions: the angle's own flag is off, yet the angle is settled, because a
    // fixed radius and a fixed arc length leave no choice for it.
    EXPECT_FALSE(record.isFixed(Settings::fixedCenterAngle));
    EXPECT_TRUE(record.isCenterAngleFixed()) << "fixed by the other two";

    // With the radius held at 4, an arc length of 2 gives the angle 2 / 4 = 0.5.
    typeInto(dialog, CPolyCurveDefaultsDialog::arcLengthId, "2");
    EXPECT_DOUBLE_EQ(record.bowLength, 2);
    EXPECT_NEAR(record.centerAngle, 0.5, 1e-9) << "the angle follows the length";
    EXPECT_DOUBLE_EQ(record.radius, 4);
}

TEST_F(CPolyCurveDefaultsDialogTest, AFixedLengthStaysAboveZero) {
    CPolyCurveDefaultsDialog& dialog = opened(1);
    auto& lengthFixed = control<QCheckBox>(dialog, CPolyCurveDefaultsDialog::lineLengthFixedId);
    // The length is still 0 here, so fixing it raises it to the smallest length accepted, 0.001.
    lengthFixed.click();
    EXPECT_EQ(control<QLineEdit>(dialog, CPolyCurveDefaultsDialog::lineLengthId).text(), "0.001")
        << "a length of 0 cannot be fixed";
    // The same limit holds for typed text: the 0 is replaced in the field and not merely ignored
    // in the record.
    typeInto(dialog, CPolyCurveDefaultsDialog::lineLengthId, "0");
    EXPECT_EQ(control<QLineEdit>(dialog, CPolyCurveDefaultsDialog::lineLengthId).text(), "0.001");
}

TEST_F(CPolyCurveDefaultsDialogTest, ALengthThatIsNoNumberIsNotFixed) {
    CPolyCurveDefaultsDialog& dialog = opened(1);
    // Neither a NaN nor an infinity can serve as a length. A NaN fails every ordered comparison,
    // so a plain test for too small a value would let it through.
    for (const double shown : {std::nan(""), HUGE_VAL}) {
        dialog.updateDefaultsDialog(shown, 0, 0, 0, State::StraightSegment);
        control<QCheckBox>(dialog, CPolyCurveDefaultsDialog::lineLengthFixedId).click();
        EXPECT_EQ(control<QLineEdit>(dialog, CPolyCurveDefaultsDialog::lineLengthId).text(),
                  "0.001")
            << shown;
        // The field falls back to 0.001 but the record is not marked as fixed, so drawing is not
        // bound to a value the user never chose.
        EXPECT_FALSE(Settings::current().isFixed(Settings::fixedLineLength)) << shown;

        // The same value again, this time in the state of a finished arc, where the arc length is
        // the one to be fixed.
        dialog.updateDefaultsDialog(shown, 0, 0, 0, State::ArcDone);
        control<QCheckBox>(dialog, CPolyCurveDefaultsDialog::arcLengthFixedId).click();
        EXPECT_EQ(control<QLineEdit>(dialog, CPolyCurveDefaultsDialog::arcLengthId).text(), "0.001")
            << shown;
        EXPECT_FALSE(Settings::current().isFixed(Settings::fixedBowLength)) << shown;
        // Unfixed again for the next case.
        for (int id : {CPolyCurveDefaultsDialog::lineLengthFixedId,
                       CPolyCurveDefaultsDialog::arcLengthFixedId})
            control<QCheckBox>(dialog, id).setChecked(false);
    }
}

TEST_F(CPolyCurveDefaultsDialogTest, TheFinishButtonShowsForFreeCurvesWithTwoPoints) {
    CPolyCurveDefaultsDialog& dialog = opened(1);
    QWidget* finish = dialog.control(CPolyCurveDefaultsDialog::finishId);
    EXPECT_FALSE(finish->isEnabled()) << "one point is no curve yet";
    // Two points make a curve that can be finished. The fields are switched in place here, without
    // opening the dialog again.
    dialog.enableEditFields(State::StraightSegment, 2, false);
    EXPECT_TRUE(finish->isEnabled());
    EXPECT_TRUE(finish->isVisible());
    // Restrictions turn the open dialog into that of a corner, even though the number of points
    // would now allow finishing.
    PolyCurveDefaultsWindow::open(0, {3, pi / 2, false}, 2, true);
    EXPECT_FALSE(finish->isVisible()) << "a corner ends by itself";
    EXPECT_FALSE(finish->isEnabled());
}

TEST_F(CPolyCurveDefaultsDialogTest, ACornersFixedLineComesBackAtClosing) {
    // A corner with a turn of pi / 2 and one point, so a line comes next.
    PolyCurveDefaultsWindow::open(0, {3, pi / 2, false}, 1, true);
    CPolyCurveDefaultsDialog& dialog = *CPolyCurveDefaultsDialog::dialogPtr();
    // Refers to the shared record and not to the dialog, so it can still be read after closing.
    Settings& record = Settings::current();
    record.lineLength = 1.25;
    // Takes the line's angle from the corner's restrictions and fixes both angle and length,
    // keeping what was there before.
    dialog.fixSettingsAndSaveOldValues();
    EXPECT_DOUBLE_EQ(record.lineAngle, pi / 2);
    EXPECT_TRUE(record.isFixed(Settings::fixedLineAngle));
    EXPECT_TRUE(record.isFixed(Settings::fixedLineLength));
    CPolyCurveDefaultsDialog::closeDialog();
    // Closing undoes what the corner fixed: the angle returns to 0 and both flags go. The length
    // is 1.25, as it was before the fixing, so the corner's values do not carry over to the next
    // curve drawn.
    EXPECT_DOUBLE_EQ(record.lineAngle, 0);
    EXPECT_DOUBLE_EQ(record.lineLength, 1.25);
    EXPECT_FALSE(record.isFixed(Settings::fixedLineAngle));
    EXPECT_FALSE(record.isFixed(Settings::fixedLineLength));
}

TEST_F(CPolyCurveDefaultsDialogTest, LiveValuesShowWhereNotFixed) {
    CPolyCurveDefaultsDialog& dialog = opened(2);
    // Values of the segment being drawn, passed while nothing is typed. The record keeps the angle
    // in radians and the field shows it in degrees.
    dialog.updateDefaultsDialog(3, pi / 4, 0, 0, State::StraightSegment);
    const Settings& record = Settings::current();
    EXPECT_DOUBLE_EQ(record.lineLength, 3);
    EXPECT_DOUBLE_EQ(record.lineAngle, pi / 4);
    EXPECT_EQ(control<QLineEdit>(dialog, CPolyCurveDefaultsDialog::lineAngleId).text(), "45.000");
    // A turn of 170 degrees is not taken over, so the last valid angle, 45 degrees, stays in the
    // record.
    dialog.updateDefaultsDialog(3, 170 * pi / 180, 0, 0, State::StraightSegment);
    EXPECT_DOUBLE_EQ(record.lineAngle, pi / 4) << "beyond 165 degrees after the first segment";
    // The third value is the radius. It is fixed in the first settings, so the 7 shown while
    // drawing must not replace the 2.
    dialog.updateDefaultsDialog(0, 0, 7, 0, State::ArcRadius);
    EXPECT_DOUBLE_EQ(record.radius, 2) << "the radius is fixed at first";
}

// Renders the dialog into an image file for looking at. What is checked is that the file can be
// written, not how the dialog looks.
TEST_F(CPolyCurveDefaultsDialogTest, TheDialogAsShown) {
    CPolyCurveDefaultsDialog& dialog = opened(1);
    dialog.updateDefaultsDialog(3.2, 0.3, 0, 0, State::StraightSegment);
    dialog.adjustSize();
    QImage image(dialog.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    dialog.render(&image);
    QDir().mkpath("/tmp/vecdlg");
    EXPECT_TRUE(image.save("/tmp/vecdlg/polycurve-defaults.png"));
}

// A minimal curve class for the toolbar, adding no behaviour beyond making copies of its own type.
class CurveClass : public NwPolyNode {
public:
    CurveClass(CurveClass* templateObject, int mode) : NwPolyNode(templateObject, mode) {}
    // Overridden so that a clone is a CurveClass again, with this object as its template.
    NwObj* cloneObject(int mode) override { return new CurveClass(this, mode); }
};

// A toolbar with a class drawn as a curve and a station class.
class CurveDefaultsFromToolboxTest : public FrameTest {
protected:
    void SetUp() override {
        // The base class comes first, since the objects below are adopted by its root.
        FrameTest::SetUp();
        saved = Settings::current();
        Settings::current() = Settings{};
        auto* curve = new CurveClass(nullptr, NwObj::modeNewClass);
        curve->setName("Conveyor", 4);
        // Has to precede the use of curve(), which is checked for null before the base height is
        // set.
        curve->setCurveActive(true);
        ASSERT_TRUE(root->adopt(curve, false));
        ASSERT_NE(curve->curve(), nullptr);
        // Differs from the height of 1.5 used by the other tests, so finding 0.75 in the settings
        // shows that it came from this class.
        curve->curve()->setBaseHeight(0.75);
        auto* station = new Place(nullptr, NwObj::modeDerive);
        station->setClass(true);
        station->setName("Lathe", 4);
        ASSERT_TRUE(root->adopt(station, false));
        toolbar = new NwToolbar(nullptr, NwObj::modeDerive);
        ASSERT_TRUE(toolbar->setName("Tools", 4));
        ASSERT_TRUE(root->adopt(toolbar, false));
        // The order matters: the test picks the curve class as choice 1 and the station as choice
        // 2.
        ASSERT_TRUE(toolbar->addObject(curve, 0));
        ASSERT_TRUE(toolbar->addObject(station, 0));
    }
    void TearDown() override {
        // The choice is reset while the toolbar it refers to still exists; the base class takes
        // its objects down last.
        ToolboxChoice::resetToArrow(true);
        CPolyCurveDefaultsDialog::closeDialog();
        Settings::current() = saved;
        FrameTest::TearDown();
    }
    NwToolbar* toolbar = nullptr;
    Settings saved;
};

TEST_F(CurveDefaultsFromToolboxTest, ACurveClassOpensTheDefaultsAndOtherChoicesCloseThem) {
    // Opens the dialog through the toolbox alone; the test never calls the window's own open.
    ToolboxChoice::choose(*toolbar, 1, false);
    ASSERT_TRUE(CPolyCurveDefaultsDialog::isDialogOpen());
    EXPECT_DOUBLE_EQ(Settings::current().height, 0.75) << "the class curve's base height";
    EXPECT_EQ(Settings::current().restrictionCount, -1) << "a free curve";
    EXPECT_TRUE(Settings::current().unrestricted);
    ToolboxChoice::choose(*toolbar, 2, false);
    EXPECT_FALSE(CPolyCurveDefaultsDialog::isDialogOpen()) << "a station draws no curve";
    // Opened once more, because the station has closed the dialog and the arrow would otherwise
    // have nothing to close.
    ToolboxChoice::choose(*toolbar, 1, false);
    ASSERT_TRUE(CPolyCurveDefaultsDialog::isDialogOpen());
    ToolboxChoice::resetToArrow(true);
    EXPECT_FALSE(CPolyCurveDefaultsDialog::isDialogOpen()) << "the arrow closes them";
    EXPECT_EQ(CPolyCurveDefaultsDialog::dialogPtr(), nullptr);
}

} // namespace

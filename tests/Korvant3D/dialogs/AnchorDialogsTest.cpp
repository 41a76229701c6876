// The anchor dialogs: the layout of each kind, the time and velocity following each other over
// the segment's length, OK writing the anchor in place and Cancel leaving it, the axis kept at
// unit length, and the common offset moving exactly the anchors handed over.
#include "Korvant3D/dialogs/AnchorDialogs.h"

#include "Korvant3D/animation/AnchorBaseData.h"
#include "Korvant3D/dialogs/DlgEditLinesAnchor.h"
#include "Korvant3D/dialogs/DlgEditPathAddOffset.h"
#include "Korvant3D/dialogs/DlgEditPathAnchor.h"
#include "Korvant3D/pages/CNumEdit.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantUI/framework/CBaseEdit.h"
#include "KorvantUI/framework/GroupCheckChCtrl.h"
#include "tests/support/RecordingFacade.h"

#include <QLabel>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// The edit functions return only when their modal dialog has closed, so each test queues its steps
// first and then makes the call. The queued steps run inside the open dialog, check or fill its
// fields and press a button. After that the test looks at the returned bool and at the anchor
// itself, which shows what was written back.
class AnchorDialogsTest : public testing::Test {
protected:
    void SetUp() override {
        facade.installInLibrary();
        PredestSettings::applyUnitSystem();
    }

    // The next modal dialog, worked by the steps, then ended by the button.
    // The dialog opened last.
    template <class Dialog> static Dialog* newestOpen() {
        const std::vector<DlgBase*>& open = DlgBase::openDialogs();
        // The cast gives null for a dialog of another type, so a wrong dialog is reported in the
        // same way as none at all.
        return open.empty() ? nullptr : dynamic_cast<Dialog*>(open.back());
    }
    template <class Dialog>
    static void onNextDialog(const std::function<void(Dialog&)>& steps,
                             int button = DlgBase::okButtonId) {
        // The timer fires only once an event loop runs, which is the one of the modal dialog, so
        // this has to be called before the function that opens it. Steps and button are captured
        // by value because onNextDialog has returned by then.
        QTimer::singleShot(0, [steps, button] {
            Dialog* dialog = newestOpen<Dialog>();
            if (!dialog) {
                ADD_FAILURE() << "the dialog did not open";
                // A dialog of another type would otherwise stay open, and the call that opened it
                // would never return.
                if (!DlgBase::openDialogs().empty())
                    DlgBase::openDialogs().back()->OnCancel();
                return;
            }
            // A failed ASSERT inside the steps leaves only the steps, so the button below is still
            // clicked and the dialog still closes.
            steps(*dialog);
            QTest::mouseClick(dialog->control(button), Qt::LeftButton);
        });
    }
    static void typeInto(QLineEdit& edit, const char* text) {
        edit.setText(QString::fromUtf8(text));
        // Setting the text from code does not emit this signal, so it is sent by hand, as when a
        // user leaves the field.
        Q_EMIT edit.editingFinished();
    }
    static bool shown(const DlgBase& dialog, int id) {
        // isHidden() asks about the control's own state and not about its parents. An id the
        // dialog does not have counts as not shown, which lets one check serve for fields of other
        // dialogs too.
        QWidget* control = dialog.control(id);
        return control && !control->isHidden();
    }

    RecordingFacade facade;
};

// A profile point has two coordinates and no velocity, a coordinate point three and no velocity, a
// spline point adds time and velocity. The rotation angle appears in neither of the last two.
TEST_F(AnchorDialogsTest, EachKindShowsItsOwnFields) {
    AnchorData_Profile profile;
    onNextDialog<DlgEditPathAnchor>([](DlgEditPathAnchor& dialog) {
        EXPECT_EQ(dialog.windowTitle().toStdString(), "Edit Anchor Point");
        EXPECT_TRUE(dialog.is2D());
        EXPECT_TRUE(shown(dialog, DlgEditPathAnchor::positionIds[1]));
        EXPECT_FALSE(shown(dialog, DlgEditPathAnchor::positionIds[2]));
        EXPECT_FALSE(shown(dialog, DlgEditPathAnchor::velocityGroupId));
        auto* unit = qobject_cast<QLabel*>(dialog.control(DlgEditPathAnchor::unitIds[0]));
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->text().toStdString(), "m");
    });
    editProfileAnchor(nullptr, profile);
    AnchorData_Coordinate point;
    onNextDialog<DlgEditPathAnchor>([](DlgEditPathAnchor& dialog) {
        EXPECT_TRUE(shown(dialog, DlgEditPathAnchor::positionIds[2]));
        EXPECT_FALSE(shown(dialog, DlgEditPathAnchor::velocityGroupId));
        EXPECT_FALSE(shown(dialog, DlgEditLinesAnchor::angleId));
    });
    editCoordinateAnchor(nullptr, point);
    AnchorData_Spline spline;
    spline.segmentLength = 10;
    onNextDialog<DlgEditPathAnchor>([](DlgEditPathAnchor& dialog) {
        EXPECT_TRUE(dialog.hasVelocity());
        EXPECT_TRUE(shown(dialog, DlgEditPathAnchor::speedId));
        EXPECT_FALSE(shown(dialog, DlgEditLinesAnchor::angleId));
        EXPECT_FALSE(dialog.lengthEdit()->isEnabled());
        auto* unit = qobject_cast<QLabel*>(dialog.control(DlgEditPathAnchor::speedUnitId));
        EXPECT_EQ(unit->text().toStdString(), "m/s");
    });
    editSplineAnchor(nullptr, spline);
}

// With a length of 10, a time of 2 gives the velocity 5, and a velocity of 4 gives the time 2.5,
// shown as 0:02.5. The field typed last decides which of the two counts as entered.
TEST_F(AnchorDialogsTest, TimeAndVelocityFollowEachOtherOverTheSegment) {
    AnchorData_Spline anchor;
    anchor.x = 1;
    anchor.segmentLength = 10;
    onNextDialog<DlgEditPathAnchor>([](DlgEditPathAnchor& dialog) {
        EXPECT_FALSE(dialog.velocityGroup()->GetCheckBox());
        EXPECT_TRUE(dialog.timeEdit()->text().isEmpty());
        EXPECT_FALSE(dialog.timeEdit()->isEnabled());
        // An anchor without a time opens with the group switched off and its time field disabled,
        // so the group is switched on before anything is typed.
        dialog.velocityGroup()->SetCheckBox(true);
        EXPECT_TRUE(dialog.speedEdit()->isEnabled());
        typeInto(*dialog.timeEdit(), "2");
        EXPECT_EQ(dialog.speedEdit()->GetValue(), 5);
        EXPECT_TRUE(dialog.timeEntered());
        typeInto(*dialog.speedEdit(), "4");
        EXPECT_EQ(dialog.timeEdit()->text().toStdString(), "0:02.5");
        EXPECT_FALSE(dialog.timeEntered());
    });
    EXPECT_TRUE(editSplineAnchor(nullptr, anchor));
    EXPECT_EQ(anchor.segmentTime, 2.5);
    EXPECT_EQ(anchor.segmentFixed, 0) << "a time from the velocity does not fix the segment";
    EXPECT_EQ(anchor.segmentLength, -99.99) << "the recompute measures it again";
    EXPECT_EQ(anchor.x, 1);
}

// The stored time 4 over the length 10 opens as velocity 2.5. Typing the time itself, here 5, sets
// segmentFixed, unlike a time worked out from a velocity.
TEST_F(AnchorDialogsTest, AnEnteredTimeFixesTheSegmentAndSwitchingOffRemovesIt) {
    AnchorData_Lines anchor;
    anchor.segmentLength = 10;
    anchor.segmentTime = 4;
    onNextDialog<DlgEditPathAnchor>([](DlgEditPathAnchor& dialog) {
        EXPECT_TRUE(dialog.velocityGroup()->GetCheckBox());
        EXPECT_EQ(dialog.speedEdit()->GetValue(), 2.5);
        typeInto(*dialog.timeEdit(), "5");
    });
    EXPECT_TRUE(editLinesAnchor(nullptr, anchor));
    EXPECT_EQ(anchor.segmentTime, 5);
    EXPECT_EQ(anchor.segmentFixed, 1);
    // A lines anchor keeps its length after OK, where the spline anchor in the test before has it
    // reset to -99.99.
    EXPECT_EQ(anchor.segmentLength, 10);
    onNextDialog<DlgEditPathAnchor>(
        [](DlgEditPathAnchor& dialog) { dialog.velocityGroup()->SetCheckBox(false); });
    EXPECT_TRUE(editLinesAnchor(nullptr, anchor));
    // -99.99 marks a segment without a time. The dialog opened next must show empty fields for it,
    // not the number.
    EXPECT_EQ(anchor.segmentTime, -99.99);
    onNextDialog<DlgEditPathAnchor>([](DlgEditPathAnchor& dialog) {
        EXPECT_FALSE(dialog.velocityGroup()->GetCheckBox());
        EXPECT_TRUE(dialog.timeEdit()->text().isEmpty());
        EXPECT_TRUE(dialog.speedEdit()->text().isEmpty());
    });
    // The dialog was closed with OK but nothing had changed, so false here does not mean that it
    // was cancelled.
    EXPECT_FALSE(editLinesAnchor(nullptr, anchor));
}

TEST_F(AnchorDialogsTest, TheLastAnchorHasATimeButNoVelocity) {
    AnchorData_Spline last;
    // With no length there is nothing to relate a time to a velocity, so the velocity field and
    // its label are hidden while the time can still be entered and stored.
    last.segmentLength = 0;
    onNextDialog<DlgEditPathAnchor>([](DlgEditPathAnchor& dialog) {
        EXPECT_FALSE(shown(dialog, DlgEditPathAnchor::speedId));
        EXPECT_FALSE(shown(dialog, DlgEditPathAnchor::speedLabelId));
        EXPECT_TRUE(shown(dialog, DlgEditPathAnchor::timeId));
        dialog.velocityGroup()->SetCheckBox(true);
        typeInto(*dialog.timeEdit(), "3");
    });
    EXPECT_TRUE(editSplineAnchor(nullptr, last));
    EXPECT_EQ(last.segmentTime, 3);
}

TEST_F(AnchorDialogsTest, CancelLeavesTheAnchorAndAnUnreadableTimeLeavesTheTime) {
    AnchorData_Spline anchor;
    anchor.segmentLength = 10;
    anchor.segmentTime = 4;
    onNextDialog<DlgEditPathAnchor>(
        [](DlgEditPathAnchor& dialog) { typeInto(dialog.positionEdit(0), "7"); },
        DlgBase::cancelButtonId);
    EXPECT_FALSE(editSplineAnchor(nullptr, anchor));
    EXPECT_EQ(anchor.x, 0);
    // This text cannot be read as a time. OK then keeps the stored 4 and neither clears it nor
    // writes zero.
    onNextDialog<DlgEditPathAnchor>(
        [](DlgEditPathAnchor& dialog) { dialog.timeEdit()->setText(QStringLiteral("x:y")); });
    editSplineAnchor(nullptr, anchor);
    EXPECT_EQ(anchor.segmentTime, 4);
}

TEST_F(AnchorDialogsTest, AProfilePointStaysInItsPlane) {
    AnchorData_Profile point;
    onNextDialog<DlgEditPathAnchor>([](DlgEditPathAnchor& dialog) {
        typeInto(dialog.positionEdit(0), "1");
        typeInto(dialog.positionEdit(1), "2");
    });
    EXPECT_TRUE(editProfileAnchor(nullptr, point));
    EXPECT_EQ(point.position(), (DCoordinate3d{1, 2, 0}));
}

// Degrees on screen are radians in the anchor, so 90 becomes 1.5707963267948966. The axis is
// divided by its length: {3, 0, 4} has length 5 and is stored as {0.6, 0, 0.8}. A zero axis has no
// direction and stays zero, and the unreadable angle x counts as 0.
TEST_F(AnchorDialogsTest, TheLinesTurnIsShownInDegreesAndKeptAboutAUnitAxis) {
    struct Case {
        const char* angle;
        const char* axis[3];
        double radians;
        DCoordinate3d stored;
    };
    const Case cases[] = {
        {"90", {"0", "0", "2"}, 1.5707963267948966, {0, 0, 1}},
        {"0", {"0", "0", "0"}, 0, {0, 0, 0}},
        {"x", {"3", "0", "4"}, 0, {0.6, 0, 0.8}},
    };
    for (const Case& c : cases) {
        AnchorData_Lines anchor;
        anchor.rotationAngle = 0.5;
        // The case can be captured by reference because the dialog closes within the same pass of
        // the loop.
        onNextDialog<DlgEditLinesAnchor>([&c](DlgEditLinesAnchor& dialog) {
            // The stored 0.5 radians in degrees. The axis was not set here, so the -1 below is the
            // default z of a new anchor.
            EXPECT_EQ(dialog.angleEdit().text().toStdString(), "28.6478897565412");
            EXPECT_EQ(dialog.axisEdit(2).text().toStdString(), "-1");
            dialog.angleEdit().setText(QString::fromUtf8(c.angle));
            for (int index = 0; index < 3; ++index)
                dialog.axisEdit(index).setText(QString::fromUtf8(c.axis[index]));
        });
        EXPECT_TRUE(editLinesAnchor(nullptr, anchor));
        // The angle has to match exactly, while the axis is allowed the rounding of the division
        // by its length.
        EXPECT_EQ(anchor.rotationAngle, c.radians) << c.angle;
        EXPECT_NEAR(anchor.rotationAxis.x, c.stored.x, 1e-15);
        EXPECT_NEAR(anchor.rotationAxis.y, c.stored.y, 1e-15);
        EXPECT_NEAR(anchor.rotationAxis.z, c.stored.z, 1e-15);
    }
}

// The x values start as 0, 1, 2, 3. An offset of 1 on anchors 0, 2 and 3 gives 1, 1, 3, 4, and
// anchor 1 keeps both its position and its angle.
TEST_F(AnchorDialogsTest, TheCommonOffsetMovesExactlyTheAnchorsHandedOver) {
    std::vector<AnchorData_Lines> path(4);
    for (std::size_t index = 0; index < path.size(); ++index)
        path[index].x = double(index);
    onNextDialog<DlgEditPathAddOffset>([](DlgEditPathAddOffset& dialog) {
        EXPECT_EQ(dialog.windowTitle().toStdString(), "Add Common Offset");
        EXPECT_EQ(dialog.offsetEdit(0).text().toStdString(), "0");
        EXPECT_TRUE(shown(dialog, DlgEditPathAddOffset::angleId));
        dialog.offsetEdit(0).setText(QStringLiteral("1"));
        dialog.angleEdit()->setText(QStringLiteral("90"));
    });
    // The function gets pointers into the vector, so the vector must not grow or shrink before it
    // returns.
    EXPECT_TRUE(addOffsetToLinesAnchors(nullptr, {&path[0], &path[2], &path[3]}));
    EXPECT_EQ(path[0].x, 1);
    EXPECT_EQ(path[1].x, 1);
    EXPECT_EQ(path[2].x, 3);
    EXPECT_EQ(path[3].x, 4);
    EXPECT_EQ(path[0].rotationAngle, 1.5707963267948966);
    EXPECT_EQ(path[1].rotationAngle, 0);
    onNextDialog<DlgEditPathAddOffset>(
        [](DlgEditPathAddOffset& dialog) { dialog.offsetEdit(1).setText(QStringLiteral("5")); },
        DlgBase::cancelButtonId);
    EXPECT_FALSE(addOffsetToLinesAnchors(nullptr, {&path[0]}));
    EXPECT_EQ(path[0].y, 0);
    // The dialog opens even for an empty list, so OK still has to be queued or the next call would
    // not return.
    onNextDialog<DlgEditPathAddOffset>([](DlgEditPathAddOffset&) {});
    EXPECT_TRUE(addOffsetToSplineAnchors(nullptr, {})) << "nothing to move is still OK";
}

TEST_F(AnchorDialogsTest, WithoutRotationTheOffsetDialogNarrows) {
    int fullWidth = 0;
    // This first dialog is opened only to measure the full width with the rotation fields and is
    // then cancelled.
    onNextDialog<DlgEditPathAddOffset>(
        [&fullWidth](DlgEditPathAddOffset& dialog) { fullWidth = dialog.width(); },
        DlgBase::cancelButtonId);
    addOffsetToLinesAnchors(nullptr, {});
    std::vector<AnchorData_Profile> profile(2);
    profile[1].x = 1;
    onNextDialog<DlgEditPathAddOffset>([fullWidth](DlgEditPathAddOffset& dialog) {
        EXPECT_FALSE(shown(dialog, DlgEditPathAddOffset::rotationGroupId));
        EXPECT_FALSE(shown(dialog, DlgEditPathAddOffset::angleId));
        EXPECT_LT(dialog.width(), fullWidth);
        QWidget* ok = dialog.control(DlgBase::okButtonId);
        // The narrower dialog must not cut off its OK button.
        EXPECT_LE(ok->geometry().right(), dialog.width());
        dialog.offsetEdit(0).setText(QStringLiteral("2"));
        // A profile point lies in a plane, so this z offset has no effect: x goes from 1 to 3 and
        // z stays 0.
        dialog.offsetEdit(2).setText(QStringLiteral("3"));
    });
    EXPECT_TRUE(addOffsetToProfileAnchors(nullptr, {&profile[0], &profile[1]}));
    EXPECT_EQ(profile[1].position(), (DCoordinate3d{3, 0, 0}));
}

} // namespace

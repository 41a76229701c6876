// "Add Rotation": the extra turn composed after the given rotation, a negligible extra angle
// that changes nothing, and the modal run that changes the record only on OK.
#include "Korvant3D/dialogs/DlgAddRotation.h"

#include "KorvantUI/framework/CBaseEdit.h"
#include "tests/support/RecordingFacade.h"

#include <QApplication>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Rotation = DlgAddRotation::Rotation;

// Axis and angle of one rotation: the pair or its opposite with the other sign.
void expectRotation(const Rotation& actual, const DCoordinate3d& axis, double degrees) {
    // For unit axes the dot product is 1 for the same direction and -1 for the opposite one.
    // Multiplying the angle by it makes both forms comparable: -90 degrees about (0, 0, 1) becomes
    // 90 about (0, 0, -1).
    const double sign = actual.axis.x * axis.x + actual.axis.y * axis.y + actual.axis.z * axis.z;
    ASSERT_NEAR(std::abs(sign), 1, 1e-9) << "the same axis line";
    EXPECT_NEAR(actual.angle * sign, degrees, 1e-9);
}

class DlgAddRotationTest : public testing::Test {
protected:
    void SetUp() override { facade.installInLibrary(); }

    // Runs the dialog on the rotation, answering it with the angle, the axis and the button.
    static bool run(Rotation& rotation, const char* angle, int axisIndex, bool ok) {
        // Queued before the modal run, which blocks until the dialog is answered. The values are
        // captured by copy.
        QTimer::singleShot(0, [=] {
            DlgAddRotation* dialog = nullptr;
            // The run hands out no pointer to its dialog, so it is looked up among all widgets.
            // Hidden ones are passed over.
            for (QWidget* widget : QApplication::allWidgets())
                if (auto* found = dynamic_cast<DlgAddRotation*>(widget);
                    found && found->isVisible())
                    dialog = found;
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(dialog->axisButton(2).isChecked()) << "Z is chosen at first";
            EXPECT_EQ(dialog->angleEdit().text(), QStringLiteral("0"));
            dialog->angleEdit().setText(QString::fromLatin1(angle));
            dialog->axisButton(axisIndex).setChecked(true);
            if (ok)
                dialog->OnOK();
            else
                dialog->OnCancel();
        });
        return DlgAddRotation::runAddRotation(rotation);
    }

    RecordingFacade facade;
};

TEST_F(DlgAddRotationTest, TheExtraTurnFollowsTheGivenRotation) {
    struct Case {
        const char* name;
        Rotation given;
        double extra;
        int axisIndex;
        DCoordinate3d axis;
        double degrees;
    };
    for (const Case& c : {
             // Index 2 turns about the negative z axis, (0, 0, -1), while index 0 uses the
             // positive x axis. Angles about the same axis add up: 20 + 25 = 45. An index outside
             // the three, such as 7, is taken as Z: 10 + 15 = 25.
             Case{"about Z from nothing", {{0, 0, -1}, 0}, 90, 2, {0, 0, -1}, 90},
             Case{"about X from nothing", {{0, 0, -1}, 0}, 30, 0, {1, 0, 0}, 30},
             Case{"about the same axis", {{0, 1, 0}, 20}, 25, 1, {0, 1, 0}, 45},
             Case{"another index turns about Z", {{0, 0, -1}, 10}, 15, 7, {0, 0, -1}, 25},
         }) {
        SCOPED_TRACE(c.name);
        Rotation rotation = c.given;
        DlgAddRotation::addRotation(rotation, c.extra, c.axisIndex);
        expectRotation(rotation, c.axis, c.degrees);
    }
}

TEST_F(DlgAddRotationTest, ANegligibleExtraAngleChangesNothing) {
    // The axis is deliberately not of unit length: had the rotation been composed anew, it would
    // hardly come back as exactly (1, 2, 3).
    Rotation rotation{{1, 2, 3}, 17};
    DlgAddRotation::addRotation(rotation, 0.0000001, 0);
    EXPECT_EQ(rotation.axis, (DCoordinate3d{1, 2, 3}));
    EXPECT_EQ(rotation.angle, 17);
    EXPECT_TRUE(run(rotation, "0.0000001", 0, true)) << "OK was pressed all the same";
    EXPECT_EQ(rotation.angle, 17);
}

TEST_F(DlgAddRotationTest, OnlyOKChangesTheRecord) {
    Rotation rotation{{0, 0, -1}, 0};
    // Cancel returns false and drops the 45 degrees; the same entry with OK then applies them.
    EXPECT_FALSE(run(rotation, "45", 0, false));
    EXPECT_EQ(rotation.angle, 0);
    EXPECT_TRUE(run(rotation, "45", 0, true));
    expectRotation(rotation, {1, 0, 0}, 45);
    Rotation typo{{0, 0, -1}, 5};
    // The result tells that OK was pressed, not that something changed: "abc" counts as 0 degrees,
    // which is negligible.
    EXPECT_TRUE(run(typo, "abc", 1, true));
    EXPECT_EQ(typo.angle, 5) << "no number reads as 0";
}

} // namespace

// The segment time dialog: the time and the velocity over the segment's length follow each
// other, values too small to divide by change nothing, and OK makes, changes or removes the
// caller's time while Cancel leaves it.
#include "Korvant3D/dialogs/DlgEditSegmentTime.h"

#include "Korvant3D/pages/CNumEdit.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantUI/framework/CBaseEdit.h"
#include "KorvantUI/framework/GroupCheckChCtrl.h"
#include "tests/Korvant3D/dialogs/ClosedDialogs.h"
#include "tests/support/RecordingFacade.h"

#include <QLabel>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// The segment is 10 m long, so velocity is 10 / time and time is 10 / velocity: 4 s gives 2.5 m/s.
// The caller's time is a unique_ptr passed by reference, where null means a segment without a
// time, so OK can create, change or reset it.
class DlgEditSegmentTimeTest : public testing::Test {
protected:
    void SetUp() override {
        facade.installInLibrary();
        PredestSettings::applyUnitSystem();
    }

    // The dialog on a segment of 10 m, worked by the steps, then the button.
    bool run(std::unique_ptr<double>& time, const std::function<void(DlgEditSegmentTime&)>& steps,
             int button = DlgBase::okButtonId) {
        DlgEditSegmentTime dialog(nullptr, 10.0, time);
        // Queued before DoModal, because DoModal blocks until the dialog closes. The button is
        // clicked after the steps in every case, so steps must leave the dialog open.
        QTimer::singleShot(0, [&] {
            steps(dialog);
            QTest::mouseClick(dialog.control(button), Qt::LeftButton);
        });
        return dialog.DoModal() == QDialog::Accepted;
    }
    // QLineEdit::setText does not send editingFinished, the signal a user causes by leaving the
    // field or pressing Return. It is emitted by hand so that the dialog takes the text over and
    // computes the other field.
    static void typeInto(QLineEdit* edit, const char* text) {
        edit->setText(QString::fromUtf8(text));
        Q_EMIT edit->editingFinished();
    }

    RecordingFacade facade;
};

TEST_F(DlgEditSegmentTimeTest, ATimeShowsWithTheVelocityOverTheSegment) {
    auto time = std::make_unique<double>(4.0);
    run(time, [](DlgEditSegmentTime& dialog) {
        EXPECT_EQ(dialog.windowTitle().toStdString(), "Edit Anchor Values");
        EXPECT_TRUE(dialog.velocityGroup()->GetCheckBox());
        // 10 m in 4 s.
        EXPECT_EQ(dialog.speedEdit()->GetValue(), 2.5);
        EXPECT_TRUE(dialog.timeEdit()->isEnabled());
        auto* unit = qobject_cast<QLabel*>(dialog.control(DlgEditSegmentTime::speedUnitId));
        EXPECT_EQ(unit->text().toStdString(), "m/s");
    });
    ASSERT_TRUE(time);
    // OK with nothing edited must write the same time back, unspoilt by the detour over the
    // velocity.
    EXPECT_EQ(*time, 4.0);
}

TEST_F(DlgEditSegmentTimeTest, TimeAndVelocityFollowEachOtherAboveTheLeastValue) {
    auto time = std::make_unique<double>(4.0);
    run(time, [](DlgEditSegmentTime& dialog) {
        // Dividing 10 by a time of 0 has no usable result, so the velocity keeps its 2.5.
        typeInto(dialog.timeEdit(), "0");
        EXPECT_EQ(dialog.speedEdit()->GetValue(), 2.5) << "a time of 0 leaves the velocity";
        typeInto(dialog.speedEdit(), "0");
        EXPECT_EQ(dialog.timeEdit()->text().toStdString(), "0") << "a velocity of 0 too";
        // A velocity of 5 gives 10 / 5 = 2 as the time, even though the time field held 0 just
        // before.
        typeInto(dialog.speedEdit(), "5");
        // Entering the shown time again computes the other way, 10 / 2 = 5. The text passed from
        // one field to the other must therefore not lose the value on the round trip.
        typeInto(dialog.timeEdit(), dialog.timeEdit()->text().toUtf8().constData());
        EXPECT_EQ(dialog.speedEdit()->GetValue(), 5);
    });
    ASSERT_TRUE(time);
    EXPECT_EQ(*time, 2.0);
}

TEST_F(DlgEditSegmentTimeTest, SwitchingTheVelocityOffRemovesTheTimeAndCancelKeepsIt) {
    auto time = std::make_unique<double>(4.0);
    // Cancel comes first on the same pointer, so the second run below still has a time to remove.
    run(
        time,
        [](DlgEditSegmentTime& dialog) {
            // Without a velocity there is no time either, so the one check box disables both
            // fields.
            dialog.velocityGroup()->SetCheckBox(false);
            EXPECT_FALSE(dialog.timeEdit()->isEnabled());
            EXPECT_FALSE(dialog.speedEdit()->isEnabled());
        },
        DlgBase::cancelButtonId);
    ASSERT_TRUE(time) << "Cancel leaves the time";
    EXPECT_EQ(*time, 4.0);
    // The same step confirmed with OK resets the caller's pointer.
    run(time, [](DlgEditSegmentTime& dialog) { dialog.velocityGroup()->SetCheckBox(false); });
    EXPECT_FALSE(time);
}

TEST_F(DlgEditSegmentTimeTest, ASegmentWithoutTimeGetsOneWhenTheVelocityIsSwitchedOn) {
    std::unique_ptr<double> time;
    run(time, [](DlgEditSegmentTime& dialog) {
        EXPECT_FALSE(dialog.velocityGroup()->GetCheckBox());
        // A missing time shows as empty text and not as 0, so it cannot be mistaken for a typed
        // value.
        EXPECT_TRUE(dialog.timeEdit()->text().isEmpty());
        EXPECT_TRUE(dialog.speedEdit()->text().isEmpty());
        dialog.velocityGroup()->SetCheckBox(true);
        // 10 m at 2 m/s take 5 s. The time was never typed; it follows from the velocity, and OK
        // allocates it for the caller.
        typeInto(dialog.speedEdit(), "2");
    });
    ASSERT_TRUE(time);
    EXPECT_EQ(*time, 5.0);
    // Cancel must not create a time where there was none.
    std::unique_ptr<double> untouched;
    EXPECT_FALSE(run(
        untouched, [](DlgEditSegmentTime&) {}, DlgBase::cancelButtonId));
    EXPECT_FALSE(untouched);
}

} // namespace

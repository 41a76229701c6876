// "Scaling Factor": the metres per pixel in the length unit with its inherit button, the grid
// spacing it gives, and the factor read back on OK.
#include "KorvantUI/tooldialogs/CScaleFactorDialog.h"

#include "KorvantUI/framework/CBaseEdit.h"
#include "KorvantUI/framework/CInheritButton.h"
#include "platform/ui/UiApplication.h"

#include <QLabel>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

QString shownText(CScaleFactorDialog& dialog, int id) {
    return static_cast<QLabel*>(dialog.control(id))->text();
}

TEST(CScaleFactorDialog, ShowsTheFactorInTheUnitAndTheGridItGivesAndOkTakesTheTypedOne) {
    ASSERT_TRUE(UiApplication::ensure());
    // 0.05 m per pixel in centimetres, a grid of 20 by 10 pixels.
    CScaleFactorDialog dialog(nullptr, 0.05, true, 0.05, 20, 10, "cm", 0.01);
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(dialog.factorField().field().text(), "5");
        EXPECT_TRUE(dialog.factorField().GetChangeFlag());
        EXPECT_EQ(shownText(dialog, CScaleFactorDialog::unitId), "cm");
        EXPECT_EQ(shownText(dialog, CScaleFactorDialog::horizontalSpacingId), "100 cm");
        EXPECT_EQ(shownText(dialog, CScaleFactorDialog::verticalSpacingId), "50 cm");
        dialog.factorField().field().selectAll();
        QTest::keyClicks(&dialog.factorField().field(), "2.5");
        EXPECT_EQ(shownText(dialog, CScaleFactorDialog::horizontalSpacingId), "50 cm")
            << "the grid follows the typing";
        QTest::mouseClick(dialog.control(CScaleFactorDialog::okId), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(dialog.factor, 0.025);
    EXPECT_TRUE(dialog.changed);
}

TEST(CScaleFactorDialog, ClearingTheOwnStateShowsTheInheritedFactor) {
    ASSERT_TRUE(UiApplication::ensure());
    CScaleFactorDialog dialog(nullptr, 0.2, true, 0.05, 20, 20, "mm", 0.001);
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(dialog.factorField().field().text(), "200");
        QTest::mouseClick(&dialog.factorField().inheritButton(), Qt::LeftButton);
        EXPECT_FALSE(dialog.factorField().GetChangeFlag());
        EXPECT_EQ(dialog.factorField().field().text(), "50") << "the inherited factor, in mm";
        EXPECT_EQ(shownText(dialog, CScaleFactorDialog::horizontalSpacingId), "1000 mm");
        QTest::mouseClick(dialog.control(CScaleFactorDialog::okId), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(dialog.factor, 0.05);
    EXPECT_FALSE(dialog.changed);
}

TEST(CScaleFactorDialog, AnOwnTextThatIsNoNumberGivesNoFactorAndCancelKeepsTheGivenOne) {
    ASSERT_TRUE(UiApplication::ensure());
    {
        CScaleFactorDialog dialog(nullptr, 0.05, true, 0.05, 20, 20, "m", 1);
        QTimer::singleShot(0, [&] {
            dialog.factorField().field().clear();
            QTest::mouseClick(dialog.control(CScaleFactorDialog::okId), Qt::LeftButton);
        });
        EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
        EXPECT_EQ(dialog.factor, 0) << "the frame refuses it with its message";
    }
    CScaleFactorDialog dialog(nullptr, 0.05, false, 0.05, 20, 20, "m", 1);
    QTimer::singleShot(0, [&] {
        QTest::keyClicks(&dialog.factorField().field(), "7");
        QTest::mouseClick(dialog.control(CScaleFactorDialog::cancelId), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.DoModal(), QDialog::Rejected);
    EXPECT_DOUBLE_EQ(dialog.factor, 0.05);
    EXPECT_FALSE(dialog.changed);
}

} // namespace

// "Select Shift Calendar": the path and its inherit button shown as given, only shift calendars
// offered, and what the user left read back on OK.
#include "KorvantUI/tooldialogs/ShiftCalendarDlg.h"

#include "KorvantUI/framework/CObjectEdit.h"
#include "platform/ui/UiApplication.h"

#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ShiftCalendarDlg, ShowsThePathAndFlagAndOkTakesWhatTheUserTyped) {
    ASSERT_TRUE(UiApplication::ensure());
    ShiftCalendarDlg dialog(nullptr, nullptr);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Select Shift Calendar");
    EXPECT_EQ(std::string(dialog.calendarField().field().getObjFilter()), "NwShift");
    dialog.path = u".Model.Shifts";
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(dialog.calendarField().field().text(), ".Model.Shifts");
        EXPECT_FALSE(dialog.calendarField().GetChangeFlag()) << "inherited";
        dialog.calendarField().field().selectAll();
        QTest::keyClicks(&dialog.calendarField().field(), "NightShift");
        QTest::mouseClick(dialog.control(ShiftCalendarDlg::okId), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
    EXPECT_EQ(dialog.path, u"NightShift");
    EXPECT_TRUE(dialog.changed) << "typing made the path the frame's own";
}

TEST(ShiftCalendarDlg, AnOwnPathShowsOwnAndCancelKeepsEverything) {
    ASSERT_TRUE(UiApplication::ensure());
    ShiftCalendarDlg dialog(nullptr, nullptr);
    dialog.path = u"Shifts";
    dialog.changed = true;
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(dialog.calendarField().GetChangeFlag());
        dialog.calendarField().SetChangeFlag(false);
        dialog.calendarField().field().setText("Other");
        QTest::mouseClick(dialog.control(ShiftCalendarDlg::cancelId), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.DoModal(), QDialog::Rejected);
    EXPECT_EQ(dialog.path, u"Shifts");
    EXPECT_TRUE(dialog.changed);
}

} // namespace

// "Rename": the name and the label with their inherit buttons, shown as given and read back on OK.
#include "KorvantUI/tooldialogs/CRenameDialog.h"

#include "KorvantUI/framework/CBaseEdit.h"
#include "platform/ui/UiApplication.h"

#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(CRenameDialog, ShowsTheTextsAndFlagsAndOkTakesWhatTheUserTyped) {
    ASSERT_TRUE(UiApplication::ensure());
    CRenameDialog dialog(nullptr, "Station");
    dialog.label = u"Drill";
    dialog.labelChanged = true;
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(dialog.nameField().field().text(), "Station");
        EXPECT_EQ(dialog.nameField().field().selectedText(), "Station") << "the whole name";
        EXPECT_FALSE(dialog.nameField().GetChangeFlag()) << "inherited";
        EXPECT_EQ(dialog.labelField().field().text(), "Drill");
        EXPECT_TRUE(dialog.labelField().GetChangeFlag());
        EXPECT_TRUE(dialog.nameField().field().isEnabled());
        QTest::keyClicks(&dialog.nameField().field(), "Lathe 2");
        dialog.labelField().SetChangeFlag(false);
        QTest::mouseClick(dialog.control(CRenameDialog::okId), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetName(), "Lathe2") << "a blank is no name character";
    EXPECT_TRUE(dialog.nameChanged) << "typing made the name its own";
    EXPECT_FALSE(dialog.labelChanged);
    EXPECT_EQ(dialog.label, u"Drill");
}

TEST(CRenameDialog, ALockedNameShowsGreyedAndCancelKeepsEverything) {
    ASSERT_TRUE(UiApplication::ensure());
    CRenameDialog dialog(nullptr, "EventController");
    dialog.nameChanged = true;
    dialog.nameLocked = true;
    QTimer::singleShot(0, [&] {
        EXPECT_FALSE(dialog.nameField().field().isEnabled());
        dialog.labelField().field().setText("Clock");
        QTest::mouseClick(dialog.control(CRenameDialog::cancelId), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.DoModal(), QDialog::Rejected);
    EXPECT_EQ(dialog.GetName(), "EventController");
    EXPECT_TRUE(dialog.label.empty());
    EXPECT_TRUE(dialog.nameChanged);
}

} // namespace

// "Animation Events": the number with its inherit button, read back on OK only.
#include "KorvantUI/tooldialogs/CNumAniEvents.h"

#include "KorvantUI/framework/CBaseEdit.h"
#include "KorvantUI/framework/CInheritButton.h"
#include "platform/ui/UiApplication.h"

#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(CNumAniEvents, OpensWithTheValueAndOkReadsTheTypedNumberAndItsOwnState) {
    ASSERT_TRUE(UiApplication::ensure());
    CNumAniEvents dialog(nullptr);
    // The flag tells whether the object has a value of its own; false opens the field as
    // inherited, with its change flag clear.
    dialog.setValue(3, false);
    EXPECT_EQ(dialog.windowTitle(), "Animation Events");
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(dialog.numberField().field().text(), "3");
        EXPECT_FALSE(dialog.numberField().GetChangeFlag());
        dialog.numberField().field().selectAll();
        // Keystrokes are needed here because setText would bypass an input validator. The
        // selection makes them replace the 3, and the refused "x" leaves "42".
        QTest::keyClicks(&dialog.numberField().field(), "4x2");
        EXPECT_EQ(dialog.numberField().field().text(), "42") << "digits only";
        EXPECT_TRUE(dialog.numberField().GetChangeFlag()) << "typing makes it the object's own";
        QTest::mouseClick(dialog.control(CNumAniEvents::okId), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
    EXPECT_EQ(dialog.getValue(), 42);
    EXPECT_TRUE(dialog.getChanged());
}

TEST(CNumAniEvents, CancelKeepsTheGivenValues) {
    ASSERT_TRUE(UiApplication::ensure());
    CNumAniEvents dialog(nullptr);
    dialog.setValue(5, true);
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(dialog.numberField().GetChangeFlag());
        // Alters both the inherit state and the number, so that Cancel has two edits to drop: 5
        // and true must come back.
        QTest::mouseClick(&dialog.numberField().inheritButton(), Qt::LeftButton);
        QTest::keyClicks(&dialog.numberField().field(), "9");
        QTest::mouseClick(dialog.control(CNumAniEvents::cancelId), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.DoModal(), QDialog::Rejected);
    EXPECT_EQ(dialog.getValue(), 5);
    EXPECT_TRUE(dialog.getChanged());
}

TEST(CNumAniEvents, AnEmptyFieldGivesNoEventsAndAHugeNumberTheMostAnIntHolds) {
    ASSERT_TRUE(UiApplication::ensure());
    // An empty text reads as 0. The eleven digits exceed the range of int and are held at its top,
    // 2147483647, instead of wrapping round.
    const std::pair<const char*, int> cases[] = {{"", 0}, {"99999999999", 2147483647}};
    for (const auto& [typed, read] : cases) {
        CNumAniEvents dialog(nullptr);
        // Starts from 1, which is neither expected result, so a value left unread would show.
        dialog.setValue(1, true);
        QTimer::singleShot(0, [&] {
            dialog.numberField().field().setText(typed);
            QTest::mouseClick(dialog.control(CNumAniEvents::okId), Qt::LeftButton);
        });
        EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
        EXPECT_EQ(dialog.getValue(), read) << typed;
    }
}

} // namespace

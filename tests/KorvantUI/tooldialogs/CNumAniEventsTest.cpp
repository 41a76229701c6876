// "Animation Events": the number with its inherit state, read back at OK.
#include "KorvantUI/tooldialogs/CNumAniEvents.h"

#include "KorvantUI/framework/CBaseEdit.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "platform/ui/UiApplication.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Opens the dialog, lets the step act on it while it is shown, and presses OK.
void run(CNumAniEvents& dialog, const std::function<void()>& step) {
    QTimer::singleShot(0, [&] {
        step();
        QTest::mouseClick(dialog.control(CNumAniEvents::okId), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
}

TEST(CNumAniEvents, ShowsTheNumberAndItsInheritStateAndReadsBothAtOK) {
    ASSERT_TRUE(UiApplication::ensure());
    struct Case {
        int value;
        bool own;
    };
    for (const Case& c : {Case{12, true}, Case{3, false}}) {
        CNumAniEvents dialog(nullptr);
        dialog.setValue(c.value, c.own);
        run(dialog, [&] {
            EXPECT_EQ(dialog.eventsField().GetEditField(),
                      QString::number(c.value).toStdU16String());
            EXPECT_EQ(dialog.eventsField().GetChangeFlag(), c.own);
            dialog.eventsField().SetEditField(u"42");
        });
        EXPECT_EQ(dialog.getValue(), 42) << c.value;
        EXPECT_EQ(dialog.getChanged(), c.own) << c.value;
    }
}

TEST(CNumAniEvents, TypingMakesTheNumberTheObjectsOwn) {
    ASSERT_TRUE(UiApplication::ensure());
    CNumAniEvents dialog(nullptr);
    dialog.setValue(5, false);
    run(dialog, [&] {
        CBaseEdit& field = dialog.eventsField().field();
        field.setCursorPosition(1);
        QTest::keyClicks(&field, "7");
    });
    EXPECT_TRUE(dialog.getChanged());
    EXPECT_EQ(dialog.getValue(), 57);
}

} // namespace

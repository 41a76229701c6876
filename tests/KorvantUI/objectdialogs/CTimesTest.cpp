// The times page shows the parameters of the distribution the user picked or entered last.
#include "KorvantUI/objectdialogs/pages/CTimes.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "platform/ui/UiApplication.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

void addKinds(ComboEditChCtrl& time) {
    for (const char16_t* kind : {u"Const", u"Uniform", u"Normal"})
        time.AddString(kind);
}

TEST(CTimes, APickedOrEnteredDistributionShowsItsParameters) {
    ASSERT_TRUE(UiApplication::ensure());
    CTimes page;
    ASSERT_TRUE(page.createPage());
    auto* hint = qobject_cast<QLabel*>(DialogTemplates::findControl(page, CTimes::hintId));
    ASSERT_NE(hint, nullptr);
    addKinds(page.processingTime);
    addKinds(page.setupTime);

    page.processingTime.list().setCurrentIndex(1);
    Q_EMIT page.processingTime.list().activated(1);
    EXPECT_EQ(hint->text(), "Start, Stop");

    page.setupTime.SetCurSel(0);
    QFocusEvent focus(QEvent::FocusIn);
    QApplication::sendEvent(&page.setupTime.field(), &focus);
    EXPECT_EQ(hint->text(), "DDD:HH:MM:SS.XXXX") << "the field entered";

    // A list without a choice leaves the hint as it is.
    QApplication::sendEvent(&page.cycleTime.field(), &focus);
    EXPECT_EQ(hint->text(), "DDD:HH:MM:SS.XXXX");
}

} // namespace

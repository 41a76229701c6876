// The information box shown, its text replaced, the user kept out on request, and taken away.
#include "platform/ui/InfoBoxWindow.h"

#include "platform/ui/UiApplication.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Finds the box among the visible top-level widgets, or answers null when there is none.
QWidget* shownBox() {
    // Qt::Tool is made of several bits which other window types share in part, so the masked flags
    // are compared with the whole value.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && (widget->windowFlags() & Qt::Tool) == Qt::Tool)
            return widget;
    return nullptr;
}

TEST(InfoBoxWindow, ShowsOneTextUntilItIsTakenAway) {
    ASSERT_TRUE(UiApplication::ensure());
    InfoBoxWindow::hide(); // none shown: nothing happens
    EXPECT_FALSE(InfoBoxWindow::isShown());
    ASSERT_TRUE(InfoBoxWindow::show("Läuft", false));
    EXPECT_EQ(InfoBoxWindow::text(), "Läuft");
    ASSERT_NE(shownBox(), nullptr);
    EXPECT_EQ(shownBox()->windowModality(), Qt::NonModal);
    // The second show comes without a hide between, so it must replace both the text and the
    // modality.
    ASSERT_TRUE(InfoBoxWindow::show("second", true));
    EXPECT_EQ(InfoBoxWindow::text(), "second");
    ASSERT_NE(shownBox(), nullptr);
    EXPECT_EQ(shownBox()->windowModality(), Qt::ApplicationModal);
    InfoBoxWindow::hide();
    EXPECT_FALSE(InfoBoxWindow::isShown());
    // Hiding also clears the text; "second" must not linger.
    EXPECT_EQ(InfoBoxWindow::text(), "");
    EXPECT_EQ(shownBox(), nullptr);
}

} // namespace

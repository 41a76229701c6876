/*
 * Drives a progress window through its own methods and checks the result partly there and partly
 * on the QProgressDialog found among Qt's visible top-level widgets. Construction shows the
 * dialog, destruction removes it, and a cancel button exists only if the constructor asked for
 * one.
 */
#include "platform/ui/ProgressWindow.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Answers the first visible progress dialog, so a test should have only one window alive when it
// asks.
QProgressDialog* shownDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QProgressDialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

TEST(ProgressWindow, IsShownAtOnceWithCaptionMessageAndRange) {
    ProgressWindow window(u"Quandrel Korvant 14", u"Loading model…", 125);
    QProgressDialog* dialog = shownDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QString("Quandrel Korvant 14"));
    EXPECT_EQ(dialog->labelText(), QString::fromUtf8("Loading model…"));
    EXPECT_EQ(dialog->minimum(), 0);
    EXPECT_EQ(dialog->maximum(), 125);
    EXPECT_EQ(window.position(), 0);
}

// By default a QProgressDialog resets and hides itself when its value reaches the maximum; here
// the position must stay at 10 and the dialog stay visible.
TEST(ProgressWindow, BarStaysAtItsMaximum) {
    ProgressWindow window(u"C", u"M", 10);
    window.setPosition(10);
    window.processEvents();
    EXPECT_EQ(window.position(), 10);
    EXPECT_NE(shownDialog(), nullptr);
}

TEST(ProgressWindow, MessageAndRangeChange) {
    ProgressWindow window(u"C", u"first", 10);
    window.setMessage(u"second");
    // The range grows before the position moves: 150 lies beyond the first maximum of 10, and a
    // progress bar ignores values outside its range.
    window.setMaximum(200);
    window.setPosition(150);
    EXPECT_EQ(window.message(), u"second");
    EXPECT_EQ(window.maximum(), 200);
    EXPECT_EQ(window.position(), 150);
}

TEST(ProgressWindow, DestroyingClosesTheWindow) {
    {
        ProgressWindow window(u"C", u"M", 10);
        ASSERT_NE(shownDialog(), nullptr);
    }
    EXPECT_EQ(shownDialog(), nullptr);
}

TEST(ProgressWindow, OffersACancelButtonOnlyWhenAsked) {
    {
        // This window's scope ends before the next one is made, so the search below can't find the
        // wrong dialog.
        ProgressWindow window(u"C", u"M", 10);
        ASSERT_NE(shownDialog(), nullptr);
        EXPECT_EQ(shownDialog()->findChild<QPushButton*>(), nullptr);
        EXPECT_FALSE(window.cancelled());
    }
    ProgressWindow window(u"C", u"M", 10, true);
    ASSERT_NE(shownDialog(), nullptr);
    auto* cancel = shownDialog()->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    // Moving the bar must not count as cancelling; only the click does.
    window.setPosition(3);
    EXPECT_FALSE(window.cancelled());
    cancel->click();
    window.processEvents();
    EXPECT_TRUE(window.cancelled());
}

} // namespace

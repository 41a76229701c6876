/*
 * Follows one box through its life: it is the current one from construction to destruction, and a
 * click on its button only sets the cancelled mark. The dialog is reached through Qt's top-level
 * widgets by its object name, as a user would see it.
 */
#include "platform/ui/PrintingInfoBox.h"

#include "platform/ui/UiApplication.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

TEST(PrintingInfoBox, CancelMarksTheJobAndTheBoxStaysUntilItGoes) {
    ASSERT_TRUE(UiApplication::ensure());
    EXPECT_EQ(PrintingInfoBox::current(), nullptr);
    {
        PrintingInfoBox box;
        EXPECT_EQ(PrintingInfoBox::current(), &box);
        QDialog* dialog = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == PrintingInfoBox::objectName && widget->isVisible()) {
                dialog = qobject_cast<QDialog*>(widget);
            }
        }
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle().toStdString(), "Printing...");
        ASSERT_NE(dialog->findChild<QLabel*>(), nullptr);
        EXPECT_EQ(dialog->findChild<QLabel*>()->text().toStdString(),
                  "Click cancel to stop printing.");
        EXPECT_FALSE(box.wasCanceled());
        auto* cancel = dialog->findChild<QPushButton*>();
        ASSERT_NE(cancel, nullptr);
        // click() calls the connected slots directly, so the mark can be read at once without
        // running the event loop.
        cancel->click();
        EXPECT_TRUE(box.wasCanceled());
        EXPECT_TRUE(dialog->isVisible()) << "the job closes the box";
    }
    EXPECT_EQ(PrintingInfoBox::current(), nullptr);
    // Visibility is not asked here, so a dialog that was merely hidden would fail too.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        EXPECT_NE(widget->objectName().toStdString(), PrintingInfoBox::objectName);
    }
}

} // namespace

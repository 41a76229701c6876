// The choice among rows answered as a user would: from the dialog's own event loop, rows picked
// and confirmed, or cancelled.
#include "platform/ui/ChoiceWindow.h"

#include "platform/ui/UiApplication.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

void whenChoiceShows(std::function<void(QDialog&, QListWidget&)> answer) {
    QTimer::singleShot(0, [answer] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(widget);
            QListWidget* list = dialog ? dialog->findChild<QListWidget*>() : nullptr;
            if (dialog && dialog->isVisible() && list)
                return answer(*dialog, *list);
        }
        ADD_FAILURE() << "no choice shown";
    });
}

const std::vector<std::string> rows = {"Bär", "b", "c"};

TEST(ChoiceWindow, AnswersTheChosenRowsOrNoneWhenCancelled) {
    ASSERT_TRUE(UiApplication::ensure());
    whenChoiceShows([](QDialog& dialog, QListWidget& list) {
        EXPECT_EQ(dialog.findChild<QLabel*>()->text(), QString::fromUtf8("Pick\r\nGrüße"));
        ASSERT_EQ(list.count(), 3);
        EXPECT_EQ(list.item(0)->text(), QString::fromUtf8("Bär"));
        list.item(0)->setSelected(true);
        list.item(1)->setSelected(true); // a single choice keeps only the last
        dialog.accept();
    });
    EXPECT_EQ(ChoiceWindow::choose("Pick\r\nGrüße", rows, false),
              std::optional<std::vector<int>>(std::vector<int>{2}));

    whenChoiceShows([](QDialog& dialog, QListWidget& list) {
        list.item(2)->setSelected(true);
        list.item(0)->setSelected(true);
        dialog.accept();
    });
    EXPECT_EQ(ChoiceWindow::choose("", rows, true),
              std::optional<std::vector<int>>(std::vector<int>{1, 3}));

    whenChoiceShows([](QDialog& dialog, QListWidget& list) {
        list.item(1)->setSelected(true);
        dialog.reject();
    });
    EXPECT_EQ(ChoiceWindow::choose("", rows, true), std::nullopt);
}

// A preselected row is the answer when the user only confirms; the title names what is asked
// about, and without one the system's name stands there.
TEST(ChoiceWindow, APreselectedRowIsChosenUnlessAnotherIsPicked) {
    ASSERT_TRUE(UiApplication::ensure());
    whenChoiceShows([](QDialog& dialog, QListWidget&) {
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(".Models.Robot / .Models.Bänder"));
        dialog.accept();
    });
    EXPECT_EQ(ChoiceWindow::choose("", rows, false, ".Models.Robot / .Models.Bänder", 3),
              std::optional<std::vector<int>>(std::vector<int>{3}));

    whenChoiceShows([](QDialog& dialog, QListWidget& list) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Quandrel Korvant"));
        list.setCurrentRow(0);
        dialog.accept();
    });
    EXPECT_EQ(ChoiceWindow::choose("", rows, false, {}, 2),
              std::optional<std::vector<int>>(std::vector<int>{1}));
}

} // namespace

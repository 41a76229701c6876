// The prompt answered as a user would: from the dialog's own event loop, typed and confirmed, or
// cancelled.
#include "platform/ui/PromptWindow.h"

#include "platform/ui/UiApplication.h"

#include <QApplication>
#include <QInputDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Must be called before ask(), which blocks until the prompt is closed; the zero timer then fires
// inside the prompt's event loop. The answer is captured by value because it runs after this
// function has returned.
void whenPromptShows(std::function<void(QInputDialog&)> answer) {
    QTimer::singleShot(0, [answer] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QInputDialog*>(widget); dialog && dialog->isVisible())
                return answer(*dialog);
        ADD_FAILURE() << "no prompt shown";
    });
}

TEST(PromptWindow, AnswersTheTypedTextOrNoneWhenCancelled) {
    ASSERT_TRUE(UiApplication::ensure());
    whenPromptShows([](QInputDialog& dialog) {
        EXPECT_EQ(dialog.labelText(), QString::fromUtf8("Name?\r\nGrüße"));
        EXPECT_EQ(dialog.windowTitle(), QString("Quandrel Korvant"));
        dialog.setTextValue(QString::fromUtf8("Bär"));
        dialog.accept();
    });
    EXPECT_EQ(PromptWindow::ask("Name?\r\nGrüße"), std::optional<std::string>("Bär"));

    // The typed text is dropped on reject. The result is nullopt, not an empty string, so a caller
    // can tell a cancelled prompt from an empty answer.
    whenPromptShows([](QInputDialog& dialog) {
        dialog.setTextValue("typed");
        dialog.reject();
    });
    EXPECT_EQ(PromptWindow::ask(""), std::nullopt);
}

} // namespace

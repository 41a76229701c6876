// The core's password question and choice among texts, answered in the library's password
// dialog and attribute editor once the windows' side has installed them; with boxes off
// nobody is asked.
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/util/ChoicePrompt.h"
#include "KorvantCore/util/PasswordPrompt.h"
#include "KorvantCore/util/ui/ChoicePromptUI.h"
#include "KorvantCore/util/ui/PasswordPromptUI.h"
#include "KorvantUI/tooldialogs/CEditAttribute.h"
#include "KorvantUI/tooldialogs/CPasswordDialog.h"
#include "platform/ui/UiApplication.h"
#include "tests/support/QtTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

class CorePromptsUITest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(UiApplication::ensure());
        PasswordPromptUI::install();
        ChoicePromptUI::install();
        CommandLineOptions::setNoMessageBox(false);
    }
    void TearDown() override {
        CommandLineOptions::setNoMessageBox(true);
        PasswordPrompt::install(nullptr);
        ChoicePrompt::install(nullptr);
    }
    // Does the steps with the dialog of type T once it shows.
    template <class T> static void whenShown(std::function<void(T&)> steps) {
        QTimer::singleShot(0, [steps] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* dialog = dynamic_cast<T*>(window); dialog && dialog->isVisible())
                    return steps(*dialog);
            ADD_FAILURE() << "no such dialog shows";
        });
    }
};

TEST_F(CorePromptsUITest, ADefiningPasswordQuestionShowsItsCaptionPresetAndNote) {
    whenShown<CPasswordDialog>([](CPasswordDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Encrypt");
        EXPECT_EQ(dialog.passwordControl().text(), "old");
        EXPECT_EQ(dialog.confirmationControl().text(), "old");
        auto* note = dialog.findChild<QLabel*>("note");
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->text(), QString::fromUtf8("Schützt den Text."));
        dialog.passwordControl().setText(QString::fromUtf8("neuß"));
        dialog.confirmationControl().setText(QString::fromUtf8("neuß"));
        dialog.button(CPasswordDialog::okId)->click();
    });
    EXPECT_EQ(PasswordPrompt::ask("&Encrypt...", true, "old", "Schützt den Text."), "neuß");

    whenPasswordAsked(std::nullopt);
    EXPECT_EQ(PasswordPrompt::ask(nullptr, false), std::nullopt) << "Cancel";
}

TEST_F(CorePromptsUITest, TheChoiceShowsItsRowsWithThePreselectedOneAndAnswersTheChosenRow) {
    const std::vector<std::string> rows = {"Pick part", "Unload part", "Place part", "Grüße"};
    struct Case {
        int chosenIndex; // -1 cancels
        std::optional<int> answer;
    } cases[] = {{3, 4}, {0, 1}, {-1, std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosenIndex);
        whenShown<CEditAttribute>([&rows, c](CEditAttribute& editor) {
            EXPECT_EQ(editor.windowTitle(), QString::fromUtf8(".Models.Robot / .Models.Bänder"));
            EXPECT_EQ(static_cast<QLabel*>(editor.control(CEditAttribute::labelId))->text(),
                      "Select the operation:");
            QComboBox& box = editor.choicesControl();
            ASSERT_EQ(box.count(), static_cast<int>(rows.size())) << "the preselected is a row";
            EXPECT_EQ(box.currentIndex(), 1);
            if (c.chosenIndex < 0)
                return editor.button(CEditAttribute::cancelId)->click();
            box.setCurrentIndex(c.chosenIndex);
            editor.button(CEditAttribute::okId)->click();
        });
        EXPECT_EQ(ChoicePrompt::choose(".Models.Robot / .Models.Bänder",
                                       "Select the operation:", rows, 2),
                  c.answer);
    }
}

TEST_F(CorePromptsUITest, WithBoxesOffNobodyIsAsked) {
    CommandLineOptions::setNoMessageBox(true);
    EXPECT_EQ(PasswordPrompt::ask("Unlock", false), std::nullopt);
    const std::vector<std::string> rows = {"Service Statistics", "Exporter Statistics"};
    EXPECT_EQ(ChoicePrompt::choose("Statistics Type", "", rows, 2), 2) << "the preselected row";
    EXPECT_EQ(ChoicePrompt::choose("Statistics Type", "", rows, 7), 1) << "no such row";
    EXPECT_EQ(ChoicePrompt::choose("Statistics Type", "", {}, 1), std::nullopt);
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(window->isVisible()) << "a window shows";
}

} // namespace

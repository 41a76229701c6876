// The new-name question of a load in its dialog: it only renames, proposes the load's name and
// answers what the user typed, or none when the user cancelled.
#include "KorvantCore/startup/ui/NewNameQuestionUI.h"
#include "KorvantUI/framework/CBaseDialog.h"
#include "KorvantUI/tooldialogs/CNeuerNameDialog.h"
#include "platform/ui/UiApplication.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace {

// Must be called before the question is asked, because askNewName doesn't return until its dialog
// ends. The zero timer fires once the dialog's event loop runs. The answer is captured by value,
// since whenAsked has returned by then.
void whenAsked(std::function<void(CNeuerNameDialog&)> answer) {
    QTimer::singleShot(0, [answer] {
        if (auto* dialog = dynamic_cast<CNeuerNameDialog*>(CBaseDialog::lastModalDialog()))
            return answer(*dialog);
        ADD_FAILURE() << "no new-name dialog shown";
    });
}

TEST(NewNameQuestionUI, TheDialogOnlyRenamesAndAnswersTheTypedNameOrNone) {
    // Qt widgets can't be built before the application object exists.
    ASSERT_TRUE(UiApplication::ensure());
    NewNameQuestionUI question;
    whenAsked([](CNeuerNameDialog& dialog) {
        EXPECT_EQ(static_cast<QLabel*>(dialog.control(CNeuerNameDialog::existingNameId))->text(),
                  "Lib");
        EXPECT_TRUE(dialog.radio(CNeuerNameDialog::renameId).isChecked());
        EXPECT_FALSE(dialog.radio(CNeuerNameDialog::replaceId).isEnabled());
        EXPECT_FALSE(dialog.radio(CNeuerNameDialog::updateId).isVisible());
        EXPECT_EQ(dialog.newNameControl().text(), "Lib2");
        // The proposal "Lib2" is replaced, so an answer of "Parts" proves that the typed text is
        // returned and not the proposed name.
        dialog.newNameControl().setText("Parts");
        static_cast<QPushButton*>(dialog.control(CNeuerNameDialog::okId))->click();
    });
    EXPECT_EQ(question.askNewName("Lib", "Lib2"), std::optional<std::string>("Parts"));

    // Cancelling gives no value at all, which the caller can tell apart from every typed name.
    whenAsked([](CNeuerNameDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(question.askNewName("Lib", "Lib2"), std::nullopt);
}

} // namespace

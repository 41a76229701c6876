// The prompts of methods in the program's dialogs: what the user types or chooses there is what
// the method gets back; cancelled, it gets the empty text, row 0 or an empty list.
#include "KorvantCore/lists/List.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantUI/framework/CBaseDialog.h"
#include "KorvantUI/tooldialogs/CPromptDialog.h"
#include "KorvantUI/tooldialogs/CPromptListDialog.h"
#include "tests/KorvantCore/script/ScriptRunFixture.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The answer has to be queued before the script starts, because the prompt is modal and holds up
// the run until it closes. The zero-delay timer fires when events are next handled, which must be
// while the prompt is open, so call this directly before the runSource it serves. One call answers
// one prompt.
template <class Dialog> void whenShown(std::function<void(Dialog&)> answer) {
    QTimer::singleShot(0, [answer] {
        if (auto* dialog = dynamic_cast<Dialog*>(CBaseDialog::lastModalDialog()))
            return answer(*dialog);
        // Reached also when the last modal dialog is of another type, since dynamic_cast gives
        // null for both.
        ADD_FAILURE() << "no prompt shown";
    });
}

// Chooses the rows (from 1) and presses OK, or cancels with none.
void chooseRows(std::vector<int> rows, QString* prompt = nullptr, QStringList* offered = nullptr) {
    // The timer runs this after chooseRows has returned, so the rows are copied. The two pointers
    // are copied as pointers only: the strings they point to must live until runSource is back.
    whenShown<CPromptListDialog>([rows, prompt, offered](CPromptListDialog& dialog) {
        QListWidget& list = dialog.listControl();
        if (prompt)
            *prompt = dialog.promptControl().toPlainText();
        if (offered)
            for (int i = 0; i < list.count(); ++i)
                offered->push_back(list.item(i)->text());
        if (rows.empty())
            return dialog.reject();
        // Rows count from 1 and items from 0, so row 3 is item 2. A row must lie within the list,
        // as item() gives null beyond it.
        for (int row : rows)
            list.item(row - 1)->setSelected(true);
        static_cast<QAbstractButton*>(dialog.control(CPromptListDialog::okId))->click();
    });
}

class MethodPromptsTest : public ScriptRunTest {
protected:
    // The prompts show only with boxes on, as when a user runs the model.
    void SetUp() override {
        ScriptRunTest::SetUp();
        CommandLineOptions::setNoMessageBox(false);
    }

    // Goes between the line with the result type and the return line, so it ends in a line break.
    // The entries are rows 1 to 3 of column 1.
    const std::string table =
        "var t: table[string]\nt.create\nt[1, 1] := \"Drill\"\nt[1, 2] := \"Mill\"\n"
        "t[1, 3] := \"Lathe\"\n";
};

TEST_F(MethodPromptsTest, APromptAnswersWhatTheUserTypedOrTheEmptyTextWhenCancelled) {
    QString shownPrompt;
    whenShown<CPromptDialog>([&](CPromptDialog& dialog) {
        shownPrompt = dialog.promptControl().toPlainText();
        dialog.inputControl().setText(QString::fromUtf8("Bär"));
        static_cast<QAbstractButton*>(dialog.control(CPromptDialog::okId))->click();
    });
    // The prompt's arguments become lines of one text: "Name?" and "Grüße" are shown as
    // "Name?\nGrüße". The umlauts check that UTF-8 survives both ways, into the dialog and back to
    // the script.
    RunOutcome typed = runSource("-> string\nreturn prompt(\"Name?\", \"Grüße\")\n");
    ASSERT_NE(typed.result, nullptr) << typed.error;
    EXPECT_STREQ(typed.result->getString(), "Bär");
    EXPECT_EQ(shownPrompt, QString::fromUtf8("Name?\nGrüße"));

    whenShown<CPromptDialog>([](CPromptDialog& dialog) {
        // Text is entered before cancelling, so the empty answer shows that cancelling drops it,
        // not that the field was empty.
        dialog.inputControl().setText("typed");
        dialog.reject();
    });
    RunOutcome cancelled = runSource("-> string\nreturn prompt(\"Name?\")\n");
    ASSERT_NE(cancelled.result, nullptr) << cancelled.error;
    EXPECT_STREQ(cancelled.result->getString(), "");
}

TEST_F(MethodPromptsTest, OneRowChosenFromTheListIsItsNumberAndNoneIsZero) {
    QString prompt;
    QStringList offered;
    // Row 2 is "Mill"; the method answers the number 2, not the text.
    chooseRows({2}, &prompt, &offered);
    RunOutcome chosen =
        runSource("-> integer\n" + table + "return promptList1(t, \"Pick\", \"one\")\n");
    ASSERT_NE(chosen.result, nullptr) << chosen.error;
    EXPECT_EQ(chosen.result->getInteger(), 2);
    EXPECT_EQ(prompt, "Pick\none");
    EXPECT_EQ(offered, (QStringList{"Drill", "Mill", "Lathe"}));

    chooseRows({});
    RunOutcome cancelled = runSource("-> integer\n" + table + "return promptList1(t)\n");
    ASSERT_NE(cancelled.result, nullptr) << cancelled.error;
    EXPECT_EQ(cancelled.result->getInteger(), 0);
}

TEST_F(MethodPromptsTest, SeveralRowsChosenAreANewListOfTheirNumbersInTheListsOrder) {
    // Selected as 3, then 1, yet the list answered holds 1, 3: the order of selecting doesn't
    // count.
    chooseRows({3, 1});
    RunOutcome chosen = runSource("-> list\n" + table + "return promptListN(t, \"Pick\")\n");
    ASSERT_NE(chosen.result, nullptr) << chosen.error;
    const List* rows = chosen.result->getList();
    ASSERT_NE(rows, nullptr);
    // Stops the test unless there are exactly two rows, the number the loop below reads.
    ASSERT_EQ(rows->lastUsedRow(), 2);
    std::vector<std::int32_t> numbers;
    TransientObject cell;
    for (std::int32_t row = 1; row <= 2; ++row) {
        rows->getCell(1, row, cell);
        numbers.push_back(cell.getInteger());
    }
    EXPECT_EQ(numbers, (std::vector<std::int32_t>{1, 3}));

    chooseRows({});
    RunOutcome cancelled = runSource("-> list\n" + table + "return promptListN(t)\n");
    ASSERT_NE(cancelled.result, nullptr) << cancelled.error;
    // Cancelled, the method still answers a list, one without rows, so a script can use the result
    // without a check for null.
    ASSERT_NE(cancelled.result->getList(), nullptr);
    EXPECT_EQ(cancelled.result->getList()->lastUsedRow(), 0);
}

} // namespace

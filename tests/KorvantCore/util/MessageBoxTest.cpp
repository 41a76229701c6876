/*
 * Checks what a message answers and what the user sees of it, with boxes off and with boxes on.
 * With boxes off, each button set has a fixed answer and the text is read back from the fixture's
 * console. With boxes on, a callback given to whenBoxShows reads the real QMessageBox, then
 * presses a button or accepts. The callback has to be registered before the call that opens the
 * box, and it stores what it saw in locals that are compared after that call has returned.
 */
#include "KorvantCore/util/MessageBox.h"

#include "KorvantCore/util/ResMessage.h"
#include "tests/KorvantCore/util/BoxesOff.h"
#include "tests/support/ParamName.h"
#include "tests/support/QtTestSupport.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// buttons holds a button set, optionally or-ed with a flag that changes the answer given without a
// box: buttonsYesNo alone gives answerNo, with answerYesWithoutBoxes it gives answerYes.
struct DefaultCase {
    const char* name;
    int buttons;
    int expected;
};

// Names the case in test listings.
void PrintTo(const DefaultCase& c, std::ostream* out) {
    *out << c.name;
}

class AnswersWithoutBoxes : public BoxesOff, public testing::WithParamInterface<DefaultCase> {};

TEST_P(AnswersWithoutBoxes, AreFixedAndTheTextGoesToTheConsole) {
    EXPECT_EQ(showMessage(u"Proceed?", GetParam().buttons, iconQuestion), GetParam().expected);
    // One line: it stands for the automation client's copy too, which no client takes.
    EXPECT_EQ(console.lines(), (std::vector<std::string>{"Proceed?"}));
}

// YesNoCancel answers No rather than Cancel, and CancelTryContinue shares answerIgnore with
// AbortRetryIgnore. In the last row the Ok flag decides although the set has no OK button.
INSTANTIATE_TEST_SUITE_P(
    Sets, AnswersWithoutBoxes,
    testing::Values(
        DefaultCase{"Ok", buttonsOk, answerOk},
        DefaultCase{"OkCancel", buttonsOkCancel, answerCancel},
        DefaultCase{"YesNo", buttonsYesNo, answerNo},
        DefaultCase{"YesNoCancel", buttonsYesNoCancel, answerNo},
        DefaultCase{"AbortRetryIgnore", buttonsAbortRetryIgnore, answerIgnore},
        DefaultCase{"RetryCancel", buttonsRetryCancel, answerCancel},
        DefaultCase{"CancelTryContinue", buttonsCancelTryContinue, answerIgnore},
        DefaultCase{"YesNoFlaggedYes", buttonsYesNo | answerYesWithoutBoxes, answerYes},
        DefaultCase{"OkCancelFlaggedOk", buttonsOkCancel | answerOkWithoutBoxes, answerOk},
        DefaultCase{"OkWinsOverYes", buttonsYesNo | answerOkWithoutBoxes | answerYesWithoutBoxes,
                    answerOk}),
    ParamName<&DefaultCase::name>());

using MessageBoxOff = BoxesOff;

// The console keeps its lines across both calls, so one comparison covers the order as well as the
// count: each text appears once, whichever of the two filters is set.
TEST_F(MessageBoxOff, ConsoleLinesFollowTheFilter) {
    setConsoleFilter(consoleMessage);
    showMessageUtf8("only once", buttonsOk, iconInformation);
    setConsoleFilter(consolePrint);
    showMessageUtf8("under print", buttonsOk, iconInformation);
    EXPECT_EQ(console.lines(), (std::vector<std::string>{"only once", "under print"}));
}

// A number supplies the text only where no text is given: with nullptr, 8861 yields "No model
// loaded", while "own text" wins over the same number. A null text without a number still logs an
// empty line and gets the fixed answer of its set.
TEST_F(MessageBoxOff, TextsByNumber) {
    setConsoleFilter(consoleMessage);
    EXPECT_EQ(showMessageId(8861, buttonsOk, iconError), answerOk);
    EXPECT_EQ(showMessageText(nullptr, 8861), answerOk);
    EXPECT_EQ(showMessageText("own text", 8861), answerOk);
    EXPECT_EQ(showMessage(nullptr, buttonsYesNo, iconQuestion), answerNo);
    EXPECT_EQ(console.lines(),
              (std::vector<std::string>{"No model loaded", "No model loaded", "own text", ""}));
}

// With boxes on, real boxes under Qt's offscreen platform, answered as a user would.

struct ShownCase {
    const char* name;
    int buttons;
    const char* pressed;
    int expected;
};

// Names the case in test listings.
void PrintTo(const ShownCase& c, std::ostream* out) {
    *out << c.name;
}

class AnswersOfBoxes : public testing::TestWithParam<ShownCase> {};

TEST_P(AnswersOfBoxes, AreTheButtonsPressed) {
    std::vector<QString> offered;
    whenBoxShows([&](QMessageBox& box) {
        for (QAbstractButton* button : box.buttons())
            offered.push_back(button->text().remove('&'));
        press(box, GetParam().pressed);
    });
    EXPECT_EQ(showMessage(u"Continue?", GetParam().buttons, iconWarning), GetParam().expected);
    // Shows that the callback ran. The answer alone would not: OkCancel answers Cancel without a
    // box too, so the OkCancelCancel case would pass unseen.
    EXPECT_FALSE(offered.empty());
}

// The flag in YesNoNo must not matter once a box is shown: the pressed No counts. Try Again and
// Continue come back as answerRetry and answerIgnore, and the set value 5 still yields a box with
// an OK button.
INSTANTIATE_TEST_SUITE_P(
    Sets, AnswersOfBoxes,
    testing::Values(
        ShownCase{"YesNoYes", buttonsYesNo, "Yes", answerYes},
        ShownCase{"YesNoNo", buttonsYesNo | answerYesWithoutBoxes, "No", answerNo},
        ShownCase{"OkCancelCancel", buttonsOkCancel, "Cancel", answerCancel},
        ShownCase{"AbortRetryIgnoreAbort", buttonsAbortRetryIgnore, "Abort", answerAbort},
        ShownCase{"AbortRetryIgnoreIgnore", buttonsAbortRetryIgnore, "Ignore", answerIgnore},
        ShownCase{"RetryCancelRetry", buttonsRetryCancel, "Retry", answerRetry},
        ShownCase{"TryAgain", buttonsCancelTryContinue, "Try Again", answerRetry},
        ShownCase{"Continue", buttonsCancelTryContinue, "Continue", answerIgnore},
        ShownCase{"UnknownSetIsOk", 5, "OK", answerOk}),
    ParamName<&ShownCase::name>());

TEST(MessageBoxShown, QuestionShowsItsTextCaptionAndIcon) {
    QString caption, text;
    // Starts with a value other than the expected one, so that Question can only come from the
    // box.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    whenBoxShows([&](QMessageBox& box) {
        caption = box.windowTitle();
        text = box.text();
        icon = box.icon();
        press(box, "Yes");
    });
    EXPECT_TRUE(ResMessage::loadWith1(8378, MsgArg::fromString("init")).askYesNo());
    EXPECT_EQ(caption, QString("Quandrel Korvant"));
    EXPECT_EQ(text, QString("Formatting the method 'init' will overwrite the existing source "
                            "code.\nWould you like to format the method anyway?"));
    EXPECT_EQ(icon, QMessageBox::Question);
}

TEST(MessageBoxShown, OtherIconCodesShowNoIcon) {
    // Starts as Critical because NoIcon is the expected result here and would otherwise pass
    // without a box.
    QMessageBox::Icon icon = QMessageBox::Critical;
    whenBoxShows([&](QMessageBox& box) {
        icon = box.icon();
        box.accept();
    });
    showMessage(u"Plain", buttonsOk, 0);
    EXPECT_EQ(icon, QMessageBox::NoIcon);
}

TEST(MessageBoxShown, CheckBoxTextComesFromItsNumber) {
    bool state = false;
    QString checkText;
    whenBoxShows([&](QMessageBox& box) {
        ASSERT_NE(box.checkBox(), nullptr);
        checkText = box.checkBox()->text();
        box.checkBox()->setChecked(true);
        press(box, "No");
    });
    // Here 8861 labels the check box, not the message. The tick reaches state even though the
    // answer is No.
    EXPECT_EQ(showMessage(u"Delete?", buttonsYesNo, iconQuestion, 8861, &state), answerNo);
    EXPECT_EQ(checkText, QString("No model loaded"));
    EXPECT_TRUE(state);
}

// Of 20000 characters 15999 are shown; the starting length of 0 fails the test if no box appears.
TEST(MessageBoxShown, LongTextsAreCut) {
    qsizetype shownLength = 0;
    whenBoxShows([&](QMessageBox& box) {
        shownLength = box.text().size();
        box.accept();
    });
    std::u16string text(20000, u'x');
    showMessage(text.c_str(), buttonsOk, iconInformation);
    EXPECT_EQ(shownLength, 15999);
}

} // namespace

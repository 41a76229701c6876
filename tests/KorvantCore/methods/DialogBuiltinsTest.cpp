// Message boxes and prompts of methods with message boxes off, as in an unattended run: the
// text goes to the console and the default answer comes back; texts that are no texts are
// refused by argument.
#include "KorvantCore/lists/List.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/ui/InfoBoxWindow.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/script/ScriptRunFixture.h"
#include "tests/support/ComputerAccessSwitch.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class DialogBuiltinsTest : public ScriptRunTest {
protected:
    RunOutcome evaluate(const std::string& result, const std::string& expression) {
        console.output.clear();
        return runSource("-> " + result + "\nreturn " + expression + "\n");
    }
};

// OK alone answers OK, a set with No answers No, one with Ignore Ignore, any other Cancel; a set
// the box does not know shows OK alone.
TEST_F(DialogBuiltinsTest, AMessageBoxAnswersTheDefaultOfItsButtons) {
    struct Case {
        const char* call;
        std::int32_t answer;
    };
    const Case cases[] = {
        {"messageBox(\"t\")", 1},         {"messageBox(\"t\", 48, 12)", 32},
        {"messageBox(\"t\", 50, 2)", 32}, {"messageBox(\"t\", 76)", 4},
        {"messageBox(\"t\", 3)", 2},      {"messageBox(\"t\", 10.7)", 2},
        {"messageBox(\"t\", 5)", 1},      {"messageBox(\"t\", 64)", 1},
    };
    for (const Case& c : cases) {
        RunOutcome outcome = evaluate("integer", c.call);
        ASSERT_NE(outcome.result, nullptr) << c.call << ": " << outcome.error;
        EXPECT_EQ(outcome.result->getInteger(), c.answer) << c.call;
        EXPECT_NE(console.output.find('t'), std::string::npos) << c.call;
    }
}

TEST_F(DialogBuiltinsTest, APromptShowsItsTextsAndAnswersTheEmptyText) {
    RunOutcome outcome = evaluate("string", "prompt(\"Name?\", \"Grüße\")");
    ASSERT_NE(outcome.result, nullptr) << outcome.error;
    EXPECT_STREQ(outcome.result->getString(), "");
    RunOutcome empty = evaluate("string", "prompt");
    ASSERT_NE(empty.result, nullptr) << empty.error;
    EXPECT_STREQ(empty.result->getString(), "");
}

TEST_F(DialogBuiltinsTest, APromptMessageShowsItsTextsOneALine) {
    RunOutcome outcome = runSource("promptMessage(\"first\", \"second\")\n");
    EXPECT_TRUE(outcome.error.empty()) << outcome.error;
    EXPECT_NE(console.output.find("first\nsecond"), std::string::npos) << console.output;
}

TEST_F(DialogBuiltinsTest, ATextThatIsNoTextIsRefusedByItsArgument) {
    struct Case {
        const char* call;
        const char* error;
    };
    const Case cases[] = {
        {"prompt(\"a\", 2)", "Incompatible types in prompt, argument 2: string expected."},
        {"promptMessage(true)",
         "Incompatible types in promptMessage, argument 1: string expected."},
        {"promptList1(3)", "Incompatible types in promptList1, argument 1: list expected."},
        {"var t: table[integer]\nt.create\npromptListN(t, \"a\", 2)",
         "Incompatible types in promptListN, argument 3: string expected."},
        {"messageBox(12)", "Incompatible types in messageBox, argument 1: string expected."},
        {"messageBox(\"t\", \"OK\")",
         "Incompatible types in messageBox, argument 2: integer expected."},
        {"messageBox(\"t\", 1, void)",
         "Incompatible types in messageBox, argument 3: integer expected."},
    };
    for (const Case& c : cases) {
        RunOutcome outcome = runSource(std::string(c.call) + "\n");
        EXPECT_EQ(outcome.error, c.error) << c.call;
    }
}

// Without boxes nothing is chosen: the single choice answers 0, the several an empty list.
TEST_F(DialogBuiltinsTest, ListPromptsChooseNothingWithBoxesOff) {
    const std::string table = "var t: table[integer]\nt.create\nt[1, 1] := 5\nt[1, 2] := 6\n";
    RunOutcome one = runSource("-> integer\n" + table + "return promptList1(t, \"Pick\")\n");
    ASSERT_NE(one.result, nullptr) << one.error;
    EXPECT_EQ(one.result->getInteger(), 0);
    RunOutcome several = runSource("-> list\n" + table + "return promptListN(t)\n");
    ASSERT_NE(several.result, nullptr) << several.error;
    ASSERT_NE(several.result->getList(), nullptr);
    EXPECT_EQ(several.result->getList()->lastUsedRow(), 0);
}

// A list without objects reports nothing; with objects the report opens its window (none
// here); a file is written only with access to the computer.
TEST_F(DialogBuiltinsTest, TheStatisticsReportChecksItsArgumentsAndObjects) {
    const std::string numbers = "var t: table[integer]\nt.create\nt[1, 1] := 5\n";
    const std::string objects = "var t: table[object]\nt.create\nt[1, 1] := ?\n";
    struct Case {
        std::string source;
        std::string error;
    };
    const Case cases[] = {
        {numbers + "showStatisticsReport(t)", ""},
        {numbers + "showStatisticsReport(t, \"\")", ""},
        {objects + "showStatisticsReport(t)", ""},
        {"showStatisticsReport(3)",
         "Incompatible types in showStatisticsReport, argument 1: list expected."},
        {numbers + "showStatisticsReport(t, 2)",
         "Incompatible types in showStatisticsReport, argument 2: string expected."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(runSource(c.source + "\n").error, c.error) << c.source;
    }
    const ComputerAccessSwitch prohibited(true);
    const std::string refused = runSource(numbers + "showStatisticsReport(t, \"r.txt\")\n").error;
    EXPECT_EQ(runSource(numbers + "showStatisticsReport(t)\n").error, "");
    EXPECT_NE(refused.find("showStatisticsReport"), std::string::npos) << refused;
}

// With boxes off the box stays away; with them on it shows the text until the empty text.
TEST_F(DialogBuiltinsTest, TheInformationBoxShowsATextUntilTheEmptyOne) {
    ASSERT_TRUE(UiApplication::ensure());
    EXPECT_TRUE(runSource("infobox(\"off\", false)\n").error.empty());
    EXPECT_FALSE(InfoBoxWindow::isShown());
    CommandLineOptions::setNoMessageBox(false);
    RunOutcome shown = runSource("infobox(\"Läuft \" + to_str(3), true)\n");
    bool wasShown = InfoBoxWindow::isShown();
    std::string text = InfoBoxWindow::text();
    RunOutcome removed = runSource("infobox(\"\", false)\n");
    CommandLineOptions::setNoMessageBox(true);
    EXPECT_TRUE(shown.error.empty()) << shown.error;
    EXPECT_TRUE(wasShown);
    EXPECT_EQ(text, "Läuft 3");
    EXPECT_TRUE(removed.error.empty()) << removed.error;
    EXPECT_FALSE(InfoBoxWindow::isShown());
}

} // namespace

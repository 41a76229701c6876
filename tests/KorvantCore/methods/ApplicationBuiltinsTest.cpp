// The application as methods see it: versions, the model's file and state, the console's
// categories and the languages.
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/startup/LanguageResources.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantCore/util/StringTable.h"
#include "tests/KorvantCore/script/ScriptRunFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ApplicationBuiltinsTest : public ScriptRunTest {
protected:
    void TearDown() override {
        Palete::setModelState(savedState_);
        ModelState::clearPath();
        ScriptRunTest::TearDown();
    }

    std::string text(const std::string& expression) {
        RunOutcome outcome = runSource("-> any\nreturn " + expression + "\n");
        if (!outcome.result)
            return "error: " + outcome.error;
        char printed[300];
        outcome.result->printOn(printed, sizeof printed);
        return printed;
    }

    int savedState_ = Palete::modelState();
};

TEST_F(ApplicationBuiltinsTest, VersionsAreThoseOfThisApplicationAndItsFiles) {
    EXPECT_EQ(text("ApplicationVersion"), "14000002");
    EXPECT_EQ(text("version"), "18000002");
    EXPECT_EQ(text("is64BitApplication"), "true");
}

TEST_F(ApplicationBuiltinsTest, TheModelsStateAndFileAreNamed) {
    struct Case {
        int state;
        const char* name;
    };
    for (const Case& c : {Case{Palete::modelEmpty, "empty"}, Case{Palete::modelLoaded, "loaded"},
                          Case{Palete::modelLoading, "loading"},
                          Case{Palete::modelUnloading, "unloading"}, Case{7, "error"}}) {
        Palete::setModelState(c.state);
        EXPECT_EQ(text("modelState"), c.name);
    }
    EXPECT_EQ(text("modelFile"), "");
    ModelState::setPath("/models/line.tolv", true);
    EXPECT_EQ(text("modelFile"), "/models/line.tolv");
}

TEST_F(ApplicationBuiltinsTest, TheUserInterfacesLanguageIsNumberedForMethods) {
    struct Case {
        const char* option;
        const char* number;
    };
    const Case cases[] = {
        {"-UILanguage:DEU", "0"}, {"-UILanguage:ENU", "1"}, {"-UILanguage:JPN", "2"},
        {"-UILanguage:CHS", "3"}, {"-UILanguage:RUS", "4"}, {"-UILanguage:HUN", "8"},
        {"-UILanguage:TRK", "1"},
    };
    for (const Case& c : cases) {
        const char* arguments[] = {"korvant", c.option};
        LanguageResources::setCommandLine(2, arguments);
        EXPECT_EQ(text("UserInterfaceLanguage"), c.number) << c.option;
    }
    const char* plain[] = {"korvant"};
    LanguageResources::setCommandLine(1, plain);
}

TEST_F(ApplicationBuiltinsTest, TheCoresLanguageIsNumberedForMethods) {
    const int before = StringTable::setLanguage(10);
    EXPECT_EQ(text("language"), "0");
    StringTable::setLanguage(7);
    EXPECT_EQ(text("language"), "1");
    StringTable::setLanguage(before);
}

TEST_F(ApplicationBuiltinsTest, TheConsoleFilterTakesWordsJoinedByBars) {
    const std::string invalid = "error: Invalid value in setConsoleFilter, argument 1.";
    struct Case {
        std::uint32_t before;
        const char* call;
        const char* answer;
        std::uint32_t after;
    };
    const Case cases[] = {
        {consolePrint | consoleInfo, "setConsoleFilter(\"info|debug\", false)", "true",
         consolePrint},
        {consolePrint, "setConsoleFilter(\"info|debug\", false)", "false", consolePrint},
        {consolePrint, "setConsoleFilter(\"Debug|MESSAGE\", true)", "false",
         consolePrint | consoleDebug | consoleMessage},
        {consolePrint, "setConsoleFilter(\"info|x\", true)", invalid.c_str(), consolePrint},
        {consolePrint, "setConsoleFilter(\"info|\", true)", invalid.c_str(), consolePrint},
        {consolePrint, "setConsoleFilter(\"info debug\", true)", invalid.c_str(), consolePrint},
    };
    for (const Case& c : cases) {
        setConsoleFilter(c.before);
        EXPECT_EQ(text(c.call), c.answer) << c.call;
        EXPECT_EQ(getConsoleFilter(), c.after) << c.call;
    }
}

} // namespace

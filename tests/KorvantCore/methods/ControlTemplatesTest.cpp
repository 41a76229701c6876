// The skeletons of methods with a fixed purpose: one per control kind in two syntaxes and two
// languages, the close-model and error-handler skeletons, and how a control's method takes one.
#include "KorvantCore/methods/ControlTemplates.h"

#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/script/TimedRunFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

constexpr int germanModelLanguage = 10;

class ControlTemplatesTest : public TimedRunTest {
protected:
    void TearDown() override {
        Palete::setModelLanguage(englishLanguage);
        TimedRunTest::TearDown();
    }
    const int englishLanguage = Palete::modelLanguageCode();
};

TEST_F(ControlTemplatesTest, EveryControlKindHasFourSkeletons) {
    ASSERT_EQ(ControlTemplates::rowCount, 37u);
    std::set<std::int32_t> kinds;
    for (std::size_t i = 0; i < ControlTemplates::rowCount; ++i) {
        const ControlTemplates::Row& row = ControlTemplates::rows[i];
        SCOPED_TRACE(row.kind);
        EXPECT_TRUE(kinds.insert(row.kind).second) << "one row per kind";
        // The old syntax is kept as text: a head, then "is", "do" and the closing "end;".
        for (const std::string old : {row.oldEnglish, row.oldGerman}) {
            EXPECT_NE(old.find("is\n"), std::string::npos) << old;
            EXPECT_NE(old.find("do\n"), std::string::npos) << old;
            EXPECT_TRUE(old.ends_with("end;")) << old;
        }
        EXPECT_NE(std::string(row.english), row.oldEnglish);
    }
}

// The default-syntax skeletons are methods as they stand.
TEST_F(ControlTemplatesTest, EveryDefaultSyntaxSkeletonCompiles) {
    for (std::size_t i = 0; i < ControlTemplates::rowCount; ++i) {
        const ControlTemplates::Row& row = ControlTemplates::rows[i];
        for (const char* text : {row.english, row.german}) {
            SCOPED_TRACE(std::to_string(row.kind) + ": " + text);
            TestMethod* control = methodInFrame("control", text);
            EXPECT_FALSE(control->core().hasSyntaxError());
            control->destroyNow();
        }
    }
}

TEST_F(ControlTemplatesTest, TheSkeletonFollowsTheSyntaxAndTheModelLanguage) {
    EXPECT_STREQ(ControlTemplates::controlTemplateText(19, false),
                 "->boolean\nreturn /*permit:true/false*/false");
    EXPECT_STREQ(ControlTemplates::controlTemplateText(19, true),
                 ":boolean\nis\ndo\n\treturn /*permit:true/false*/false;\nend;");
    EXPECT_STREQ(ControlTemplates::controlTemplateText(13, false), "?.rotatePart(90)\n");
    EXPECT_EQ(ControlTemplates::controlTemplateText(99, false), nullptr);
    EXPECT_EQ(ControlTemplates::closeModelTemplateText(false, false),
              "param onExitApplication: boolean\n-- cleanup here");
    EXPECT_EQ(ControlTemplates::closeModelTemplateText(true, false),
              "(onExitApplication: boolean)\nis\ndo\n\t-- cleanup here\nend;");

    Palete::setModelLanguage(germanModelLanguage);
    EXPECT_STREQ(ControlTemplates::controlTemplateText(13, false), "?.dreheTeil(90)\n");
    EXPECT_EQ(ControlTemplates::closeModelTemplateText(false, false),
              "param AnwendungBeenden: boolean\n-- hier aufräumen");
    EXPECT_NE(ControlTemplates::closeModelTemplateText(false, true)
                  .find("Möchten Sie Ihr Modell speichern?"),
              std::string::npos);
}

TEST_F(ControlTemplatesTest, TheErrorHandlerSkeletonCatchesOneErrorAndForwardsTheOthers) {
    const std::string text = ControlTemplates::errorHandlerTemplateText(false, nullptr);
    EXPECT_TRUE(text.starts_with("param byref error: string,\n")) << text;
    EXPECT_NE(text.find("\"«error_to_catch»\""), std::string::npos) << text;
    TestMethod* handler = methodInFrame("handler", text);
    EXPECT_FALSE(handler->core().hasSyntaxError()) << text;
    EXPECT_EQ(handler->core().parameterCount(), 3);

    const std::string withResult = ControlTemplates::errorHandlerTemplateText(false, "integer");
    EXPECT_NE(withResult.find("line_number: integer\n-> integer\n"), std::string::npos)
        << withResult;
    EXPECT_NE(withResult.find("return /*«result_value»*/\nend"), std::string::npos) << withResult;
    const std::string old = ControlTemplates::errorHandlerTemplateText(true, "integer");
    EXPECT_TRUE(old.starts_with("(byref error : string;\n method_path : string;\n line_number : "
                                "integer) : integer\nis\ndo\n"))
        << old;
    EXPECT_TRUE(old.ends_with("end;")) << old;
}

// The broker's request controls start as methods that hand the request on to the standard
// mediation, with the importer and its type, or the exporter, as their parameters.
TEST_F(ControlTemplatesTest, TheBrokersRequestControlsStartByHandingOnToTheStandardMediation) {
    struct Case {
        std::int32_t kind;
        int parameters;
        const char* handsOnTo;
        int language;
    };
    const Case cases[] = {
        {35, 2, "?.doStandardImport(obj, type)", englishLanguage},
        {35, 2, "?.standardImportDurchführen(obj, typ)", germanModelLanguage},
        {36, 1, "?.doStandardExport(worker)", englishLanguage},
        {36, 1, "?.standardExportDurchführen(werker)", germanModelLanguage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " in " + std::to_string(c.language));
        Palete::setModelLanguage(c.language);
        for (const bool oldSyntax : {false, true}) {
            const std::string text = ControlTemplates::controlTemplateText(c.kind, oldSyntax);
            EXPECT_NE(text.find(c.handsOnTo), std::string::npos) << text;
            if (oldSyntax)
                continue;
            TestMethod* control = methodInFrame("control", text);
            EXPECT_FALSE(control->core().hasSyntaxError()) << text;
            EXPECT_EQ(control->core().parameterCount(), c.parameters) << text;
            control->destroyNow();
        }
    }
}

// The control's method keeps a source that fits; another is replaced only when the user agrees,
// which with boxes off is No.
TEST_F(ControlTemplatesTest, AControlsMethodTakesTheSkeletonUnlessItsSourceFits) {
    const std::uint8_t oneInteger[] = {TransientObject::kindInteger};
    struct Case {
        const char* what;
        const char* source;
        bool replaced;
        bool asked;
    };
    const Case cases[] = {
        {"empty", "", true, false},
        {"empty in the old syntax, with more behind", "is\ndo\nend;\n-- more", true, false},
        {"a real parameter for an integer", "param x: real\nprint x\n", false, false},
        {"a string parameter", "param x: string\nprint x\n", false, true},
        {"no parameter", "print 1\n", false, true},
    };
    PathVar control;
    control.assignText("control");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestMethod* method = methodInFrame("control", c.source);
        console.output.clear();
        ControlTemplates::applyControlTemplate(*method, control, 12, 1, oneInteger, 0);
        EXPECT_EQ(std::string(method->core().source()),
                  c.replaced ? ControlTemplates::controlTemplateText(12, false) : c.source);
        EXPECT_EQ(console.output.find("will overwrite the existing source code") !=
                      std::string::npos,
                  c.asked)
            << console.output;
        method->destroyNow();
    }
}

} // namespace

// The method editor's completion list: the path written before the caret is followed from the
// method's place to the names that may continue it, and the tooltip shows the one candidate
// left while the user types.
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/methods/MethodEdit.h"
#include "KorvantCore/methods/PathExtensionList.h"
#include "KorvantCore/registry/KeywordHash.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "tests/KorvantCore/methods/RecordingEditWindow.h"
#include "tests/KorvantCore/script/TimedRunFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <string>
#include <vector>

namespace {

std::vector<std::string> namesOf(const PathExtensionList* list) {
    std::vector<std::string> names;
    for (std::size_t index = 0; list && index < list->size(); ++index)
        names.push_back(list->at(index).name);
    return names;
}

const PathExtension* entryNamed(const PathExtensionList* list, const std::string& name) {
    for (std::size_t index = 0; list && index < list->size(); ++index)
        if (list->at(index).name == name)
            return &list->at(index);
    return nullptr;
}

class MethodEditCompletionTest : public TimedRunTest {
protected:
    void SetUp() override {
        TimedRunTest::SetUp();
        if (KeywordHash::newSyntax().size() == 0)
            buildKeywordTableNewSyntax();
        other = methodInFrame("other", "param a, b: integer\nprint a + b\n");
    }
    void TearDown() override {
        for (MethodCore* each : opened)
            each->forgetEditor();
        TimedRunTest::TearDown();
    }

    MethodEdit& open(MethodCore& core) {
        opened.push_back(&core);
        return core.onEditorCreate(windows.emplace_back());
    }
    RecordingWindow& windowOf(MethodEdit& editor) {
        return static_cast<RecordingWindow&>(*editor.window());
    }

    // The list with the caret at the end of the text typed into the editor.
    PathExtensionList* listAtEnd(MethodEdit& editor, const std::string& typed,
                                 std::size_t& prefixLength) {
        RecordingWindow& window = windowOf(editor);
        window.type(typed);
        window.caret = static_cast<int>(typed.size());
        return editor.pathExtensionsAt(window.caret, prefixLength, false);
    }

    TestMethod* other = nullptr;
    std::vector<MethodCore*> opened;
    std::list<RecordingWindow> windows;
};

TEST_F(MethodEditCompletionTest, ThePathBeforeTheCaretLeadsToTheNamesThatContinueIt) {
    TestMethod* edited = methodInFrame("m", "print 1\n");
    MethodEdit& editor = open(edited->core());
    struct Case {
        const char* typed;
        std::size_t prefixLength;
        // Names the list must hold, and names it must not.
        std::vector<std::string> held;
        std::vector<std::string> absent;
        bool none;
    };
    const Case cases[] = {
        {"x := result.", 0, {}, {}, true},
        {"result.Na", 2, {}, {}, true},
        // The method's frame: its objects, its members, the language's words and built-ins.
        {"", 0, {"other", "m", "Location", "while", "sqrt"}, {"waitExpired"}, false},
        {"current.", 0, {"other", "m", "Location"}, {"while", "sqrt"}, false},
        {"CURRENT.oth", 3, {"other"}, {"m", "Location"}, false},
        {"basis.", 0, {"Model", "RootFolder"}, {"other", "while"}, false},
        {"self.", 0, {"execute", "Location"}, {"other", "while"}, false},
        {"self.~.", 0, {"other", "m"}, {"while"}, false},
        // A method object is called, not entered, unless the path takes it by reference.
        {"other.", 0, {}, {}, true},
        {"&other.ex", 2, {"execute"}, {"Location"}, false},
        {"?.", 0, {"Location", "Name"}, {"other", "execute", "while"}, false},
        {"@.Na", 2, {"Name"}, {"Location"}, false},
        {"?.Name.", 0, {}, {}, true},
        {"nowhere.", 0, {}, {}, true},
        {".", 0, {"Model"}, {"while"}, false},
        {".Model.oth", 3, {"other"}, {"while"}, false},
        {"print \"a.", 0, {}, {}, true},
        {"print \"a\" + current.oth", 3, {"other"}, {}, false},
        {"-- \"\ncurrent.oth", 3, {"other"}, {}, false},
        {"var n: integer\nn.", 0, {}, {}, true},
        {"var o: object\no.", 0, {"Location", "Name"}, {"other"}, false},
        {"var v: integer[3]\nv.", 0, {"Z"}, {"Location", "other"}, false},
        {"var w: integer[2]\nw.", 0, {"Y"}, {"Z"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        std::size_t prefixLength = 99;
        PathExtensionList* list = listAtEnd(editor, c.typed, prefixLength);
        EXPECT_EQ(prefixLength, c.prefixLength);
        if (c.none) {
            EXPECT_EQ(list, nullptr) << ::testing::PrintToString(namesOf(list));
            continue;
        }
        ASSERT_NE(list, nullptr);
        const std::vector<std::string> names = namesOf(list);
        for (const std::string& name : c.held) {
            EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
        }
        for (const std::string& name : c.absent) {
            EXPECT_EQ(std::find(names.begin(), names.end(), name), names.end()) << name;
        }
    }
}

TEST_F(MethodEditCompletionTest, EntriesAreClassedAndTheCompilersOwnWordIsNeverOffered) {
    TestMethod* edited = methodInFrame("m", "print 1\n");
    MethodEdit& editor = open(edited->core());
    std::size_t prefixLength = 0;
    PathExtensionList* list = listAtEnd(editor, "wait", prefixLength);
    EXPECT_EQ(namesOf(list), (std::vector<std::string>{"wait", "waituntil"}));

    list = listAtEnd(editor, "current.ot", prefixLength);
    const PathExtension* method = entryNamed(list, "other");
    ASSERT_NE(method, nullptr);
    EXPECT_EQ(method->kind, PathExtension::methodObject);
    EXPECT_EQ(method->extra, 2);

    list = listAtEnd(editor, "sqr", prefixLength);
    const PathExtension* function = entryNamed(list, "sqrt");
    ASSERT_NE(function, nullptr);
    EXPECT_EQ(function->kind, PathExtension::builtinFunction);
    EXPECT_EQ(function->extra, 1);
}

TEST_F(MethodEditCompletionTest,
       InAMethodAttributeSelfOffersTheAttributesMembersAndSelfTildeItsPlace) {
    frame->insertAttribute(frame->newAttribute("check", FreeAttr::typeMethod), -1);
    frame->insertAttribute(frame->newAttribute("level", FreeAttr::typeInteger), -1);
    const ZYQ_TableString checkName("check");
    FreeAttr* check = frame->findAttribute(checkName.getEntry());
    ASSERT_NE(check, nullptr);
    ASSERT_NE(check->method(), nullptr);
    MethodEdit& editor = open(*check->method());
    std::size_t prefixLength = 0;

    PathExtensionList* list = listAtEnd(editor, "self.", prefixLength);
    std::vector<std::string> names = namesOf(list);
    for (const char* name : {"Name", "attrType", "asString", "InheritValue"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
    for (const char* name : {"other", "level", "while", "Location"}) {
        EXPECT_EQ(std::find(names.begin(), names.end(), name), names.end()) << name;
    }

    list = listAtEnd(editor, "self.~.", prefixLength);
    names = namesOf(list);
    for (const char* name : {"other", "check", "level", "Location"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
    const PathExtension* attribute = entryNamed(list, "check");
    ASSERT_NE(attribute, nullptr);
    EXPECT_EQ(attribute->kind, PathExtension::userMethodAttribute);
    EXPECT_EQ(entryNamed(list, "level")->kind, PathExtension::userAttribute);
    EXPECT_EQ(entryNamed(list, "level")->displayText, "integer");
}

TEST_F(MethodEditCompletionTest, TheMethodsVariablesCountAndShowOnTheLinesWhereTheyAreValid) {
    TestMethod* edited = methodInFrame("m", "print 1\n");
    MethodEdit& editor = open(edited->core());
    // A loop's counter declared on line 5 of a loop ending on line 9.
    const std::string loop = "param p: integer\n"
                             "var total: integer\n"
                             "total := 0\n"
                             "print p\n"
                             "for var k := 1 to 3 loop\n"
                             "    total := total + k\n"
                             "    print k\n"
                             "    print total\n"
                             "next\n"
                             "print total\n";
    // A plain local declared on line 5.
    const std::string plain = "param p: integer\n"
                              "print p\n"
                              "print p\n"
                              "print p\n"
                              "var late: integer\n"
                              "late := p\n";
    std::size_t prefixLength = 0;
    PathExtensionList* list = listAtEnd(editor, loop, prefixLength);
    ASSERT_NE(list, nullptr);
    const PathExtension* counterEntry = entryNamed(list, "k");
    const PathExtension* parameterEntry = entryNamed(list, "p");
    ASSERT_NE(counterEntry, nullptr);
    ASSERT_NE(parameterEntry, nullptr);
    // Copies: the next request rebuilds the list.
    const PathExtension counter = *counterEntry;
    const PathExtension parameterFound = *parameterEntry;
    list = listAtEnd(editor, plain, prefixLength);
    ASSERT_NE(list, nullptr);
    const PathExtension* late = entryNamed(list, "late");
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(counter.kind, PathExtension::localVariable);
    EXPECT_EQ(counter.displayText, "integer");
    EXPECT_EQ(counter.firstLine, 5);
    EXPECT_EQ(counter.lastLine, 9);
    EXPECT_EQ(late->firstLine, 5);
    EXPECT_EQ(late->lastLine, PathExtension::openLastLine);
    EXPECT_EQ(parameterFound.firstLine, 0);
    struct Case {
        int line;
        bool counterCounts;
        bool counterShown;
        bool lateValid;
    };
    for (Case c :
         {Case{4, false, false, false}, Case{5, true, true, true}, Case{8, true, true, true},
          Case{9, false, true, true}, Case{10, false, false, true}}) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(counter.countsAtLine(c.line), c.counterCounts);
        EXPECT_EQ(counter.shownAtLine(c.line), c.counterShown);
        EXPECT_EQ(late->countsAtLine(c.line), c.lateValid);
        EXPECT_EQ(late->shownAtLine(c.line), c.lateValid);
        EXPECT_TRUE(parameterFound.countsAtLine(c.line));
    }
}

TEST_F(MethodEditCompletionTest, VariablesOfOneTypeAreAllOffered) {
    TestMethod* edited = methodInFrame("m", "print 1\n");
    MethodEdit& editor = open(edited->core());
    std::size_t prefixLength = 0;
    PathExtensionList* list =
        listAtEnd(editor, "var count, countdown: integer\ncount", prefixLength);
    EXPECT_EQ(prefixLength, 5u);
    EXPECT_EQ(namesOf(list), (std::vector<std::string>{"count", "countdown"}));
}

TEST_F(MethodEditCompletionTest, InTheOldSyntaxRefTakesAMethodObjectByReference) {
    TestMethod* edited = methodInFrame("m", "");
    edited->core().setOldSyntax(true);
    edited->core().setSource("is\ndo\nend;");
    MethodEdit& editor = open(edited->core());
    ASSERT_FALSE(windowOf(editor).newSyntaxShown);
    struct Case {
        const char* typed;
        std::size_t prefixLength;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"is do x := ref(current.oth", 3, {"other"}},
        {"is do x := ref(other).exe", 3, {"execute"}},
        {"is do x := other).exe", 3, {}},
        {"is do x := other.exe", 3, {}},
        {"is do x := ref(Oth", 3, {"other"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        std::size_t prefixLength = 0;
        PathExtensionList* list = listAtEnd(editor, c.typed, prefixLength);
        EXPECT_EQ(prefixLength, c.prefixLength);
        EXPECT_EQ(namesOf(list), c.names);
    }
}

TEST_F(MethodEditCompletionTest, TheTooltipShowsTheOneCandidateLeftAsTheUserTypes) {
    TestMethod* edited = methodInFrame("m", "print 1\n");
    MethodEdit& editor = open(edited->core());
    RecordingWindow& window = windowOf(editor);
    std::string text;
    std::size_t nameEnd = 0;
    window.type("current.othe");
    EXPECT_TRUE(editor.completionTooltip(12, U'e', false, text, nameEnd));
    EXPECT_EQ(text, "other");

    window.check(attrViewExtendedTooltip, true);
    editor.setCompletionValid(false);
    EXPECT_TRUE(editor.completionTooltip(12, U'e', false, text, nameEnd));
    EXPECT_EQ(text.substr(0, nameEnd), "other");

    // Typing on narrows the list fetched before: "r" leaves the name complete.
    window.type("current.other");
    EXPECT_FALSE(editor.completionTooltip(13, U'r', false, text, nameEnd));
    EXPECT_TRUE(text.empty());
}

} // namespace

/*
 * Converts method texts from the old syntax to the default one and checks the result in two ways.
 * Tables of short texts are compared character by character with the expected output, while whole
 * methods are converted, compiled as new methods and run, so that their results can be compared
 * with known numbers. Some calls convert bare text, others go through a method core whose
 * declarations can steer the rewriting. The last tests convert a core in place and then a whole
 * library with a locked folder.
 */
#include "KorvantCore/methods/OldSyntaxConverter.h"

#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/script/CompileMessages.h"
#include "tests/KorvantCore/methods/OldSyntaxSum.h"
#include "tests/KorvantCore/script/ScriptRunFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class OldSyntaxConverterTest : public ScriptRunTest {
protected:
    TestMethod* oldMethod(const char* name, const char* source) {
        TestMethod* m = method(root, name);
        // The syntax is chosen before the source is set, because setSource reads the text by the
        // rules in force at that moment.
        m->core().setOldSyntax(true);
        m->core().setSource(source);
        return m;
    }

    static std::string converted(const char* source) {
        // Without a core the converter has just the text to go by and knows no declared types.
        return OldSyntaxConverter(nullptr).convert(source);
    }

    static bool contains(const std::string& text, const char* part) {
        return text.find(part) != std::string::npos;
    }
};

TEST_F(OldSyntaxConverterTest, TheSumMethodKeepsItsResultInTheDefaultSyntax) {
    TestMethod* f = oldMethod("f", oldSyntaxSumMethod().c_str());
    ASSERT_FALSE(f->core().hasSyntaxError()) << lastCompileErrorText();
    std::string text = convertToDefaultSyntax(f->core(), f->core().source());
    EXPECT_TRUE(text.starts_with("param n: integer -> integer")) << text;
    EXPECT_TRUE(contains(text, "var i, s: integer")) << text;
    // The old loop names the condition on which it ends, the new one the condition on which it
    // goes on, so the test is negated.
    EXPECT_TRUE(contains(text, "while not (i > n)")) << text;
    for (const char* gone : {"is\n", "do\n", "from", "until", ";\n", "end;"})
        EXPECT_FALSE(contains(text, gone)) << gone << " in\n" << text;
    // The end that closes the method body goes, while those of inner blocks stay.
    EXPECT_FALSE(text.ends_with("end")) << text;

    TestMethod* g = methodWithSource("g", text);
    ASSERT_FALSE(g->core().hasSyntaxError()) << text << "\n" << lastCompileErrorText();
    RunOutcome outcome = run(*g, {integerValue(4)});
    ASSERT_NE(outcome.result, nullptr) << outcome.error;
    // The sum from 1 to 4 is 10; running the text shows that the loop still makes the right number
    // of rounds.
    EXPECT_EQ(outcome.result->getInteger(), 10);
}

TEST_F(OldSyntaxConverterTest, TextsAreRewrittenRuleByRule) {
    struct Case {
        const char* source;
        const char* expected;
    };
    // A line feed can end a statement in the default syntax, so a line starting with an operator
    // has to be tied to the one before. With + the lines are joined, while * moves up to the end
    // of the previous line and its operand stays below. A line comment caught inside a joined line
    // becomes a block comment, as it would otherwise swallow the rest. Words inside strings and
    // comments are left alone, and a name such as var, now a keyword, turns into v__.
    const Case cases[] = {
        {"is\ndo\nend;", ""},
        {"(var: integer) : integer\nis\ndo\n  return var\nend;",
         "param v__: integer -> integer\n\n  return v__"},
        {"(a: integer; b: real;)\nis\ndo\nend;", "param a: integer, b: real"},
        {"is\n  x: any;\ndo\n  x := `[1, 2];\nend;", "  var x: any\n\n  x := {1, 2}"},
        {"is\ndo\n  a := 7 // 2; b := 7 \\\\ 2 -- rest\nend;",
         "  a := 7 div 2; b := 7 mod 2 -- rest"},
        {"is\ndo\n  if a == b then\n    print a\n  end;\nend;", "  if a ~= b\n    print a\n  end"},
        {"is\ndo\n  local k: integer := 1;\nend;", "  var k: integer := 1"},
        {"is\ndo\n  x := a\n    + b;\nend;", "  x := a + b"},
        {"is\ndo\n  x := a -- first\n    * b;\nend;", "  x := a * -- first\n    b"},
        {"is\ndo\n  x := a -- first\n    -- note\n    + b;\nend;",
         "  x := a /* first */ /* note */ + b"},
        {"is\ndo\n  x := a\n    -- note\n    -- more\n    - b;\nend;",
         "  x := a /* note */ /* more */ - b"},
        {"is\ndo\n  x := a -- first\n    -- note\n    * b;\nend;",
         "  x := a * -- first\n    -- note\n    b"},
        {"is\ndo\n  g -- call\n    -- with one\n    (1);\nend;",
         "  g /* call */ /* with one */(1)"},
        {"is\ndo\n  waituntil c\n    prio 2;\nend;", "  waituntil c prio 2"},
        {"is\ndo\n  waituntil c -- ready\n    prio 2;\nend;", "  waituntil c /* ready */ prio 2"},
        {"is\ndo\n  waituntil c -- ready\n    -- soon\n    prio 2;\nend;",
         "  waituntil c /* ready */ /* soon */ prio 2"},
        {"is\ndo\n  waituntil c\n    -- soon\n    prio 2;\nend;",
         "  waituntil c /* soon */ prio 2"},
        {"is\ndo\n  x := f(a\n    ) * 2;\n  g -- call\n    (1);\nend;",
         "  x := f(a) *\n    2\n  g /* call */(1)"},
        {"is\ndo\n  q[1] := x; y := q[2]; t[1, 2] := 3; .F.Position[1] := 0\nend;",
         "  q.insert(1, x); y := q.remove(2); t[1, 2] := 3; .F.Position[1] := 0"},
        {"is\ndo\n  execute(\"x\"); executeSilent(\"y\"); m.execute\nend;",
         "  executeSilentOld(\"x\"); executeSilentOld(\"y\"); m.execute"},
        {"is\ndo\n  m.\n    execute;\n  n. -- call\n    execute;\n  o /* x */ .execute\nend;",
         "  m.\n    execute\n  n. -- call\n    execute\n  o /* x */ .execute"},
        {"is\ndo\n  inspect n\n  when 1 then\n    x := 1\n  end;\nend;",
         "  switch n\n  case 1\n    x := 1\n  end"},
        {"is\ndo\n  r := ref(.Models.Frame.m); s := ref(self)\nend;",
         "  r := .Models.Frame.&m; s := self"},
        {"is\ndo\n  (.M.m)(1); (x); y := (z)\nend;", "  .M.m.execute(1); x.execute; y := (z)"},
        {"is\ndo\n  print \"is do end; // -- x\" /* from */\nend;",
         "  print \"is do end; // -- x\" /* from */"},
    };
    // Each source is printed with a failure, as the expected texts of many cases look alike.
    for (const Case& c : cases)
        EXPECT_EQ(converted(c.source), c.expected) << c.source;
}

// The operator lines here would join the line above, but that line holds a comment and no code.
// They stay where they are, and the comment remains a line comment, since nothing is put behind
// it.
TEST_F(OldSyntaxConverterTest, AnOperatorLineBeforeAnyCodeJoinsNoLine) {
    struct Case {
        const char* source;
        const char* expected;
    };
    const Case cases[] = {
        {"-- note\n- 1\nis\ndo\nend;", "-- note\n- 1"},
        {"-- note\n-- more\n+ 1\nis\ndo\nend;", "-- note\n-- more\n+ 1"},
        {"is\ndo\n-- note\n* 2;\nend;", "-- note\n* 2"},
        {"is\ndo\n-- note\n(1);\nend;", "-- note\n(1)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(converted(c.source), c.expected) << c.source;
}

// The call stands once as a statement, whose result is dropped, and once inside an expression;
// both forms need the rewriting. Each level above 0 calls itself twice, so n = 4 makes 31 calls
// and still returns 4 + 3 + 2 + 1 + 0 = 10.
TEST_F(OldSyntaxConverterTest, AMethodCallingItselfWithArgumentsCallsThroughExecute) {
    TestMethod* f = oldMethod("f", "(n: integer) : integer\nis\ndo\n"
                                   "  if n = 0 then return 0 end;\n"
                                   "  (self)(n - 1);\n"
                                   "  return n + (self)(n - 1)\n"
                                   "end;");
    ASSERT_FALSE(f->core().hasSyntaxError()) << lastCompileErrorText();
    std::string text = convertToDefaultSyntax(f->core(), f->core().source());
    EXPECT_TRUE(contains(text, "\n  self.execute(n - 1)\n")) << text;
    EXPECT_TRUE(contains(text, "return n + self.execute(n - 1)")) << text;

    // In the copy, self is g, so the recursion stays within the converted text and never goes back
    // to f.
    TestMethod* g = methodWithSource("g", text);
    ASSERT_FALSE(g->core().hasSyntaxError()) << text << "\n" << lastCompileErrorText();
    RunOutcome outcome = run(*g, {integerValue(4)});
    ASSERT_NE(outcome.result, nullptr) << outcome.error;
    EXPECT_EQ(outcome.result->getInteger(), 10);
}

// The call sits in a branch that is never taken, because a method calling itself without a
// condition would not end. It has to compile in both syntaxes, and the empty parentheses must
// survive the conversion.
TEST_F(OldSyntaxConverterTest, AMethodCallingItselfWithAnEmptyArgumentListCallsThroughExecute) {
    TestMethod* f = oldMethod("f", ": integer\nis\ndo\n"
                                   "  if false then\n"
                                   "    (self)();\n"
                                   "  end;\n"
                                   "  return 3\n"
                                   "end;");
    ASSERT_FALSE(f->core().hasSyntaxError()) << lastCompileErrorText();
    // Running the old text first gives the result that the converted one has to match.
    RunOutcome before = run(*f, {});
    ASSERT_NE(before.result, nullptr) << before.error;
    EXPECT_EQ(before.result->getInteger(), 3);
    std::string text = convertToDefaultSyntax(f->core(), f->core().source());
    EXPECT_TRUE(contains(text, "\n    self.execute()\n")) << text;

    TestMethod* g = methodWithSource("g", text);
    ASSERT_FALSE(g->core().hasSyntaxError()) << text << "\n" << lastCompileErrorText();
    RunOutcome after = run(*g, {});
    ASSERT_NE(after.result, nullptr) << after.error;
    EXPECT_EQ(after.result->getInteger(), 3);
}

// The declarations decide here: l is a list, so its indexed assignment becomes an insert, whereas
// a is an array and a[2] stays an index. Without a core, the table above has q[2] turned into a
// remove.
TEST_F(OldSyntaxConverterTest, OnlyTheIndexesOfListVariablesAreRewrittenAmongTheDeclared) {
    TestMethod* m = oldMethod("m", "(l: list; a: integer[3])\nis\ndo\n  l[1] := a[2];\nend;");
    ASSERT_FALSE(m->core().hasSyntaxError()) << lastCompileErrorText();
    EXPECT_EQ(convertToDefaultSyntax(m->core(), m->core().source()),
              "param l: list, a: integer[3]\n\n  l.insert(1, a[2])");
}

TEST_F(OldSyntaxConverterTest, TheEditorsWideTextConvertsAsItsUtf8Form) {
    // The core holds an empty body, so the expected print line can come only from the text passed
    // in. Its two letters outside ASCII take one UTF-16 unit each but two bytes in UTF-8, which
    // would show up as shifted text if positions were mixed.
    TestMethod* m = oldMethod("m", "is\ndo\nend;");
    EXPECT_EQ(
        convertTextToDefaultSyntax(m->core(), u"is\ndo\n  print \"Gr\u00f6\u00dfe\" // 2;\nend;"),
        u"  print \"Gr\u00f6\u00dfe\" div 2");
}

TEST_F(OldSyntaxConverterTest, ConvertingACoreLeavesTheOldSyntaxAndCompiles) {
    TestMethod* f = oldMethod("f", oldSyntaxSumMethod().c_str());
    // Works on the core itself, replacing the source and leaving the old syntax together, so the
    // same method can be run right away.
    convertCoreToDefaultSyntax(f->core());
    EXPECT_FALSE(f->core().isOldSyntax());
    EXPECT_FALSE(f->core().hasSyntaxError()) << f->core().source();
    EXPECT_TRUE(std::string(f->core().source()).starts_with("param n: integer"));
    RunOutcome outcome = run(*f, {integerValue(4)});
    ASSERT_NE(outcome.result, nullptr) << outcome.error;
    EXPECT_EQ(outcome.result->getInteger(), 10);
}

TEST_F(OldSyntaxConverterTest, ALibraryConvertsItsMethodsOutsideLockedFolders) {
    NwObjFolder* library = folder(root, "Library");
    // The locked folder lies inside the library being converted, so the walk meets it and has to
    // leave its methods out.
    NwObjFolder* locked = folder(library, "Locked");
    locked->setLockText("by the author");
    TestMethod* open = method(library, "Open");
    open->core().setOldSyntax(true);
    open->core().setSource("is\ndo\nend;");
    TestMethod* closed = method(locked, "Closed");
    closed->core().setOldSyntax(true);
    closed->core().setSource("is\ndo\nend;");

    EXPECT_TRUE(convertLibraryToNewSyntax(open->core(), *library));
    EXPECT_FALSE(open->core().isOldSyntax());
    // Open was converted by the call before, and Closed lies behind the lock, so nothing is left
    // to convert and the answer is false. The third call finds the same state, whichever core is
    // passed.
    EXPECT_FALSE(convertLibraryToNewSyntax(closed->core(), *library));
    EXPECT_TRUE(closed->core().isOldSyntax());
    EXPECT_FALSE(convertLibraryToNewSyntax(open->core(), *library)) << "converted once";
}

} // namespace

// Methods written in the old syntax run as their default-syntax counterparts do.
#include "KorvantCore/methods/MethodCore.h"
#include "tests/KorvantCore/methods/OldSyntaxSum.h"
#include "tests/KorvantCore/script/ScriptRunFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class OldSyntaxRunTest : public ScriptRunTest {
protected:
    RunOutcome runOld(const std::string& source, std::vector<TransientObject*> arguments = {}) {
        TestMethod* m = method(root, "f");
        m->core().setOldSyntax(true);
        m->core().setSource(source.c_str());
        return run(*m, std::move(arguments));
    }
};

const char* const inspectTenOrTwenty = "(n: integer) : integer\n"
                                       "is\n"
                                       "do\n"
                                       "  inspect n when 1, 2 then return 10 else return 20 end;\n"
                                       "end;";

TEST_F(OldSyntaxRunTest, MethodsGiveTheirResults) {
    struct Case {
        const char* source;
        std::int32_t argument;
        std::int32_t expected;
    };
    const std::string sum = oldSyntaxSumMethod();
    const Case cases[] = {
        {sum.c_str(), 4, 10},
        {sum.c_str(), 0, 0},
        {inspectTenOrTwenty, 2, 10},
        {inspectTenOrTwenty, 3, 20},
        {"(n: integer) : integer is do return n // 2 end;", 7, 3},
        {"(n: integer) : integer is do return n \\\\ 2 end;", 7, 1},
        {"(n: integer) : integer is do return -n // 2 end;", 7, -3},
        {"(n: integer) : integer is do\n"
         "  if n < 0 then return -1 elseif n = 0 then return 0 else return 1 end\n"
         "end;",
         -5, -1},
        {"(n: integer) : integer is s: integer; do\n"
         "  for local k := 1 to n loop s := s + k next;\n"
         "  return s\n"
         "end;",
         3, 6},
        {"(n: integer) : integer is s: integer; do\n"
         "  repeat s := s + n; n := n - 1 until n = 0;\n"
         "  return s\n"
         "end;",
         3, 6},
        {"(n: integer) : integer is do\n"
         "  local k : integer := when n > 2 then 5 else 6;\n"
         "  while k < 9 loop k := k + 1 end;\n"
         "  return k\n"
         "end;",
         1, 9},
        {"(n: integer) : integer is do\n"
         "  if n = 0 then return 0 end;\n"
         "  return n + (self)(n - 1)\n"
         "end;",
         4, 10},
    };
    for (const Case& c : cases) {
        RunOutcome outcome = runOld(c.source, {integerValue(c.argument)});
        ASSERT_TRUE(outcome.compiled) << c.source;
        ASSERT_NE(outcome.result, nullptr) << c.source << ": " << outcome.error;
        EXPECT_EQ(outcome.result->getInteger(), c.expected) << c.source;
    }
}

TEST_F(OldSyntaxRunTest, ExecutedTextRunsInTheOldSyntaxAsACallOfTheMethod) {
    RunOutcome outcome =
        runOld("(n: integer) : integer is do\n"
               "  return execute(\"(a: integer): integer is do return a * 2 end;\", n)\n"
               "end;",
               {integerValue(21)});
    ASSERT_NE(outcome.result, nullptr) << outcome.error;
    EXPECT_EQ(outcome.result->getInteger(), 42);

    outcome = runOld("(n: integer) is do execute(n) end;", {integerValue(1)});
    EXPECT_EQ(outcome.error, "Incompatible types in execute, argument 1: string expected.");
}

TEST_F(OldSyntaxRunTest, TextRunSilentlyInTheOldSyntaxGivesItsResult) {
    RunOutcome outcome =
        runSource("-> integer\n"
                  "return executeSilentOld(\"(a: integer): integer is do return a // 2 end;\", 9)");
    ASSERT_NE(outcome.result, nullptr) << outcome.error;
    EXPECT_EQ(outcome.result->getInteger(), 4);
}

} // namespace
